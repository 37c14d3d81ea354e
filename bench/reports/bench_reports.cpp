// bench_reports [benchmark options]
// Writes the standard fixture into a temporary program folder and runs the engine on the
// 30-year calendar (about 390 cycles), then times:
//   BM_StatCycleOpen     the cycle statistics window created, opened (figures, the list of
//                        every cycle), shown and painted whole with its chart, then closed;
//   BM_ChartPaint        the chart of cycle lengths alone, on a canvas of the design's size;
//   BM_GraphSeriesLoad   the records of the five series of the last complete cycle read, as
//                        the graphs window does when a cycle is chosen;
//   BM_GraphPagePaint    one graph page with all five series of that cycle, on a canvas of the
//                        design's size, painted from the records read once, as at every paint;
//   BM_GraphPageLarge    the same page on a canvas of twice the size;
//   BM_ChartPrinted, BM_GraphPagePrinted   the print buttons, their dialogs answered at once,
//                        each page painted into a PDF file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/engineview.h"
#include "engine/ovulation.h"
#include "fixture/fixture.h"
#include "platform/surface.h"
#include "platform/windows.h"
#include "render/renderview.h"
#include "support/benchprogram.h"
#include "ui/reports/chartcanvas.h"
#include "ui/reports/cyclechart.h"
#include "ui/reports/graphpaint.h"
#include "ui/reports/graphs.h"
#include "ui/reports/graphseries.h"
#include "ui/reports/statcycle.h"

namespace {

StaticViews gViews;
fixture::StandardFixture gFx;

void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void BM_StatCycleOpen(benchmark::State& state) {
  for (auto _ : state) {
    wStatCycle* w = instance<wStatCycle>();
    w->showWindow();
    const QPixmap shot = w->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    w->pbOK_Action();
    flushDeletes();
  }
}

void BM_ChartPaint(benchmark::State& state) {
  QImage img(535, 257, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&img);
    Surface g(p);
    paintCycleChart(g, false);
  }
}

graphs::PageState lastCompleteCycle() {
  graphs::PageState s;
  s.shown.fill(true);
  s.rowCount = int(gpDD.size());
  s.row = s.rowCount - 2;
  return s;
}

graphs::CycleSeries lastCompleteSeries() {
  const graphs::PageState s = lastCompleteCycle();
  return graphs::loadCycleSeries(*graphs::cycleOfRow(s.row, s.rowCount));
}

void BM_GraphSeriesLoad(benchmark::State& state) {
  for (auto _ : state) {
    const graphs::CycleSeries series = lastCompleteSeries();
    benchmark::DoNotOptimize(series.data());
  }
}

void paintPages(benchmark::State& state, int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  const graphs::PageState s = lastCompleteCycle();
  const graphs::CycleSeries series = lastCompleteSeries();
  for (auto _ : state) {
    QPainter p(&img);
    Surface g(p);
    graphs::mPaintGraph(g, s, series);
  }
}

void BM_GraphPagePaint(benchmark::State& state) { paintPages(state, 518, 350); }
void BM_GraphPageLarge(benchmark::State& state) { paintPages(state, 1036, 700); }

void BM_ChartPrinted(benchmark::State& state) {
  wStatCycle* w = instance<wStatCycle>();
  w->showWindow();
  for (auto _ : state) w->pbPrint_Action();
  w->pbOK_Action();
  flushDeletes();
}

void BM_GraphPagePrinted(benchmark::State& state) {
  gpCycleIndex = int(gpDD.size()) - 2;
  wGraphs* w = instance<wGraphs>();
  w->showWindow();
  for (auto _ : state) w->pbPrint_Action();
  w->pbOK_Action();
  flushDeletes();
}

}  // namespace

BENCHMARK(BM_StatCycleOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphSeriesLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPagePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPageLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPrinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPagePrinted)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  BenchProgram program(argc, argv);
  if (!program.writeFixture(gFx)) return 1;
  gpCurUser = gFx.thirtyYears.userId;
  gpCurUserText = QStringLiteral("Анна");
  gViews.calendarId = gFx.thirtyYears.calenId;
  setRenderView(&gViews);
  setEngineView(&gViews);
  gmCalcDays();
  gmCalcOvul();
  const QString pdf = program.file(QStringLiteral("page.pdf"));
  program.services().preparePrinter = [pdf](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };

  std::fprintf(stderr, "30-year calendar: %d records, %d cycles\n", gFx.thirtyYears.rows, int(gpDD.size()));
  const int status = program.run(argc, argv);
  setRenderView(nullptr);
  setEngineView(nullptr);
  return status;
}
