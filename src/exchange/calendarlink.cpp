#include "calendarlink.h"

#include "cyclestats.h"
#include "engineview.h"
#include "ovulation.h"
#include "windows.h"
#include "wmain.h"

std::optional<int> currentCalendarId() {
  const EngineView* view = engineView();
  return view ? view->currentCalendar() : std::nullopt;
}

void recomputeCalendar() {
  gmCalcDays();
  gmCalcOvul();
  if (wMain* w = existing<wMain>()) w->gridRedraw();
}
