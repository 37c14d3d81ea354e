// bench_records [benchmark options]
// Writes the standard fixture into a temporary program folder, opens it once, and times on the
// 30-year calendar (about 11,000 temperatures):
//   BM_SelectTemps       the bulk select of the calendar's temperature rows (the yardstick);
//   BM_OpenTemp          creating the temperature window, which loads its whole list;
//   BM_OpenAndShowTemp   the same, then shown and painted once;
//   BM_OpenVersusSelect  the select and the opening in turns, with their ratio;
//   BM_CloseTemp         the close: the recalculation (statistics, ovulation days), beside the
//                        engine's yardstick (the select of the whole calendar), with their ratio.
// The argument of the openings picks the kind: 0 temperatures, 1 menstruation, 2 intimacy, 3 cycles.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "dbinit.h"
#include "engineview.h"
#include "fakeservices.h"
#include "fixture.h"
#include "paths.h"
#include "properties.h"
#include "recordhost.h"
#include "recordwindows.h"
#include "renderview.h"

namespace {

StaticViews gViews;
fixture::StandardFixture gFx;

// The 30-year calendar, the engine through the static view, no grid to repaint.
class BenchHost : public RecordHost {
 public:
  int currentUser() const override { return gFx.thirtyYears.userId; }
  std::optional<int> currentCalendar() const override { return gFx.thirtyYears.calenId; }
  void calcDays() override { programRecordHost()->calcDays(); }
  void calcOvul() override { programRecordHost()->calcOvul(); }
  void refreshGrid() override {}
};
BenchHost gHost;

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

const char* const kKinds[] = {"Temp", "Mens", "Sex", "Cycle"};

ResultSet selectKind(const char* type) {
  return gpDB->select(QStringLiteral("select rowid, Date, Value from Users_Dates where UserID=? and CalenID=? and Type=?"),
                      {gFx.thirtyYears.userId, gFx.thirtyYears.calenId, QString::fromLatin1(type)});
}

RecordWindow* openKind(int kind) {
  switch (kind) {
    case 1: return instance<wMens>();
    case 2: return instance<wSex>();
    case 3: return instance<wCycle>();
    default: return instance<wTemp>();
  }
}

void closeUntimed(RecordWindow* w) {
  delete w;
  gpQNoteOpen = false;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void label(benchmark::State& state) {
  const int kind = int(state.range(0));
  state.SetLabel(QStringLiteral("%1, %2 rows").arg(QString::fromLatin1(kKinds[kind])).arg(selectKind(kKinds[kind]).rowCount()).toStdString());
}

void BM_SelectTemps(benchmark::State& state) {
  label(state);
  for (auto _ : state) benchmark::DoNotOptimize(selectKind(kKinds[state.range(0)]).rowCount());
}

void BM_OpenTemp(benchmark::State& state) {
  label(state);
  for (auto _ : state) {
    RecordWindow* w = openKind(int(state.range(0)));
    benchmark::DoNotOptimize(w->records()->count());
    state.PauseTiming();
    closeUntimed(w);
    state.ResumeTiming();
  }
}

void BM_OpenAndShowTemp(benchmark::State& state) {
  label(state);
  for (auto _ : state) {
    RecordWindow* w = openKind(int(state.range(0)));
    w->showWindow();
    w->repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    closeUntimed(w);
    state.ResumeTiming();
  }
}

void BM_OpenVersusSelect(benchmark::State& state) {
  label(state);
  const int kind = int(state.range(0));
  double select = 0, open = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(selectKind(kKinds[kind]).rowCount());
    const auto t1 = Clock::now();
    RecordWindow* w = openKind(kind);
    const auto t2 = Clock::now();
    closeUntimed(w);
    select += ms(t0, t1);
    open += ms(t1, t2);
  }
  const double n = double(state.iterations());
  state.counters["select_ms"] = select / n;
  state.counters["open_ms"] = open / n;
  state.counters["ratio"] = open / select;
}

void BM_CloseTemp(benchmark::State& state) {
  double yardstick = 0, close = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RecordWindow* w = instance<wTemp>();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    ResultSet rs = gpDB->select(QStringLiteral("select * from Users_Dates where UserID=? and CalenID=?"),
                                {gFx.thirtyYears.userId, gFx.thirtyYears.calenId});
    benchmark::DoNotOptimize(rs.rowCount());
    const auto t1 = Clock::now();
    w->done(QDialog::Accepted);
    const auto t2 = Clock::now();
    state.PauseTiming();
    closeUntimed(w);
    state.ResumeTiming();
    yardstick += ms(t0, t1);
    close += ms(t1, t2);
  }
  const double n = double(state.iterations());
  state.counters["yardstick_ms"] = yardstick / n;
  state.counters["close_ms"] = close / n;
  state.counters["ratio"] = close / yardstick;
}

BENCHMARK(BM_SelectTemps)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTemp)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowTemp)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVersusSelect)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseTemp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  apppaths::setAppDir(dir.path());
  appsettings::setValue(QStringLiteral("Database/Key"), QStringLiteral("bench key"));
  const QDir pictures(QStringLiteral(VLS_BUILT_APP_DIR "/Resources"));
  QDir().mkpath(apppaths::resourceDir());
  for (const QString& f : pictures.entryList(QDir::Files))
    QFile::copy(pictures.filePath(f), apppaths::resourceDir() + QLatin1Char('/') + f);
  FakeServices services;
  services.setNow(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
  initProperties();
  prepareStartupState();
  if (!gmInitDB() || !fixture::writeStandard(gFx)) {
    std::fprintf(stderr, "the fixture could not be written\n");
    return 1;
  }
  gpCurUser = gFx.thirtyYears.userId;
  gViews.calendarId = gFx.thirtyYears.calenId;
  setEngineView(&gViews);
  setRecordHost(&gHost);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setRecordHost(nullptr);
  setEngineView(nullptr);
  releaseProperties();
  return 0;
}
