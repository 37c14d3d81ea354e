/*
 * Vector drawing helpers that fill, outline, whiten or erase painter paths in one shared look. The
 * path builders return plain geometry, which callers hand to the painting functions. Painting
 * functions bracket their changes with save and restore, so the caller's pen, brush and
 * composition mode survive. Since each call paints over what is already there, call order decides
 * the layering.
 */
#include "artwork/style.h"

#include <QFont>
#include <QLinearGradient>

namespace art {

// Linear blend per channel, alpha included: t = 0 gives a, t = 1 gives b, and 0.2 to 0.6 at t =
// 0.25 gives 0.3.
QColor mix(const QColor& a, const QColor& b, double t) {
  const auto m = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(float(m(a.redF(), b.redF())), float(m(a.greenF(), b.greenF())),
                          float(m(a.blueF(), b.blueF())), float(m(a.alphaF(), b.alphaF())));
}

void body(QPainter& p, const QPainterPath& path, const QColor& base, const QColor& edge, double pen) {
  const QRectF b = path.boundingRect();
  QLinearGradient g(b.topLeft(), b.bottomLeft());
  g.setColorAt(0.0, lighter(base, 0.34));
  g.setColorAt(1.0, darker(base, 0.04));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(path);
  // Qt draws a zero-width pen as a one-pixel cosmetic line, so no outline needs this test.
  if (pen > 0) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
  }
  p.restore();
}

void body(QPainter& p, const QPainterPath& path, const QColor& base, double pen) {
  body(p, path, base, edgeOf(base), pen);
}

void sheet(QPainter& p, const QPainterPath& path, double pen) {
  const QRectF b = path.boundingRect();
  QLinearGradient g(b.topLeft(), b.bottomLeft());
  g.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
  g.setColorAt(1.0, QColor(0xE9, 0xED, 0xF2));
  p.save();
  p.setPen(QPen(QColor(0x7A, 0x84, 0x92), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(g);
  p.drawPath(path);
  p.restore();
}

void gloss(QPainter& p, const QPainterPath& path, double opacity) {
  p.save();
  p.setPen(Qt::NoPen);
  QColor c(Qt::white);
  c.setAlphaF(float(opacity));
  p.setBrush(c);
  p.drawPath(path);
  p.restore();
}

void knockout(QPainter& p, const QPainterPath& path, double gap) {
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  // The pen straddles the outline, so only half its width falls outside: a gap of 1.5 needs a pen
  // of 3.
  p.setPen(QPen(Qt::black, 2 * gap, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::black);
  p.drawPath(path);
  p.restore();
}

void line(QPainter& p, const QPainterPath& path, const QColor& c, double width, Qt::PenCapStyle cap) {
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, width, Qt::SolidLine, cap, Qt::RoundJoin));
  p.drawPath(path);
  p.restore();
}

QPainterPath rect(const QRectF& r, double radius) {
  QPainterPath path;
  if (radius > 0)
    path.addRoundedRect(r, radius, radius);
  else
    path.addRect(r);
  return path;
}

QPainterPath circle(const QPointF& c, double radius) {
  QPainterPath path;
  path.addEllipse(c, radius, radius);
  return path;
}

QPainterPath textPath(const QString& text, const QPointF& centre, double height, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // The size only sets the outline's precision, as the result is rescaled to height.
  f.setPixelSize(100);
  f.setBold(bold);
  QPainterPath raw;
  raw.addText(0, 0, f, text);
  const QRectF b = raw.boundingRect();
  const double s = height / b.height();
  // The last call applies first to points: centre the ink on the origin, scale, then move to
  // centre.
  QTransform t;
  t.translate(centre.x(), centre.y());
  t.scale(s, s);
  t.translate(-b.center().x(), -b.center().y());
  return t.map(raw);
}

}  // namespace art
