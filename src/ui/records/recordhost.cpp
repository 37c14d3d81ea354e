/*
 * Looks up the user and calendar through recordHost(), so that a host set with setRecordHost
 * redirects currentScope and readRecords alike, while the program's own host looks for the main
 * window anew at each call and keeps no pointer to it.
 */
#include "ui/records/recordhost.h"

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/ovulation.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "ui/main/wmain.h"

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

// Not pure: a host that leaves it alone still reads the main window, and gets an empty name
// without one.
QString RecordHost::currentCalendarName() const {
  if (wMain* w = existing<wMain>()) return w->mGetCalenName();
  return QString();
}

std::optional<RecordScope> currentScope(RecordKind kind) {
  const std::optional<int> calen = recordHost()->currentCalendar();
  if (!calen) return std::nullopt;
  return RecordScope{recordHost()->currentUser(), *calen, kind};
}

std::optional<std::vector<DayRecord>> readRecords(RecordKind kind) {
  const std::optional<RecordScope> sc = currentScope(kind);
  // Empty but engaged, so that callers can tell "no calendar" from a failed read, which gives
  // nullopt.
  if (!sc) return std::vector<DayRecord>();
  std::optional<std::vector<DayRecord>> rows = dayrecords::list(*sc);
  if (!rows) services().error(QStringLiteral("Не удалось прочитать данные из базы данных!"));
  return rows;
}

RecordHost* programRecordHost() {
  // Built at the first call and kept until the program exits; callers must not delete it.
  static ProgramHost host;
  return &host;
}

RecordHost* recordHost() { return gInstalled ? gInstalled : programRecordHost(); }

// The host must outlive its installation, since recordHost() hands the bare pointer out until
// another call replaces it.
void setRecordHost(RecordHost* host) { gInstalled = host; }
