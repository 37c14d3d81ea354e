// Moving the view of the grid: the arrow buttons, "Сегодня", the go-to month and year, the wheel.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

#include <algorithm>

#include "render/monthgrid.h"
#include "ui/main/mainwintest.h"
#include "ui/main/updownarrows.h"

namespace {

// Drives the main window's navigation controls with simulated mouse, key and wheel input and
// checks which months the grid then shows. Two globals hold the view: gpFirstMon, the month in the
// first cell, and gpCurPos, the centre month, h * v / 2 months later. A typical test logs in with
// a chosen grid size, places the view with showFirst(), sends input and compares first() with the
// expected month. The wheel counts only after enterGrid().
class Navigation : public MainWindowTest {
 protected:
  // Logs in with a grid of h x v months in a window large enough for it.
  wMain* logInWithGrid(int h, int v) {
    // The size is stored before the log-in, which takes gpMonHNum and gpMonVNum from it; the two
    // checks below catch a size that was not taken over. A 3 x 3 grid gets a window of 1300 x 800.
    setSetting("Calens_H", QString::number(h));
    setSetting("Calens_V", QString::number(v));
    setSetting("wMain_W", QString::number(300 * h + 400));
    setSetting("wMain_H", QString::number(200 * v + 200));
    wMain* w = logIn(user);
    EXPECT_EQ(gpMonHNum, h);
    EXPECT_EQ(gpMonVNum, v);
    return w;
  }
  // Puts `first` into the first cell, keeping the centre month k - 1 months after it.
  static void showFirst(int month, int year) {
    // Both globals are set together, since moving one alone would break what invariantHolds()
    // checks. In a 3 x 3 grid with January 1901 first, 9 / 2 = 4 makes May 1901 the centre month.
    gpFirstMon = VDate::fromFields(year, month, 1);
    gpCurPos = gpFirstMon.addMonths(gpMonHNum * gpMonVNum / 2);
  }
  static QString first() { return monthYear(gpFirstMon); }
  static bool invariantHolds() { return gpFirstMon.addMonths(gpMonHNum * gpMonVNum / 2) == gpCurPos; }

