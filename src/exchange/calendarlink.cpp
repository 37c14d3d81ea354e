/*
 * Recomputes statistics, then ovulation days, and repaints last; with no main window only the
 * repaint is skipped.
 */
#include "exchange/calendarlink.h"

#include "engine/cyclestats.h"
#include "engine/engineview.h"
#include "engine/ovulation.h"
#include "platform/windows.h"
#include "ui/main/wmain.h"

void recomputeCalendar() {
  gmCalcDays();
  gmCalcOvul();
  if (wMain* w = existing<wMain>()) w->gridRedraw();
}
