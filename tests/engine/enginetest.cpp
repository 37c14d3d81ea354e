/*
 * Gives each EngineTest a fresh database, a user and a fixed clock, and connects the engine to the
 * fixture's fake view. Day records go in through the shared gpDRDBUDates record and stay
 * uncommitted until commit(). recompute() then runs the statistics before the ovulation detection,
 * and tests read the results from globals, the view or the stored Cycle rows.
 */
#include "engine/enginetest.h"

#include "engine/cyclestats.h"
#include "engine/ovulation.h"

#include "core/properties.h"

VDate day(const char* sqlDate) { return *VDate::parseSql(QString::fromLatin1(sqlDate)); }

void EngineTest::SetUp() {
  env = std::make_unique<TestEnv>();
  ASSERT_TRUE(env->openDatabase());
  user = env->addUser(QStringLiteral("Тест"));
  ASSERT_GT(user, 0);
  gpCurUser = user;
  gpCurUserText = QStringLiteral("Тест");
  env->services().setNow(QDateTime(QDate(2013, 2, 20), QTime(15, 0)));
  setEngineView(&view);
}

void EngineTest::TearDown() {
  setEngineView(nullptr);
  env.reset();
}

void EngineTest::add(const QString& date, const QString& type, const QVariant& value, int calen) {
  // Ten characters are taken for a bare date, valid or not: "2012-03-1x" becomes "2012-03-1x
  // 00:00:00" and still fails to parse, while "garbage" is stored unchanged.
  const QString stored = date.size() == 10 ? date + QStringLiteral(" 00:00:00") : date;
  gpDRDBUDates->integerColumn(QStringLiteral("UserID"), user);
  gpDRDBUDates->integerColumn(QStringLiteral("CalenID"), calen ? calen : view.calendar.value_or(1));
  gpDRDBUDates->column(QStringLiteral("Date"), stored);
  gpDRDBUDates->column(QStringLiteral("Type"), type);
  gpDRDBUDates->set(QStringLiteral("Value"), value);
  ASSERT_TRUE(gpDB->insert(*gpDRDBUDates)) << gpDB->errorMessage().toStdString();
}

void EngineTest::commit() { ASSERT_TRUE(gpDB->commit()); }

QStringList EngineTest::cycleValues(int calen) {
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Value from Users_Dates where UserID=? and CalenID=? and Type='Cycle' order by rowid"),
      {user, calen ? calen : view.calendar.value_or(1)});
  QStringList out;
  for (ResultSet r = rs; !r.eof(); r.next())
    out << (r.field(1).isNull() ? QStringLiteral("<null>") : r.field(1).stringValue());
  return out;
}

void EngineTest::recompute() {
  commit();
  gmCalcDays();
  gmCalcOvul();
}
