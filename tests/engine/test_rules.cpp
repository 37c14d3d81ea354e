// The cycle rules on their own: ovulation days, chance classes, birth dates, the cycle of a day.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "engine/enginetest.h"
#include "engine/rules.h"

using namespace rules;

// The rule changes at 21 days: 20 is halved to 10 but 21 gives 21 - 14 = 7, so the result drops
// there. Odd short lengths round up, 19 to 10 and 1 to 1, and 0 stays 0.
TEST(Rules, FallbackOvulationDay) {
  const struct { int length, expected; } cases[] = {{18, 9}, {19, 10}, {20, 10}, {21, 7}, {28, 14}, {35, 21}, {1, 1}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(fallbackOvulDay(c.length), c.expected) << c.length;
}

TEST(Rules, OvulationDayOfEachKindOfCycle) {
  // The kinds differ in how they treat a stored day. Recorded and overlay cycles drop one that is
  // not before the length and take the fallback, not the average: 30 in 25 days gives 11. The open
  // forecast keeps 30 in 28 days, but drops the stored day once the average is not before the
  // length, so 12 becomes 14.
  enum Kind { RecordedK, OpenForecast, OpenOverlay, ProjectedK };
  const struct {
    const char* name;
    Kind kind;
    int stored, length, averOvul, expected;  // length = gpAverCycle for the open and projected cycles
  } cases[] = {
      {"recorded, average used", RecordedK, 0, 28, 14, 14},
      {"recorded, average past the end", RecordedK, 0, 28, 30, 14},
      {"recorded 20 days, average past the end", RecordedK, 0, 20, 25, 10},
      {"recorded 21 days, average past the end", RecordedK, 0, 21, 25, 7},
      {"recorded, stored equal to the length", RecordedK, 28, 28, 14, 14},
      {"recorded, stored one day less", RecordedK, 27, 28, 14, 27},
      {"recorded 25 days, stored 30", RecordedK, 30, 25, 14, 11},
      {"open, stored past the end kept", OpenForecast, 30, 28, 14, 30},
      {"open, stored replaced by a long average", OpenForecast, 12, 28, 28, 14},
      {"open, no stored day", OpenForecast, 0, 28, 14, 14},
      {"overlay open, stored past the end replaced", OpenOverlay, 30, 28, 14, 14},
      {"overlay open, stored kept with a long average", OpenOverlay, 12, 28, 28, 12},
      {"overlay open, average past the end", OpenOverlay, 0, 28, 30, 14},
      {"projected, average", ProjectedK, 0, 28, 14, 14},
      {"projected, average past the end", ProjectedK, 0, 28, 30, 14},
      {"projected, average equal to the length", ProjectedK, 0, 20, 20, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.kind) {
      case RecordedK: EXPECT_EQ(recordedOvulDay(c.stored, c.length, c.averOvul), c.expected); break;
      case OpenForecast: EXPECT_EQ(openCycleOvulDay(c.stored, c.length, c.averOvul), c.expected); break;
      case OpenOverlay: EXPECT_EQ(overlayOvulDay(c.stored, c.length, c.averOvul), c.expected); break;
      // A projected cycle has no record behind it, so no stored day is passed.
      case ProjectedK: EXPECT_EQ(projectedOvulDay(c.length, c.averOvul), c.expected); break;
    }
  }
}

TEST(Rules, ChanceClassByOffset) {
  // Offsets count days from the ovulation, negative before it. The rows stand on both sides of
  // each change of class: -9 and -8, -7 and -6, 3 and 4, 5 and 6.
  const struct { int offset; Chance expected; } cases[] = {
      {-9, Chance::None}, {-8, Chance::Low},  {-7, Chance::Low},     {-6, Chance::High}, {-1, Chance::High},
      {0, Chance::Highest}, {1, Chance::High}, {3, Chance::High},    {4, Chance::Low},   {5, Chance::Low},
      {6, Chance::None},  {-100, Chance::None}, {100, Chance::None},
  };
  for (const auto& c : cases) EXPECT_EQ(chanceByOffset(c.offset), c.expected) << c.offset;
}

TEST(Rules, CycleStartHasNoChanceAndClassesCarryTheirTextAndColour) {
  TestEnv env;  // legend colours at their defaults
  const VDate s = day("2013-03-01"), o = day("2013-03-04");
  EXPECT_EQ(chanceOfDay(s, s, o), Chance::None);                 // offset -3, but the first day
  EXPECT_EQ(chanceOfDay(day("2013-03-02"), s, o), Chance::High);
  EXPECT_EQ(chanceOfDay(VDate::fromFields(2013, 3, 4, 15, 30), s, o), Chance::Highest);
  // The Highest row below shows that chanceColor follows this property and not a fixed colour.
  gpColOvul = Color(0x123456);
  const struct { Chance c; const char* text; Color colour; } cases[] = {
      {Chance::Highest, "Высшая", Color(0x123456)},
      {Chance::High, "Высокая", Color(0x00FF00)},
      {Chance::Low, "Низкая", Color(0xFFFF00)},
      {Chance::None, "Нет", Color(0x000000)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chanceText(c.c), QString::fromUtf8(c.text));
    EXPECT_EQ(chanceColor(c.c), c.colour);
  }
}

TEST(Rules, PossibleBirthDateFromTheLaterDate) {
  const VDate o = day("2012-12-20");
  // A conception eight days before the ovulation does not move the birth: the 266 days run from
  // the later date.
  EXPECT_EQ(possibleBirthDate(o.addDays(-8), o), o.addDays(266));
  EXPECT_EQ(possibleBirthDate(o.addDays(5), o), o.addDays(5 + 266));
  EXPECT_EQ(possibleBirthDate(o, o), day("2013-09-12"));  // across a year end
}

TEST(Rules, CycleOfADayAndTheOverlaysSpans) {
  TestEnv env;
  // Starts 1 Feb 2013 (28 days), 1 Mar 2013 (25 days), 26 Mar 2013 (open); average 27.
  gpDD = {day("2013-02-01").totalSeconds(), day("2013-03-01").totalSeconds(), day("2013-03-26").totalSeconds()};
  // Entry i belongs to start i of gpDD. The stored 30 lies past both lengths it meets, 25 recorded
  // and 27 open, which tells the recorded, open and overlay readings apart.
  gpDDO = {0, 30, 30};
  gpAverCycle = 27;
  gpAverOvul = 14;

  // Cycles are projected forwards only, so a day before the first start has none.
  EXPECT_FALSE(cycleOfDay(day("2013-01-31")));
  auto c = cycleOfDay(VDate::fromFields(2013, 2, 28, 23, 59));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, DayCycle::Recorded);
  EXPECT_EQ(c->start, day("2013-02-01"));
  EXPECT_EQ(c->next, day("2013-03-01"));
  EXPECT_EQ(c->ovulation, day("2013-02-15"));

  c = cycleOfDay(day("2013-03-01"));  // 25-day cycle, stored 30 -> fallback 11
  ASSERT_TRUE(c);
  EXPECT_EQ(c->index, 1);
  EXPECT_EQ(c->ovulation, day("2013-03-12"));

  c = cycleOfDay(day("2013-04-21"));  // last day of the open cycle: stored 30 kept
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, DayCycle::Open);
  // next is the first day after the cycle: 26 March + 27 = 22 April. The stored 30 puts the
  // ovulation on 25 April, past that end.
  EXPECT_EQ(c->next, day("2013-04-22"));
  EXPECT_EQ(c->ovulation, day("2013-04-25"));

  c = cycleOfDay(day("2013-04-22"));  // first projected cycle
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, DayCycle::Projected);
  EXPECT_EQ(c->start, day("2013-04-22"));
  // No day is stored for this cycle, so the average applies: 22 April + 14 = 6 May.
  EXPECT_EQ(c->ovulation, day("2013-05-06"));

  // The overlay takes the open cycle's stored 30 as past its 27 days: fallback 13.
  const CycleSpan open = overlayRecordedCycle(2);
  EXPECT_EQ(open.end, day("2013-04-22"));
  EXPECT_EQ(open.ovulation, day("2013-04-08"));
  EXPECT_EQ(overlayRecordedCycle(1).ovulation, day("2013-03-12"));
  EXPECT_EQ(projectedCycle(day("2013-04-22")).end, day("2013-05-19"));

  // Without an average length the open cycle holds no day, not even its own start. The recorded
  // cycle that ends on 25 March takes its length from the next start and is still found.
  gpAverCycle = 0;
  EXPECT_FALSE(cycleOfDay(day("2013-03-26")));
  EXPECT_TRUE(cycleOfDay(day("2013-03-25")));
}
