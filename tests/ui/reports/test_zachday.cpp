// The conception planner, opened from the menu and driven as a user drives it.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/reports/planningtest.h"
#include "ui/reports/zachday.h"

namespace {

class ZachDay : public PlanningTest {
 protected:
  wZachDay* open(wMain* w) {
    choose(w, "mZachDay");
    return existing<wZachDay>();
  }
  wZachDay* openOn2013() {
    cyclesOf2013();
    return open(start());
  }
  static QStringList results(wZachDay* z) { return texts({z->stZach1, z->stZach2}); }
  static int signRow(wZachDay* z, const char* name) { return z->pmZodiac->findText(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(ZachDay, OpensFromTheToolBarOnTodayInTheBirthDateMode) {
  cyclesOf2013();
  chooseOnToolBar(start(), QStringLiteral("День &зачатия..."));
  wZachDay* z = existing<wZachDay>();
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(z->isVisible());
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(z->windowTitle(), QStringLiteral("Прогноз дня рождения"));
  EXPECT_EQ(z->size(), QSize(576, 227));
  EXPECT_EQ(z->tfBD->text(), QStringLiteral("15.01.2024"));
  EXPECT_EQ(z->tfYear->text(), QStringLiteral("2024"));
  EXPECT_TRUE(z->rbSelSex[0]->isChecked());
  EXPECT_TRUE(z->tfBD->isEnabled());
  EXPECT_TRUE(z->pmGender->isEnabled());
  EXPECT_FALSE(z->pmZodiac->isEnabled());
  EXPECT_FALSE(z->tfYear->isEnabled());
  EXPECT_FALSE(z->pmGenderZ->isEnabled());
  EXPECT_EQ(z->pmGender->currentText(), QStringLiteral("Мальчик"));
  EXPECT_EQ(z->pmZodiac->currentText(), QStringLiteral("Рыбы"));
  EXPECT_EQ(z->pmZodiac->count(), 12);
  EXPECT_EQ(results(z), (QStringList{"?", "?"}));

  clickRadio(z->rbSelSex[1]);
  EXPECT_FALSE(z->tfBD->isEnabled());
  EXPECT_FALSE(z->pmGender->isEnabled());
  EXPECT_TRUE(z->pmZodiac->isEnabled());
  EXPECT_TRUE(z->tfYear->isEnabled());
  EXPECT_TRUE(z->pmGenderZ->isEnabled());
  EXPECT_EQ(results(z), (QStringList{"?", "?"}));  // no calculation yet
}

TEST_F(ZachDay, PeriodsForABirthDate) {
  wZachDay* z = openOn2013();
  const struct {
    const char* birth;
    int sex;  // row of pmGender
    QStringList results;
    const char* error;
  } cases[] = {
      // Conception on 30 May 2013, a day after the last start: ovulation on 12 June.
      {"20.02.2014", 0, {"12.06.2013 - 17.06.2013", ""}, nullptr},
      {"20.02.2014", 1, {"04.06.2013 - 11.06.2013", ""}, nullptr},
      // Conception on the first start (9 January 2013), ovulation on 23 January.
      {"02.10.2013", 1, {"15.01.2013 - 22.01.2013", ""}, nullptr},
      // Conception in the cycle of 6 March: ovulation on 20 March.
      {"01.12.2013", 0, {"20.03.2013 - 25.03.2013", ""}, nullptr},
      // Far ahead, in a projected cycle.
      {"31.12.2050", 0, {"30.03.2050 - 04.04.2050", ""}, nullptr},
      // A day too early for the first start.
      {"01.10.2013", 0, {"?", "?"}, "Первая дата цикла отмечена позже, чем возможная дата зачатия!"},
      {"02.10.2013", 0, {"23.01.2013 - 28.01.2013", ""}, nullptr},
      // Not a date: the labels keep what they show.
      {"30.02.2014", 0, {"23.01.2013 - 28.01.2013", ""}, "Неверный формат даты!"},
      {"2002", 0, {"23.01.2013 - 28.01.2013", ""}, "Неверный формат даты!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.birth);
    env.services().boxes.clear();
    chooseRow(z->pmGender, c.sex);
    typeInto(z->tfBD, QString::fromLatin1(c.birth));
    z->pbCalc->setFocus();
    QTest::mouseClick(z->pbCalc, Qt::LeftButton);
    EXPECT_EQ(results(z), c.results);
    EXPECT_EQ(errors(), c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
    if (c.error) {
      EXPECT_TRUE(z->tfBD->hasFocus());
    }
  }
}

TEST_F(ZachDay, PeriodsForASignAndAYear) {
  wZachDay* z = openOn2013();
  clickRadio(z->rbSelSex[1]);
  const struct {
    const char* sign;
    const char* year;
    int sex;
    QStringList results;
    const char* error;
  } cases[] = {
      // "Лев" 2014: conception from 30 October to 30 November 2013, two cycles.
      {"Лев", "2014", 0, {"30.10.2013 - 04.11.2013", "27.11.2013 - 02.12.2013"}, nullptr},
      {"Лев", "2014", 1, {"22.10.2013 - 29.10.2013", "19.11.2013 - 26.11.2013"}, nullptr},
      // "Козерог" 2013 ends in January 2014: conception from 31 March to 29 April 2013.
      {"Козерог", "2013", 0, {"20.03.2013 - 25.03.2013", "17.04.2013 - 22.04.2013"}, nullptr},
      {"Рыбы", "2050", 0, {"26.05.2049 - 31.05.2049", "23.06.2049 - 28.06.2049"}, nullptr},
      // The year check comes first; 1901 passes it and meets the first start.
      {"Рыбы", "1900", 0, {"?", "?"}, "Год должен быть в диапазоне 1901-2050 годов!"},
      {"Рыбы", "2051", 0, {"?", "?"}, "Год должен быть в диапазоне 1901-2050 годов!"},
      {"Рыбы", "", 0, {"?", "?"}, "Год должен быть в диапазоне 1901-2050 годов!"},
      {"Рыбы", "1901", 0, {"?", "?"}, "Первая дата цикла отмечена позже, чем возможная дата зачатия!"},
      // "Водолей" 2013 would be conceived in April and May 2012.
      {"Водолей", "2013", 0, {"?", "?"}, "Первая дата цикла отмечена позже, чем возможная дата зачатия!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.sign), QString::fromLatin1(c.year)).toStdString());
    env.services().boxes.clear();
    chooseRow(z->pmZodiac, signRow(z, c.sign));
    chooseRow(z->pmGenderZ, c.sex);
    typeInto(z->tfYear, QString::fromLatin1(c.year));
    QTest::keyClick(z->tfYear, Qt::Key_Return);
    EXPECT_EQ(results(z), c.results);
    EXPECT_EQ(errors(), c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
    if (c.error) {
      EXPECT_TRUE(z->tfYear->hasFocus());
    }
  }
}

// A cycle of 40 days from 31 May 2013 holds every conception date of "Рыбы" 2014 (31 May to
// 27 June): one period, whichever sex.
TEST_F(ZachDay, ASignWithinOneCycleGivesOnePeriod) {
  cycle("2013-05-31");
  setSetting("Len_Cycle", QStringLiteral("40"));
  wZachDay* z = open(start());
  clickRadio(z->rbSelSex[1]);
  typeInto(z->tfYear, QStringLiteral("2014"));
  QTest::mouseClick(z->pbCalc, Qt::LeftButton);
  EXPECT_EQ(results(z), (QStringList{"26.06.2013 - 01.07.2013", ""}));
  chooseRow(z->pmGenderZ, 1);
  QTest::mouseClick(z->pbCalc, Qt::LeftButton);
  EXPECT_EQ(results(z), (QStringList{"18.06.2013 - 25.06.2013", ""}));
}

TEST_F(ZachDay, OnlyACalculationChangesTheResultsAndEscCloses) {
  wZachDay* z = openOn2013();
  typeInto(z->tfBD, QStringLiteral("20022014"));
  QTest::keyClick(z->tfBD, Qt::Key_Return);
  EXPECT_EQ(results(z), (QStringList{"12.06.2013 - 17.06.2013", ""}));
  EXPECT_TRUE(z->isVisible());
  chooseRow(z->pmGender, 1);
  clickRadio(z->rbSelSex[1]);
  chooseRow(z->pmZodiac, 5);
  clickRadio(z->rbSelSex[0]);
  EXPECT_EQ(results(z), (QStringList{"12.06.2013 - 17.06.2013", ""}));
  EXPECT_TRUE(errors().isEmpty());

  QTest::keyClick(z, Qt::Key_Escape);
  expectClosed<wZachDay>();
}

TEST_F(ZachDay, WithoutCycleStartsItDoesNotStay) {
  intimacy("2013-05-01");
  wZachDay* z = open(start());
  EXPECT_EQ(z, nullptr);
  EXPECT_EQ(errors(), QStringList{"Не отмечено ни одного цикла!"});
  expectClosed<wZachDay>();
}

// Two starts on one day make an average cycle of 0 days: no cycle follows them, so conception
// dates after them have no period; the calculation ends at once, without a message.
TEST_F(ZachDay, AZeroAverageCycleGivesNoPeriod) {
  cycle("2013-05-29");
  cycle("2013-05-29");
  wZachDay* z = open(start());
  ASSERT_EQ(gpAverCycle, 0);
  typeInto(z->tfBD, QStringLiteral("20.02.2014"));
  QTest::keyClick(z->tfBD, Qt::Key_Return);
  EXPECT_EQ(results(z), (QStringList{"?", "?"}));
  clickRadio(z->rbSelSex[1]);
  typeInto(z->tfYear, QStringLiteral("2014"));
  QTest::keyClick(z->tfYear, Qt::Key_Return);
  EXPECT_EQ(results(z), (QStringList{"?", "?"}));
  EXPECT_TRUE(errors().isEmpty());
}

// A picture for a look: build/artifacts/zachday.png.
TEST_F(ZachDay, PictureWithTwoPeriods) {
  wZachDay* z = openOn2013();
  clickRadio(z->rbSelSex[1]);
  chooseRow(z->pmZodiac, signRow(z, "Лев"));
  typeInto(z->tfYear, QStringLiteral("2014"));
  QTest::mouseClick(z->pbCalc, Qt::LeftButton);
  // Conception from 30 October to 30 November 2013: two cycles, for a boy.
  EXPECT_EQ(z->pmGenderZ->currentText(), QStringLiteral("Мальчик"));
  EXPECT_EQ(results(z), (QStringList{"30.10.2013 - 04.11.2013", "27.11.2013 - 02.12.2013"}));
  QTest::qWait(50);
  EXPECT_TRUE(z->grab().toImage().save(artifactDir() + QStringLiteral("/zachday.png")));
}
