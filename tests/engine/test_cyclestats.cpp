// Cycle statistics from stored cycle starts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/enginetest.h"

namespace {

struct Start {
  const char* date;
  // QVariant lets a row tell NULL (QVariant()) from empty text (kEmpty); both must count as a
  // start with stored day 0.
  QVariant value;
};

struct StatsCase {
  const char* name;
  std::vector<Start> starts;  // in insertion order
  int lenCycle;
  // aver is the rounded mean of the gaps between starts: 28, 30 and 28 days give 86 / 3 = 28.67,
  // so 29. num counts the gaps, so three starts give 2. With a single start num is 0 and the
  // lengths come from lenCycle. A day fixed by hand pulls averOvul: 28 - 14 = 14 and a stored 16
  // average to 15, while a default length of 20 gives 10 and ignores the stored 12.
  int aver, num, min, max, averOvul, nadProg;
  std::vector<const char*> dd;  // expected gpDD, ascending
  // Runs parallel to dd. The sign of a stored day is dropped (-16 becomes 16) and its size is
  // capped at 1000000. Starts sharing a day both carry the value of the one inserted first, which
  // is why 5 and 9 on 29 January are expected as 5, 5.
  std::vector<int> ddo;
};

const QVariant kEmpty = QString();

std::vector<StatsCase> cases() {
  return {
      {"no start", {}, 28, 0, 0, 0, 0, 0, 0, {}, {}},
      {"one start, empty value", {{"2012-03-01", kEmpty}}, 28, 28, 0, 28, 28, 14, 94, {"2012-03-01"}, {0}},
      {"one start, no value at all", {{"2012-03-01", QVariant()}}, 28, 28, 0, 28, 28, 14, 94, {"2012-03-01"}, {0}},
      {"one start fixed by hand", {{"2012-03-01", "-16"}}, 28, 28, 0, 28, 28, 15, 94, {"2012-03-01"}, {16}},
      {"one start, default 20: stored day unused", {{"2012-03-01", "12"}}, 20, 20, 0, 20, 20, 10, 94, {"2012-03-01"}, {12}},
      {"one start, default 25", {{"2012-03-01", "0"}}, 25, 25, 0, 25, 25, 11, 94, {"2012-03-01"}, {0}},
      {"one start, default 0", {{"2012-03-01", kEmpty}}, 0, 0, 0, 0, 0, 0, 0, {"2012-03-01"}, {0}},
      {"four starts across 29 February",
       {{"2012-01-01", "0"}, {"2012-01-29", "0"}, {"2012-02-28", "0"}, {"2012-03-27", "0"}}, 28, 29, 3, 28, 30, 15, 83,
       {"2012-01-01", "2012-01-29", "2012-02-28", "2012-03-27"}, {0, 0, 0, 0}},
      {"the same starts in another order",
       {{"2012-02-28", "0"}, {"2012-03-27", "0"}, {"2012-01-01", "0"}, {"2012-01-29", "0"}}, 28, 29, 3, 28, 30, 15, 83,
       {"2012-01-01", "2012-01-29", "2012-02-28", "2012-03-27"}, {0, 0, 0, 0}},
      {"stored days follow their starts when sorted",
       {{"2012-02-28", "13"}, {"2012-01-01", "-12"}, {"2012-01-29", kEmpty}}, 28, 29, 2, 28, 30, 14, 80,
       {"2012-01-01", "2012-01-29", "2012-02-28"}, {12, 0, 13}},
      {"three starts, lengths 27 and 30", {{"2012-01-01", "0"}, {"2012-01-28", "0"}, {"2012-02-27", "0"}}, 28, 29, 2,
       27, 30, 15, 77, {"2012-01-01", "2012-01-28", "2012-02-27"}, {0, 0, 0}},
      // The shortest cycle is the true shortest, also above 100 days.
      {"two starts 120 days apart", {{"2012-01-01", "0"}, {"2012-04-30", "0"}}, 28, 120, 1, 120, 120, 106, 76,
       {"2012-01-01", "2012-04-30"}, {0, 0}},
      {"two starts on one day among others",
       {{"2012-01-01", "0"}, {"2012-01-29", "5"}, {"2012-01-29", "9"}, {"2012-02-26", "0"}}, 28, 19, 3, 0, 28, 9, 0,
       {"2012-01-01", "2012-01-29", "2012-01-29", "2012-02-26"}, {0, 5, 5, 0}},
      {"all starts on one day", {{"2012-01-01", "0"}, {"2012-01-01", "0"}, {"2012-01-01", "0"}}, 28, 0, 2, 0, 0, 0, 0,
       {"2012-01-01", "2012-01-01", "2012-01-01"}, {0, 0, 0}},
      {"across a year end", {{"2012-12-20", "0"}, {"2013-01-17", "0"}}, 28, 28, 1, 28, 28, 14, 76,
       {"2012-12-20", "2013-01-17"}, {0, 0}},
      {"a date that does not parse is left out", {{"2012-13-01", "0"}, {"garbage", "0"}, {"2012-03-01", kEmpty}}, 28,
       28, 0, 28, 28, 14, 94, {"2012-03-01"}, {0}},
      {"a start with a time of day counts by its day", {{"2012-03-01 10:30:00", "14"}, {"2012-03-29", kEmpty}}, 28, 28,
       1, 28, 28, 14, 76, {"2012-03-01", "2012-03-29"}, {14, 0}},
      {"a huge stored day is held to a sane range", {{"2012-03-01", "-99999999999"}}, 28, 28, 0, 28, 28, 500007, 94,
       {"2012-03-01"}, {1000000}},
  };
}

}  // namespace

