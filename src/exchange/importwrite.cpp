#include "exchange/importwrite.h"

#include <QHash>

#include "core/properties.h"

namespace {

// One row to write: a new one, or an existing one (by rowid) to change.
struct Write {
  bool update = false;
  qint64 rowid = 0;
  const exportfile::Entry* entry = nullptr;
  QString value;
};

QString dayKey(const QString& kind, const QString& sqlDate) { return kind + QLatin1Char(' ') + sqlDate; }

}  // namespace

bool importEntries(const QVector<exportfile::Entry>& entries, bool overwrite, int userId, int calenId) {
  // The first row of each day and kind (the lowest rowid), read once for the whole file.
  const ResultSet rs = gpDB->select(
      QStringLiteral("select rowid, Date, Type from Users_Dates where UserID=? and CalenID=? and "
                     "Type in ('Note','Cycle') order by rowid"),
      {userId, calenId});
  if (!rs.isValid()) return false;
  QHash<QString, qint64> firstRow;
  firstRow.reserve(rs.rowCount());
  for (ResultSet r = rs; !r.eof(); r.next())
    firstRow.insert(dayKey(r.field(3).stringValue(), r.field(2).stringValue().left(10)), r.field(1).int64Value());

  // The file's records in order, each seeing what the ones before it wrote: -1 marks a day that
  // keeps what it holds.
  QVector<Write> writes;
  QHash<QString, int> planned;
  for (const exportfile::Entry& e : entries) {
    const QString key = dayKey(e.kind, e.day.sqlDate());
    if (const auto it = planned.constFind(key); it != planned.cend()) {
      if (overwrite && *it >= 0) writes[*it].value = e.value;
      continue;
    }
    const auto row = firstRow.constFind(key);
    if (row != firstRow.cend() && !overwrite) {
      planned.insert(key, -1);
      continue;
    }
    planned.insert(key, int(writes.size()));
    writes.append({row != firstRow.cend(), row != firstRow.cend() ? *row : 0, &e, e.value});
  }

  bool ok = true;
  for (const Write& w : writes) {
    const QString date = w.entry->day.sqlDateTime();
    if (w.update) {
      // A cycle start keeps its ovulation day; only its time of day is set to midnight.
      ok = w.entry->kind == QLatin1String("Note")
               ? gpDB->execute(QStringLiteral("update Users_Dates set Value=? where rowid=?"), {w.value, w.rowid})
               : gpDB->execute(QStringLiteral("update Users_Dates set Date=? where rowid=?"), {date, w.rowid});
    } else {
      // The shared insert record keeps old values: all five columns are set every time.
      gpDRDBUDates->integerColumn(QStringLiteral("UserID"), userId);
      gpDRDBUDates->integerColumn(QStringLiteral("CalenID"), calenId);
      gpDRDBUDates->column(QStringLiteral("Date"), date);
      gpDRDBUDates->column(QStringLiteral("Type"), w.entry->kind);
      gpDRDBUDates->column(QStringLiteral("Value"), w.value);
      ok = gpDB->insert(*gpDRDBUDates);
    }
    if (!ok) break;
  }
  if (!ok) {
    gpDB->rollback();
    return false;
  }
  return gpDB->commit();
}
