// Conception and birth planning over the cycle statistics: the ovulation date of a date's cycle,
// the birth forecast, the conception periods and the days of the zodiac signs.
#include <gtest/gtest.h>

#include <vector>

#include "core/properties.h"
#include "engine/enginetest.h"
#include "engine/planning.h"
#include "engine/zodiac.h"
#include "support/statsfixture.h"

namespace {

struct Start {
  const char* date;
  int ovulDay;  // gpDDO: 0 = none known
};

// The statistics as gmCalcDays would leave them for these starts.
void setStats(const std::vector<Start>& starts, int averCycle, int averOvul) {
  // Two parallel lists: entry i of both describes the same start. The averages are handed in, not
  // worked out from the starts, so a case can pair one start with an average length of 0 or -28.
  QVector<VDate> days;
  QVector<int> ovulDays;
  for (const Start& s : starts) {
    days << day(s.date);
    ovulDays << s.ovulDay;
  }
  setCycles(days, ovulDays, averCycle, averOvul);
}

class Planning : public ::testing::Test {
 protected:
  // The cycles a test sets are global state that outlives it, so the properties are put back
  // before the next test reads them.
  void TearDown() override { initProperties(); }
};

// Lets a missing date be compared and printed like a found one; "none" cannot match a date text,
// so neither outcome passes for the other.
QString sql(const std::optional<VDate>& d) { return d ? d->sqlDateTime() : QStringLiteral("none"); }

struct OvulCase {
  const char* name;
  std::vector<Start> starts;
  int averCycle, averOvul;
  VDate date;
  const char* expected;  // "YYYY-MM-DD", or nullptr for no date
};

}  // namespace

