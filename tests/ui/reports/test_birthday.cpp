// The birth-date forecast window, opened from the menu and driven as a user drives it.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "engine/planning.h"
#include "ui/main/legendpanel.h"
#include "ui/reports/birthday.h"
#include "ui/reports/planningtest.h"

namespace {

class BirthDay : public PlanningTest {
 protected:
  // Starts 1 and 29 January 2012 (averages 28 and 14) and four intimacy days, written unsorted.
  void SetUp() override {
    PlanningTest::SetUp();
    cycle("2012-01-01");
    cycle("2012-01-29");
    for (const char* d : {"2012-03-08", "2012-01-10", "2012-01-20", "2012-01-10"}) intimacy(d);
  }

  wBirthDay* open(wMain* w) {
    choose(w, "mBirthDay");
    return existing<wBirthDay>();
  }
  static QStringList results(wBirthDay* b) { return texts({b->stZachText, b->stDateText, b->stGenText, b->stZodText}); }
  static QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
};

const QStringList kUnknown = {"?", "?", "?", "?"};

}  // namespace

TEST_F(BirthDay, OpensOnTheLatestIntimacyDayWithItsForecast) {
  wMain* w = start();
  wBirthDay* b = open(w);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(b->windowTitle(), QStringLiteral("Прогноз дня рождения"));
  EXPECT_EQ(b->size(), QSize(543, 261));
  EXPECT_TRUE(b->rbSelSex[0]->isChecked());
  EXPECT_EQ(b->rbSelSex[0]->text(), QStringLiteral("Последняя близость: 08.03.2012"));
  EXPECT_EQ(items(b->pmSex), (QStringList{"10.01.2012", "10.01.2012", "20.01.2012", "08.03.2012"}));
  EXPECT_EQ(b->pmSex->currentIndex(), 0);
  EXPECT_FALSE(b->pmSex->isEnabled());
  EXPECT_FALSE(b->tfSex->isEnabled());
  EXPECT_EQ(b->tfSex->text(), QStringLiteral("15.01.2024"));
  // 8 March 2012 lies in the cycle projected from 26 February, ovulation on 11 March.
  EXPECT_EQ(results(b), (QStringList{"08.03.2012", "02.12.2012", "Девочка", "Стрелец"}));
  EXPECT_TRUE(errors().isEmpty());
}

TEST_F(BirthDay, AChosenIntimacyDayIsForecastOnlyWhenAsked) {
  wBirthDay* b = open(start());
  const QStringList first = results(b);
  clickRadio(b->rbSelSex[1]);
  EXPECT_TRUE(b->pmSex->isEnabled());
  EXPECT_FALSE(b->tfSex->isEnabled());
  b->pmSex->setFocus();
  QTest::keyClick(b->pmSex, Qt::Key_Down);
  QTest::keyClick(b->pmSex, Qt::Key_Down);
  EXPECT_EQ(b->pmSex->currentText(), QStringLiteral("20.01.2012"));
  EXPECT_EQ(results(b), first);  // switching and choosing compute nothing

  QTest::mouseClick(b->pbCalc, Qt::LeftButton);
  // After the ovulation date of 15 January: the birth counts from the conception date.
  EXPECT_EQ(results(b), (QStringList{"20.01.2012", "12.10.2012", "Мальчик", "Весы"}));

  clickRadio(b->rbSelSex[0]);
  EXPECT_FALSE(b->pmSex->isEnabled());
  QTest::mouseClick(b->pbCalc, Qt::LeftButton);
  EXPECT_EQ(results(b), first);
}

