/*
 * Builds and runs the window that chooses a cycle and the series to show, and hands both to the
 * page painter. On opening, the kept globals are copied into the widgets with signals blocked, the
 * cycle list is filled and one cycle is selected, which reads its records into series_. From then
 * on a change by the user goes through a handler that stores the value in its global and asks for
 * a repaint. Painting gathers the widgets' state in pageState() and draws from series_, so it
 * reads no records itself.
 */
#include "ui/reports/graphs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "core/properties.h"
#include "engine/daymath.h"
#include "platform/services.h"
#include "ui/main/anchors.h"
#include "ui/main/colorrect.h"
#include "ui/reports/chartcanvas.h"
#include "ui/reports/graphseries.h"

namespace {

using A = Anchors;
constexpr int kLeftTop = A::Left | A::Top;
// The switches' text size, in points.
constexpr int kSwitchTextSize = 11;

// Qt passes a parent's font on to its children, so a label inside a bold group box needs its
// normal weight set explicitly.
void setWeight(QWidget* w, bool bold) {
  QFont f = w->font();
  f.setBold(bold);
  w->setFont(f);
}

// The switches' designed width.
constexpr int kSwitchW = 167;

// How much wider than designed a switch must be to show the widest caption at the switches'
// text size (0 when they all fit).
int switchShortfall(const QStringList& captions) {
  // The probe is never shown; its size hint includes the check mark's square and spacing, which
  // the text width alone would miss.
  QCheckBox probe;
  QFont f = probe.font();
  f.setPointSize(kSwitchTextSize);
  probe.setFont(f);
  int widest = 0;
  for (const QString& c : captions) {
    probe.setText(c);
    widest = qMax(widest, probe.sizeHint().width());
  }
  return qMax(0, widest - kSwitchW);
}

}  // namespace

