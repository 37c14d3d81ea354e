#pragma once
// The engine's cycle statistics set directly, as gmCalcDays would leave them.

#include <QVector>

#include "platform/vdate.h"

// gpDD from the starts, gpDDO from the ovulation days (0 for each start past their end) and
// the two averages.
void setCycles(const QVector<VDate>& starts, const QVector<int>& ovulDays, int averCycle, int averOvul);
