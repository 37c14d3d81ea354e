/*
 * Lends a widget's surface to a drawing function at each paint and supplies the axes, arrow heads
 * and date labels drawn on it.
 */
#include "ui/reports/chartcanvas.h"

#include <QPainter>

#include "platform/surface.h"

ChartCanvas::ChartCanvas(QWidget* parent, std::function<void(Surface&)> paint, bool eraseFirst)
    : QWidget(parent), paint_(std::move(paint)) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(eraseFirst);
}

void ChartCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The surface takes the widget's present size, so the painter must lay out anew at each call.
  Surface g(p, width(), height());
  if (paint_) paint_(g);
}

namespace chart {

void arrowUp(Surface& g, double x, int tip) {
  g.drawLine(truncated(x), tip, truncated(x - 5), tip + 10);
  g.drawLine(truncated(x), tip, truncated(x + 5), tip + 10);
}

void axisUp(Surface& g, double x, int bottom, int tip) {
  g.drawLine(truncated(x), bottom, truncated(x), tip);
  arrowUp(g, x, tip);
}

void axisRight(Surface& g, int left, int y, int tip) {
  g.drawLine(left, y, tip, y);
  g.drawLine(tip, y, tip - 10, y - 5);
  g.drawLine(tip, y, tip - 10, y + 5);
}

int printedRowShift(int m) {
  static const int kShifts[3] = {15, -5, 5};  // by m mod 3
  // Counting from 1 gives -5, 5, 15, then -5 again; m must not be negative.
  return kShifts[m % 3];
}

void dateLabel(Surface& g, const QString& date, double x, int axisY, int shift, int size, Color ink, double turn) {
  const double w = g.textWidth(date);
  // With a text 50 wide, the axis at 300 and a shift of -7 the label is placed at 300 - 25 - 7 =
  // 268.
  g.drawTextShape(date, truncated(x), truncated(axisY - w / 2 + shift), size, ink, turn);
}

}  // namespace chart
