#include "chartcanvas.h"

#include <QPainter>

#include "surface.h"

ChartCanvas::ChartCanvas(QWidget* parent, std::function<void(Surface&)> paint, bool eraseFirst)
    : QWidget(parent), paint_(std::move(paint)) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(eraseFirst);
}

void ChartCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Surface g(p, width(), height());
  if (paint_) paint_(g);
}
