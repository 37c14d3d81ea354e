// bench_render [benchmark options]
// Writes the standard fixture into a temporary program folder, opens it once, and paints the
// 4 x 3 grid of the 30-year calendar's last months into images, one image per month canvas
// (249 x 232 pixels, the canvases of a 1000 x 700 grid):
//   BM_GridNoMarks    every legend entry hidden: background, titles, header, day query and
//                     numbers (the yardstick);
//   BM_GridAllMarks   every legend entry shown, the sex forecast's answers kept between paints;
//   BM_GridAllMarksAfterChange   the same after a change of the stored data each time, so
//                     every cycle's sex forecast counts afresh;
//   BM_GridRatio      the three in turns, with their mean times and ratios as counters.
// Also one month canvas alone with every entry shown, and the printed page into a PDF.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <chrono>
#include <vector>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/engineview.h"
#include "engine/ovulation.h"
#include "fixture/fixture.h"
#include "platform/paths.h"
#include "platform/surface.h"
#include "render/monthpainter.h"
#include "render/printing.h"
#include "render/renderview.h"
#include "support/benchprogram.h"

namespace {


StaticViews gViews;
fixture::StandardFixture gFx;
std::vector<QImage> gCanvases;
constexpr int kCanvasW = 249, kCanvasH = 232;

void paintGrid() {
  for (int p = 1; p <= 12; ++p) {
    QPainter painter(&gCanvases[p - 1]);
    Surface g(painter);
    mcOrigPaint(p, g, 0, 0, 0, 0);
  }
}

void BM_GridNoMarks(benchmark::State& state) {
  gViews.setAll(false);
  paintGrid();
  for (auto _ : state) paintGrid();
}

void BM_GridAllMarks(benchmark::State& state) {
  gViews.setAll(true);
  paintGrid();
  for (auto _ : state) paintGrid();
}

void BM_GridAllMarksAfterChange(benchmark::State& state) {
  gViews.setAll(true);
  for (auto _ : state) {
    gpDB->rollback();  // counts as a change of the stored data
    paintGrid();
  }
}

// The three grids in turns, so that a change of the machine's load affects them alike; the
// counters give each one's mean time and their ratios to the yardstick.
void BM_GridRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double none = 0, all = 0, changed = 0;
  gViews.setAll(true);
  paintGrid();
  for (auto _ : state) {
    gViews.setAll(false);
    auto t0 = Clock::now();
    paintGrid();
    auto t1 = Clock::now();
    gViews.setAll(true);
    paintGrid();
    auto t2 = Clock::now();
    gpDB->rollback();
    paintGrid();
    auto t3 = Clock::now();
    none += std::chrono::duration<double, std::milli>(t1 - t0).count();
    all += std::chrono::duration<double, std::milli>(t2 - t1).count();
    changed += std::chrono::duration<double, std::milli>(t3 - t2).count();
  }
  const double n = double(state.iterations());
  state.counters["none_ms"] = none / n;
  state.counters["all_ms"] = all / n;
  state.counters["changed_ms"] = changed / n;
  state.counters["all_ratio"] = all / none;
  state.counters["changed_ratio"] = changed / none;
}

void BM_OneMonthAllMarks(benchmark::State& state) {
  gViews.setAll(true);
  paintGrid();
  for (auto _ : state) {
    QPainter painter(&gCanvases[6]);
    Surface g(painter);
    mcOrigPaint(7, g, 0, 0, 0, 0);
  }
}

void BM_PrintedPage(benchmark::State& state) {
  gViews.setAll(true);
  const QString pdf = apppaths::appDir() + QStringLiteral("/page.pdf");
  for (auto _ : state) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setResolution(gmScreenResolution());
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    Surface g(painter);
    gmPaintGridPage(g);
  }
}

}  // namespace

BENCHMARK(BM_GridNoMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridAllMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridAllMarksAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneMonthAllMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintedPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  BenchProgram program(argc, argv);
  if (!program.writeFixture(gFx)) return 1;
  const QString face = QStringLiteral("DejaVu Sans");
  gpsCurMonFont = gpsWeekFont = gpsDayFont = face;
  gpCurUser = gFx.thirtyYears.userId;
  gpCurUserText = QStringLiteral("Анна");
  gViews.calendarId = gFx.thirtyYears.calenId;
  gViews.calendarName = QStringLiteral("Календарь без имени");
  setRenderView(&gViews);
  setEngineView(&gViews);
  gmCalcDays();
  gmCalcOvul();

  // The last twelve months of the calendar, the active one in the middle.
  gpMonHNum = 4;
  gpMonVNum = 3;
  const VDate last = gFx.thirtyYears.lastStart;
  gpCurPos = VDate::fromFields(last.year(), last.month(), 1);
  gpFirstMon = gpCurPos.addMonths(-6);
  gpActiveIndex = 7;
  program.services().setNow(QDateTime(QDate(last.year(), last.month(), 10), QTime(12, 0)));
  for (int i = 0; i < 12; ++i) gCanvases.emplace_back(kCanvasW, kCanvasH, QImage::Format_ARGB32_Premultiplied);

  std::fprintf(stderr, "30-year calendar: %d records, %d cycles, grid from %s\n", gFx.thirtyYears.rows,
               gFx.thirtyYears.cycles, qPrintable(gpFirstMon.shortDate()));
  const int status = program.run(argc, argv);
  setRenderView(nullptr);
  setEngineView(nullptr);
  return status;
}
