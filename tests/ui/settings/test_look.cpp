// Pictures of every tab and sub-tab of the options window for a look:
// build/artifacts/options_*.png, with the stored settings of a user who changed a few.
#include <QImage>

#include "ui/settings/optionstest.h"

namespace {

// Adds save() to the options fixture. The tests set globals or edit controls, bring a tab into
// view and save a picture; they check that pictures are made, while their look is left to the eye.
class OptionsLook : public OptionsTest {
 protected:
  // A failed ASSERT leaves this helper but not the calling test, so the remaining pictures are
  // still attempted.
  void save(wOptions* o, const QString& name) {
    QTest::qWait(50);
    const QImage img = o->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The grab has device pixels: at a ratio of 2 it measures 918 by 566.
    EXPECT_EQ(img.size(), QSize(459, 283) * img.devicePixelRatio());
    EXPECT_TRUE(img.save(artifactDir() + QStringLiteral("/options_%1.png").arg(name)));
  }
};

TEST_F(OptionsLook, EveryTab) {
  gpMonFonSize = 12;
  gpbCurMonBold = true;
  gpbWeekItal = true;
  gpbDayUnder = true;
  gpTabTime = VDate::fromFields(2024, 1, 15, 20, 5);
  wOptions* o = open();
  save(o, "main");
  showTab(o, wOptions::TabFonts);
  save(o, "months");
  const char* subs[] = {"months", "week", "days", "frames"};
  // Starts at 1 because the months sub-tab, index 0, was saved just above.
  for (int s = 1; s < 4; ++s) {
    showTab(o, wOptions::TabFonts, s);
    save(o, QString::fromLatin1(subs[s]));
  }
  showTab(o, wOptions::TabReminder);
  save(o, "reminder");
}

TEST_F(OptionsLook, TheCalendarAfterOk) {
  wOptions* o = open();
  type(o->tfMonHor, QStringLiteral("4"));
  type(o->tfMonVer, QStringLiteral("2"));
  env.services().colorAnswers << Color(0xFFF8E7);
  press(o->rMonCBackFill);
  showTab(o, wOptions::TabFonts, wOptions::SubMonths);
  type(o->tfMonFonSize, QStringLiteral("13"));
  QTest::mouseClick(o->pbB, Qt::LeftButton);
  // The two answers are queued in the order of the presses that follow: white for the font, then
  // the background colour.
  env.services().colorAnswers << Color(0xFFFFFF) << Color(0x8B2252);
  press(o->rMonCFont);
  press(o->rMonCBack);
  showTab(o, wOptions::TabFonts, wOptions::SubDays);
  type(o->tfDayFonSize, QStringLiteral("11"));
  QTest::mouseClick(o->pbBD, Qt::LeftButton);
  ok(o);
  QTest::qWait(100);
  EXPECT_TRUE(main->grab().toImage().save(artifactDir() + QStringLiteral("/options_applied_wmain.png")));
}

}  // namespace
