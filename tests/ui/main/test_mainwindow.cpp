// The main window's frame and lifecycle: opening, the controls in place, Esc, the close box,
// hiding at log-out and showing again at the next log-in.
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "render/monthgrid.h"
#include "ui/main/maintoolbar.h"
#include "ui/main/mainwintest.h"

namespace {

using MainWindow = MainWindowTest;

// Runs `action` inside an event loop and returns how the loop ended: 0 when the program quit,
// 99 when nothing ended it within the time.
int runUntilQuit(const std::function<void()>& action) {
  QEventLoop loop;
  QTimer::singleShot(0, action);
  QTimer::singleShot(3000, &loop, [&] { loop.exit(99); });
  return loop.exec();
}

TEST_F(MainWindow, OpensOnTheForecastForTodayWithTheReadoutsUnknown) {
  wMain* w = logIn(user);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Велиста - Анна"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->tpLegend->currentIndex(), 3);
  EXPECT_EQ(w->tpLegend->tabText(3), QStringLiteral("Прогн."));
  EXPECT_TRUE(w->rbTodMouse[0]->isChecked());
  EXPECT_EQ(w->stCurDay1->text(), QStringLiteral("15 января 2024 г."));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stCervData->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stSimpData->text(), QStringLiteral("?"));
  EXPECT_TRUE(w->taNote->toPlainText().isEmpty());
  // The go-to controls show today's month and year, not the design's "2010".
  EXPECT_EQ(w->pmGoMon->currentText(), QStringLiteral("Январь"));
  EXPECT_EQ(w->tfGoYear->text(), QStringLiteral("2024"));
  EXPECT_EQ(w->pmCalMon->currentText(), QStringLiteral("Календарь без имени"));
}

TEST_F(MainWindow, TheRightPanelKeepsItsWidthAndFollowsTheRightEdge) {
  setSetting("wMain_W", QStringLiteral("1000"));
  setSetting("wMain_H", QStringLiteral("700"));
  wMain* w = logIn(user);
  QWidget* area = w->centralWidget();
  ASSERT_EQ(area->width(), 1000);
  // 220 pixels of panel at 5 from the right edge; the grid takes the rest.
  EXPECT_EQ(w->gbNavi->geometry(), QRect(775, 1, 220, 174));
  EXPECT_EQ(w->gbDates->x(), 775);
  EXPECT_EQ(w->gbDates->width(), 220);
  EXPECT_EQ(w->gbDates->y() + w->gbDates->height(), area->height() - 2);
  EXPECT_EQ(w->cBack->geometry(), QRect(2, 1, 768, area->height() - 3));
  // The tab panel, one pixel left of its design place inside the display group.
  EXPECT_EQ(w->tpLegend->geometry(), QRect(7, 18, 206, w->gbDates->height() - 30));
  // The note area grows down with the window.
  w->tpLegend->setCurrentIndex(2);
  const QPoint noteBottom = w->taNote->mapTo(area, QPoint(0, w->taNote->height()));
  EXPECT_EQ(noteBottom.y(), area->height() - (550 - 529));
}

TEST_F(MainWindow, TheToolBarFollowsTheUsersSetting) {
  setSetting("Toolbar", QStringLiteral("False"));
  wMain* w = logIn(user);
  EXPECT_FALSE(w->tMain1->isVisible());
  EXPECT_EQ(w->minimumHeight() - (w->height() - w->logicalHeight()), 450);
  logOut();
  setSetting("Toolbar", QStringLiteral("True"));
  logIn(user);
  EXPECT_TRUE(w->tMain1->isVisible());
  EXPECT_EQ(w->minimumHeight() - (w->height() - w->logicalHeight()), 505);
}

TEST_F(MainWindow, HidingTheToolBarLaysTheMonthsOutOverTheTallerGrid) {
  wMain* w = logIn(user);
  const int before = w->cBack->height();
  w->setToolbarVisible(false);
  QTest::qWait(20);
  ASSERT_GT(w->cBack->height(), before);
  EXPECT_EQ(gpMonHeight, (w->cBack->height() - 2) / gpMonVNum);
  EXPECT_EQ(gpcCal[0]->height(), gpMonHeight);
}

TEST_F(MainWindow, OpensOnceAndAfterALogOutShowsNoDayOfThePreviousUser) {
  wMain* w = logIn(user);
  // The user leaves the window with another tab in front and another month chosen, and a day's
  // read-outs on the information tab.
  w->tpLegend->setCurrentIndex(1);
  w->pmGoMon->setCurrentIndex(5);
  w->stCurDay->setText(QStringLiteral("3 марта 2023 г."));
  w->stTemp->setText(QStringLiteral("Температура,ºC = 36,6"));
  w->taNote->setPlainText(QStringLiteral("заметка"));
  logOut();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->stCurDay->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stTemp->text(), QStringLiteral("Температура,ºC =  ?"));
  EXPECT_TRUE(w->taNote->toPlainText().isEmpty());

  const int other = env.addUser(QStringLiteral("Вера"));
  EXPECT_EQ(logIn(other, QStringLiteral("Вера")), w);  // the same window, not opened again
  EXPECT_EQ(w->tpLegend->currentIndex(), 1);
  EXPECT_EQ(w->pmGoMon->currentIndex(), 5);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Велиста - Вера"));
}

TEST_F(MainWindow, EscQuitsAtOnceWithoutStoringThePosition) {
  wMain* w = logIn(user);
  const QString x = setting("wMain_X"), y = setting("wMain_Y");
  w->move(321, 123);
  EXPECT_EQ(runUntilQuit([w] { QTest::keyClick(w->tfGoYear, Qt::Key_Escape); }), 0);
  EXPECT_EQ(setting("wMain_X"), x);
  EXPECT_EQ(setting("wMain_Y"), y);
  EXPECT_TRUE(w->isVisible());  // no close event reached the window
}

TEST_F(MainWindow, TheCloseBoxStoresThePositionThenQuits) {
  wMain* w = logIn(user);
  w->move(321, 123);
  EXPECT_EQ(runUntilQuit([w] { w->close(); }), 0);
  EXPECT_EQ(setting("wMain_X"), QStringLiteral("321"));
  EXPECT_EQ(setting("wMain_Y"), QStringLiteral("123"));
}

TEST_F(MainWindow, EnteringTheGridSwitchesTheFramesAtOnceAndLeavingSwitchesBack) {
  wMain* w = logIn(user);
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QCoreApplication::sendEvent(w->cBack, &enter);
  EXPECT_TRUE(gpMouseIn);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w->cBack, &leave);
  EXPECT_FALSE(gpMouseIn);
}

}  // namespace
