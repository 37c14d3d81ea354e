#pragma once
// The synchronised calendar's rows read for the merge, and replaced by a merged list.

#include <QString>
#include <QVector>
#include <optional>

#include "exchange/synccodec.h"

// Every row of one calendar of one user, in the order they were stored (by rowid); nullopt
// when the query fails.
std::optional<QVector<synctext::DayRecord>> readCalendarRows(int userId, int calenId);

// Replaces the calendar's rows with the readable, valid records of the list, in list order:
// `Date` as carried, line breaks stored as CR LF. Inside the open transaction, not committed;
// false when a statement fails (the transaction has then been rolled back).
bool storeList(const QString& list, int userId, int calenId);
