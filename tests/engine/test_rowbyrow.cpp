// The bulk reading of the engine against a literal reading of its rules, one query per cycle
// start, per window and per reading, on a fixture calendar with awkward rows added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/enginetest.h"
#include "engine/ovulation.h"
#include "fixture/fixture.h"
#include "platform/textforms.h"

namespace {

QVariantList keys(int user, int calen) { return {user, calen}; }

// The first record of a kind whose Date contains the day's text.
ResultSet firstOfDay(int user, int calen, const char* type, const VDate& d) {
  return gpDB->select(QStringLiteral("select rowid, Value from Users_Dates where UserID=? and CalenID=? and Type=? "
                                     "and Date like ? order by rowid limit 1"),
                      keys(user, calen) << QString::fromLatin1(type) << QStringLiteral("%") + d.sqlDate() + QStringLiteral("%"));
}

std::vector<VDate> datesInWindow(int user, int calen, const char* type, const VDate& s, const VDate& e) {
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Date from Users_Dates where UserID=? and CalenID=? and Type=? and Date>=? and Date<?"),
      keys(user, calen) << QString::fromLatin1(type) << s.sqlDateTime() << e.sqlDateTime());
  std::vector<VDate> out;
  for (ResultSet r = rs; !r.eof(); r.next()) out.push_back(*VDate::parseSql(r.field(1).stringValue()));
  std::sort(out.begin(), out.end());
  return out;
}

// Offset in whole days of the kind's sign from the start; 0 when there is none.
int literalSign(int user, int calen, const char* type, const VDate& s, const VDate& e) {
  const std::vector<VDate> dates = datesInWindow(user, calen, type, s, e);
  if (dates.size() < 3) return 0;
  std::vector<QString> values;
  for (const VDate& d : dates) values.push_back(firstOfDay(user, calen, type, d).field(2).stringValue());
  const auto offset = [&](const VDate& d) { return int((d.totalSeconds() - s.totalSeconds()) / 86400); };
  if (QLatin1String(type) == QLatin1String("Temp")) {
    double lowest = 1000;
    int p = -1;
    for (size_t j = 0; j < dates.size(); ++j) {
      const double v = textform::readNumber(values[j]).value_or(0);
      if (v < lowest) lowest = v, p = int(j);
    }
    if (p <= 0 || p >= int(dates.size()) - 1) return 0;
    const auto v = [&](int j) { return textform::readNumber(values[size_t(j)]).value_or(0); };
    const auto gap = [&](int a, int b) { return int((dates[size_t(b)].totalSeconds() - dates[size_t(a)].totalSeconds()) / 86400); };
    if (gap(p - 1, p) > 3 || gap(p, p + 1) > 3 || v(p - 1) - v(p) < 2 || v(p + 1) - v(p) < 4) return 0;
    return offset(dates[size_t(p + 1)]);
  }
  for (size_t j = 0; j < dates.size(); ++j) {
    const bool sign = QLatin1String(type) == QLatin1String("Cervik")
                          ? textform::readNumber(values[j]).value_or(0) == 2
                          : values[j] == QLatin1String("1;2;2;3");
    if (sign) return offset(dates[j]);
  }
  return 0;
}

}  // namespace

