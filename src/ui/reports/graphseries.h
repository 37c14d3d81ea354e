#pragma once
// The curves of the graph page (mDrawGraph): the recorded days of one series within the chosen
// cycle (read by loadSeries), each at the height of its value on the series' scale and on its day's line. Records of
// consecutive days are joined into one run, which rises from the day axis half a day before
// its first day and falls back to it half a day after its last, so that a day recorded alone
// becomes a peak; every recorded day gets a dot.

#include <QLineF>
#include <QPointF>
#include <QString>
#include <vector>

#include "ui/reports/graphpaint.h"

class Surface;

namespace graphs {

// The `Type` of the records of a kind ("Mens", "Sex", "Temp", "Cervik", "Simpto").
QString kindType(int kind);
// The level of a stored value on a kind's scale: abundance 1 to 5; tenths of a degree above
// 36.0; mucus code plus one; the cervix opening (the fourth field of "f;m;p;o"). Levels are
// not held to the scale, only to a range that keeps the arithmetic sound.
double levelOf(int kind, const QString& value);

// The series' records within the cycle, one per day (the day's first record), by day.
std::vector<SeriesPoint> loadSeries(int kind, const Cycle& cycle);
// The records of all five series within the cycle.
CycleSeries loadCycleSeries(const Cycle& cycle);

enum class PointClass { Begin, BeginEnd, Inter, InterEnd };
// The class of each of the ascending, distinct days: the start of a run that goes on, a day
// alone, a day inside a run, the last day of a run.
std::vector<PointClass> classify(const std::vector<SeriesPoint>& points);

// What the curve of a series draws, in order: segments and dots (centres).
struct SeriesMark {
  bool dot = false;
  QLineF line;    // a segment
  QPointF at;     // a dot's centre
};
std::vector<SeriesMark> planSeries(int kind, const std::vector<SeriesPoint>& points, const Frame& f,
                                   const Columns& cols);

// Draws the curve of one series from its recorded days `points` on the page's frame and day
// columns, with lines `lineWidth` wide.
void mDrawGraph(Surface& g, int kind, const std::vector<SeriesPoint>& points, const Frame& f, const Columns& cols,
                int lineWidth);

}  // namespace graphs
