#pragma once
// The day-record queries of the statistics and graphs windows, always of the logged-in user
// (gpCurUser) and the current calendar, with every value bound.

#include <QString>
#include <optional>

#include "vdate.h"

namespace reports {

// The number of records of kind `type`; 0 without a current calendar.
int countRecords(const QString& type);
// The same for the records dated from `from` (included) to `to` (excluded), compared as
// date-times by the database.
int countRecords(const QString& type, const VDate& from, const VDate& to);

}  // namespace reports
