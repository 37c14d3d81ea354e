#pragma once
// The month canvases (wMain.cOrigCal) over the grid canvas (wMain.cBack), their layout and
// the grid's frames. Painting happens only in paint events: the frames and the hover outline
// are state that an update() shows.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <optional>

class GridCanvas;

// One month canvas. Its index is its grid position (1 = top left). Its paint event runs the
// month painter in screen mode, then draws the hover outline, if one is set, as the top layer.
// The painted month is kept in an image: a repaint that only the outline's moves asked for
// copies it back instead of painting the month (and reading its records) again.
// Pointer and context-menu events are forwarded as signals for the calendar's day actions.
class MonthCanvas : public QWidget {
  Q_OBJECT
 public:
  MonthCanvas(int index, QWidget* parent);
  int index() const { return index_; }

  // The hover outline: a one-pixel frame in the active frame colour around a day cell
  // (the rectangle in this canvas's coordinates), or none.
  void setOutline(const QRect& r);
  void clearOutline();
  // Times the month painter ran for this canvas (tests and benchmarks count them).
  int monthPaints() const { return monthPaints_; }
  std::optional<QRect> outline() const { return outline_; }
  // The outline rectangle of a day of this canvas's month (the cell's pictogram box), or
  // none when the day is not on the canvas.
  std::optional<QRect> dayOutline(int day) const;
  // The day of this canvas's month under a point, or none.
  std::optional<int> dayAt(QPoint pos) const;

 signals:
  void mouseMoved(MonthCanvas* canvas, int x, int y);
  void mouseExited(MonthCanvas* canvas);
  void contextMenuRequested(MonthCanvas* canvas, QPoint pos, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void markOutlineDirty(const QRect& r);

  int index_;
  std::optional<QRect> outline_;
  QImage month_;          // the month as last painted, at the canvas's size
  QRegion outlineDirty_;  // asked to repaint by outline moves only, since the last paint
  int monthPaints_ = 0;
};

// The grid canvas. Its paint event clears its background and draws the grid's outer frame;
// entering and leaving it switch gpMouseIn and the frames' colour. It forwards the month
// canvases' pointer and context-menu signals.
class GridCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit GridCanvas(QWidget* parent = nullptr);

  // The grid redraw: repaints the frames and every month canvas. A hover outline goes with
  // the old picture: the months under it may have moved.
  void refresh();
  // The month canvas of grid position p (1..), or nullptr.
  MonthCanvas* canvas(int p) const;

 signals:
  void dayMouseMoved(MonthCanvas* canvas, int x, int y);
  void dayMouseExited(MonthCanvas* canvas);
  void dayContextMenuRequested(MonthCanvas* canvas, QPoint pos, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  friend void mDrawMons(GridCanvas& cBack);
  friend void mDrawMonRect(GridCanvas& cBack);
  MonthCanvas* makeCanvas(int index);
  int framedIndex_ = 0;  // grid position whose canvas last showed the active frame
};

// Lays out the gpMonHNum x gpMonVNum month canvases over the grid canvas, making those that
// gpcCal lacks; never hides one.
void mDrawMons(GridCanvas& cBack);
// Sets gpActiveIndex and has the outer and the active frame repainted in the colour that
// gpMouseIn chooses.
void mDrawMonRect(GridCanvas& cBack);
// The same on the grid canvas of the installed view, when there is one.
void mDrawMons();
void mDrawMonRect();
// Outer frame rectangle of a grid canvas of width w and height h.
QRect gmOuterFrame(int w, int h);
