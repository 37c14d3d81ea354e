#include "reportquery.h"

#include "engineview.h"
#include "properties.h"

namespace reports {

int countRecords(const QString& type) {
  const std::optional<int> calendar = engineCalendar();
  if (!calendar || !gpDB) return 0;
  gpRSDB = gpDB->select(
      QStringLiteral("select count(*) from Users_Dates where UserID=? and CalenID=? and Type=?"),
      {gpCurUser, *calendar, type});
  return gpRSDB.field(1).integerValue();
}

int countRecords(const QString& type, const VDate& from, const VDate& to) {
  const std::optional<int> calendar = engineCalendar();
  if (!calendar || !gpDB) return 0;
  gpRSDB = gpDB->select(QStringLiteral("select count(*) from Users_Dates where UserID=? and CalenID=? and "
                                       "Type=? and Datetime(Date) >= Datetime(?) and Datetime(Date) < Datetime(?)"),
                        {gpCurUser, *calendar, type, from.sqlDateTime(), to.sqlDateTime()});
  return gpRSDB.field(1).integerValue();
}

}  // namespace reports
