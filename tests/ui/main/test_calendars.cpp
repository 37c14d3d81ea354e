// The calendar chooser as the one holder of the current calendar, the calendar switch (legend,
// engine, grid), and the legend and forecast tabs working on the real window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "engine/engine.h"
#include "fixture/fixture.h"
#include "render/monthgrid.h"
#include "support/paintcounter.h"
#include "ui/main/legendpanel.h"
#include "ui/main/mainwintest.h"

namespace {

class Calendars : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Calendar 1 has no records; calendar 2 ("Работа") a year of cycles up to today.
    fixture::CalendarSpec spec;
    spec.calenId = 2;
    spec.name = QStringLiteral("Работа");
    spec.firstStart = VDate::fromFields(2023, 1, 3);
    spec.end = VDate::fromFields(2024, 1, 15);
    spec.seed = 7;
    work = fixture::writeCalendar(user, spec);
    ASSERT_GT(work.cycles, 8);
    // Calendar 2 hides the ovulation marks.
    gpDB->execute(QStringLiteral("update Users_Legend set Leg_Check=0 where UserID=? and CalenID=2 and Leg_Name='Ovul'"),
                  {user});
    ASSERT_TRUE(gpDB->commit());
  }

  // Chooses a row of the chooser from the keyboard, as a user does.
  static void chooseRow(wMain* w, int row) {
    w->pmCalMon->setFocus();
    while (w->pmCalMon->currentIndex() < row) QTest::keyClick(w->pmCalMon, Qt::Key_Down);
    while (w->pmCalMon->currentIndex() > row) QTest::keyClick(w->pmCalMon, Qt::Key_Up);
  }
  int storedFlag(int calen, const char* name) const {
    return gpDB
        ->select(QStringLiteral("select Leg_Check from Users_Legend where UserID=? and CalenID=? and Leg_Name=?"),
                 {user, calen, QString::fromLatin1(name)})
        .field(1)
        .integerValue();
  }

  // A click on a legend box's tick square.
  static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

  fixture::CalendarInfo work;
};

TEST_F(Calendars, ChoosingACalendarSwitchesLegendEngineAndGrid) {
  wMain* w = logIn(user);
  ASSERT_EQ(w->pmCalMon->count(), 2);
  EXPECT_EQ(w->mGetCalenID(), 1);
  EXPECT_EQ(w->mGetCalenName(), QStringLiteral("Календарь без имени"));
  EXPECT_EQ(gpNumCycles, 0);
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("?"));
  EXPECT_TRUE(w->legend->cmOvul->isChecked());
  const VDate first = gpFirstMon;
  gpCycleIndex = 3;

  PaintCounter paints(gpcCal[0]);
  chooseRow(w, 1);
  EXPECT_EQ(w->mGetCalenID(), 2);
  EXPECT_EQ(w->mGetCalenName(), QStringLiteral("Работа"));
  EXPECT_EQ(gpCycleIndex, -1);
  // The legend of calendar 2, its cycles, and today's forecast from them.
  EXPECT_FALSE(w->legend->cmOvul->isChecked());
  EXPECT_GT(gpNumCycles, 0);
  EXPECT_NE(w->stCycleDay->text(), QStringLiteral("?"));
  EXPECT_NE(w->stNextCycle->text(), QStringLiteral("?"));
  // The view stays, the grid is painted again, the focus goes to the year.
  EXPECT_EQ(gpFirstMon, first);
  QTest::qWait(20);
  EXPECT_GT(paints.paints, 0);
  EXPECT_TRUE(w->tfGoYear->hasFocus());
  // Loading the legend stored nothing new.
  EXPECT_EQ(storedFlag(2, "Ovul"), 0);
  EXPECT_EQ(storedFlag(1, "Ovul"), 1);

  chooseRow(w, 0);
  EXPECT_EQ(w->mGetCalenID(), 1);
  EXPECT_TRUE(w->legend->cmOvul->isChecked());
  EXPECT_EQ(gpNumCycles, 0);
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("?"));
}

TEST_F(Calendars, ALegendFlagIsStoredForTheCurrentCalendarAndTheGridRepainted) {
  wMain* w = logIn(user);
  chooseRow(w, 1);
  w->tpLegend->setCurrentIndex(1);
  QTest::qWait(20);
  PaintCounter paints(gpcCal[0]);
  tick(w->legend->cmNote);
  EXPECT_FALSE(w->legendChecked(LegendBox::Note));
  EXPECT_EQ(storedFlag(2, "Note"), 0);
  EXPECT_EQ(storedFlag(1, "Note"), 1);
  QTest::qWait(20);
  EXPECT_GT(paints.paints, 0);
  // Back on calendar 2 after a visit to calendar 1, the flag is still off.
  chooseRow(w, 0);
  EXPECT_TRUE(w->legend->cmNote->isChecked());
  chooseRow(w, 1);
  EXPECT_FALSE(w->legend->cmNote->isChecked());
}

