// Ovulation detection: observations in, stored start values out.
#include <gtest/gtest.h>

#include <vector>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/enginetest.h"
#include "engine/ovulation.h"
#include "store/dbinit.h"

namespace {

struct Rec {
  const char* type;  // "Cycle", "Temp", "Cervik", "Simpto"
  const char* date;
  QVariant value;
};

struct DetectionCase {
  const char* name;
  std::vector<Rec> records;
  // By rowid means insertion order, not date order: when the 31 March start is inserted first, its
  // 14 comes before the 10 of the 1 March start. A second start on the same day is not written and
  // keeps its empty text.
  QStringList expected;  // the Cycle values afterwards, by rowid
};

// A cycle from 1 March 2012 whose next start is 31 March (window 1..30 March) with `obs` in it.
std::vector<Rec> march(std::vector<Rec> obs) {
  // The starts go in first, so the first expected value belongs to the March cycle and the second
  // to the open cycle from 31 March, which has too few readings in these cases for a sign and ends
  // up as "0".
  std::vector<Rec> r = {{"Cycle", "2012-03-01", QString()}, {"Cycle", "2012-03-31", QString()}};
  r.insert(r.end(), obs.begin(), obs.end());
  return r;
}

// Signs m (cervix), c (mucus), t (temperature) days after a start on 1 March 2012; 0 = no sign.
// Each kind gets three readings; the next start is 5 April.
std::vector<Rec> signs(int m, int c, int t) {
  // Rec stores bare pointers, so the text buffers must live until the records are written. Growth
  // of the vector does not move them, because a copied or moved QByteArray keeps the same heap
  // buffer.
  static std::vector<QByteArray> texts;  // keeps the generated dates alive
  const VDate s = day("2012-03-01");
  auto at = [&](int k) {
    texts.push_back(s.addDays(k).sqlDate().toLatin1());
    return texts.back().constData();
  };
  std::vector<Rec> r = {{"Cycle", "2012-03-01", QString()}, {"Cycle", "2012-04-05", QString()}};
  // Only the exact text "1;2;2;3" counts as a sign. The fillers on days 1 and 2 carry other texts,
  // so m has to be above 2 to stay clear of them.
  if (m) {
    r.push_back({"Simpto", at(1), "0;0;0;1"});
    r.push_back({"Simpto", at(2), "1;1;1;2"});
    r.push_back({"Simpto", at(m), "1;2;2;3"});
  }
  // The first 2 marks the sign, and fewer than three mucus readings give none; the 0 and the 1 are
  // there to reach that number without adding a sign.
  if (c) {
    r.push_back({"Cervik", at(1), "0"});
    r.push_back({"Cervik", at(2), "1"});
    r.push_back({"Cervik", at(c), "2"});
  }
  // The readings 366, 364, 368 are a fall of 2 tenths and a rise of 4, the smallest steps the
  // temperature cases accept; a fall of 1 or a rise of 3 gives no sign. The sign is the day of the
  // rise, t, not the lowest day t - 1.
  if (t) {
    r.push_back({"Temp", at(t - 2), "366"});
    r.push_back({"Temp", at(t - 1), "364"});
    r.push_back({"Temp", at(t), "368"});
  }
  return r;
}

// A value is the number of days from the start to the sign: 1 to 14 March is 13. Temperature needs
// the neighbours of the lowest reading within 3 days on either side. Gaps are cut to whole days,
// so 9 March 20:00 to 13 March 07:00, 3 days and 11 hours, still passes. 0 means no sign, so a
// sign on the start day itself is lost. A negative stored value is kept as fixed by hand, while a
// plain 12 with no readings becomes 0.
std::vector<DetectionCase> cases() {
  return {
      // Temperature
      {"the worked example", march({{"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}), {"13", "0"}},
      {"a rise of 3 tenths", march({{"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "367"}}), {"0", "0"}},
      {"a fall of 1 tenth", march({{"Temp", "2012-03-12", "365"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}), {"0", "0"}},
      {"3 days before the lowest", march({{"Temp", "2012-03-10", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}), {"13", "0"}},
      {"4 days before the lowest", march({{"Temp", "2012-03-09", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}), {"0", "0"}},
      {"4 days after the lowest", march({{"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-17", "368"}}), {"0", "0"}},
      {"3 days after the lowest", march({{"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-16", "368"}}), {"15", "0"}},
      {"the lowest first", march({{"Temp", "2012-03-12", "364"}, {"Temp", "2012-03-13", "366"}, {"Temp", "2012-03-14", "368"}}), {"0", "0"}},
      {"the lowest last", march({{"Temp", "2012-03-12", "368"}, {"Temp", "2012-03-13", "366"}, {"Temp", "2012-03-14", "364"}}), {"0", "0"}},
      {"only the earlier of two equal lowest is tested",
       march({{"Temp", "2012-03-10", "366"}, {"Temp", "2012-03-11", "364"}, {"Temp", "2012-03-12", "365"},
              {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}), {"0", "0"}},
      {"a later lowest wins over an earlier dip",
       march({{"Temp", "2012-03-05", "366"}, {"Temp", "2012-03-06", "364"}, {"Temp", "2012-03-07", "368"},
              {"Temp", "2012-03-15", "365"}, {"Temp", "2012-03-16", "363"}, {"Temp", "2012-03-17", "367"}}), {"16", "0"}},
      {"two readings only", march({{"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}), {"0", "0"}},
      {"readings of 1000 or more give no position",
       march({{"Temp", "2012-03-12", "1000"}, {"Temp", "2012-03-13", "1200"}, {"Temp", "2012-03-14", "1300"}}), {"0", "0"}},
      {"a reading on the next start's day belongs to the next cycle",
       march({{"Temp", "2012-03-28", "366"}, {"Temp", "2012-03-29", "364"}, {"Temp", "2012-03-31", "368"}}), {"0", "0"}},
      {"two readings of one day both take the first one's value",
       march({{"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-13", "372"},
              {"Temp", "2012-03-14", "368"}}), {"0", "0"}},
      {"a temperature with a fraction", march({{"Temp", "2012-03-12", "366.5"}, {"Temp", "2012-03-13", "364.5"}, {"Temp", "2012-03-14", "368.5"}}), {"13", "0"}},
      {"a reading whose date does not parse is left out",
       march({{"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-1x", "363"}, {"Temp", "2012-03-14", "368"}}), {"13", "0"}},
      {"a window across a year end",
       {{"Cycle", "2011-12-20", QString()}, {"Cycle", "2012-01-18", QString()}, {"Temp", "2011-12-31", "366"},
        {"Temp", "2012-01-01", "364"}, {"Temp", "2012-01-02", "368"}}, {"13", "0"}},
      {"a window across 29 February",
       {{"Cycle", "2012-02-20", QString()}, {"Cycle", "2012-03-19", QString()}, {"Temp", "2012-02-28", "366"},
        {"Temp", "2012-02-29", "364"}, {"Temp", "2012-03-01", "368"}}, {"10", "0"}},
      {"readings with a time of day: gaps in whole days, fraction dropped",
       march({{"Temp", "2012-03-09 20:00:00", "366"}, {"Temp", "2012-03-13 07:00:00", "364"},
              {"Temp", "2012-03-14 23:00:00", "368"}}), {"13", "0"}},
      // Mucus and cervix
      {"mucus: the first 2", march({{"Cervik", "2012-03-10", "1"}, {"Cervik", "2012-03-12", "2"}, {"Cervik", "2012-03-14", "2"}}), {"11", "0"}},
      {"mucus: two readings only", march({{"Cervik", "2012-03-10", "1"}, {"Cervik", "2012-03-12", "2"}}), {"0", "0"}},
      {"mucus: a sign on the start day counts as none",
       march({{"Cervik", "2012-03-01", "2"}, {"Cervik", "2012-03-02", "1"}, {"Cervik", "2012-03-03", "1"}}), {"0", "0"}},
      {"cervix: exactly 1;2;2;3",
       march({{"Simpto", "2012-03-10", "1;2;2;2"}, {"Simpto", "2012-03-15", "1;2;2;3"}, {"Simpto", "2012-03-16", "1;2;2;3"}}), {"14", "0"}},
      {"cervix: other texts give no sign",
       march({{"Simpto", "2012-03-10", "1;2;2;3 "}, {"Simpto", "2012-03-15", "1;2;2"}, {"Simpto", "2012-03-16", "0;0;0;1"}}), {"0", "0"}},
      // Combination
      {"m 14, c 15, t 16", signs(14, 15, 16), {"15", "0"}},
      {"m 14, c 15, t 22", signs(14, 15, 22), {"14", "0"}},
      {"m 10, c 14, t 18", signs(10, 14, 18), {"14", "0"}},
      {"m 14, c 10, t 18: m agrees with both", signs(14, 10, 18), {"14", "0"}},
      {"m 20, c 14, t 18: t agrees with both", signs(20, 14, 18), {"18", "0"}},
      {"m 5, c 12, t 20", signs(5, 12, 20), {"5", "0"}},
      {"m 14, c 15", signs(14, 15, 0), {"14", "0"}},
      {"m 14, c 22", signs(14, 22, 0), {"14", "0"}},
      {"m 14, t 17", signs(14, 0, 17), {"15", "0"}},
      {"m 10, t 20", signs(10, 0, 20), {"10", "0"}},
      {"c 14, t 21", signs(0, 14, 21), {"14", "0"}},
      {"c 14, t 17", signs(0, 14, 17), {"15", "0"}},
      {"t 15", signs(0, 0, 15), {"15", "0"}},
      {"c 9", signs(0, 9, 0), {"9", "0"}},
      {"m 12", signs(12, 0, 0), {"12", "0"}},
      // The start records
      {"a day fixed by hand is kept",
       {{"Cycle", "2012-03-01", "-16"}, {"Cycle", "2012-03-31", "12"}, {"Temp", "2012-03-12", "366"},
        {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}, {"-16", "0"}},
      {"an empty or missing value becomes 0",
       {{"Cycle", "2012-03-01", QVariant()}, {"Cycle", "2012-03-31", " 7"}}, {"0", "0"}},
      {"only the first of two starts on one day is written",
       {{"Cycle", "2012-03-01", QString()}, {"Cycle", "2012-03-01", QString()}, {"Cycle", "2012-03-31", QString()},
        {"Temp", "2012-03-12", "366"}, {"Temp", "2012-03-13", "364"}, {"Temp", "2012-03-14", "368"}}, {"13", "", "0"}},
      {"starts stored in any order",
       {{"Cycle", "2012-03-31", QString()}, {"Temp", "2012-04-12", "366"}, {"Temp", "2012-04-13", "364"},
        {"Temp", "2012-04-14", "368"}, {"Cycle", "2012-03-01", QString()}, {"Cervik", "2012-03-09", "1"},
        {"Cervik", "2012-03-10", "1"}, {"Cervik", "2012-03-11", "2"}}, {"14", "10"}},
  };
}

}  // namespace

TEST_F(EngineTest, DetectionTable) {
  gpLenCycle = 28;
  view.today = false;
  int calen = 200;
  for (const DetectionCase& c : cases()) {
    SCOPED_TRACE(c.name);
    view.calendar = ++calen;
    for (const Rec& r : c.records) add(QString::fromLatin1(r.date), QString::fromLatin1(r.type), r.value);
    recompute();
    EXPECT_EQ(cycleValues(), c.expected);
  }
  // Detection must run silently: a box raised by one of the cases would still be listed here.
  EXPECT_TRUE(env->services().boxes.isEmpty());
}

TEST_F(EngineTest, DetectionWindowOfTheOpenCycleEndsAfterTheAverageLength) {
  gpLenCycle = 28;  // one start: the open cycle is 1..28 March
  cycle("2012-03-01");
  temp("2012-03-26", 366);
  temp("2012-03-27", 364);
  // 28 March, 27 days after the start, is the last day inside: the window ends at 1 March + 28
  // days = 29 March, which is excluded. In the second half the rise falls on 29 March, so the
  // lowest reading has no later one and no sign results.
  temp("2012-03-28", 368);
  recompute();
  EXPECT_EQ(cycleValues(), QStringList{"27"});
  // recompute() runs gmCalcDays() before the detection, when this start still had no stored day,
  // so a 27 here shows that gmCalcOvul() refreshed the statistics itself.
  EXPECT_EQ(gpDDO.value(0), 27);
  EXPECT_EQ(gpAverOvul, 21);  // (28 - 14 + 27) / 2, rounded

  view.calendar = 2;
  cycle("2012-03-01");
  temp("2012-03-27", 366);
  temp("2012-03-28", 364);
  temp("2012-03-29", 368);  // on the open cycle's end: left out
  recompute();
  EXPECT_EQ(cycleValues(), QStringList{"0"});
}

TEST_F(EngineTest, DetectionRewritesAStaleValueAndRecomputesTheStatistics) {
  cycle("2012-03-01", "12");
  cycle("2012-03-31", "-16");
  mucus("2012-03-05", 1);
  mucus("2012-03-06", 1);
  mucus("2012-03-08", 2);
  recompute();
  // 8 March minus 1 March gives 7, which replaces the plain 12; the minus sign of -16 protects
  // that value, and gpDDO holds it as 16.
  EXPECT_EQ(cycleValues(), (QStringList{"7", "-16"}));
  EXPECT_EQ(std::vector<int>(gpDDO.cbegin(), gpDDO.cend()), (std::vector<int>{7, 16}));
  EXPECT_EQ(gpAverOvul, 12);  // (7 + 16) / 2, rounded
}

TEST_F(EngineTest, DetectionRefreshesTodaysForecastOnlyInTodayMode) {
  cycle("2013-02-01");
  cycle("2013-03-01");
  view.today = false;
  recompute();
  EXPECT_EQ(view.writes, 0);

  view.today = true;  // now is 20 February 2013, 15:00
  recompute();
  EXPECT_EQ(view.text(ForecastLabel::CycleDay), "20");
  EXPECT_EQ(view.text(ForecastLabel::Veroyat), "Низкая");

  view.calendar = 3;  // a calendar without starts: still committed, recomputed and refreshed
  // Reset so that the final check counts only the writes of the run for the empty calendar.
  view.writes = 0;
  recompute();
  EXPECT_TRUE(gpDD.isEmpty());
  EXPECT_EQ(view.text(ForecastLabel::CycleDay), "?");
  EXPECT_GT(view.writes, 0);
}

TEST_F(EngineTest, DetectionIsOneTransactionRolledBackOnFailure) {
  cycle("2012-03-01");
  cycle("2012-03-31");
  cycle("2012-04-30");
  mucus("2012-03-05", 1);
  mucus("2012-03-06", 1);
  mucus("2012-03-08", 2);  // first cycle: 7, written first
  temp("2012-04-12", 366);
  temp("2012-04-13", 364);
  temp("2012-04-14", 368);  // second cycle: 14, refused
  commit();
  // SQLite's raise(abort) undoes only the refused statement and leaves the transaction open, so
  // the 7 written before it stays until the engine rolls back. The trigger lets other values
  // through and so makes the run fail midway.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("create trigger refuse before update on Users_Dates when new.Value='14' "
                                           "begin select raise(abort, 'refused'); end")));
  commit();
  gmCalcDays();
  gmCalcOvul();
  // Empty texts, not "7" and not "0", show that the whole run was undone, including the first
  // cycle's write.
  EXPECT_EQ(cycleValues(), (QStringList{"", "", ""}));
  EXPECT_EQ(env->services().texts(BoxKind::Error), QStringList{dbWriteErrorText()});
  // The statistics have to match the rolled-back rows; a 7 or 14 here would describe values the
  // database does not hold.
  EXPECT_EQ(std::vector<int>(gpDDO.cbegin(), gpDDO.cend()), (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(gpDB->inTransaction());

  // The next run without the obstacle stores everything.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("drop trigger refuse")));
  commit();
  gmCalcDays();
  gmCalcOvul();
  EXPECT_EQ(cycleValues(), (QStringList{"7", "14", "0"}));
}

// Uses plain TEST because combine() needs only its three numbers, no database or view.
TEST(Ovulation, CombineTable) {
  // Zero stands for a missing sign. Close signs come out as their mean, cut down: 14 and 17 give
  // 15 from 15.5, and 13, 14, 14 give 13 from 13.67. When two signs are too far apart, m wins over
  // c and t, and c over t: 10 and 20 give 10, 14 and 21 give 14. With three signs, one that alone
  // is near both others is taken by itself: in 20, 14, 18 it is t, so 18.
  const struct { int m, c, t, expected; } cases[] = {
      {14, 15, 16, 15}, {14, 15, 22, 14}, {10, 14, 18, 14}, {14, 10, 18, 14}, {20, 14, 18, 18}, {5, 12, 20, 5}, {14, 15, 0, 14},
      {14, 22, 0, 14},  {14, 0, 17, 15},  {0, 14, 21, 14},  {0, 14, 17, 15}, {0, 0, 15, 15}, {0, 0, 0, 0},
      {9, 0, 0, 9},     {0, 9, 0, 9},     {13, 14, 14, 13}, {14, 19, 9, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ovulation::combine(c.m, c.c, c.t), c.expected) << c.m << " " << c.c << " " << c.t;
}
