#pragma once
// What the chart of cycle lengths and the graph page share: the canvas that hands its drawing
// surface to a window's painter at every paint, and the small rules of their drawing.

#include <QWidget>
#include <cmath>
#include <functional>

#include "platform/color.h"

class Surface;

// A canvas whose paint event passes its surface to `paint`. With `eraseFirst` the window's
// background is painted under it first; without it the canvas keeps whatever lies below.
class ChartCanvas : public QWidget {
 public:
  ChartCanvas(QWidget* parent, std::function<void(Surface&)> paint, bool eraseFirst);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<void(Surface&)> paint_;
};

namespace chart {

// The turn of the labels that read upwards on the screen: a quarter turn against the clock.
constexpr double kReadUpwards = -M_PI / 2;
// The text size of the surface while a chart is painted, in the surface's pixels.
constexpr int kTextSize = 10;

// A real number made whole by dropping its fraction.
inline int truncated(double v) { return int(v); }

// An arrow head pointing up at (x, tip): two strokes to 5 either side of x, 10 below the tip.
void arrowUp(Surface& g, double x, int tip);
// An upward axis at x from `bottom` to `tip`, with its arrow head.
void axisUp(Surface& g, double x, int bottom, int tip);
// A rightward axis at y from `left` to `tip`, with its arrow head 10 long and 5 to either side.
void axisRight(Surface& g, int left, int y, int tip);

// The shift along the date axis of the m-th printed date label: three staggered rows in turn.
int printedRowShift(int m);
// A date label at x, centred on the date axis at y and moved `shift` along it; its length is
// measured in the surface's text size.
void dateLabel(Surface& g, const QString& date, double x, int axisY, int shift, int size, Color ink, double turn);

}  // namespace chart