TEST_F(EngineTest, StatisticsTable) {
  int calen = 100;
  for (const StatsCase& c : cases()) {
    SCOPED_TRACE(c.name);
    // Rows of earlier cases stay in the database, so a fresh calendar number keeps them out of
    // this case's statistics. With one shared number the starts of the whole table would pile up.
    view.calendar = ++calen;
    for (const Start& s : c.starts) cycle(QString::fromLatin1(s.date), s.value);
    commit();
    gpLenCycle = c.lenCycle;
    gmCalcDays();
    EXPECT_EQ(gpAverCycle, c.aver);
    EXPECT_EQ(gpNumCycles, c.num);
    EXPECT_EQ(gpMinCycle, c.min);
    EXPECT_EQ(gpMaxCycle, c.max);
    EXPECT_EQ(gpAverOvul, c.averOvul);
    EXPECT_EQ(gpNadProg, c.nadProg);
    QStringList dd, expectedDd;
    // gpDD holds seconds as doubles. Turning them back to text also checks that the time of day
    // was dropped: a start at 10:30 has to come out as 00:00:00.
    for (double s : gpDD) dd << VDate::fromTotalSeconds(s).sqlDateTime();
    for (const char* d : c.dd) expectedDd << QString::fromLatin1(d) + QStringLiteral(" 00:00:00");
    EXPECT_EQ(dd, expectedDd);
    EXPECT_EQ(std::vector<int>(gpDDO.cbegin(), gpDDO.cend()), c.ddo);
  }
}

TEST_F(EngineTest, StatisticsReadOnlyTheCurrentUsersCalendar) {
  cycle("2012-01-01", "0");
  cycle("2012-01-29", "0");
  cycle("2012-02-20", "0", 2);  // another calendar
  // Filled in directly because add() stamps the fixture's own user. Without the user filter this
  // row would be a third start and spoil both the size of gpDD and the average of 28.
  gpDRDBUDates->integerColumn(QStringLiteral("UserID"), user + 1);  // another user
  gpDRDBUDates->integerColumn(QStringLiteral("CalenID"), 1);
  gpDRDBUDates->column(QStringLiteral("Date"), QStringLiteral("2012-02-10 00:00:00"));
  gpDB->insert(*gpDRDBUDates);
  add("2012-02-05", QStringLiteral("Mens"), QStringLiteral("3"));
  commit();
  gmCalcDays();
  EXPECT_EQ(gpDD.size(), 2);
  EXPECT_EQ(gpAverCycle, 28);

  // Running again with no calendar must clear the results of the run before, not leave its two
  // starts and the average of 28 standing.
  view.calendar.reset();  // no calendar chosen
  gmCalcDays();
  EXPECT_TRUE(gpDD.isEmpty());
  EXPECT_EQ(gpAverCycle, 0);
}
