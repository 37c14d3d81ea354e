// The engine reads each kind of record with one query per run, whatever the calendar's size.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/enginetest.h"
#include "engine/forecast.h"
#include "engine/ovulation.h"
#include "fixture/fixture.h"
#include "platform/db.h"

namespace {

// Statements of one engine run, as every writer of day records runs it.
qint64 countRun() {
  const qint64 before = Database::statementCount();
  gmCalcDays();
  gmCalcOvul();
  return Database::statementCount() - before;
}

}  // namespace

TEST_F(EngineTest, QueriesOfARunDoNotGrowWithTheRecords) {
  const VDate end = day("2013-03-01");
  env->services().setNow(QDateTime(QDate(2013, 2, 20), QTime(9, 0)));
  const fixture::CalendarInfo small = fixture::writeCalendar(user, {1, QString(), end.addDays(-365), end, 5});
  const fixture::CalendarInfo large = fixture::writeCalendar(user, {2, QStringLiteral("Большой"), end.addMonths(-120), end, 6});
  commit();
  ASSERT_GT(large.rows, 9 * small.rows);
  view.today = true;
  view.boy = true;

  qint64 steady[2], edited[2];
  const fixture::CalendarInfo* cals[2] = {&small, &large};
  for (int k = 0; k < 2; ++k) {
    view.calendar = cals[k]->calenId;
    countRun();  // stores every start's detected day
    steady[k] = countRun();
    // One start changed by hand elsewhere: the run rewrites that one record.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("update Users_Dates set Value='' where UserID=? and CalenID=? and "
                                             "Type='Cycle' and Date=?"),
                              {user, cals[k]->calenId, cals[k]->lastStart.sqlDateTime()}));
    commit();
    edited[k] = countRun();
  }
  EXPECT_EQ(steady[0], steady[1]);
  EXPECT_EQ(edited[0], edited[1]);
  EXPECT_LE(steady[1], 4);
  EXPECT_LE(edited[1], steady[1] + 4);  // begin, the update, commit, and the sex count afresh
  EXPECT_GT(gpDD.size(), 100);
}

TEST_F(EngineTest, FixtureCyclesAreDetectedOnTheirSigns) {
  const VDate end = day("2013-03-01");
  const fixture::CalendarInfo c = fixture::writeCalendar(user, {1, QString(), end.addMonths(-24), end, 9});
  commit();
  view.today = false;
  gmCalcDays();
  gmCalcOvul();
  ASSERT_EQ(gpDD.size(), c.cycles);
  EXPECT_GE(gpMinCycle, 24);
  EXPECT_LE(gpMaxCycle, 35);
  // Every complete cycle shows a sign, near its 14th day before the next start.
  for (int i = 0; i + 1 < gpDD.size(); ++i) {
    const int length = int((gpDD[i + 1] - gpDD[i]) / 86400);
    EXPECT_GE(gpDDO[i], length - 17) << i;
    EXPECT_LE(gpDDO[i], length - 13) << i;
  }
  EXPECT_TRUE(env->services().boxes.isEmpty());
}
