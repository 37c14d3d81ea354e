// The child's sex forecast against stored intimacy days.
#include <gtest/gtest.h>

#include <vector>

#include "core/properties.h"
#include "engine/enginetest.h"
#include "engine/gender.h"
#include "platform/db.h"

namespace {

struct GenderCase {
  const char* name;
  const char* ovulation;
  std::vector<const char*> sexDays;
  int probe;  // days from the ovulation date
  const char* expected;
};

// Intimacy days are counted from one month before the ovulation date through that date, both ends
// included. Four days leave the boundary on the ovulation date, five or six move it one day
// earlier and seven two days; probes on or after the boundary are a boy's. A month back from 31
// March 2013 is "31 February", which carries over to 3 March, so 2 March drops out and leaves four
// days.
const GenderCase kCases[] = {
    {"four days: the day before is a girl's", "2013-03-20", {"2013-02-20", "2013-03-01", "2013-03-10", "2013-03-20"}, -1, "girl"},
    {"four days: the ovulation date is a boy's", "2013-03-20", {"2013-02-20", "2013-03-01", "2013-03-10", "2013-03-20"}, 0, "boy"},
    {"five days move the boundary one day", "2013-03-20", {"2013-02-20", "2013-03-01", "2013-03-10", "2013-03-15", "2013-03-20"}, -1, "boy"},
    {"five days: two days before is a girl's", "2013-03-20", {"2013-02-20", "2013-03-01", "2013-03-10", "2013-03-15", "2013-03-20"}, -2, "girl"},
    {"six days", "2013-03-20", {"2013-02-21", "2013-02-25", "2013-03-01", "2013-03-10", "2013-03-15", "2013-03-20"}, -1, "boy"},
    {"seven days move it two days", "2013-03-20", {"2013-02-21", "2013-02-25", "2013-03-01", "2013-03-05", "2013-03-10", "2013-03-15", "2013-03-20"}, -2, "boy"},
    {"seven days: three days before", "2013-03-20", {"2013-02-21", "2013-02-25", "2013-03-01", "2013-03-05", "2013-03-10", "2013-03-15", "2013-03-20"}, -3, "girl"},
    {"a day before the month is not counted", "2013-03-20", {"2013-02-19", "2013-03-01", "2013-03-10", "2013-03-15", "2013-03-20"}, -1, "girl"},
    {"a day after the ovulation date is not counted", "2013-03-20", {"2013-02-20", "2013-03-01", "2013-03-10", "2013-03-15", "2013-03-21"}, -1, "girl"},
    {"the month back carries: 31 March counts from 3 March", "2013-03-31", {"2013-03-03", "2013-03-10", "2013-03-20", "2013-03-25", "2013-03-31"}, -1, "boy"},
    {"the month back carries: 2 March is outside", "2013-03-31", {"2013-03-02", "2013-03-10", "2013-03-20", "2013-03-25", "2013-03-31"}, -1, "girl"},
    {"January counts from December", "2013-01-15", {"2012-12-15", "2012-12-20", "2013-01-01", "2013-01-10", "2013-01-15"}, -1, "boy"},
    {"a date that does not parse is not counted", "2013-03-20", {"2013-02-20", "2013-03-01", "2013-03-15 x", "2013-03-10", "2013-03-20"}, -1, "girl"},
    {"later days are boys'", "2013-03-20", {}, 3, "boy"},
};

}  // namespace

TEST_F(EngineTest, GenderCases) {
  view.boy = true;
  int calen = 10;
  for (const GenderCase& c : kCases) {
    SCOPED_TRACE(c.name);
    view.calendar = ++calen;
    for (const char* d : c.sexDays) sex(QString::fromLatin1(d));
    commit();
    // The ovulation date is passed in, so these cases need no cycle starts and no gmCalcDays()
    // run.
    const VDate o = day(c.ovulation);
    EXPECT_EQ(gmCalcGender(o.addDays(c.probe), o), QString::fromLatin1(c.expected));
  }
}

TEST_F(EngineTest, GenderNeedsABoxOrAnOpenDialog) {
  sex("2013-03-20");
  commit();
  const VDate o = day("2013-03-20");
  // Taken after the commit, so that only the gender calls below are measured.
  const qint64 before = Database::statementCount();
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "?");
  EXPECT_EQ(gmCalcGender(o, o), "?");
  EXPECT_EQ(Database::statementCount(), before);  // no query

  gpQNoteOpen = true;  // a secondary window such as the birth-date window is open
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "girl");
  // The flag is a global that would outlive this test, and it has to be off here so that the girl
  // box alone is what enables the next call.
  gpQNoteOpen = false;
  view.girl = true;
  // The probe at midnight is twelve hours before this ovulation moment; "boy" shows that whole
  // days are compared.
  EXPECT_EQ(gmCalcGender(o, VDate::fromFields(2013, 3, 20, 12, 0)), "boy");
}

TEST_F(EngineTest, IntimacyDaysAreReadOnceUntilTheDataChanges) {
  view.boy = true;
  const VDate o = day("2013-03-20");
  qint64 before = Database::statementCount();
  // No intimacy days are stored yet, so this also checks that an empty result is remembered and
  // not queried again.
  gmCalcGender(o, o);
  EXPECT_EQ(Database::statementCount() - before, 1);  // the first call reads the days
  before = Database::statementCount();
  for (int k = -8; k <= 5; ++k) gmCalcGender(o.addDays(k), o);
  // The later dates have different one-month windows, so what is kept must be the days themselves
  // and not a single count.
  for (int c = 1; c <= 12; ++c) gmCalcGender(o, o.addDays(28 * c));  // other cycles
  EXPECT_EQ(Database::statementCount(), before);
  sex("2013-03-18");
  commit();
  before = Database::statementCount();
  gmCalcGender(o, o);
  EXPECT_EQ(Database::statementCount() - before, 1);
}

TEST_F(EngineTest, GenderCountIsRenewedAfterAChangeOfIntimacyDaysCalendarOrUser) {
  view.boy = true;
  const VDate o = day("2013-03-20");
  for (const char* d : {"2013-02-25", "2013-03-01", "2013-03-10", "2013-03-15"}) sex(QString::fromLatin1(d));
  commit();
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "girl");  // four days
  sex("2013-03-18");
  commit();
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "boy");   // five days now

  // Calendar and user are switched without writing an intimacy day, so noticing changed data is
  // not enough: the kept days must also be tied to these two. Going back to calendar 1 has to
  // bring back its five days.
  view.calendar = 2;  // an empty calendar
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "girl");
  view.calendar = 1;
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "boy");

  const int other = env->addUser(QStringLiteral("Другая"));
  gpCurUser = other;
  EXPECT_EQ(gmCalcGender(o.addDays(-1), o), "girl");
}