  static void click(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  // The vertical angle is 120 per notch: positive goes back in time, negative forward. The pixel
  // delta stays empty, so the handler has only the angle to go by.
  static void wheel(QPoint angle) {
    QWidget* target = gpcCal[0];
    QWheelEvent e(QPointF(20, 20), QPointF(target->mapToGlobal(QPoint(20, 20))), QPoint(), angle, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the window system: a wheel event the widget ignores goes on to its parents.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // notify() is called directly because sendEvent() would reset the spontaneous mark just set.
    qApp->notify(target, &e);
  }
  // Sends the enter event by hand; without it wheel() leaves the view alone, as the test of the
  // wheel shows.
  void enterGrid(wMain* w) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w->cBack, &enter);
  }
};

// A back step is judged by where the view stands, not by where it would land: from 1.1901 a row
// back is taken in full, to 10.1900, but once the first month lies in 1900 even a single month is
// refused.
TEST_F(Navigation, BackStepsStopInTheYear1900) {
  wMain* w = logInWithGrid(3, 3);
  struct Case {
    const char* name;
    std::function<void()> step;
    const char* firstAfter;
  };
  enterGrid(w);
  const Case cases[] = {
      {"one month back", [&] { click(w->bbLeft); }, "12.1900"},
      {"one row back", [&] { click(w->bbUp); }, "10.1900"},
      {"the wheel back", [&] { wheel(QPoint(0, 120)); }, "10.1900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showFirst(1, 1901);
    c.step();
    EXPECT_EQ(first(), QString::fromLatin1(c.firstAfter));
    EXPECT_TRUE(invariantHolds());
    // Every further back step does nothing at all.
    const VDate f = gpFirstMon, p = gpCurPos;
    click(w->bbLeft);
    click(w->bbUp);
    wheel(QPoint(0, 120));
    EXPECT_EQ(gpFirstMon, f);
    EXPECT_EQ(gpCurPos, p);
  }
}

// The same rule at the upper end: December 2049 may still move a full row, to 3.2050, or one
// month, to 1.2050, and a first month in 2050 stays put.
TEST_F(Navigation, ForwardStepsStopInTheYear2050) {
  wMain* w = logInWithGrid(3, 3);
  enterGrid(w);
  showFirst(12, 2049);
  click(w->bbDown);
  EXPECT_EQ(first(), QStringLiteral("3.2050"));
  EXPECT_TRUE(invariantHolds());
  click(w->bbDown);
  click(w->bbRight);
  wheel(QPoint(0, -120));
  EXPECT_EQ(first(), QStringLiteral("3.2050"));
  showFirst(12, 2049);
  click(w->bbRight);
  EXPECT_EQ(first(), QStringLiteral("1.2050"));
  wheel(QPoint(0, -120));
  EXPECT_EQ(first(), QStringLiteral("1.2050"));
}

// The arrows change the text of the go-to year and hold it within 1901 to 2049: from 1902 the
// first click down gives 1901 and the next two change nothing.
TEST_F(Navigation, TheYearArrowsStopAt1901And2049AndMoveNothing) {
  wMain* w = logInWithGrid(2, 2);
  const VDate f = gpFirstMon;
  w->tfGoYear->setText(QStringLiteral("1902"));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w->UDYear->downButton(), Qt::LeftButton);
  EXPECT_EQ(w->tfGoYear->text(), QStringLiteral("1901"));
  w->tfGoYear->setText(QStringLiteral("2047"));
  QTest::mouseClick(w->UDYear->upButton(), Qt::LeftButton);
  EXPECT_EQ(w->tfGoYear->text(), QStringLiteral("2048"));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w->UDYear->upButton(), Qt::LeftButton);
  EXPECT_EQ(w->tfGoYear->text(), QStringLiteral("2049"));
  EXPECT_EQ(gpFirstMon, f);
}

// 2047 with five presses of Up passes 2048, reaches 2049 and stays there for the last three.
TEST_F(Navigation, UpAndDownInTheYearFieldActAsTheYearArrows) {
  wMain* w = logInWithGrid(2, 2);
  const VDate f = gpFirstMon;
  struct Case {
    const char* start;
    Qt::Key key;
    int presses;
    const char* year;
  } cases[] = {{"2024", Qt::Key_Up, 1, "2025"},   {"2024", Qt::Key_Down, 2, "2022"},
               {"2047", Qt::Key_Up, 5, "2049"},   {"1903", Qt::Key_Down, 5, "1901"},
               {"2049", Qt::Key_Up, 1, "2049"},   {"1901", Qt::Key_Down, 1, "1901"}};
  for (const Case& c : cases) {
    w->tfGoYear->setText(QString::fromLatin1(c.start));
    w->tfGoYear->setFocus();
    for (int i = 0; i < c.presses; ++i) QTest::keyClick(w->tfGoYear, c.key);
    EXPECT_EQ(w->tfGoYear->text(), QString::fromLatin1(c.year)) << c.start << " " << c.presses;
  }
  // As with the arrows, the view stays until "Перейти".
  EXPECT_EQ(gpFirstMon, f);
}

