// bench_dayactions [benchmark options]
// Writes the standard fixture into a temporary program folder, logs its first user in on the
// main window (1000 x 700, the 30-year calendar's last months on the grid) and times:
//   BM_HoverNewDay    a pointer move onto another day of the active month, every day holding a
//                     temperature, mucus and cervix record: the read-out, the outline moved and
//                     its repaint; the argument 1 has the forecast follow the pointer as well;
//   BM_HoverSameDay   a pointer move within the same day;
//   BM_DayMenu        building the day menu of a day (its two queries), never shown.
// The counters give the statements and the month repaints per move.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMenu>
#include <QRadioButton>
#include <cstdio>

#include "core/properties.h"
#include "fixture/fixture.h"
#include "platform/windows.h"
#include "render/calendar.h"
#include "render/monthgrid.h"
#include "store/storeview.h"
#include "store/userconfig.h"
#include "store/userload.h"
#include "support/benchprogram.h"
#include "ui/main/wmain.h"

namespace {

fixture::StandardFixture gFx;
wMain* gMain = nullptr;

MonthCanvas* activeCanvas() { return gMain->cBack->canvas(gmActivePosition()); }

// The middle of a day's cell of the active month, moved by (dx, dy).
QPoint dayPoint(int day, int dx = 0, int dy = 0) { return activeCanvas()->dayOutline(day)->center() + QPoint(dx, dy); }

// Every month canvas's repaints of its month so far.
int monthPaints() {
  int n = 0;
  for (int p = 1; p <= gmGridCount(); ++p)
    if (MonthCanvas* c = gMain->cBack->canvas(p)) n += c->monthPaints();
  return n;
}

void perMove(benchmark::State& state, qint64 statements, int paints) {
  const double n = double(state.iterations());
  state.counters["statements_per_move"] = double(statements) / n;
  state.counters["month_paints_per_move"] = double(paints) / n;
}

void BM_HoverNewDay(benchmark::State& state) {
  gMain->rbTodMouse[state.range(0) ? 1 : 0]->setChecked(true);
  MonthCanvas* c = activeCanvas();
  gMain->cOrigCal_MouseMove(c, dayPoint(1).x(), dayPoint(1).y());
  QCoreApplication::processEvents();
  const qint64 s0 = Database::statementCount();
  const int p0 = monthPaints();
  int day = 1;
  for (auto _ : state) {
    day = day % 28 + 1;
    const QPoint at = dayPoint(day);
    gMain->cOrigCal_MouseMove(c, at.x(), at.y());
    QCoreApplication::processEvents();  // the outline's repaint
  }
  perMove(state, Database::statementCount() - s0, monthPaints() - p0);
  state.SetLabel(state.range(0) ? "forecast follows the pointer" : "forecast for today");
}

void BM_HoverSameDay(benchmark::State& state) {
  MonthCanvas* c = activeCanvas();
  gMain->cOrigCal_MouseMove(c, dayPoint(10).x(), dayPoint(10).y());
  QCoreApplication::processEvents();
  const qint64 s0 = Database::statementCount();
  const int p0 = monthPaints();
  int i = 0;
  for (auto _ : state) {
    const QPoint at = dayPoint(10, (i++ % 5) - 2, 1);
    gMain->cOrigCal_MouseMove(c, at.x(), at.y());
    QCoreApplication::processEvents();
  }
  perMove(state, Database::statementCount() - s0, monthPaints() - p0);
}

void BM_DayMenu(benchmark::State& state) {
  MonthCanvas* c = activeCanvas();
  gMain->cOrigCal_MouseMove(c, dayPoint(12).x(), dayPoint(12).y());
  for (auto _ : state) {
    const std::unique_ptr<QMenu> m = gMain->dayMenu();
    benchmark::DoNotOptimize(m->actions().size());
  }
}

}  // namespace

BENCHMARK(BM_HoverNewDay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverSameDay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayMenu)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  BenchProgram program(argc, argv);
  if (!program.writeFixture(gFx)) return 1;
  // "Today" in the calendar's last cycle, so that the grid shows its last months.
  const VDate last = gFx.thirtyYears.lastStart;
  program.services().setNow(QDateTime(QDate(last.year(), last.month(), 15), QTime(12, 0)));
  prepareStartupState();
  const QString face = QStringLiteral("DejaVu Sans");
  gpsCurMonFont = gpsWeekFont = gpsDayFont = face;

  // The log-in's steps: settings (which create the main window), legend, engine, the window shown.
  setStoreViewProvider([] { return static_cast<StoreView*>(instance<wMain>()); });
  gpCurUser = gFx.thirtyYears.userId;
  gpCurUserText = QStringLiteral("Анна");
  writeUserSetting(gpCurUser, QStringLiteral("wMain_W"), QStringLiteral("1000"));
  writeUserSetting(gpCurUser, QStringLiteral("wMain_H"), QStringLiteral("700"));
  gpDB->commit();
  gmOpenUserConfig();
  gmOpenUserLegend();
  gMain = existing<wMain>();
  gMain->showWindow();
  gpMainOpen = true;
  gMain->selectForecastToday();
  gMain->gridRedraw();
  QCoreApplication::processEvents();

  std::fprintf(stderr, "30-year calendar: %d records, %d cycles; active month %s, %d x %d months\n",
               gFx.thirtyYears.rows, gFx.thirtyYears.cycles,
               qPrintable(gpFirstMon.addMonths(gmActivePosition() - 1).shortDate()), gpMonHNum, gpMonVNum);
  const int status = program.run(argc, argv);
  delete gMain;
  setStoreViewProvider(nullptr);
  return status;
}