// Creates the widgets with provisional values only; colours, kept switches, line width and cycles
// are filled in by onOpen.
wGraphs::wGraphs()
    : ChartWindow({&gpGraphResX, &gpGraphResY, &gpGraphResW, &gpGraphResH}, QSize(kDesignW, kDesignH)) {
  setObjectName(QStringLiteral("wGraphs"));
  setWindowTitle(QStringLiteral("Графики всех отмеченных данных"));

  // Holds addresses of the member pointers, so that one loop can create the widgets and store them
  // in their named members.
  struct Switch {
    ColorRect** square;
    const char* squareName;
    QCheckBox** box;
    const char* boxName;
    const char* caption;
    bool* global;
  };
  const Switch switches[] = {
      {&rColBack, "rColBack", &cmBack, "cmBack", "Фон графиков", &sBack},
      {&rColMens, "rColMens", &cmMens, "cmMens", "Обильн. менструаций", &sMens},
      {&rColSex, "rColSex", &cmSex, "cmSex", "Дни близости", &sSex},
      {&rColTemp, "rColTemp", &cmTemp, "cmTemp", "Базальная темпер.", &sTemp},
      {&rColCervik, "rColCervik", &cmCervik, "cmCervik", "Цервикальные данные", &sCervik},
      {&rColSimpto, "rColSimpto", &cmSimpto, "cmSimpto", "Симптотерм. данные", &sSimpto},
  };
  // The switches' captions are larger than the window's other text (onOpen). Where the widest
  // (with the asterisk that cmSimpto gets) does not fit its designed box, the right-hand column
  // widens to the left by the shortfall and the graph gives up as much.
  QStringList captions;
  for (const Switch& s : switches)
    captions << QString::fromUtf8(s.caption) + (s.box == &cmSimpto ? QStringLiteral("*") : QString());
  const int extra = switchShortfall(captions);
  // Moves the left edge and keeps the right one: with extra = 13, a box at 530 of width 209
  // becomes 517 and 222, still ending at 739. The graph shrinks by the same 13, so the gap between
  // them stays at 12.
  const auto column = [extra](int x, int y, int w, int h) { return QRect(x - extra, y, w + extra, h); };

  // Painted whole at every paint, over whatever lies below when the background is off.
  cGraphs = new ChartCanvas(this, [this](Surface& g) { mPaintGraph(g); }, false);
  cGraphs->setObjectName(QStringLiteral("cGraphs"));
  anchors_->add(cGraphs, QRect(0, 0, 518 - extra, 350), A::Left | A::Top | A::Right | A::Bottom);

  gbNavi = new QGroupBox(QStringLiteral("Навигация"), this);
  gbNavi->setObjectName(QStringLiteral("gbNavi"));
  setWeight(gbNavi, true);
  anchors_->add(gbNavi, column(530, 9, 209, 86), A::Top | A::Right);
  stSelCycle = new QLabel(QStringLiteral("Выберете цикл:"), gbNavi);
  stSelCycle->setObjectName(QStringLiteral("stSelCycle"));
  setWeight(stSelCycle, false);
  // Positions inside a group box are given in the window's design coordinates, like those of the
  // box itself.
  anchors_->add(stSelCycle, column(539, 28, 191, 20), kLeftTop, gbNavi);
  pmCycles = new QComboBox(gbNavi);
  pmCycles->setObjectName(QStringLiteral("pmCycles"));
  anchors_->add(pmCycles, column(539, 58, 191, 20), kLeftTop, gbNavi);

  gbLegend = new QGroupBox(QStringLiteral("Отображение"), this);
  gbLegend->setObjectName(QStringLiteral("gbLegend"));
  setWeight(gbLegend, true);
  anchors_->add(gbLegend, column(530, 107, 209, 202), A::Top | A::Right | A::Bottom);

  // The loop below fills switches_ without a bounds check, so both arrays must have the same size.
  static_assert(std::size(switches) == std::tuple_size_v<decltype(switches_)>);
  int top = 130;
  size_t kept = 0;
  for (const Switch& s : switches) {
    *s.square = new ColorRect(gbLegend);
    (*s.square)->setObjectName(QString::fromLatin1(s.squareName));
    // The square only moves left by the shortfall; its check box takes up the whole extra width.
    anchors_->add(*s.square, QRect(539 - extra, top, 20, 20), kLeftTop, gbLegend);
    *s.box = new QCheckBox(QString::fromUtf8(s.caption), gbLegend);
    (*s.box)->setObjectName(QString::fromLatin1(s.boxName));
    (*s.box)->setChecked(true);
    setWeight(*s.box, false);
    anchors_->add(*s.box, column(563, top, kSwitchW, 20), kLeftTop, gbLegend);
    // Pairs the box with its global so that onOpen can restore all of them in one loop.
    switches_[kept++] = {*s.box, s.global};
    top += 23;
  }
  cmSimpto->setToolTip(QStringLiteral("График строится только по данным раскрытия шейки матки"));

  stTol = new QLabel(QStringLiteral("Толщина линий:"), gbLegend);
  stTol->setObjectName(QStringLiteral("stTol"));
  setWeight(stTol, false);
  anchors_->add(stTol, column(539, 276, 135, 20), kLeftTop, gbLegend);
  pmTol = new QComboBox(gbLegend);
  pmTol->setObjectName(QStringLiteral("pmTol"));
  setWeight(pmTol, false);
  pmTol->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  pmTol->setCurrentIndex(1);
  // Not shifted by extra: the chooser stays at the right edge while its label grows to the left.
  anchors_->add(pmTol, QRect(680, 276, 50, 20), kLeftTop, gbLegend);

  makeButtons(QRect(530 - extra, 321, 80, 22), A::Right | A::Bottom, QRect(659, 321, 80, 22));

  // The handlers are connected only after the provisional values are set. Connected earlier,
  // setChecked(true) and the default line width could overwrite the globals kept from the last
  // time the window was open.
  connect(cmBack, &QCheckBox::toggled, this, [this] { cmBack_Action(); });
  connect(cmMens, &QCheckBox::toggled, this, [this] { cmMens_Action(); });
  connect(cmSex, &QCheckBox::toggled, this, [this] { cmSex_Action(); });
  connect(cmTemp, &QCheckBox::toggled, this, [this] { cmTemp_Action(); });
  connect(cmCervik, &QCheckBox::toggled, this, [this] { cmCervik_Action(); });
  connect(cmSimpto, &QCheckBox::toggled, this, [this] { cmSimpto_Action(); });
  connect(pmTol, &QComboBox::currentIndexChanged, this, [this] { pmTol_Change(); });
  connect(pmCycles, &QComboBox::currentIndexChanged, this, [this] { pmCycles_Change(); });
}

