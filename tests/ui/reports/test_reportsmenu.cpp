// The reports menu and the tool bar's reports drop-down of a logged-in main window open the
// statistics and graphs windows on the current calendar, as the engine last computed it.

#include <QDialog>
#include <QTableWidget>
#include <functional>

#include "engine/cyclestats.h"
#include "ui/reports/graphs.h"
#include "ui/reports/planningtest.h"
#include "ui/reports/statcycle.h"
#include "ui/reports/statsex.h"

using ReportsMenu = PlanningTest;

// The test first stores records, then starts the window and recalculates, so the engine's globals
// match the database. It then triggers six actions, two per window, closing what each opened
// before the next. At the end it logs out and triggers the same actions again, expecting no window
// and no message box.
TEST_F(ReportsMenu, MenuItemsAndToolBarEntriesOpenTheReportWindows) {
  for (const char* d : {"2023-10-02", "2023-10-30", "2023-11-28"}) cycle(d);
  for (const char* d : {"2023-10-05", "2023-10-06", "2023-11-01"}) intimacy(d);
  wMain* w = start();
  gmCalcDays();
  ASSERT_EQ(gpDD.size(), 3);

  // The window is looked up through a function because it exists only after the action has been
  // triggered; a pointer taken while the table is built would be null.
  struct Way {
    QAction* action;
    std::function<QWidget*()> window;
  };
  auto* reports = w->menuBar()->findChild<QMenu*>(QStringLiteral("mReports"));
  ASSERT_NE(reports, nullptr);
  auto menuItem = [reports](const char* name) { return reports->findChild<QAction*>(QString::fromLatin1(name)); };
  const Way ways[] = {
      {menuItem("mCycleStat"), [] { return existing<wStatCycle>(); }},
      {menuItem("mSexAct"), [] { return existing<wStatSex>(); }},
      {menuItem("mGraphs"), [] { return existing<wGraphs>(); }},
      {toolBarItem(w, QStringLiteral("Статистика по &циклам")), [] { return existing<wStatCycle>(); }},
      {toolBarItem(w, QStringLiteral("Статистика по &сексу")), [] { return existing<wStatSex>(); }},
      {toolBarItem(w, QStringLiteral("&Графики")), [] { return existing<wGraphs>(); }},
  };
  for (const Way& way : ways) {
    ASSERT_NE(way.action, nullptr);
    way.action->trigger();
    QWidget* opened = way.window();
    ASSERT_NE(opened, nullptr) << way.action->text().toStdString();
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(gpQNoteOpen);
    static_cast<QDialog*>(opened)->reject();
    // Deferred deletions are posted events, so they are delivered here by hand. The flag is
    // expected to be clear only after this, and the next way starts with no window left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gpQNoteOpen);
  }

  // The windows show the current calendar: its cycles, its intimacy days.
  menuItem("mCycleStat")->trigger();
  ASSERT_NE(existing<wStatCycle>(), nullptr);
  EXPECT_EQ(existing<wStatCycle>()->lbCycStat->rowCount(), 3);
  // Row 1 is the second cycle: from 30 October to 28 November is 29 days. The first cycle would
  // give 28, so a row mix-up shows.
  EXPECT_EQ(existing<wStatCycle>()->lbCycStat->item(1, 1)->text(), QStringLiteral("29"));
  existing<wStatCycle>()->reject();
  menuItem("mSexAct")->trigger();
  ASSERT_NE(existing<wStatSex>(), nullptr);
  EXPECT_EQ(existing<wStatSex>()->stNum->text(), QStringLiteral("3"));
  existing<wStatSex>()->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Logged out, the items open nothing.
  logOut();
  for (const Way& way : ways) way.action->trigger();
  EXPECT_EQ(existing<wStatCycle>(), nullptr);
  EXPECT_EQ(existing<wStatSex>(), nullptr);
  EXPECT_EQ(existing<wGraphs>(), nullptr);
  EXPECT_TRUE(env.services().boxes.isEmpty());
}

// With no cycle start recorded, the graphs action must end in one message box, with neither a
// window nor the open flag left behind.
TEST_F(ReportsMenu, GraphsOfACalendarWithoutCyclesAreRefused) {
  wMain* w = start();
  gmCalcDays();
  ASSERT_TRUE(gpDD.isEmpty());
  toolBarItem(w, QStringLiteral("&Графики"))->trigger();
  // An assertion that stops the test, since the next line indexes the first box.
  ASSERT_EQ(env.services().boxes.size(), 1);
  EXPECT_EQ(env.services().boxes[0].text, QStringLiteral("Не отмечено ни одного цикла!"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(existing<wGraphs>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);
}
