/*
 * Counts and reads the rows of one record type in Users_Dates. Without a current calendar or a
 * database the functions return zero or an empty result and leave gpRSDB alone. Otherwise the
 * answer goes through the shared gpRSDB, replacing whatever result a caller still held there.
 */
#include "ui/reports/reportquery.h"

#include <algorithm>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/engineview.h"

namespace reports {

int countRecords(const QString& type) {
  const std::optional<int> calendar = engineCalendar();
  if (!calendar || !gpDB) return 0;
  gpRSDB = gpDB->select(
      QStringLiteral("select count(*) from Users_Dates where UserID=? and CalenID=? and Type=?"),
      {gpCurUser, *calendar, type});
  // Fields are numbered from 1, so this is the count(*) column.
  return gpRSDB.field(1).integerValue();
}

int countRecords(const QString& type, const VDate& from, const VDate& to) {
  const std::optional<int> calendar = engineCalendar();
  if (!calendar || !gpDB) return 0;
  // The end is exclusive, so a caller covers a whole last day by passing the midnight after it.
  gpRSDB = gpDB->select(QStringLiteral("select count(*) from Users_Dates where UserID=? and CalenID=? and "
                                       "Type=? and Datetime(Date) >= Datetime(?) and Datetime(Date) < Datetime(?)"),
                        {gpCurUser, *calendar, type, from.sqlDateTime(), to.sqlDateTime()});
  return gpRSDB.field(1).integerValue();
}

IntimacyDates intimacyDates() {
  IntimacyDates dates;
  const std::optional<int> calendar = engineCalendar();
  if (!calendar || !gpDB) return dates;
  gpRSDB = gpDB->select(QStringLiteral("select Date from Users_Dates where UserID=? and CalenID=? and Type=?"),
                        {gpCurUser, *calendar, QStringLiteral("Sex")});
  dates.records = gpRSDB.rowCount();
  dates.moments.reserve(dates.records);
  // r is a reference: the loop moves the cursor of gpRSDB itself and leaves it at the end.
  for (ResultSet& r = gpRSDB; !r.eof(); r.next())
    if (const std::optional<VDate> d = engine::parseRecordDate(r.field(1).stringValue()))
      dates.moments.push_back(d->totalSeconds());
  std::sort(dates.moments.begin(), dates.moments.end());
  return dates;
}

}  // namespace reports
