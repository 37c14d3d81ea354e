/*
 * Two auto-repeating buttons share the widget's height, and their clicks come out as its up and
 * down signals.
 */
#include "ui/main/updownarrows.h"

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setIconSize(QSize(7, 5));
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, &UpDownArrows::up);
  connect(down_, &QToolButton::clicked, this, &UpDownArrows::down);
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
  const int h = height() / 2;
  up_->setGeometry(0, 0, width(), h);
  // The lower button takes an odd pixel: at height 23 they get 11 and 12.
  down_->setGeometry(0, h, width(), height() - h);
}
