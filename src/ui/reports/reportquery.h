#pragma once
// The day-record queries of the statistics and graphs windows, always of the logged-in user
// (gpCurUser) and the current calendar, with every value bound.

#include <QString>
#include <QVector>
#include <optional>

#include "platform/vdate.h"

namespace reports {

// The number of records of kind `type`; 0 without a current calendar.
int countRecords(const QString& type);
// The same for the records dated from `from` (included) to `to` (excluded), compared as
// date-times by the database.
int countRecords(const QString& type, const VDate& from, const VDate& to);

// The intimacy ("Sex") records, read into gpRSDB in no particular order.
struct IntimacyDates {
  QVector<double> moments;  // the moment (total seconds) of each record whose date reads, ascending
  int records = 0;          // the records read, those whose date does not read included
};
IntimacyDates intimacyDates();

}  // namespace reports
