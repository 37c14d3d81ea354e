#include "recordhost.h"

#include "cyclestats.h"
#include "ovulation.h"
#include "properties.h"
#include "windows.h"
#include "wmain.h"

namespace {

class ProgramHost : public RecordHost {
 public:
  int currentUser() const override { return gpCurUser; }
  std::optional<int> currentCalendar() const override {
    if (wMain* w = existing<wMain>()) return w->currentCalendar();
    return std::nullopt;
  }
  void calcDays() override { gmCalcDays(); }
  void calcOvul() override { gmCalcOvul(); }
  void refreshGrid() override {
    if (wMain* w = existing<wMain>()) w->gridRedraw();
  }
};

RecordHost* gInstalled = nullptr;

}  // namespace

QString RecordHost::currentCalendarName() const {
  if (wMain* w = existing<wMain>()) return w->mGetCalenName();
  return QString();
}

RecordHost* programRecordHost() {
  static ProgramHost host;
  return &host;
}

RecordHost* recordHost() { return gInstalled ? gInstalled : programRecordHost(); }

void setRecordHost(RecordHost* host) { gInstalled = host; }