TEST_F(Navigation, TheTabKeyGoesThroughThePanelFromTopToBottom) {
  wMain* w = logIn(user);
  w->activateWindow();
  // QApplication::focusWidget() needs an active window to report a widget, so the Tab presses wait
  // for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->bbUp->setFocus();
  QStringList seen{QApplication::focusWidget()->objectName()};
  // Heights are mapped to the main window, since y() alone is relative to a widget's own parent.
  QList<int> tops{w->bbUp->mapTo(w, QPoint()).y()};
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    seen << QApplication::focusWidget()->objectName();
    tops << QApplication::focusWidget()->mapTo(w, QPoint()).y();
  }
  EXPECT_EQ(seen, (QStringList{"bbUp", "pmGoMon", "bbLeft", "bbToday", "bbRight", "tfGoYear", "bbDown", "bbGo",
                               "pmCalMon"}));
  EXPECT_TRUE(std::is_sorted(tops.cbegin(), tops.cend()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(w->tpLegend->isAncestorOf(QApplication::focusWidget())) << "then the tab panel below";
}

TEST_F(Navigation, GoPutsTheChosenMonthInTheCentreCell) {
  struct Case {
    int h, v, month, year;
    const char* first;
  };
  // k - 1 months before the chosen one: 4 in 3 x 3, 2 in 2 x 2, 40 in 9 x 9 (over three years).
  const Case cases[] = {{3, 3, 1, 1901, "9.1900"}, {2, 2, 3, 2024, "1.2024"}, {9, 9, 2, 2030, "10.2026"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.h).arg(c.v).toStdString());
    wMain* w = logInWithGrid(c.h, c.v);
    w->pmGoMon->setCurrentIndex(c.month - 1);
    w->tfGoYear->setText(QString::number(c.year));
    // Choosing moves nothing until "Перейти".
    EXPECT_EQ(first(), monthYear(VDate::fromFields(2024, 1, 1).addMonths(-(c.h * c.v / 2))));
    click(w->bbGo);
    EXPECT_EQ(first(), QString::fromLatin1(c.first));
    EXPECT_EQ(monthYear(gpCurPos), QStringLiteral("%1.%2").arg(c.month).arg(c.year));
    // The go-to controls keep the user's choice.
    EXPECT_EQ(w->pmGoMon->currentIndex(), c.month - 1);
    logOut();
  }
}

TEST_F(Navigation, TodayPutsTheCurrentMonthInTheCentreCell) {
  struct Case {
    int h, v;
    const char* first;
  };
  // January 2024 is the current month, so 2 x 2 starts two months earlier, 11.2023, and 9 x 9
  // forty months earlier, 9.2020. A single cell is both first and centre, as 1 / 2 is 0.
  const Case cases[] = {{2, 2, "11.2023"}, {1, 1, "1.2024"}, {3, 3, "9.2023"}, {9, 9, "9.2020"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.h).arg(c.v).toStdString());
    wMain* w = logInWithGrid(c.h, c.v);
    showFirst(5, 1977);
    click(w->bbToday);
    EXPECT_EQ(first(), QString::fromLatin1(c.first));
    EXPECT_EQ(monthYear(gpCurPos), QStringLiteral("1.2024"));
    logOut();
  }
}

TEST_F(Navigation, TheWheelMovesOneRowPerNotchOnlyOverTheGrid) {
  wMain* w = logInWithGrid(3, 3);
  showFirst(6, 2000);
  // Not over the grid: nothing.
  wheel(QPoint(0, -120));
  EXPECT_EQ(first(), QStringLiteral("6.2000"));

  enterGrid(w);
  wheel(QPoint(0, -120));  // scrolling down moves on one row
  EXPECT_EQ(first(), QStringLiteral("9.2000"));
  wheel(QPoint(0, 120));
  EXPECT_EQ(first(), QStringLiteral("6.2000"));
  // A sideways swipe has no vertical movement and moves nothing.
  wheel(QPoint(120, 0));
  EXPECT_EQ(first(), QStringLiteral("6.2000"));
  // A touchpad's small steps add up to one row per notch.
  for (int i = 0; i < 5; ++i) wheel(QPoint(0, -40));
  // Five steps of 40 make 200: 120 of them move one row, from 6.2000 to 9.2000, and 80 are kept.
  // The next 40 complete the second notch.
  EXPECT_EQ(first(), QStringLiteral("9.2000"));
  wheel(QPoint(0, -40));
  EXPECT_EQ(first(), QStringLiteral("12.2000"));
  EXPECT_TRUE(invariantHolds());

  // After the leave event a full notch counts for nothing again.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w->cBack, &leave);
  wheel(QPoint(0, -120));
  EXPECT_EQ(first(), QStringLiteral("12.2000"));
}

}  // namespace
