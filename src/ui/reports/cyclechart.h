#pragma once
// The chart of cycle lengths of the cycle statistics window: a fixed scale of 17 to 41 days
// up the left, the cycle starts along the bottom, and one line through a point per cycle at
// the height of its length, rising from the date axis before the first point and falling back
// to it after the last. The last point is the current cycle at the average length.
//
// It reads the engine's gpDD and gpAverCycle and the colours gpMonColorBackFill, gpColToday
// and gpColMesBeg at every paint, and measures everything on the surface it is given, so the
// canvas and a printed page show the same chart at their own size.

#include <QString>

class Surface;

// The chart's measures on a surface of W x H whose text height is TH.
struct CycleChartGeometry {
  double w30 = 0;   // W / 30
  int x0 = 0;       // x of the length axis
  int bottom = 0;   // y of the date axis
  int top = 0;      // upper end of the length axis and of the date grid lines
  int right = 0;    // right end of the date axis
  int day = 0;      // height of one day of cycle length
  int step = 0;     // distance between two cycle starts

  // y of a length: 16 days lie on the date axis, 17 one day step above it.
  int y(int length) const { return bottom - day * (length - 16); }
  // Left edge of the marks of start i; its dot covers x to x + 6, its line stands at x + 3.
  int x(int i) const { return int(w30 + step) + step * i; }
};

// `titleWidth` is the width of "Дата начала", `n` the number of cycle starts.
CycleChartGeometry cycleChartGeometry(int W, int H, int TH, double titleWidth, int n);

// The first start that gets a grid line, a dot and a date label: at most the last 51 do.
int firstMarkedStart(int n);

// Paints the chart onto g; `print` lays the date labels out for paper (upright, in three
// staggered rows, smaller) instead of turned to read upwards.
void paintCycleChart(Surface& g, bool print);

// "Дата начала", the title under the end of the date axis.
QString cycleChartDateTitle();
