#pragma once
// Cycle-start records as the engine reads them in bulk: by day, and on a day with several
// records, the first of them (the lowest rowid) is the one whose value counts.

#include <vector>

#include "platform/db.h"
#include "platform/vdate.h"

namespace engine {

struct StartRow {
  VDate day;      // the record's calendar day
  qint64 rowid;
  DbValue value;  // the record's Value
  int first;      // index of the first record of the same day, after sortStartRows
};

// Orders the rows by day, then rowid, and sets each row's `first`.
void sortStartRows(std::vector<StartRow>& rows);

// The rows of a result set (1-based columns), leaving out those whose date does not parse;
// sorted by sortStartRows.
std::vector<StartRow> readStartRows(const ResultSet& rs, int rowidCol, int dateCol, int valueCol);

inline int firstOfDay(const std::vector<StartRow>& rows, int i) { return rows[size_t(i)].first; }

}  // namespace engine
