/*
 * Turns a scope of user, calendar and kind into bound statements on Users_Dates, run through the
 * shared connection gpDB. list() parses the stored dates and orders the rows so that firstOfDays()
 * can work on its result, while rowsOfDay() compares the date text inside SQL. Changes and
 * deletions of a row go by rowid and check the changed-row count, so a rowid outside the scope is
 * reported as not done. Value updates pass through writeValue(), which decides whether the text,
 * only the date, or nothing is written.
 */
#include "store/dayrecords.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/properties.h"

namespace {

struct KindCode {
  RecordKind kind;
  const char* code;
};

// Both lookups below walk this table: a kind without an entry would get a null type code. The
// texts are what the Type column stores, so changing one would cut off the rows already written
// under it.
constexpr std::array<KindCode, 8> kCodes = {{{RecordKind::Cycle, "Cycle"},
                                             {RecordKind::Mens, "Mens"},
                                             {RecordKind::Sex, "Sex"},
                                             {RecordKind::Temp, "Temp"},
                                             {RecordKind::Cervik, "Cervik"},
                                             {RecordKind::Simpto, "Simpto"},
                                             {RecordKind::Note, "Note"},
                                             {RecordKind::Lekar, "Lekar"}}};

// The scope's three values, first in every statement's where clause.
QVariantList scopeParams(const RecordScope& s) { return {s.userId, s.calenId, recordTypeCode(s.kind)}; }

// A day's rows: the stored text from the day's SQL date up to, not including, the next day's.
// This is the rows whose text begins with "YYYY-MM-DD", read through the index on Users_Dates.
const QString kDayMatch = QStringLiteral("UserID=? and CalenID=? and Type=? and Date>=? and Date<?");

// The order must follow the placeholders of kDayMatch. For 31 March 2024 the bounds are
// "2024-03-31" and "2024-04-01": a stored "2024-03-31 18:30:00" sorts after the first, being
// longer, and before the second.
QVariantList dayParams(const RecordScope& s, const VDate& day) {
  QVariantList p = scopeParams(s);
  p << day.sqlDate() << day.midnight().addDays(1).sqlDate();
  return p;
}

// Reads n ASCII digits as a number, or gives -1 at the first other character. The caller must make
// sure that pos + n stays within the text.
int digitsAt(const QString& t, int pos, int n) {
  int v = 0;
  for (int i = pos; i < pos + n; ++i) {
    const char16_t c = t[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

}  // namespace

QString recordTypeCode(RecordKind kind) {
  for (const KindCode& k : kCodes)
    if (k.kind == kind) return QString::fromLatin1(k.code);
  return QString();
}

std::optional<RecordKind> recordKindOfCode(const QString& code) {
  for (const KindCode& k : kCodes)
    if (code == QLatin1String(k.code)) return k.kind;
  return std::nullopt;
}

namespace dayrecords {

std::optional<VDate> readMoment(const QString& text) {
  if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' &&
      text[16] == u':') {
    const int y = digitsAt(text, 0, 4), mo = digitsAt(text, 5, 2), d = digitsAt(text, 8, 2);
    const int h = digitsAt(text, 11, 2), mi = digitsAt(text, 14, 2), s = digitsAt(text, 17, 2);
    // A -1 from digitsAt() fails these ranges too. The month is checked before daysInMonth() is
    // called with it.
    if (y >= 0 && mo >= 1 && mo <= 12 && d >= 1 && d <= VDate::daysInMonth(y, mo) && h >= 0 && h <= 23 &&
        mi >= 0 && mi <= 59 && s >= 0 && s <= 59)
      return VDate::fromFields(y, mo, d, h, mi, s);
    // A text of the fixed shape with an impossible field ends here and is not tried by parseSql():
    // "2023-02-29 10:00:00" gives nullopt.
    return std::nullopt;
  }
  return VDate::parseSql(text);
}

std::optional<std::vector<DayRecord>> list(const RecordScope& scope) {
  const ResultSet rs = gpDB->select(
      QStringLiteral("select rowid, Date, Value from Users_Dates where UserID=? and CalenID=? and Type=?"),
      scopeParams(scope));
  if (!rs.isValid()) return std::nullopt;
  std::vector<DayRecord> rows;
  rows.reserve(size_t(rs.rowCount()));
  // Columns are numbered from 1, in the order of the select list.
  for (ResultSet r = rs; !r.eof(); r.next()) {
    const std::optional<VDate> moment = readMoment(r.field(2).stringValue());
    if (!moment) continue;  // a date that does not read belongs to no day
    rows.push_back({r.field(1).int64Value(), *moment, r.field(3).stringValue()});
  }
  // Ordering by moment puts the rows of one day next to each other, as firstOfDays() needs; the
  // rowid settles equal moments, so the order is fully determined.
  const auto before = [](const DayRecord& a, const DayRecord& b) {
    return a.moment != b.moment ? a.moment < b.moment : a.rowid < b.rowid;
  };
  // The index already yields the program's own date texts in order.
  if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
  return rows;
}

std::optional<QVector<qint64>> rowsOfDay(const RecordScope& scope, const VDate& day) {
  const ResultSet rs =
      gpDB->select(QStringLiteral("select rowid from Users_Dates where ") + kDayMatch + QStringLiteral(" order by rowid"),
                   dayParams(scope, day));
  if (!rs.isValid()) return std::nullopt;
  QVector<qint64> ids;
  for (ResultSet r = rs; !r.eof(); r.next()) ids << r.field(1).int64Value();
  return ids;
}

std::optional<qint64> insertAt(const RecordScope& scope, const VDate& moment, const QString& value) {
  if (!gpDB->execute(QStringLiteral("insert into Users_Dates(UserID,CalenID,Date,Type,Value) values(?,?,?,?,?)"),
                     {scope.userId, scope.calenId, moment.sqlDateTime(), recordTypeCode(scope.kind), value}))
    return std::nullopt;
  // Read right after the insert, before another insert on this connection can replace it.
  return gpDB->lastInsertRowid();
}

std::optional<qint64> insert(const RecordScope& scope, const VDate& day, const QString& value) {
  return insertAt(scope, day.midnight(), value);
}

namespace {

// One update of a row by rowid within the scope; false unless exactly that row changed.
bool updateRow(const QString& sets, QVariantList params, const RecordScope& scope, qint64 rowid) {
  // The caller's values come first because the set clause stands before the where clause. `sets`
  // is joined into the SQL as it is, so it must hold only fixed text with placeholders.
  params << rowid << scopeParams(scope);
  if (!gpDB->execute(QStringLiteral("update Users_Dates set ") + sets +
                         QStringLiteral(" where rowid=? and UserID=? and CalenID=? and Type=?"),
                     params))
    return false;
  // SQLite counts a matched row even when its new values equal the old ones, so saving an
  // unchanged record still succeeds.
  return gpDB->changes() == 1;
}

// A write of the row's value through `write`, told whether the value is to be written: not when
// it is the reading of stored bytes that are not UTF-8; refused when it still holds a U+FFFD of
// that reading.
WriteResult writeValue(const RecordScope& scope, qint64 rowid, const QString& value,
                       const std::function<bool(bool withValue)>& write) {
  // Any other value is written as it is, without reading the stored one.
  if (!DbValue::mayKeepStored(value)) return write(true);
  QVariantList p{rowid};
  p << scopeParams(scope);
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Value from Users_Dates where rowid=? and UserID=? and CalenID=? and Type=?"), p);
  // A failed query and a missing row both become a plain failure, with textRefused left false.
  if (!rs.isValid() || rs.eof()) return false;
  switch (rs.field(1).rewriteBy(value)) {
    case DbValue::Rewrite::Write:
      return write(true);
    case DbValue::Rewrite::Keep:
      return write(false);
    case DbValue::Rewrite::Refuse:
      break;
  }
  // `ok` stays false as well; textRefused lets the caller tell this from a failed write.
  WriteResult refused;
  refused.textRefused = true;
  return refused;
}

}  // namespace

bool updateDate(const RecordScope& scope, qint64 rowid, const VDate& day) {
  return updateRow(QStringLiteral("Date=?"), {day.midnight().sqlDateTime()}, scope, rowid);
}

WriteResult update(const RecordScope& scope, qint64 rowid, const VDate& day, const QString& value) {
  // When the stored bytes are to be kept, the row still moves to the day, through updateDate(),
  // which leaves Value out of the statement.
  return writeValue(scope, rowid, value, [&](bool withValue) {
    return withValue ? updateRow(QStringLiteral("Date=?, Value=?"), {day.midnight().sqlDateTime(), value}, scope, rowid)
                     : updateDate(scope, rowid, day);
  });
}

WriteResult updateValue(const RecordScope& scope, qint64 rowid, const QString& value) {
  // With the stored bytes kept there is nothing to change, so this reports success without running
  // an update.
  return writeValue(scope, rowid, value,
                    [&](bool withValue) { return !withValue || updateRow(QStringLiteral("Value=?"), {value}, scope, rowid); });
}

bool removeRow(const RecordScope& scope, qint64 rowid) {
  QVariantList p{rowid};
  p << scopeParams(scope);
  if (!gpDB->execute(QStringLiteral("delete from Users_Dates where rowid=? and UserID=? and CalenID=? and Type=?"), p))
    return false;
  return gpDB->changes() == 1;
}

std::optional<int> removeDay(const RecordScope& scope, const VDate& day) {
  // The rowids are collected before the first deletion, so no row is deleted while the query is
  // still being read.
  const std::optional<QVector<qint64>> ids = rowsOfDay(scope, day);
  if (!ids) return std::nullopt;
  // A failure part way leaves the earlier deletions in the open transaction, and the caller has to
  // roll them back. A row that is no longer there counts as a failure too.
  for (const qint64 id : *ids)
    if (!removeRow(scope, id)) return std::nullopt;
  return int(ids->size());
}

// Walks the rows one day at a time and needs the rows of a day to be adjacent. The results are
// positions in `rows`, not rowids. If one day has rowids 9, 4, 7 at positions 0 to 2 and the next
// day has one row at 3, the result is 1, 1, 1, 3.
std::vector<size_t> firstOfDays(const std::vector<DayRecord>& rows) {
  std::vector<size_t> first(rows.size());
  for (size_t a = 0; a < rows.size();) {
    const VDate day = rows[a].moment.midnight();
    // [a, b) becomes the span of one day and f the position of its lowest rowid so far. Row a
    // matches its own day, so b ends past a and the outer loop advances.
    size_t b = a, f = a;
    for (; b < rows.size() && rows[b].moment.midnight() == day; ++b)
      if (rows[b].rowid < rows[f].rowid) f = b;
    for (size_t i = a; i < b; ++i) first[i] = f;
    a = b;
  }
  return first;
}

}  // namespace dayrecords
