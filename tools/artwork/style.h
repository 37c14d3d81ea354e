#pragma once
// The house style of the icons: palette, the shaded fill with its outline, and a grid that maps
// a 16-unit design onto the pixels of any box.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <cmath>

namespace art {

namespace pal {
inline const QColor rose{0xE8, 0x4F, 0x73};     // menstruation
inline const QColor coral{0xF4, 0x78, 0x66};    // cycles
inline const QColor blue{0x4A, 0x86, 0xE8};     // intimacy, information
inline const QColor green{0x3B, 0xB0, 0x6A};    // temperature
inline const QColor teal{0x1C, 0xB0, 0xAE};     // ovulation
inline const QColor amber{0xF6, 0xB9, 0x33};    // notes
inline const QColor orange{0xF2, 0x8B, 0x3A};   // medicines
inline const QColor lilac{0xA8, 0x7C, 0xE0};    // cervical mucus
inline const QColor indigo{0x5C, 0x6A, 0xD8};   // symptothermal records
inline const QColor slate{0x7E, 0x8B, 0x9B};    // tools and neutral objects
inline const QColor folder{0xF2, 0xB0, 0x3C};   // folders
inline const QColor wood{0xC8, 0x8B, 0x55};     // doors
inline const QColor skin{0xF6, 0xC8, 0xA2};     // faces
inline const QColor hair{0x8A, 0x5A, 0x3C};
inline const QColor plus{0x2F, 0xA8, 0x4F};     // badge "add"
inline const QColor cross{0xE2, 0x45, 0x4C};    // badge "delete"
inline const QColor paper{0xFF, 0xFF, 0xFF};
inline const QColor ink{0x3A, 0x40, 0x4A};
}  // namespace pal

QColor mix(const QColor& a, const QColor& b, double t);
inline QColor lighter(const QColor& c, double t) { return mix(c, Qt::white, t); }
inline QColor darker(const QColor& c, double t) { return mix(c, Qt::black, t); }
// The outline colour that goes with a fill colour.
inline QColor edgeOf(const QColor& c) { return darker(c, 0.42); }

// A pixel centre at or below v: where a 1-pixel line lies crisp.
inline double sn(double v) { return std::floor(v) + 0.5; }

// Fills a path with the house gradient (lighter at the top) and strokes its outline.
void body(QPainter& p, const QPainterPath& path, const QColor& base, double pen = 1.0);
// The same with an outline colour of its own.
void body(QPainter& p, const QPainterPath& path, const QColor& base, const QColor& edge, double pen);
// White paper with a neutral grey outline.
void sheet(QPainter& p, const QPainterPath& path, double pen = 1.0);
// A soft white gloss over part of a shape.
void gloss(QPainter& p, const QPainterPath& path, double opacity = 0.55);
// Clears the pixels of a path grown by `gap`, so a badge stands apart from what lies under it.
void knockout(QPainter& p, const QPainterPath& path, double gap);
// A plain stroke.
void line(QPainter& p, const QPainterPath& path, const QColor& c, double width,
          Qt::PenCapStyle cap = Qt::RoundCap);

QPainterPath rect(const QRectF& r, double radius = 0);
QPainterPath circle(const QPointF& c, double radius);
// A text as a path of the given cap height, centred on a point (DejaVu Sans).
QPainterPath textPath(const QString& text, const QPointF& centre, double height, bool bold = true);

// Maps a 16-unit design onto a square box of pixels.
struct Grid {
  QRectF r;
  double k;
  explicit Grid(const QRectF& box) : r(box), k(box.width() / 16.0) {}
  double x(double u) const { return r.left() + u * k; }
  double y(double u) const { return r.top() + u * k; }
  double l(double u) const { return u * k; }
  QPointF pt(double ux, double uy) const { return {x(ux), y(uy)}; }
  // A rectangle whose 1-pixel outline lands on pixel centres.
  QRectF crisp(double x0, double y0, double x1, double y1) const {
    return QRectF(QPointF(sn(x(x0)), sn(y(y0))), QPointF(sn(x(x1)), sn(y(y1))));
  }
  // A rectangle on whole pixels, for fills without outline.
  QRectF whole(double x0, double y0, double x1, double y1) const {
    return QRectF(QPointF(std::round(x(x0)), std::round(y(y0))),
                  QPointF(std::round(x(x1)), std::round(y(y1))));
  }
  bool small() const { return r.width() < 20; }
};

}  // namespace art