// The ovulation day is an offset added to the cycle's start: 2013-01-01 with 15 gives 2013-01-16.
// A recorded cycle runs up to the day before the next start; from the last start on, cycles of the
// average length follow one another.
TEST_F(Planning, OvulationOfTheCycleThatHoldsADate) {
  const std::vector<Start> three = {{"2013-01-01", 15}, {"2013-01-29", 0}, {"2013-02-26", 16}};
  const std::vector<Start> last = {{"2013-01-01", 0}, {"2013-01-29", 16}};  // S = 29 January
  // One start gives no recorded length, so the average has to supply it. 2050-06-01 lies 13517
  // days on, which is 482 whole cycles of 28 days and 21 days more; that cycle begins on
  // 2050-05-11 and its day 14 is 2050-05-25.
  const std::vector<Start> one = {{"2013-05-29", 0}};
  // Where neither the stored nor the average day can be used, the length decides: 21 gives 21 - 14
  // = 7, while 18 and 15 are halved to 9 and, rounded up, 8. A stored day past a recorded cycle's
  // end goes straight to this rule and not to the average: 25 in a 21-day cycle gives 7, although
  // the average 14 would fit.
  const OvulCase cases[] = {
      // Recorded cycles: their own length and stored day.
      {"a recorded start begins its cycle", three, 28, 14, day("2013-01-01"), "2013-01-16"},
      {"the day before a later start is in the cycle before", three, 28, 14, day("2013-01-28"), "2013-01-16"},
      {"no stored day: the average ovulation day", three, 28, 14, day("2013-01-29"), "2013-02-12"},
      {"the time of day does not count", three, 28, 14, VDate::fromFields(2013, 2, 25, 23, 59, 59), "2013-02-12"},
      {"a 10-day cycle takes half its length", {{"2013-01-01", 0}, {"2013-01-11", 0}, {"2013-02-08", 0}}, 28, 14,
       day("2013-01-05"), "2013-01-06"},
      {"a 21-day cycle with a day past its end takes 21 - 14", {{"2013-01-01", 25}, {"2013-01-22", 0}}, 28, 14,
       day("2013-01-10"), "2013-01-08"},
      {"an 18-day cycle takes 9", {{"2013-01-01", 18}, {"2013-01-19", 0}}, 28, 14, day("2013-01-02"), "2013-01-10"},
      {"two equal starts: the later one begins the cycle",
       {{"2013-01-01", 0}, {"2013-01-29", 20}, {"2013-01-29", 0}, {"2013-02-26", 0}}, 28, 14, day("2013-01-29"),
       "2013-02-12"},
      {"a recorded cycle over 29 February", {{"2012-02-15", 0}, {"2012-03-14", 0}}, 28, 14, day("2012-03-13"),
       "2012-02-29"},
      // Cycles continued from the last start S with the average length.
      {"on S: the last cycle's stored day", last, 28, 14, day("2013-01-29"), "2013-02-14"},
      {"S + 27 is still in the first projected cycle", last, 28, 14, day("2013-02-25"), "2013-02-14"},
      {"S + 28 begins the next one: the average day", last, 28, 14, day("2013-02-26"), "2013-03-12"},
      {"S + 30", last, 28, 14, day("2013-02-28"), "2013-03-12"},
      {"average day not before the average length: 28 - 14 even on S", last, 28, 30, day("2013-01-29"), "2013-02-12"},
      {"... and in later cycles", last, 28, 30, day("2013-03-01"), "2013-03-12"},
      {"a stored day past the average length stays while the averages agree", {{"2013-01-01", 0}, {"2013-01-29", 30}},
       28, 14, day("2013-01-29"), "2013-02-28"},
      {"a short average length takes half of it, rounded up", last, 15, 15, day("2013-02-18"), "2013-02-21"},
      {"projected over 29 February", {{"2012-02-01", 0}}, 28, 14, day("2012-03-05"), "2012-03-14"},
      {"the same days in a common year", {{"2013-02-01", 0}}, 28, 14, day("2013-03-05"), "2013-03-15"},
      {"a date decades ahead", one, 28, 14, day("2050-06-01"), "2050-05-25"},
      {"a date in the year 9999", one, 28, 14, day("9999-06-01"), "9999-06-02"},
      // No date.
      {"no start recorded", {}, 0, 0, day("2013-01-01"), nullptr},
      {"a date before the first start", three, 28, 14, day("2012-12-31"), nullptr},
      {"one start and an average length of 0", one, 0, 14, day("2013-06-01"), nullptr},
      {"all starts on one day", {{"2013-05-29", 0}, {"2013-05-29", 0}}, 0, 14, day("2013-05-29"), nullptr},
      {"a negative average length", one, -28, 14, day("2013-07-01"), nullptr},
  };
  for (const OvulCase& c : cases) {
    SCOPED_TRACE(c.name);
    setStats(c.starts, c.averCycle, c.averOvul);
    const std::optional<VDate> got = mGetOvul(c.date);
    // The time is compared too: a date asked at 23:59:59 must still give an ovulation at midnight.
    if (c.expected)
      EXPECT_EQ(sql(got), QString::fromLatin1(c.expected) + QStringLiteral(" 00:00:00"));
    else
      EXPECT_EQ(sql(got), QStringLiteral("none"));
  }
}

TEST_F(Planning, BirthForecastCountsFromTheLaterOfConceptionAndOvulation) {
  // One recorded cycle from 1 to 28 January, with the ovulation on the 15th. The forecast adds 266
  // days to the later date: 2012-01-15 gives 2012-10-07 and 2012-01-20 gives 2012-10-12. The March
  // row falls in the projected cycle from 2012-02-26, whose day 14 is 2012-03-11.
  setStats({{"2012-01-01", 0}, {"2012-01-29", 0}}, 28, 14);
  const struct {
    const char* conception;
    const char* ovulation;
    const char* birth;
    const char* sign;
  } cases[] = {
      {"2012-01-10", "2012-01-15", "2012-10-07", "Весы"},
      {"2012-01-20", "2012-01-15", "2012-10-12", "Весы"},
      {"2012-03-08", "2012-03-11", "2012-12-02", "Стрелец"},
      {"2012-01-15", "2012-01-15", "2012-10-07", "Весы"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conception);
    const std::optional<BirthForecast> f = birthForecast(day(c.conception));
    // Ends the test here when there is no forecast, as the lines below dereference f.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->conception, day(c.conception));
    EXPECT_EQ(f->ovulation.sqlDate(), QLatin1String(c.ovulation));
    EXPECT_EQ(f->birth.sqlDate(), QLatin1String(c.birth));
    EXPECT_EQ(gmZodiac(f->birth), QString::fromUtf8(c.sign));
  }
  // An afternoon conception is the same day.
  EXPECT_EQ(birthForecast(VDate::fromFields(2012, 1, 10, 15, 30))->birth.sqlDate(), QLatin1String("2012-10-07"));
  // No cycle holds the day.
  EXPECT_FALSE(birthForecast(day("2011-12-31")));
  // With an average length of 0 the only start opens no cycle, so there is no ovulation to count
  // from.
  setStats({{"2012-01-01", 0}}, 0, 14);
  EXPECT_FALSE(birthForecast(day("2012-01-05")));
}