// The order matters: the check for cycles comes before anything is placed, and the list must be
// filled before a row can be selected.
void wGraphs::onOpen() {
  if (gpDD.isEmpty()) {
    services().error(QStringLiteral("Не отмечено ни одного цикла!"));
    // Closed before it was ever placed: the kept geometry stays the one chosen before.
    done(QDialog::Rejected);
    return;
  }
  // Set only past the check above, since onClose relies on it to tell a real opening from a
  // refused one.
  opened_ = true;
  for (const KeptSwitch& k : switches_) {
    QFont f = k.box->font();
    f.setPointSize(kSwitchTextSize);
    k.box->setFont(f);
  }
  restoreGeometry();

  rColBack->setFillColor(gpMonColorBackFill);
  rColMens->setFillColor(gpColMens);
  rColSex->setFillColor(gpColSex);
  rColTemp->setFillColor(gpColBazal);
  rColCervik->setFillColor(gpColCervik);
  rColSimpto->setFillColor(gpColSimpto);

  // Each box shows its global; its handler would only copy the same value back and repaint.
  for (const KeptSwitch& k : switches_) {
    const QSignalBlocker block(k.box);
    k.box->setChecked(*k.global);
  }
  // With their signals blocked the boxes requested no repaint of the graph, so it is requested
  // here.
  cGraphs->update();

  fillCycles();
  selectCycle();
  {
    const QSignalBlocker block(pmTol);
    // Brings a kept width into the list's range: 5 selects index 2, and 0 selects index 0.
    pmTol->setCurrentIndex(qBound(1, gpTolLine, 3) - 1);
  }
  // Called by hand because the signal was blocked; it also writes the bounded value back, so a
  // gpTolLine of 5 becomes 3.
  pmTol_Change();
  cmSimpto->setText(cmSimpto->text() + QStringLiteral("*"));
}

void wGraphs::onClose() {
  if (opened_) keepGeometry();
}

// Row i stands for gpDD[i], which lets gpCycleIndex serve as both row and list index. Signals are
// blocked because clearing the list and adding the first item change the current row, and
// pmCycles_Change would then overwrite gpCycleIndex before selectCycle reads it.
void wGraphs::fillCycles() {
  const QSignalBlocker block(pmCycles);
  pmCycles->clear();
  const int n = int(gpDD.size());
  // The label shows the last day inclusively, unlike Cycle::end: starts on 1 and 29 March give a
  // first row ending on 28 March.
  for (int i = 0; i < n; ++i) {
    const QString start = engine::dayOf(gpDD[i]).shortDate();
    // To the day before the next start; the last cycle is still open.
    const QString end = i < n - 1 ? engine::dayOf(gpDD[i + 1]).addDays(-1).shortDate() : QStringLiteral("...");
    pmCycles->addItem(start + QStringLiteral(" - ") + end);
  }
}

void wGraphs::selectCycle() {
  const int last = pmCycles->count() - 1;
  // An index that no longer fits falls back to -1, which selects the newest row. With four rows, a
  // kept 5 becomes -1 and then row 3.
  if (gpCycleIndex > last || gpCycleIndex < -1) gpCycleIndex = -1;
  {
    const QSignalBlocker block(pmCycles);
    pmCycles->setCurrentIndex(gpCycleIndex == -1 ? last : gpCycleIndex);
  }
  // Called directly because the signal was blocked; it loads the records and replaces a -1 in
  // gpCycleIndex with the row actually selected.
  pmCycles_Change();
}

// A repaint is enough here: series_ holds the records of all five kinds, shown or not, so
// switching one on needs no new query.
void wGraphs::copySwitch(QCheckBox* box, bool& global) {
  global = box->isChecked();
  cGraphs->update();
}

void wGraphs::cmBack_Action() { copySwitch(cmBack, sBack); }
void wGraphs::cmMens_Action() { copySwitch(cmMens, sMens); }
void wGraphs::cmSex_Action() { copySwitch(cmSex, sSex); }
void wGraphs::cmTemp_Action() { copySwitch(cmTemp, sTemp); }
void wGraphs::cmCervik_Action() { copySwitch(cmCervik, sCervik); }
void wGraphs::cmSimpto_Action() { copySwitch(cmSimpto, sSimpto); }

// Rows 0 to 2 stand for widths 1 to 3.
void wGraphs::pmTol_Change() {
  gpTolLine = pmTol->currentIndex() + 1;
  cGraphs->update();
}

// The one place that fills series_, so the records stay matched to the selected row. Without a
// valid row the series are emptied, and no curve of an earlier cycle remains.
void wGraphs::pmCycles_Change() {
  gpCycleIndex = pmCycles->currentIndex();
  const std::optional<graphs::Cycle> cycle = graphs::cycleOfRow(pmCycles->currentIndex(), pmCycles->count());
  series_ = cycle ? graphs::loadCycleSeries(*cycle) : graphs::CycleSeries();
  cGraphs->update();
}

graphs::PageState wGraphs::pageState() const {
  graphs::PageState s;
  s.back = cmBack->isChecked();
  // The order must follow Kind, as the painter looks up kind - 1. It differs from switches_, which
  // has the background at index 0.
  s.shown = {cmMens->isChecked(), cmSex->isChecked(), cmTemp->isChecked(), cmCervik->isChecked(),
             cmSimpto->isChecked()};
  s.row = pmCycles->currentIndex();
  s.rowCount = pmCycles->count();
  s.print = pPrint;
  s.lineWidth = gpTolLine;
  return s;
}

void wGraphs::mPaintGraph(Surface& g) { graphs::mPaintGraph(g, pageState(), series_); }

