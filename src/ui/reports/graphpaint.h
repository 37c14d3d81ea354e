#pragma once
// The page of the graphs window: for one chosen cycle, a value scale per shown series side by
// side at the left (mDrawOsi), a day axis with one column per day of the cycle, the ovulation
// day's marker, a title line naming the shown series, and the series' curves (mDrawGraph, in
// graphseries.h). Everything is measured on the surface it is given, so the canvas and a
// printed page share one layout. The window reads the cycle's records once when the cycle is
// chosen and paints from that copy.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/color.h"
#include "platform/vdate.h"

class Surface;

namespace graphs {

// The series by kind number, in the order they take everywhere on the page.
enum Kind { kMens = 1, kSex = 2, kTemp = 3, kCervik = 4, kSimpto = 5 };
constexpr int kKindCount = 5;

// What the page reads of the graphs window when it paints.
struct PageState {
  bool back = true;                 // cmBack: the background is filled
  std::array<bool, kKindCount> shown{};  // cmMens .. cmSimpto, by kind - 1
  int row = -1;                     // the selected row of pmCycles, -1 for none
  int rowCount = 0;                 // the rows of pmCycles
  bool print = false;               // pPrint: the paper layout
  int lineWidth = 2;                // gpTolLine
};

// The measures that the scales, the day columns and the curves share, taken on a surface
// whose text size is the page's (10).
struct Frame {
  int W = 0, H = 0, TH = 0;
  int bottom = 0;  // y of the day axis, level 0 of every scale
  int top = 0;     // tip of every scale, upper end of the day grid lines
  int right = 0;   // right end of the day axis and of every grid line

  static Frame measure(const Surface& g);
  static Frame of(int W, int H, int TH, double dayTitleWidth);

  // x of the scale in column c (1, 2, ...): trunc(c W / 30).
  double columnPos(int c) const { return W / 30.0 * c; }
  // Height of one level of a kind's scale (0 for intimacy, which has a single height).
  int levelStep(int kind) const;
  // y of level `level` of a kind's scale; for intimacy the intimacy height.
  double levelY(int kind, double level) const;
  int intimacyY() const { return int(bottom / 4.5); }
};

// The day columns of a cycle of `length` days with `shownSeries` scales at the left.
struct Columns {
  int length = 0;
  int left = 0;   // left edge of the day area: the last scale's x
  int step = 0;   // width of one day column (0 when length < 1)
  int x0 = 0;     // left edge of the first day's marks
  int x(int day) const { return x0 + step * day; }
  // The day's line: its dot, grid line, ovulation marker and curve points stand on it.
  int c(int day) const { return x(day) + 5; }
};
Columns columnsOf(const Frame& f, int shownSeries, int length);

// The cycle of row `row` of the cycle chooser with `rowCount` rows: it starts at gpDD(row) and
// ends at the next start, the last one after gpAverCycle days. nullopt for no row, or a row
// that the engine's list no longer holds.
struct Cycle {
  int index = 0;
  VDate start;
  VDate end;
  int length = 0;  // whole days from start to end
};
std::optional<Cycle> cycleOfRow(int row, int rowCount);

// A recorded day of a series: its day in the cycle (0 is the first) and its level on the scale.
struct SeriesPoint {
  int day = 0;
  double level = 0;
  bool operator==(const SeriesPoint&) const = default;
};
// The recorded days of each series within one cycle, by kind - 1.
using CycleSeries = std::array<std::vector<SeriesPoint>, kKindCount>;

// A series' title in the title line and the colour of its scale and curve.
QString kindTitle(int kind);
Color kindColour(int kind);
// The titles of the shown series joined by ", ".
QString titleLine(const std::array<bool, kKindCount>& shown);
// The ovulation day of the chosen cycle, in days after its start.
int ovulationDay(const Cycle& c);

// One value scale in `column` (mDrawOsi) on the page's frame `f`; `print` turns its text
// labels upright.
void mDrawOsi(Surface& g, const Frame& f, int column, int kind, bool print);
// The whole page (mPaintGraph) with the curves of `series`, the records of the chosen cycle.
void mPaintGraph(Surface& g, const PageState& s, const CycleSeries& series);
// The same with the shown series' records read for the chosen cycle first.
void mPaintGraph(Surface& g, const PageState& s);

}  // namespace graphs