TEST_F(Planning, ConceptionDateAndPeriods) {
  // Counts back the 266 days that the forecast adds, and drops the time of day.
  EXPECT_EQ(conceptionOfBirth(VDate::fromFields(2014, 2, 20, 18, 45)).sqlDateTime(),
            QLatin1String("2013-05-30 00:00:00"));
  EXPECT_EQ(conceptionOfBirth(day("2013-03-01")).sqlDate(), QLatin1String("2012-06-08"));  // over 29 February 2012
  // A boy's period opens on the ovulation day and closes 5 days later; a girl's runs from 8 days
  // before it to the day before, so the two do not overlap. For 2013-06-12 the girl's is 4 to 11
  // June.
  const struct {
    const char* ovulation;
    WishedSex sex;
    const char* text;
  } cases[] = {
      {"2013-06-12", WishedSex::Boy, "12.06.2013 - 17.06.2013"},
      {"2013-06-12", WishedSex::Girl, "04.06.2013 - 11.06.2013"},
      {"2013-02-28", WishedSex::Boy, "28.02.2013 - 05.03.2013"},
      {"2013-02-28", WishedSex::Girl, "20.02.2013 - 27.02.2013"},
      {"2012-03-01", WishedSex::Girl, "22.02.2012 - 29.02.2012"},
      {"2013-12-28", WishedSex::Boy, "28.12.2013 - 02.01.2014"},
      {"2014-01-03", WishedSex::Girl, "26.12.2013 - 02.01.2014"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ovulation);
    const ConceptionPeriod p = conceptionPeriod(day(c.ovulation), c.sex);
    EXPECT_EQ(periodText(p), QLatin1String(c.text));
    // daysTo gives the difference, so 5 and 7 stand for six and eight days with both ends counted.
    EXPECT_EQ(p.first.daysTo(p.last), c.sex == WishedSex::Boy ? 5 : 7);
  }
}

TEST(ZodiacDates, EverySignInOneYear) {
  const char* const expected[] = {
      "21.02.2013 - 20.03.2013", "21.03.2013 - 20.04.2013", "21.04.2013 - 20.05.2013", "21.05.2013 - 21.06.2013",
      "22.06.2013 - 22.07.2013", "23.07.2013 - 23.08.2013", "24.08.2013 - 23.09.2013", "24.09.2013 - 23.10.2013",
      "24.10.2013 - 22.11.2013", "23.11.2013 - 21.12.2013", "22.12.2013 - 20.01.2014", "21.01.2013 - 20.02.2013",
  };
  // A name's position in this list is its sign number less one; another order would pair the
  // ranges with the wrong names.
  EXPECT_EQ(plannerSignNames(), (QStringList{"Рыбы", "Овен", "Телец", "Близнецы", "Рак", "Лев", "Дева", "Весы",
                                             "Скорпион", "Стрелец", "Козерог", "Водолей"}));
  for (int sign = 1; sign <= 12; ++sign) {
    // Only the year of these dates matters, as mGetZodDates overwrites day and month through its
    // references. Sign 11 ends in January of the year after, hence 20.01.2014.
    VDate first = VDate::fromFields(2013, 1, 1), last = first;
    mGetZodDates(sign, first, last);
    EXPECT_EQ(first.shortDate() + QStringLiteral(" - ") + last.shortDate(), QLatin1String(expected[sign - 1]))
        << sign;
  }
}