TEST_F(Calendars, EveryLogInStartsOnTheFirstCalendar) {
  wMain* w = logIn(user);
  chooseRow(w, 1);
  logOut();
  logIn(user);
  EXPECT_EQ(w->mGetCalenID(), 1);
  EXPECT_EQ(w->pmCalMon->currentIndex(), 0);
}

TEST_F(Calendars, FillingTheChooserRunsTheSwitchOnceAndEmptyingItRunsNone) {
  wMain* w = logIn(user);
  gpCycleIndex = 5;
  w->chooserClear();
  EXPECT_EQ(gpCycleIndex, 5);
  EXPECT_EQ(w->currentCalendar(), std::nullopt);
  w->chooserAdd(QStringLiteral("A"));
  w->chooserSetTag(0, 2);
  w->chooserAdd(QStringLiteral("B"));
  w->chooserSetTag(1, 1);
  EXPECT_EQ(gpCycleIndex, 5);  // adding rows is no switch
  EXPECT_EQ(w->currentCalendar(), std::nullopt);
  w->chooserSelect(0);
  EXPECT_EQ(gpCycleIndex, -1);
  EXPECT_EQ(w->mGetCalenID(), 2);
  EXPECT_GT(gpNumCycles, 0);
  // Selecting the current row again switches nothing.
  gpCycleIndex = 5;
  w->chooserSelect(0);
  EXPECT_EQ(gpCycleIndex, 5);

  // The refill puts the stored calendars back, the first one current.
  w->mLoadCalens();
  EXPECT_EQ(w->pmCalMon->count(), 2);
  EXPECT_EQ(w->pmCalMon->itemText(1), QStringLiteral("Работа"));
  EXPECT_EQ(w->mGetCalenID(), 1);
  EXPECT_EQ(gpCycleIndex, -1);
}

TEST_F(Calendars, TheForecastFollowsTodayOrThePointer) {
  wMain* w = logIn(user);
  chooseRow(w, 1);
  const QString cycleDay = w->stCycleDay->text();
  ASSERT_NE(cycleDay, QStringLiteral("?"));
  QTest::mouseClick(w->rbTodMouse[1], Qt::LeftButton);
  for (QLabel* l : {w->stCurDay1, w->stCycleDay, w->stNextCycle, w->stNextOvul, w->stVeroyat, w->stBirhDay,
                    w->stGender})
    EXPECT_EQ(l->text(), QStringLiteral("?")) << l->objectName().toStdString();
  EXPECT_EQ(w->stVeroyat->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(w->stGender->palette().color(QPalette::WindowText), QColor(Qt::black));
  // A switch while the forecast follows the pointer leaves it alone.
  chooseRow(w, 0);
  chooseRow(w, 1);
  EXPECT_EQ(w->stCycleDay->text(), QStringLiteral("?"));

  QTest::mouseClick(w->rbTodMouse[0], Qt::LeftButton);
  EXPECT_EQ(w->stCurDay1->text(), QStringLiteral("15 января 2024 г."));
  EXPECT_EQ(w->stCycleDay->text(), cycleDay);
  // The log-in's selection of "Сегодня" while it is already on fills the tab all the same.
  w->stCurDay1->setText(QStringLiteral("x"));
  w->selectForecastToday();
  EXPECT_EQ(w->stCurDay1->text(), QStringLiteral("15 января 2024 г."));
}

TEST_F(Calendars, TheSexReadOutFollowsTheBoyAndGirlBoxes) {
  wMain* w = logIn(user);
  chooseRow(w, 1);
  ASSERT_FALSE(w->legend->cmBoy->isChecked());
  ASSERT_FALSE(w->legend->cmGirl->isChecked());
  // Today becomes a day with a chance of conception in the last recorded cycle.
  for (VDate d = work.lastStart.addDays(8); d < work.lastStart.addDays(20); d = d.addDays(1)) {
    gmFillDayProgn(d);
    if (w->stVeroyat->text() != QStringLiteral("Нет")) {
      env.services().setNow(d.toQDateTime().addSecs(3600));
      break;
    }
  }
  w->selectForecastToday();
  ASSERT_NE(w->stVeroyat->text(), QStringLiteral("Нет"));
  ASSERT_NE(w->stVeroyat->text(), QStringLiteral("?"));
  EXPECT_EQ(w->stGender->text(), QStringLiteral("?"));
  w->tpLegend->setCurrentIndex(1);
  QTest::qWait(20);
  tick(w->legend->cmBoy);
  EXPECT_TRUE(w->boyShown());
  EXPECT_NE(w->stGender->text(), QStringLiteral("?"));
  tick(w->legend->cmBoy);
  EXPECT_EQ(w->stGender->text(), QStringLiteral("?"));
}

}  // namespace
