#pragma once
// One drawing surface over a QPainter, for a widget's paint event, an image or a printer page.
// It keeps the program's drawing state (one drawing colour for fills, lines and text; a font
// by name, size and styles) and gives the primitives their own pixel meaning:
//  - fillRect(x, y, w, h) covers exactly w x h pixels; drawRect(x, y, w, h) is the outermost
//    ring of those pixels (Qt's outlined rectangle would cover one pixel more each way);
//  - fillRoundRect takes the corner arcs' width and height (twice Qt's radii);
//  - a pen width of 0 or less draws no line or outline at all (Qt would draw one pixel);
//  - text is drawn with the given y as its baseline; a font size of 0 means the platform's
//    default size;
//  - anything with a width or height below 1 draws nothing.
// Vector figure groups (pictograms) are drawn with their origin at a point; a figure whose
// size or outline width is not positive is skipped.

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QVector>
#include <optional>

#include "platform/color.h"

// One figure of a vector group, in the group's own real coordinates.
struct Figure {
  enum class Kind { Rect, RoundRect, Oval, Line, Polygon };
  Kind kind = Kind::Rect;
  // Rect, RoundRect and Oval: centre and size; RoundRect also the corner arcs' size.
  double cx = 0, cy = 0, w = 0, h = 0, arcW = 0, arcH = 0;
  // Line: its two end points.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Polygon: its vertices, closed and filled.
  QVector<QPointF> points;
  // Fill colour (none: not filled). A line is drawn in its border colour.
  std::optional<Color> fill;
  // Outline colour and width (none: no outline).
  std::optional<Color> border;
  double borderWidth = 1;

  bool operator==(const Figure&) const = default;
};

class FigureGroup {
 public:
  Figure& rect(double cx, double cy, double w, double h);
  Figure& roundRect(double cx, double cy, double w, double h, double arcW, double arcH);
  Figure& oval(double cx, double cy, double w, double h);
  Figure& line(double x1, double y1, double x2, double y2, Color colour);
  Figure& polygon(QVector<QPointF> points);

  const QVector<Figure>& figures() const { return figs_; }
  bool isEmpty() const { return figs_.isEmpty(); }
  bool operator==(const FigureGroup& o) const { return figs_ == o.figs_; }
  // The pixels the group may touch around its origin (outlines and antialiasing included).
  QRect bounds() const;

 private:
  QVector<Figure> figs_;
};

// True when a figure is drawn at all (positive size, positive outline width when outlined).
bool figureDrawable(const Figure& f);

class Surface {
 public:
  // The painter must be active on its device. Width and height are the device's unless given.
  explicit Surface(QPainter& painter, int width = -1, int height = -1);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  QPainter& painter() { return *p_; }
  QPaintDevice* device() const { return p_->device(); }
  int width() const { return w_; }
  int height() const { return h_; }
  // A raster device (image or widget), as opposed to a printer.
  bool isRaster() const;

  // The drawing colour used by every fill, line, outline and text.
  void setForeColor(Color c) { fore_ = c; }
  Color foreColor() const { return fore_; }
  void setPenWidth(int w) { penWidth_ = w; }
  int penWidth() const { return penWidth_; }

  // Font state. An empty name is the platform's default face; size 0 its default size.
  void setFont(const QString& name, int size, bool bold, bool italic, bool underline);
  void setTextFont(const QString& name);
  void setTextSize(int size);
  void setBold(bool on);
  void setItalic(bool on);
  void setUnderline(bool on);
  // The text size in the surface's own pixels instead of points (the charts are laid out in
  // pixels); 0 or less goes back to points. setTextSize and setFont go back to points too.
  void setTextPixelSize(int px);
  int textPixelSize() const { return pixelSize_; }
  QString textFont() const { return fontName_; }
  int textSize() const { return fontSize_; }
  const QFont& font() const { return font_; }

  // Metrics of the current font on this surface's device.
  int textHeight() const;   // ascent + descent
  int textAscent() const;
  double textWidth(const QString& text) const;

  void fillRect(int x, int y, int w, int h);
  void fillOval(int x, int y, int w, int h);
  void fillRoundRect(int x, int y, int w, int h, int arcW, int arcH);
  void fillPolygon(const QVector<QPoint>& points);
  void drawRect(int x, int y, int w, int h);
  void drawLine(int x1, int y1, int x2, int y2);
  // One line of text, its left end at x and its baseline at y.
  void drawText(const QString& text, double x, double y);
  // Text broken at CR LF, CR or LF, the first line's top at `top`, no wrapping.
  void drawTextLines(const QString& text, double x, double top);
  // A text object: `text` in the current face at `pixelSize` pixels (the current font's size
  // when 0 or less) and in `fill`, centred along its text on (x, y) with its baseline through
  // that point, turned about it by `angle` radians (-pi/2: a quarter turn against the clock,
  // so that it reads upwards).
  void drawTextShape(const QString& text, double x, double y, int pixelSize, Color fill, double angle);
  // A straight line shape between real points in its own colour and width, antialiased; a
  // width of 0 or less draws nothing.
  void drawLineShape(double x1, double y1, double x2, double y2, Color colour, double width);
  // A vector group with its origin at (ox, oy) of the surface; antialiased. On an image or a
  // widget at a whole-pixel origin, the group is drawn once into a small picture that later
  // calls with the same figures copy: the same pixels at a fraction of the cost.
  void drawFigures(const FigureGroup& group, double ox, double oy);

  // A font by the program's description: name (empty = default face), size in points
  // (0 or less = the platform's default size), styles.
  static QFont makeFont(const QString& name, int size, bool bold, bool italic, bool underline);
  static double defaultPointSize();

 private:
  void rebuildFont();
  void paintFigures(QPainter& p, const FigureGroup& group, double ox, double oy);
  QColor colour() const { return fore_.toQColor(); }

  QPainter* p_;
  int w_;
  int h_;
  Color fore_;
  int penWidth_ = 1;
  QString fontName_;
  int fontSize_ = 0;
  int pixelSize_ = 0;
  bool bold_ = false, italic_ = false, underline_ = false;
  QFont font_;
  mutable int heightCache_ = -1;
  mutable int ascentCache_ = -1;
};
