#include "calendarlink.h"

#include "cyclestats.h"
#include "engineview.h"
#include "ovulation.h"
#include "windows.h"
#include "wmain.h"

void recomputeCalendar() {
  gmCalcDays();
  gmCalcOvul();
  if (wMain* w = existing<wMain>()) w->gridRedraw();
}