TEST_F(EngineTest, BulkReadingEqualsTheRowByRowReading) {
  const VDate end = day("2013-03-01");
  fixture::writeCalendar(user, {1, QString(), end.addMonths(-30), end, 77});
  fixture::writeCalendar(user, {2, QStringLiteral("Соседний"), end.addMonths(-30), end, 78});  // same days, other data
  // Awkward rows: a second start on a recorded start's day, a stale and a hand-fixed value,
  // second readings of a day with other values, readings with a time of day, and starts and
  // readings stored in no particular order.
  const ResultSet starts = gpDB->select(
      QStringLiteral("select rowid, Date from Users_Dates where UserID=? and CalenID=1 and Type='Cycle' order by Date"), {user});
  std::vector<VDate> s;
  for (ResultSet r = starts; !r.eof(); r.next()) s.push_back(*VDate::parseSql(r.field(2).stringValue()));
  ASSERT_GT(s.size(), 20u);
  cycle(s[5].sqlDate(), "4");
  gpDB->execute(QStringLiteral("update Users_Dates set Value='-9' where UserID=? and CalenID=1 and Type='Cycle' and Date=?"),
                {user, s[7].sqlDateTime()});
  gpDB->execute(QStringLiteral("update Users_Dates set Value='21' where UserID=? and CalenID=1 and Type='Cycle' and Date=?"),
                {user, s[8].sqlDateTime()});
  for (int i = 9; i < 16; ++i) {
    temp(s[i].addDays(10).sqlDate(), 360);                                    // a second, lower reading
    add(s[i].addDays(12).sqlDateTime().left(11) + "07:30:00", "Temp", "361");  // a reading with a time
    mucus(s[i].addDays(6).sqlDate(), 2);
    simpto(s[i].addDays(3).sqlDate(), "1;2;2;3");
  }
  cycle(s[3].addDays(-1).sqlDate(), "");  // a start put in late, between two others
  gpLenCycle = 28;
  commit();

  gmCalcDays();
  const QVector<double> dd = gpDD;
  const QVector<int> ddo = gpDDO;
  const int averCycle = gpAverCycle;

  // Statistics read row by row: the sorted starts, and each one's day by a look-up of that day.
  const ResultSet all = gpDB->select(
      QStringLiteral("select Date from Users_Dates where UserID=? and CalenID=1 and Type='Cycle'"), {user});
  std::vector<double> literalDd;
  for (ResultSet r = all; !r.eof(); r.next()) literalDd.push_back(VDate::parseSql(r.field(1).stringValue())->totalSeconds());
  std::sort(literalDd.begin(), literalDd.end());
  ASSERT_EQ(std::vector<double>(dd.cbegin(), dd.cend()), literalDd);
  for (size_t i = 0; i < literalDd.size(); ++i) {
    const ResultSet v = firstOfDay(user, 1, "Cycle", VDate::fromTotalSeconds(literalDd[i]));
    EXPECT_EQ(ddo[int(i)], std::abs(textform::whole(v.field(2).stringValue()))) << i;
  }

  // Detection read row by row, the writes kept in memory in the same order.
  std::map<qint64, QString> written;
  for (int i = 0; i < dd.size(); ++i) {
    const VDate start = VDate::fromTotalSeconds(dd[i]);
    const VDate e = i + 1 < dd.size() ? VDate::fromTotalSeconds(dd[i + 1]) : start.addDays(averCycle);
    const int t = literalSign(user, 1, "Temp", start, e);
    const int c = literalSign(user, 1, "Cervik", start, e);
    const int m = literalSign(user, 1, "Simpto", start, e);
    const ResultSet rec = firstOfDay(user, 1, "Cycle", start);
    const qint64 rowid = rec.field(1).int64Value();
    const QString current = written.count(rowid) ? written[rowid] : rec.field(2).stringValue();
    if (textform::whole(current) < 0) continue;
    written[rowid] = QString::number(ovulation::combine(m, c, t));
  }

  gmCalcOvul();
  const ResultSet after = gpDB->select(
      QStringLiteral("select rowid, Value from Users_Dates where UserID=? and CalenID=1 and Type='Cycle'"), {user});
  int checked = 0;
  for (ResultSet r = after; !r.eof(); r.next()) {
    const auto it = written.find(r.field(1).int64Value());
    if (it == written.end()) continue;
    EXPECT_EQ(r.field(2).stringValue(), it->second) << r.field(1).int64Value();
    ++checked;
  }
  EXPECT_EQ(checked, int(written.size()));
  EXPECT_GT(checked, 20);
}