TEST_F(BirthDay, TypedDates) {
  wBirthDay* b = open(start());
  clickRadio(b->rbSelSex[2]);
  EXPECT_TRUE(b->tfSex->isEnabled());
  EXPECT_FALSE(b->pmSex->isEnabled());
  const struct {
    const char* typed;
    QStringList results;  // the labels afterwards
    const char* error;
  } cases[] = {
      {"10.01.2012", {"10.01.2012", "07.10.2012", "Девочка", "Весы"}, nullptr},
      {"01.01.2012", {"01.01.2012", "07.10.2012", "Девочка", "Весы"}, nullptr},  // the first start
      {"28.01.2012", {"28.01.2012", "20.10.2012", "Мальчик", "Весы"}, nullptr},
      {"29.01.2012", {"29.01.2012", "04.11.2012", "Девочка", "Скорпион"}, nullptr},  // the last start
      {"29.02.2012", {"29.02.2012", "02.12.2012", "Девочка", "Стрелец"}, nullptr},
      {"01.06.2050", {"01.06.2050", "05.03.2051", "Девочка", "Рыбы"}, nullptr},
      // Refused: the labels keep the last forecast.
      {"31.12.2011", {"01.06.2050", "05.03.2051", "Девочка", "Рыбы"},
       "Дата близости должна быть не ранее самого первого отмеченного цикла!"},
      {"31.02.2012", {"01.06.2050", "05.03.2051", "Девочка", "Рыбы"}, "Неверный формат даты!"},
      {"1203", {"01.06.2050", "05.03.2051", "Девочка", "Рыбы"}, "Неверный формат даты!"},
      {"", {"01.06.2050", "05.03.2051", "Девочка", "Рыбы"}, "Неверный формат даты!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    env.services().boxes.clear();
    typeInto(b->tfSex, QString::fromLatin1(c.typed));
    b->pbCalc->setFocus();  // the message box would take the focus away from the field
    QTest::mouseClick(b->pbCalc, Qt::LeftButton);
    EXPECT_EQ(results(b), c.results);
    EXPECT_EQ(errors(), c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
    if (c.error && QString::fromUtf8(c.error).startsWith(QStringLiteral("Неверный"))) {
      EXPECT_TRUE(b->tfSex->hasFocus());
    }
  }
  EXPECT_TRUE(b->isVisible());
}

TEST_F(BirthDay, ABirthDateInTheYear10000FitsItsLabel) {
  wBirthDay* b = open(start());
  const QRect designed = b->stDateText->geometry();
  clickRadio(b->rbSelSex[2]);
  typeInto(b->tfSex, QStringLiteral("12.04.9999"));
  QTest::mouseClick(b->pbCalc, Qt::LeftButton);
  ASSERT_EQ(b->stDateText->text(), QStringLiteral("16.01.10000"));
  EXPECT_GE(b->stDateText->width(), QFontMetrics(b->stDateText->font()).horizontalAdvance(b->stDateText->text()));
  // It reaches to the left, short of its caption; its right edge stays.
  EXPECT_EQ(b->stDateText->geometry().right(), 449 + 80 - 1);
  EXPECT_EQ(b->stDateText->geometry(), designed);
  EXPECT_FALSE(b->stDateText->geometry().intersects(b->stBirthDate->geometry()));
  EXPECT_TRUE(b->grab().toImage().save(artifactDir() + QStringLiteral("/birthday_10000.png")));
}

TEST_F(BirthDay, ReturnInTheDateFieldComputesAndEscCloses) {
  wBirthDay* b = open(start());
  clickRadio(b->rbSelSex[2]);
  typeInto(b->tfSex, QStringLiteral("20012012"));  // the mask puts the points in
  EXPECT_EQ(b->tfSex->text(), QStringLiteral("20.01.2012"));
  QTest::keyClick(b->tfSex, Qt::Key_Return);
  EXPECT_EQ(results(b), (QStringList{"20.01.2012", "12.10.2012", "Мальчик", "Весы"}));
  EXPECT_TRUE(b->isVisible());  // "Закрыть" is no default button

  // A half-typed date gets its message too.
  typeInto(b->tfSex, QStringLiteral("2001"));
  QTest::keyClick(b->tfSex, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(errors(), QStringList{"Неверный формат даты!"});
  EXPECT_TRUE(b->isVisible());

  QTest::keyClick(b, Qt::Key_Escape);
  expectClosed<wBirthDay>();
}

TEST_F(BirthDay, TheSexIsForecastWithTheLegendsBoyAndGirlHidden) {
  wMain* w = start();
  w->legend->cmBoy->setChecked(false);
  w->legend->cmGirl->setChecked(false);
  wBirthDay* b = open(w);
  EXPECT_EQ(b->stGenText->text(), QStringLiteral("Девочка"));
  clickRadio(b->rbSelSex[2]);
  typeInto(b->tfSex, QStringLiteral("20.01.2012"));
  QTest::keyClick(b->tfSex, Qt::Key_Return);
  EXPECT_EQ(b->stGenText->text(), QStringLiteral("Мальчик"));
  QTest::mouseClick(b->pbOK, Qt::LeftButton);
  expectClosed<wBirthDay>();
}

// Only intimacy days: the window tells there is no cycle while it opens and does not stay.
TEST_F(BirthDay, WithoutCycleStartsItDoesNotStay) {
  gpDB->execute(QStringLiteral("delete from Users_Dates where Type='Cycle'"));
  wBirthDay* b = open(start());
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(errors(), QStringList{"Не отмечено ни одного цикла!"});
  expectClosed<wBirthDay>();
}

// Neither: it opens on a typed date, and the first calculation tells there is no cycle.
TEST_F(BirthDay, WithoutAnyRecordItOpensOnTodayAndClosesAtTheFirstCalculation) {
  gpDB->execute(QStringLiteral("delete from Users_Dates"));
  wBirthDay* b = open(start());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->rbSelSex[2]->isChecked());
  EXPECT_FALSE(b->rbSelSex[0]->isEnabled());
  EXPECT_FALSE(b->rbSelSex[1]->isEnabled());
  EXPECT_EQ(b->pmSex->count(), 0);
  EXPECT_FALSE(b->pmSex->isEnabled());
  EXPECT_TRUE(b->tfSex->isEnabled());
  EXPECT_EQ(b->tfSex->text(), QStringLiteral("15.01.2024"));
  EXPECT_EQ(results(b), kUnknown);
  EXPECT_TRUE(errors().isEmpty());

  QTest::keyClick(b->tfSex, Qt::Key_Return);
  EXPECT_EQ(errors(), QStringList{"Не отмечено ни одного цикла!"});
  expectClosed<wBirthDay>();
}

// Two starts on one day (as an import can leave them) make an average cycle of 0 days: no cycle
// follows them, so a later date has no forecast; the calculation ends at once.
TEST_F(BirthDay, AZeroAverageCycleGivesNoForecast) {
  gpDB->execute(QStringLiteral("delete from Users_Dates"));
  cycle("2012-01-01");
  cycle("2012-01-01");
  start();
  ASSERT_EQ(gpAverCycle, 0);
  wBirthDay* b = open(existing<wMain>());
  typeInto(b->tfSex, QStringLiteral("10.01.2012"));
  QTest::keyClick(b->tfSex, Qt::Key_Return);
  EXPECT_EQ(results(b), kUnknown);
  EXPECT_TRUE(errors().isEmpty());
  EXPECT_TRUE(b->isVisible());
}

// A picture for a look: build/artifacts/birthday.png.
TEST_F(BirthDay, PictureWithAForecast) {
  wBirthDay* b = open(start());
  clickRadio(b->rbSelSex[1]);
  QTest::qWait(50);
  EXPECT_TRUE(b->grab().toImage().save(artifactDir() + QStringLiteral("/birthday.png")));
  // Every sign name and a date fit their labels in the bold face.
  const QFontMetrics fm(b->stZodText->font());
  for (const QString& sign : plannerSignNames()) EXPECT_LE(fm.horizontalAdvance(sign), b->stZodText->width()) << sign.toStdString();
  EXPECT_LE(fm.horizontalAdvance(QStringLiteral("28.08.2028")), b->stDateText->width());
}
