// The application object's open handler and its exception guard.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

#include <QApplication>

#include "core/properties.h"
#include "platform/paths.h"
#include "shell/startup.h"
#include "shell/vlsapp.h"
#include "store/dbinit.h"
#include "support/testenv.h"
#include "support/testfiles.h"

// The shell's tests run inside the program's own application object.
QApplication* makeTestApplication(int& argc, char** argv) { return new VLS(argc, argv); }

TEST(Startup, OpenHandlerPreparesTheTablesDatesAndDatabase) {
  TestEnv env;
  // The fake clock is set before Event_Open because the date globals below are worked out from it.
  env.services().setNow(QDateTime(QDate(2026, 3, 17), QTime(14, 30, 12)));
  ASSERT_NE(App(), nullptr);
  ASSERT_TRUE(App()->Event_Open());

  // From 17 March 2026, 14:30:12, gpCurDay drops the time, gpCurPos and gpFirstMon move to day 1
  // but keep the time, and gpNearCycle keeps both day and time.
  EXPECT_EQ(gpCurDay, VDate::fromFields(2026, 3, 17));
  EXPECT_EQ(gpCurPos, VDate::fromFields(2026, 3, 1, 14, 30, 12));
  EXPECT_EQ(gpFirstMon, VDate::fromFields(2026, 3, 1, 14, 30, 12));
  EXPECT_EQ(gpNearCycle, VDate::fromFields(2026, 3, 17, 14, 30, 12));
  EXPECT_EQ(gpTabTime.totalSeconds(), 0);
  EXPECT_EQ(gpcCal.size(), 10);  // upper bound 3 x 3
  for (const auto& c : gpcCal) EXPECT_TRUE(c.isNull());
  // gpNumDays counts months from 1, so index 2 is a common year's February; index 13 lies past
  // December and holds 29. The name tables below count from 0.
  EXPECT_EQ(gpNumDays[2], 28);
  EXPECT_EQ(gpNumDays[13], 29);
  EXPECT_EQ(gpMonNames[0], "Январь");
  EXPECT_EQ(gpMonNames[11], "Декабрь");
  EXPECT_EQ(gpWeekDays[0], "Пн");
  EXPECT_EQ(gpWeekDays[6], "Вс");
  EXPECT_FALSE(gpsCurMonFont.isEmpty());
  EXPECT_EQ(gpsWeekFont, gpsCurMonFont);
  EXPECT_EQ(gpsDayFont, gpsCurMonFont);
  EXPECT_TRUE(App()->quitOnLastWindowClosed());
  EXPECT_TRUE(QFile::exists(apppaths::dbPath()));
  EXPECT_TRUE(gpShowSplash);
}

TEST(Startup, OpenHandlerFailsWhenTheDatabaseCannotBeOpened) {
  // With false the folder gets no database key, so the open handler must return false after a
  // single box.
  TestEnv env(false);
  EXPECT_FALSE(App()->Event_Open());
  EXPECT_EQ(env.services().boxes.size(), 1);
}

TEST(Startup, OpenHandlerTakesTheLockBeforeItSettlesARestoresLeftovers) {
  TestEnv env;
  ASSERT_TRUE(env.openDatabase());
  // Closes the new database, so that the handler below meets a closed file as a real start would.
  gpDB.reset();
  const QString copy = QString(restoreCopyTemplate(apppaths::dbPath())).replace(QStringLiteral("XXXXXX"), "AbcdEf");
  ASSERT_TRUE(testfiles::writeBytes(copy, "a checked copy"));
  ASSERT_TRUE(testfiles::writeBytes(env.file(QStringLiteral("VLS.dat.bak")), "the user's"));
  initProperties();
  ASSERT_TRUE(App()->Event_Open());
  // The restore copy is gone while the user's .bak stays. Leftovers are settled only under the
  // lock, so this also shows that the lock was taken first.
  EXPECT_EQ(QDir(env.dir()).entryList(QDir::Files, QDir::Name),
            (QStringList{"VLS.dat", "VLS.dat.bak", "VLS.dat.lock", "VLS.ini"}));
}

namespace {
class Thrower : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("boom");
    return QObject::event(e);
  }
};
}  // namespace

TEST(Startup, ExceptionEscapingAHandlerIsReportedAndTheProgramGoesOn) {
  TestEnv env;
  Thrower t;
  QEvent e(QEvent::User);
  // sendEvent delivers at once on this thread; an exception that the application object let
  // through would end this test here.
  QCoreApplication::sendEvent(&t, &e);
  ASSERT_EQ(env.services().boxes.size(), 1);
  EXPECT_EQ(env.services().boxes[0].kind, BoxKind::Error);
  EXPECT_TRUE(env.services().boxes[0].text.contains("boom"));
  // The next event is delivered as usual.
  QEvent other(QEvent::User);
  QCoreApplication::sendEvent(&t, &other);
  // A second box shows that the guard still works after its first catch.
  EXPECT_EQ(env.services().boxes.size(), 2);
}

namespace {
// Services whose clock or screen fails, as any step of the start-up might.
class FailingServices : public FakeServices {
 public:
  bool clockFails = false;
  bool screenFails = false;
  QDateTime now() override {
    if (clockFails) throw std::runtime_error("clock stopped");
    return FakeServices::now();
  }
  QSize mainScreenSize() override {
    // An int carries no what() text, so the box expected for this case has no second line.
    if (screenFails) throw 42;
    return FakeServices::mainScreenSize();
  }
};

int visibleWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
  return n;
}
}  // namespace

TEST(Startup, AnExceptionOutOfTheStartUpShowsItsStopBoxAndLeavesByTheExitRoad) {
  struct Case {
    const char* where;
    bool clock, screen;
    QString text;
  } cases[] = {
      // The open handler reads the clock; the splash, the first window, reads the screen size.
      {"open handler", true, false, QStringLiteral("Непредвиденная ошибка программы:\rclock stopped")},
      {"first window", false, true, QStringLiteral("Непредвиденная ошибка программы!")},
  };
  for (const Case& c : cases) {
    TestEnv env;
    // Nothing hands this object over: constructing it after env is what puts it in use, and its
    // own box list is the one read below.
    FailingServices services;
    services.clockFails = c.clock;
    services.screenFails = c.screen;
    EXPECT_EQ(runProgram(*App()), 1) << c.where;
    EXPECT_EQ(services.texts(BoxKind::Error), QStringList{c.text}) << c.where;
    EXPECT_EQ(visibleWindows(), 0) << c.where;
    EXPECT_FALSE(QFile::exists(apppaths::lockPath())) << c.where << ": the exit road releases the lock";
    EXPECT_TRUE(!gpDB || !gpDB->isConnected()) << c.where << ": the lock goes only after the connection";
    // Drops the globals so that the second case does not start with those of the first.
    releaseProperties();
  }
}

TEST(Startup, ARefusedDatabaseEndsWithAnExitStatusThatIsNotZero) {
  TestEnv env(false);
  // The refusal must reach the caller as status 1, with one error box and no window left visible.
  EXPECT_EQ(runProgram(*App()), 1);
  EXPECT_EQ(env.services().texts(BoxKind::Error).size(), 1);
  EXPECT_EQ(visibleWindows(), 0);
}
