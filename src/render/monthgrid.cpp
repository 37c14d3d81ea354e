/*
 * Shows the month grid as one child widget per month and repaints as little as it can. A
 * MonthCanvas keeps its painted month in an image and lays the hover outline over a copy, so
 * moving the outline need not run the month painter. GridCanvas draws the outer frame and passes
 * on its canvases' signals. The free functions lay out the canvases listed in gpcCal and repaint
 * the frames; gpActiveIndex and gpMouseIn are shared with the month painter, which reads them when
 * it draws the active frame.
 */
#include "render/monthgrid.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "core/properties.h"
#include "platform/surface.h"
#include "render/calendar.h"
#include "render/monthpainter.h"
#include "render/renderview.h"

MonthCanvas::MonthCanvas(int index, QWidget* parent) : QWidget(parent), index_(index) {
  // The paint event covers the whole canvas with the image, so Qt need not clear the background
  // first, which could flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends move events only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

// Records the area before asking for its repaint, so that paintEvent can tell an outline's move
// from other causes.
void MonthCanvas::markOutlineDirty(const QRect& r) {
  outlineDirty_ += r;
  update(r);
}

void MonthCanvas::setOutline(const QRect& r) {
  if (outline_ && *outline_ == r) return;
  // The old place must be repainted as well as the new one, or the former frame would stay on
  // screen.
  if (outline_) markOutlineDirty(*outline_);
  outline_ = r;
  markOutlineDirty(r);
}

void MonthCanvas::clearOutline() {
  if (!outline_) return;
  markOutlineDirty(*outline_);
  outline_.reset();
}

std::optional<QRect> MonthCanvas::dayOutline(int day) const {
  const MonthYear my = gmPositionMonth(index_);
  if (day < 1 || day > gmDaysInMonth(my.month, my.year)) return std::nullopt;
  const DayGrid grid = gmDayGrid(const_cast<MonthCanvas*>(this), 0, 0, width(), height());
  // The outline box loses a pixel on each side, so a cell of 2 pixels or less leaves nothing to
  // frame.
  if (grid.cw <= 2 || grid.rh <= 2) return std::nullopt;
  const DayCell c = gmDayCell(day, my.month, my.year);
  return grid.pictogramBox(c.col, c.row);
}

std::optional<int> MonthCanvas::dayAt(QPoint pos) const {
  const DayGrid grid = gmDayGrid(const_cast<MonthCanvas*>(this), 0, 0, width(), height());
  return gmDayAt(grid, index_, pos);
}

void MonthCanvas::paintEvent(QPaintEvent* event) {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  // Text sizes are in points: the image measures them as the canvas's screen does.
  const int dpmX = qRound(logicalDpiX() / 0.0254);
  const int dpmY = qRound(logicalDpiY() / 0.0254);
  // The kept image fits the canvas as long as the screen's scale is the one it was made for.
  const bool fits = month_.size() == pixels && month_.devicePixelRatio() == dpr && month_.dotsPerMeterX() == dpmX &&
                    month_.dotsPerMeterY() == dpmY;
  // Only the outline's own updates are pending: the kept month is still right. Every other
  // repaint (a redraw of the grid, an expose, a resize, another screen) paints the month afresh.
  const bool keep = fits && (event->region() - outlineDirty_).isEmpty();
  // Done after the test above, which needs the old region. Painted areas are taken out, so that a
  // later expose of the same place is not mistaken for an outline's move.
  outlineDirty_ -= event->region();
  if (!keep) {
    if (!fits) {
      // A new QImage holds undefined pixels; the month painter begins by filling the whole box.
      month_ = QImage(pixels, QImage::Format_RGB32);
      month_.setDevicePixelRatio(dpr);
      month_.setDotsPerMeterX(dpmX);
      month_.setDotsPerMeterY(dpmY);
    }
    // This painter lives only in this block, so it has finished with the image before the image is
    // copied to the widget.
    QPainter mp(&month_);
    Surface mg(mp, width(), height());
    ++monthPaints_;
    // A failure inside the painter leaves what was drawn so far; the program goes on.
    try {
      // Zero width and height select screen mode, in which sizes come from the surface.
      mcOrigPaint(index_, mg, 0, 0, 0, 0);
    } catch (const std::exception&) {
    } catch (...) {
    }
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), month_);
  Surface g(painter);
  // Drawn on the widget and not into month_, so the kept image stays free of the outline.
  if (outline_) {
    g.setForeColor(gpMonRectColAct);
    g.setPenWidth(1);
    g.drawRect(outline_->x(), outline_->y(), outline_->width(), outline_->height());
  }
}

void MonthCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  emit mouseMoved(this, pos.x(), pos.y());
}

void MonthCanvas::leaveEvent(QEvent*) { emit mouseExited(this); }

