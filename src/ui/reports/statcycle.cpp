/*
 * Lays out the cycle statistics window and fills it from results the engine has already left in
 * globals. The constructor builds the list, the six figures and the chart once, with zeros as
 * placeholders; onOpen then copies the figures in and has mLoadCycles rebuild the list. The chart
 * is painted on demand through a callback into mPaintGraph, so it keeps no copy of the data. Size
 * and position pass through the four gpStatRes globals whose addresses the base class receives.
 */
#include "ui/reports/statcycle.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/rules.h"
#include "ui/main/anchors.h"
#include "ui/reports/chartcanvas.h"
#include "ui/reports/cyclechart.h"
#include "ui/reports/planfields.h"
#include "ui/reports/reportquery.h"

namespace {

using A = Anchors;

constexpr Color kRed(0xFF0000);

// Makes a centred cell that is enabled but neither selectable nor editable. The table takes
// ownership of it in setItem.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

}  // namespace

wStatCycle::wStatCycle()
    : ChartWindow({&gpStatResX, &gpStatResY, &gpStatResW, &gpStatResH}, QSize(kDesignW, kDesignH)) {
  setObjectName(QStringLiteral("wStatCycle"));
  setWindowTitle(QStringLiteral("Статистика по циклам"));

  lbCycStat = new QTableWidget(0, 3, this);
  lbCycStat->setObjectName(QStringLiteral("lbCycStat"));
  lbCycStat->setHorizontalHeaderLabels(
      {QStringLiteral("Дата начала"), QStringLiteral("Длина"), QStringLiteral("Овуляция")});
  lbCycStat->verticalHeader()->hide();
  lbCycStat->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  lbCycStat->horizontalHeader()->setHighlightSections(false);
  lbCycStat->setColumnWidth(0, 100);
  lbCycStat->setColumnWidth(1, 50);
  lbCycStat->setColumnWidth(2, 100);
  // The columns keep their widths when the list grows with the window.
  lbCycStat->horizontalHeader()->setStretchLastSection(false);
  lbCycStat->verticalHeader()->setDefaultSectionSize(lbCycStat->fontMetrics().height() + 6);
  lbCycStat->setShowGrid(true);
  lbCycStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lbCycStat->setSelectionMode(QAbstractItemView::NoSelection);
  lbCycStat->setFocusPolicy(Qt::NoFocus);
  lbCycStat->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lbCycStat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Anchored on both sides, the list takes up the extra width, while the figures, anchored only on
  // the right, move along with that edge and keep their size.
  anchors_->add(lbCycStat, QRect(20, 14, 250, 238), A::Left | A::Top | A::Right);

  // One row of the figures column. The QLabel** members point at the window's own label pointers,
  // so the loop below both creates the labels and stores them in the members.
  struct Figure {
    QLabel** name;
    const char* nameId;
    const char* caption;
    QLabel** value;
    const char* valueId;
    Color colour;
  };
  const Figure figures[] = {
      {&stNumName, "stNumName", "Количество полных циклов:", &stNum, "stNum", Color(0x000000)},
      {&stMinName, "stMinName", "Минимальная длина цикла, дней:", &stMin, "stMin", Color(0x000000)},
      {&stMaxName, "stMaxName", "Максимальная длина цикла, дней:", &stMax, "stMax", Color(0x000000)},
      {&stAverName, "stAverName", "Средняя длина цикла, дней:", &stAver, "stAver", kRed},
      {&stAverOvulName, "stAverOvulName", "Среднее начало овуляции, дней:", &stAverOvul, "stAverOvul", kRed},
      {&stNadName, "stNadName", "Надёжность прогноза, %:", &stNad, "stNad", kRed},
  };
  int y = 14;
  for (const Figure& f : figures) {
    *f.name = planfields::resultLabel(this, f.nameId, f.caption, 282, y, 251, 20, Qt::AlignLeft, f.colour);
    anchors_->add(*f.name, (*f.name)->geometry(), A::Top | A::Right);
    *f.value = planfields::resultLabel(this, f.valueId, "0", 545, y, 30, 20, Qt::AlignLeft, f.colour);
    anchors_->add(*f.value, (*f.value)->geometry(), A::Top | A::Right);
    // Rows are 20 high and 32 apart, so the six stand at 14, 46, 78, 110, 142 and 174, above the
    // chart at 264.
    y += 32;
  }

  // The canvas calls back into this window to paint; it is a child of the window, so the captured
  // this outlives it.
  cCycle = new ChartCanvas(this, [this](Surface& g) { mPaintGraph(g); }, true);
  cCycle->setObjectName(QStringLiteral("cCycle"));
  anchors_->add(cCycle, QRect(20, 264, 535, 257), A::Left | A::Top | A::Right | A::Bottom);
  makeButtons(QRect(20, 533, 80, 22), A::Left | A::Bottom, QRect(475, 533, 80, 22));
}

void wStatCycle::onOpen() {
  stAver->setText(QString::number(gpAverCycle));
  stNum->setText(QString::number(gpNumCycles));
  stMin->setText(QString::number(gpMinCycle));
  stMax->setText(QString::number(gpMaxCycle));
  stNad->setText(QString::number(gpNadProg));
  stAverOvul->setText(QString::number(gpAverOvul));
  mLoadCycles();
  restoreGeometry();
}

void wStatCycle::onClose() { keepGeometry(); }

void wStatCycle::mLoadCycles() {
  // Dropping the old rows first leaves the list empty, not stale, when there are no cycles to
  // show.
  lbCycStat->setRowCount(0);
  // The rows follow the stored starts; no entry past the end of the engine's list is read.
  const int n = qMin(reports::countRecords(QStringLiteral("Cycle")), int(gpDD.size()));
  if (n <= 0) return;
  lbCycStat->setRowCount(n);
  for (int k = 0; k < n; ++k) {
    const VDate start = engine::dayOf(gpDD[k]);
    // The current cycle (the last row) takes the average length.
    const int length = k < n - 1 ? rules::recordedLength(k) : gpAverCycle;
    // gpDDO.value(k) yields a default instead of reading out of range if that list is shorter than
    // gpDD. Here length is the one chosen above: with three rows, rows 0 and 1 use their recorded
    // lengths and row 2 the average.
    const int ovul = rules::recordedOvulDay(gpDDO.value(k), length, gpAverOvul);
    lbCycStat->setItem(k, 0, cell(start.shortDate()));
    lbCycStat->setItem(k, 1, cell(QString::number(length)));
    // ovul is an offset from the start day: 14 turns a start on 1 March into 15 March.
    lbCycStat->setItem(k, 2, cell(start.addDays(ovul).shortDate()));
  }
}

void wStatCycle::mPaintGraph(Surface& g) { paintCycleChart(g, pPrint); }