// The ranges meet the sign of every date: the day before a first day and the day after a last
// day belong to other signs, and the signs follow one another without gap or overlap.
TEST(ZodiacDates, BoundariesAgreeWithTheSignOfADate) {
  const QStringList names = plannerSignNames();
  // Leap and common years are mixed because sign 1 runs over the end of February; 2100 is
  // divisible by four yet has no 29 February.
  for (int year : {1901, 1999, 2000, 2012, 2013, 2050, 2100}) {
    VDate prevLast;  // "Водолей" of the year begins the chain
    // Sign 12 comes first because its range begins in January, while sign 11 ends in the next
    // January. The adjoining check below needs the signs in calendar order.
    for (int sign : {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(year).arg(names[sign - 1]).toStdString());
      VDate first = VDate::fromFields(year, 6, 15), last = first;
      mGetZodDates(sign, first, last);
      EXPECT_EQ(gmZodiac(first), names[sign - 1]);
      EXPECT_EQ(gmZodiac(last), names[sign - 1]);
      EXPECT_NE(gmZodiac(first.addDays(-1)), names[sign - 1]);
      EXPECT_NE(gmZodiac(last.addDays(1)), names[sign - 1]);
      // The first sign of each year has no range before it to adjoin.
      if (!prevLast.isNull()) {
        EXPECT_EQ(prevLast.addDays(1), first);
      }
      prevLast = last;
    }
    // "Козерог" ends where "Водолей" of the next year begins.
    VDate first = VDate::fromFields(year + 1, 1, 1), last = first;
    mGetZodDates(12, first, last);
    EXPECT_EQ(prevLast.addDays(1), first);
  }
}

TEST(ZodiacDates, OnlyTheYearsOfTheGivenDatesCount) {
  // Each date keeps its own year and time of day: for sign 1, 2012-01-31 12:34:56 becomes
  // 2012-02-21 12:34:56. For sign 11 the last date moves to the year after its own, so 2013-12-31
  // gives 2014-01-20.
  const struct {
    int sign;
    VDate first, last;
    const char* expected;
  } cases[] = {
      {1, VDate::fromFields(2012, 1, 31, 12, 34, 56), VDate::fromFields(2012, 2, 29),
       "2012-02-21 12:34:56 2012-03-20 00:00:00"},
      {1, VDate::fromFields(2013, 12, 30), VDate::fromFields(2013, 5, 31), "2013-02-21 00:00:00 2013-03-20 00:00:00"},
      {4, VDate::fromFields(2013, 1, 31), VDate::fromFields(2013, 3, 31, 8, 0), "2013-05-21 00:00:00 2013-06-21 08:00:00"},
      {11, VDate::fromFields(2013, 2, 28), VDate::fromFields(2013, 12, 31), "2013-12-22 00:00:00 2014-01-20 00:00:00"},
      {11, VDate::fromFields(2050, 1, 1), VDate::fromFields(2050, 1, 1), "2050-12-22 00:00:00 2051-01-20 00:00:00"},
      // Outside the list: nothing changes.
      {0, VDate::fromFields(2013, 1, 31), VDate::fromFields(2013, 3, 31), "2013-01-31 00:00:00 2013-03-31 00:00:00"},
      {13, VDate::fromFields(2013, 1, 31), VDate::fromFields(2013, 3, 31), "2013-01-31 00:00:00 2013-03-31 00:00:00"},
      {-1, VDate::fromFields(2013, 1, 31), VDate::fromFields(2013, 3, 31), "2013-01-31 00:00:00 2013-03-31 00:00:00"},
  };
  for (const auto& c : cases) {
    // Copies, as the table row is const and the call writes to both arguments.
    VDate first = c.first, last = c.last;
    mGetZodDates(c.sign, first, last);
    EXPECT_EQ(first.sqlDateTime() + QLatin1Char(' ') + last.sqlDateTime(), QLatin1String(c.expected)) << c.sign;
  }
}
