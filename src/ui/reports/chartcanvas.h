#pragma once
// What the chart of cycle lengths and the graph page share: the canvas that hands its drawing
// surface to a window's painter at every paint, and the small rules of their drawing.

#include <QWidget>
#include <cmath>
#include <functional>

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

}  // namespace chart