void MonthCanvas::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  emit contextMenuRequested(this, event->pos(), event->globalPos());
}

GridCanvas::GridCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

MonthCanvas* GridCanvas::canvas(int p) const {
  // Positions start at 1 and gpcCal at 0. The parent check below turns away a canvas that belongs
  // to another grid.
  if (p < 1 || p > gpcCal.size()) return nullptr;
  MonthCanvas* c = qobject_cast<MonthCanvas*>(gpcCal[p - 1].data());
  return c && c->parentWidget() == this ? c : nullptr;
}

MonthCanvas* GridCanvas::makeCanvas(int index) {
  auto* c = new MonthCanvas(index, this);
  connect(c, &MonthCanvas::mouseMoved, this, &GridCanvas::dayMouseMoved);
  connect(c, &MonthCanvas::mouseExited, this, &GridCanvas::dayMouseExited);
  connect(c, &MonthCanvas::contextMenuRequested, this, &GridCanvas::dayContextMenuRequested);
  return c;
}

void GridCanvas::refresh() {
  gpActiveIndex = gmActivePosition();
  update();
  for (int p = 1; p <= gpcCal.size(); ++p)
    if (MonthCanvas* c = canvas(p)) {
      // A hidden canvas loses its outline too, but only a visible one is asked to repaint.
      c->clearOutline();
      if (c->isVisible()) c->update();
    }
}

QRect gmOuterFrame(int w, int h) {
  // Drops the pixels that do not divide evenly: with w = 304 and three columns, 302 % 3 = 2, so
  // the frame is 302 wide, which is three months of 100 plus a border on each side.
  const int rw = (w - 2) % qMax(1, gpMonHNum);
  const int rh = (h - 2) % qMax(1, gpMonVNum);
  return QRect(0, 0, w - rw, h - rh);
}

void GridCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  gpActiveIndex = gmActivePosition();
  Surface g(painter);
  g.setForeColor(gpMouseIn ? gpMonRectColAct : gpMonRectColOff);
  const QRect f = gmOuterFrame(width(), height());
  g.drawRect(f.x(), f.y(), f.width(), f.height());
}

void GridCanvas::enterEvent(QEnterEvent*) {
  gpMouseIn = true;
  mDrawMonRect(*this);
}

void GridCanvas::leaveEvent(QEvent*) {
  gpMouseIn = false;
  mDrawMonRect(*this);
}

// Ignoring the event lets Qt pass the wheel on to the parent widget.
void GridCanvas::wheelEvent(QWheelEvent* event) { event->ignore(); }

void mDrawMons(GridCanvas& cBack) {
  const int hn = qMax(1, gpMonHNum), vn = qMax(1, gpMonVNum);
  gpMonWidth = (cBack.width() - 2) / hn;
  gpMonHeight = (cBack.height() - 2) / vn;
  const int n = hn * vn;
  if (gpcCal.size() < n) gpcCal.resize(n + 1);
  QFont dayFont = Surface::makeFont(QString(), gpDayFonSize, false, false, false);
  for (int i = 0; i < n; ++i) {
    MonthCanvas* c = cBack.canvas(i + 1);
    if (!c) {
      c = cBack.makeCanvas(i + 1);
      gpcCal[i] = c;
    }
    const int col = i % hn, row = i / hn;
    // The offset of 1 leaves room for the outer frame. With three columns, i = 4 lands in column
    // 1, row 1. Sizes are held at zero or more for a grid canvas smaller than its border.
    c->setGeometry(1 + col * gpMonWidth, 1 + row * gpMonHeight, qMax(0, gpMonWidth), qMax(0, gpMonHeight));
    c->setFont(dayFont);
    c->show();
  }
}

void mDrawMonRect(GridCanvas& cBack) {
  gpActiveIndex = gmActivePosition();
  // The outer frame's ring of pixels lies outside the month canvases.
  const QRect f = gmOuterFrame(cBack.width(), cBack.height());
  QRegion ring(f);
  ring -= QRegion(f.adjusted(1, 1, -1, -1));
  cBack.update(ring);
  // The active frame is part of the kept month image, so the canvas that loses it needs a full
  // update, as does the one that gains it.
  if (cBack.framedIndex_ != gpActiveIndex)
    if (MonthCanvas* old = cBack.canvas(cBack.framedIndex_)) old->update();
  if (MonthCanvas* c = cBack.canvas(gpActiveIndex)) c->update();
  cBack.framedIndex_ = gpActiveIndex;
}

void mDrawMons() {
  if (RenderView* v = renderView(); v && v->gridCanvas()) mDrawMons(*v->gridCanvas());
}

void mDrawMonRect() {
  if (RenderView* v = renderView(); v && v->gridCanvas()) mDrawMonRect(*v->gridCanvas());
}
