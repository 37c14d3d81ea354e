/*
 * Turns query results into rows sorted by day, leaving each row with the index of its day's first
 * record; reading ends with that sort.
 */
#include "engine/cyclerows.h"

#include <algorithm>

#include "engine/daymath.h"

namespace engine {

void sortStartRows(std::vector<StartRow>& rows) {
  std::sort(rows.begin(), rows.end(), [](const StartRow& a, const StartRow& b) {
    return a.day != b.day ? a.day < b.day : a.rowid < b.rowid;
  });
  // Rows of one day are now adjacent, so the index carries forward: days A, A, B give 0, 0, 2.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].first = (i > 0 && rows[i].day == rows[i - 1].day) ? rows[i - 1].first : int(i);
}

std::vector<StartRow> readStartRows(const ResultSet& rsIn, int rowidCol, int dateCol, int valueCol) {
  std::vector<StartRow> rows;
  ResultSet rs = rsIn;
  rows.reserve(size_t(rs.rowCount()));
  for (rs.moveFirst(); !rs.eof(); rs.next()) {
    const auto date = parseRecordDate(rs.field(dateCol).stringValue());
    if (!date) continue;
    rows.push_back({date->midnight(), rs.field(rowidCol).int64Value(), rs.field(valueCol), 0});
  }
  sortStartRows(rows);
  return rows;
}

}  // namespace engine
