/*
 * Replaces the global cycle lists and averages, padding or cutting gpDDO to the length of gpDD.
 */
#include "support/statsfixture.h"

#include "core/properties.h"

void setCycles(const QVector<VDate>& starts, const QVector<int>& ovulDays, int averCycle, int averOvul) {
  gpDD.clear();
  for (const VDate& d : starts) gpDD.push_back(d.totalSeconds());
  gpDDO = ovulDays;
  gpDDO.resize(gpDD.size());
  gpAverCycle = averCycle;
  gpAverOvul = averOvul;
}
