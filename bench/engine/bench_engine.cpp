// bench_engine [benchmark options]
// Writes the standard fixture into a temporary program folder, opens it once, and times the
// engine's entry points on the 30-year calendar (argument 0) and the one-year calendar (1).
// VLS_BENCH_NO_INDEX=1 drops the indexes on Users_Dates first, to compare.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/properties.h"
#include "engine/engine.h"
#include "fixture/fixture.h"
#include "support/benchprogram.h"

namespace {

class BenchView : public EngineView {
 public:
  int calendar = 1;
  std::optional<int> currentCalendar() const override { return calendar; }
  bool forecastFollowsToday() const override { return true; }
  bool boyShown() const override { return true; }
  bool girlShown() const override { return true; }
  void setForecastText(ForecastLabel, const QString& t) override { benchmark::DoNotOptimize(t.size()); }
  void setForecastColor(ForecastLabel, Color) override {}
};

BenchView gView;
fixture::StandardFixture gFx;

const fixture::CalendarInfo& calendarOf(const benchmark::State& state) {
  return state.range(0) == 0 ? gFx.thirtyYears : gFx.oneYear;
}

void useCalendar(benchmark::State& state) {
  const fixture::CalendarInfo& c = calendarOf(state);
  gpCurUser = c.userId;
  gView.calendar = c.calenId;
  // The steady state: every start already holds its detected day.
  gmCalcDays();
  gmCalcOvul();
  state.SetLabel(state.range(0) == 0 ? "30 years" : "one year");
}

void BM_YardstickSelect(benchmark::State& state) {
  useCalendar(state);
  const fixture::CalendarInfo& c = calendarOf(state);
  for (auto _ : state) {
    ResultSet rs = gpDB->select(QStringLiteral("select * from Users_Dates where UserID=? and CalenID=?"),
                                {c.userId, c.calenId});
    benchmark::DoNotOptimize(rs.rowCount());
  }
}

void BM_CalcDays(benchmark::State& state) {
  useCalendar(state);
  for (auto _ : state) gmCalcDays();
}

void BM_CalcOvul(benchmark::State& state) {
  useCalendar(state);
  for (auto _ : state) gmCalcOvul();
}

// What every writer of day records runs.
void BM_FullRecompute(benchmark::State& state) {
  useCalendar(state);
  for (auto _ : state) {
    gmCalcDays();
    gmCalcOvul();
  }
}

// A full recompute after an edit that changes one start's stored day.
void BM_FullRecomputeAfterEdit(benchmark::State& state) {
  useCalendar(state);
  const fixture::CalendarInfo& c = calendarOf(state);
  for (auto _ : state) {
    state.PauseTiming();
    gpDB->execute(QStringLiteral("update Users_Dates set Value='' where UserID=? and CalenID=? and Type='Cycle' "
                                 "and Date=?"),
                  {c.userId, c.calenId, c.lastStart.sqlDateTime()});
    gpDB->commit();
    state.ResumeTiming();
    gmCalcDays();
    gmCalcOvul();
  }
}

// One read-out per iteration, alternating between days of two cycles, so that the sex
// forecast counts afresh every time.
void BM_FillDayProgn(benchmark::State& state) {
  useCalendar(state);
  const VDate a = calendarOf(state).lastStart.addDays(-20), b = a.addDays(-40);
  bool flip = false;
  for (auto _ : state) {
    gmFillDayProgn(flip ? a : b);
    flip = !flip;
  }
}

// The same day again and again: the sex forecast's count is kept.
void BM_FillDayPrognSameCycle(benchmark::State& state) {
  useCalendar(state);
  const VDate a = calendarOf(state).lastStart.addDays(-20);
  for (auto _ : state) gmFillDayProgn(a);
}

// The yardstick and a full recompute taken in turns, so that both see the same machine load;
// the counters give their mean times and the ratio of the two.
void BM_RecomputeVersusYardstick(benchmark::State& state) {
  useCalendar(state);
  const fixture::CalendarInfo& c = calendarOf(state);
  using Clock = std::chrono::steady_clock;
  double select = 0, recompute = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ResultSet rs = gpDB->select(QStringLiteral("select * from Users_Dates where UserID=? and CalenID=?"),
                                {c.userId, c.calenId});
    benchmark::DoNotOptimize(rs.rowCount());
    const auto t1 = Clock::now();
    gmCalcDays();
    gmCalcOvul();
    const auto t2 = Clock::now();
    select += std::chrono::duration<double, std::milli>(t1 - t0).count();
    recompute += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["select_ms"] = select / n;
  state.counters["recompute_ms"] = recompute / n;
  state.counters["ratio"] = recompute / select;
}

BENCHMARK(BM_RecomputeVersusYardstick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcDays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcOvul)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecompute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecomputeAfterEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillDayProgn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillDayPrognSameCycle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  BenchProgram program(argc, argv);
  program.services().setNow(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
  if (!program.writeFixture(gFx)) return 1;
  if (qEnvironmentVariableIntValue("VLS_BENCH_NO_INDEX")) {
    const ResultSet rs = gpDB->select(
        QStringLiteral("select name from sqlite_master where type='index' and tbl_name='Users_Dates'"));
    for (ResultSet r = rs; !r.eof(); r.next())
      gpDB->execute(QStringLiteral("drop index \"%1\"").arg(r.field(1).stringValue()));
    gpDB->commit();
  }
  setEngineView(&gView);
  const int status = program.run(argc, argv);
  setEngineView(nullptr);
  return status;
}
