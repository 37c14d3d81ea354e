/*
 * Lays controls out from their design rectangles whenever the root or a control's parent moves or
 * resizes. Each pass computes from the design, never from the last geometry, so repeated resizing
 * adds no drift. Items are applied in the order they were added, and apply() reads the container's
 * actual place, so a container must be added before its contents.
 */
#include "ui/main/anchors.h"

#include <QEvent>

Anchors::Anchors(QWidget* root, QSize designSize) : QObject(root), root_(root), designSize_(designSize) {
  root_->installEventFilter(this);
}

void Anchors::add(QWidget* w, QRect design, int edges, QWidget* container) {
  items_.append({w, design, edges, container});
  // A control's parent lays its children out again whenever it changes size.
  if (QWidget* p = w->parentWidget(); p && p != root_) p->installEventFilter(this);
  apply(items_.last());
}

void Anchors::moveDesign(QWidget* w, int dx, int dy) {
  // The control's contents move with it.
  QList<QWidget*> moved{w};
  // The list grows while it is walked, so contents of contents are found too; the contains test
  // keeps each control from being shifted twice.
  for (int i = 0; i < moved.size(); ++i)
    for (const Item& it : items_)
      if (it.container == moved[i] && !moved.contains(it.w.data())) moved << it.w.data();
  for (Item& it : items_)
    if (moved.contains(it.w.data())) it.design.translate(dx, dy);
  applyAll();
}

QRect Anchors::design(QWidget* w) const {
  for (const Item& it : items_)
    if (it.w == w) return it.design;
  return QRect();
}

QRect Anchors::designOf(QWidget* container) const {
  if (!container || container == root_) return QRect(QPoint(0, 0), designSize_);
  return design(container);
}

QRect Anchors::actualOf(QWidget* container) const {
  if (!container || container == root_) return root_->rect();
  return QRect(container->mapTo(root_, QPoint(0, 0)), container->size());
}

void Anchors::apply(const Item& it) {
  // The control may have been destroyed since it was added; its QPointer is then null.
  if (!it.w) return;
  const QRect dc = designOf(it.container);
  const QRect ac = actualOf(it.container);
  const QRect d = it.design;

  int x = d.x() - dc.x() + ac.x();
  int w = d.width();
  if (it.edges & Right) {
    // Keeps the designed gap to the container's right edge. In a root designed 800 wide and now
    // 1000, a control at x 700, width 80, has a gap of 20, so right is 980: with Left it widens to
    // 280, without it moves to x 900.
    const int right = ac.x() + ac.width() - (dc.x() + dc.width() - (d.x() + d.width()));
    if (it.edges & Left)
      w = right - x;
    else
      x = right - w;
  }
  int y = d.y() - dc.y() + ac.y();
  int h = d.height();
  if (it.edges & Bottom) {
    const int bottom = ac.y() + ac.height() - (dc.y() + dc.height() - (d.y() + d.height()));
    if (it.edges & Top)
      h = bottom - y;
    else
      y = bottom - h;
  }
  // From root coordinates into the coordinates of the control's own parent.
  QPoint origin(0, 0);
  if (QWidget* p = it.w->parentWidget(); p && p != root_) origin = p->mapTo(root_, QPoint(0, 0));
  it.w->setGeometry(x - origin.x(), y - origin.y(), qMax(0, w), qMax(0, h));
}

void Anchors::applyAll() {
  for (const Item& it : items_) apply(it);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
    if (watched == root_) {
      applyAll();
    } else {
      for (const Item& it : items_)
        if (it.w && it.w->parentWidget() == watched) apply(it);
    }
  }
  return QObject::eventFilter(watched, event);
}
