#include "exchange/syncstore.h"

#include "core/properties.h"

std::optional<QVector<synctext::DayRecord>> readCalendarRows(int userId, int calenId) {
  // In the order they were stored: the merged list is stored in its own order, and the first
  // row of a day and kind must stay the first (the index would give kind, date and value order).
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Date, Type, Value from Users_Dates where UserID=? and CalenID=? order by rowid"),
      {userId, calenId});
  if (!rs.isValid()) return std::nullopt;
  QVector<synctext::DayRecord> rows;
  rows.reserve(rs.rowCount());
  for (ResultSet r = rs; !r.eof(); r.next()) {
    const DbValue date = r.field(1), kind = r.field(2), value = r.field(3);
    rows.append({date.stringValue(), kind.stringValue(), value.stringValue(),
                 date.isExact() && kind.isExact() && value.isExact()});
  }
  return rows;
}

bool storeList(const QString& list, int userId, int calenId) {
  if (!gpDB->execute(QStringLiteral("delete from Users_Dates where UserID=? and CalenID=?"), {userId, calenId}))
    return false;
  for (const QString& piece : synctext::splitList(list)) {
    const auto r = synctext::readRecord(piece);
    if (!r || !synctext::isValidRecord(*r)) continue;
    // The shared insert record keeps old values: all five columns are set every time.
    gpDRDBUDates->integerColumn(QStringLiteral("UserID"), userId);
    gpDRDBUDates->integerColumn(QStringLiteral("CalenID"), calenId);
    gpDRDBUDates->column(QStringLiteral("Date"), r->date);
    gpDRDBUDates->column(QStringLiteral("Type"), r->kind);
    gpDRDBUDates->column(QStringLiteral("Value"), synctext::storedValue(r->value));
    if (!gpDB->insert(*gpDRDBUDates)) return false;
  }
  return true;
}
