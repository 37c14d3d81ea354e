#include "engine/cyclestats.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/properties.h"
#include "engine/cyclerows.h"
#include "engine/daymath.h"
#include "engine/engineview.h"
#include "platform/textforms.h"

namespace {

void clearStatistics() {
  gpDD.clear();
  gpDDO.clear();
  gpAverCycle = gpNumCycles = gpMinCycle = gpMaxCycle = gpAverOvul = gpNadProg = 0;
}

// The ovulation-day estimate of a cycle of `length` days with no day stored.
int estimateOvulDay(int length) { return length > 20 ? length - 14 : int(roundHalfAway(length / 2.0)); }

}  // namespace

void gmCalcDays() {
  const std::optional<int> calendar = engineCalendar();
  std::vector<engine::StartRow> rows;
  if (calendar && gpDB) {
    gpRSDB = gpDB->select(QStringLiteral("select rowid, Date, Value from Users_Dates where UserID=? and "
                                         "CalenID=? and Type='Cycle'"),
                          {gpCurUser, *calendar});
    rows = engine::readStartRows(gpRSDB, 1, 2, 3);
  }

  clearStatistics();
  const int n = int(rows.size());
  if (n == 0) return;

  // Ascending by day; on a day with several starts every element takes the first record's day.
  gpDD.reserve(n);
  gpDDO.reserve(n);
  for (int i = 0; i < n; ++i) {
    const int first = rows[size_t(i)].first;
    gpDD << rows[i].day.totalSeconds();
    gpDDO << std::abs(engine::clampDays(textform::whole(rows[first].value.stringValue())));
  }

  double k;
  if (n == 1) {
    const int len = engine::clampDays(gpLenCycle);
    gpAverCycle = gpMinCycle = gpMaxCycle = len;
    gpNumCycles = 0;
    if (len > 20)
      gpAverOvul = gpDDO[0] != 0 ? int(roundHalfAway((double(len) - 14 + gpDDO[0]) / 2)) : len - 14;
    else
      gpAverOvul = int(roundHalfAway(len / 2.0));
    k = 23;
  } else {
    qint64 sum = 0;
    for (int i = 1; i < n; ++i) {
      const int length = engine::roundedDays(gpDD[i - 1], gpDD[i]);
      // The true shortest and longest of the complete cycles.
      if (i == 1 || length < gpMinCycle) gpMinCycle = length;
      if (i == 1 || length > gpMaxCycle) gpMaxCycle = length;
      sum += length;
    }
    gpAverCycle = int(roundHalfAway(double(sum) / (n - 1)));
    gpNumCycles = n - 1;

    // Stored days as they are, estimates from each cycle's length (the open one's is gpAverCycle).
    qint64 ovulSum = 0;
    for (int j = 0; j < n; ++j) {
      if (gpDDO[j] != 0) {
        ovulSum += gpDDO[j];
        continue;
      }
      const double end = j + 1 < n ? gpDD[j + 1] : gpDD[j] + double(gpAverCycle) * 86400.0;
      ovulSum += estimateOvulDay(engine::roundedDays(gpDD[j], end));
    }
    gpAverOvul = int(roundHalfAway(double(ovulSum) / n));
    k = n - 1;
  }

  // Reliability; 0 when the longest cycle is 0 (the quotient would be 0 / 0).
  if (gpMaxCycle == 0)
    gpNadProg = 0;
  else
    gpNadProg = int(roundHalfAway((1 - 0.2 / k) * 100 * gpMinCycle / gpMaxCycle * 0.95));
}
