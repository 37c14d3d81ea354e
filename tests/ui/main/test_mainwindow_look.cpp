// Pictures of the main window for a look, with the program's artwork and a year of records:
// build/artifacts/wmain_*.png. Under Xvfb (QT_QPA_PLATFORM=xcb) the screen is grabbed too.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "fixture/fixture.h"
#include "ui/main/mainwintest.h"

namespace {

// Runs the main window tests' set-up with the artwork added, and turns the window's current state
// into picture files.
class MainWindowLook : public MainWindowTest {
 protected:
  void SetUp() override {
    // Copied before the base set-up, so the pictures are in place by the time a test opens the
    // window.
    copyBuiltArtwork(env);
    MainWindowTest::SetUp();
  }

  // Returns nothing because ASSERT_FALSE leaves the function with a plain return.
  void save(wMain* w, const QString& name) {
    // Gives pending layout and paint events time to run, so the picture shows the state just
    // chosen.
    QTest::qWait(100);
    const QImage img = w->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(artifactDir() + QStringLiteral("/wmain_%1.png").arg(name)));
    // Window 0 means the whole screen, which takes in what the window's own grab leaves out, such
    // as its frame.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      QGuiApplication::primaryScreen()->grabWindow(0).save(artifactDir() + QStringLiteral("/wmain_%1_screen.png").arg(name));
  }
};

TEST_F(MainWindowLook, AYearOfRecords) {
  fixture::CalendarSpec spec;
  spec.calenId = 1;
  spec.firstStart = VDate::fromFields(2023, 1, 3);
  spec.end = VDate::fromFields(2024, 1, 15);
  spec.seed = 11;
  // More than 8 cycles in just over a year shows that the pictures will not come out nearly empty.
  ASSERT_GT(fixture::writeCalendar(user, spec).cycles, 8);
  ASSERT_TRUE(gpDB->commit());
  // Stored before the log-in, because the window takes its size and place from the settings when
  // it opens.
  setSetting("wMain_W", QStringLiteral("1180"));
  setSetting("wMain_H", QStringLiteral("760"));
  setSetting("wMain_X", QStringLiteral("20"));
  setSetting("wMain_Y", QStringLiteral("20"));

  wMain* w = logIn(user);
  save(w, QStringLiteral("year_forecast"));
  w->tpLegend->setCurrentIndex(0);
  save(w, QStringLiteral("year_days"));
  w->tpLegend->setCurrentIndex(1);
  save(w, QStringLiteral("year_signs"));
  w->tpLegend->setCurrentIndex(2);
  save(w, QStringLiteral("year_info"));
}

TEST_F(MainWindowLook, TheDefaultWindowAtItsSmallestWithoutToolBar) {
  setSetting("Toolbar", QStringLiteral("False"));
  wMain* w = logIn(user);
  save(w, QStringLiteral("default"));
  // The difference between the two heights is added on top, so that the logical height comes out
  // at 450.
  w->resize(600, 450 + (w->height() - w->logicalHeight()));
  // The window finishes its reaction to a new size with a delay; without the wait the picture
  // could show the old layout.
  waitResizeEnd();
  w->tpLegend->setCurrentIndex(1);
  save(w, QStringLiteral("smallest"));
}

}  // namespace
