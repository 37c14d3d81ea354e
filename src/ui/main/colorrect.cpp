/*
 * Paints the swatch and turns a left press into pressed(), leaving the choice of a new colour to
 * whoever is connected.
 */
#include "ui/main/colorrect.h"

#include <QMouseEvent>
#include <QPainter>

ColorRect::ColorRect(QWidget* parent, Color fill) : QWidget(parent), fill_(fill) {
  setFocusPolicy(Qt::NoFocus);
  setToolTip(QStringLiteral("Кликните для изменения"));
}

void ColorRect::setFillColor(Color c) {
  fill_ = c;
  update();
}

void ColorRect::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), fill_.toQColor());
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  // A 1-pixel outline reaches one pixel past the rectangle's width and height, hence the
  // adjustment.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorRect::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  e->accept();
  emit pressed();
}
