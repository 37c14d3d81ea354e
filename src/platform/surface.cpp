/*
 * Stores groups of simple figures and draws them, with text and plain shapes, through a QPainter.
 * The FigureGroup methods only record figures; figureDrawable() later decides which of them count,
 * both for bounds() and for painting. A Surface keeps the font settings, and its font setters
 * rebuild font_ and drop the cached text measures. drawFigures() paints a group directly when the
 * target or transform needs it, and otherwise keeps a raster picture of it in a cache shared by
 * the surfaces. Plain fills and lines leave their pen and brush set in the painter, while the
 * shape methods save and restore its state.
 */
#include "platform/surface.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <list>
#include <unordered_map>

// The reference is to the stored figure, so what is set through it becomes part of the group;
// roundRect() and oval() rely on this to change the kind after adding.
Figure& FigureGroup::rect(double cx, double cy, double w, double h) {
  Figure f;
  f.kind = Figure::Kind::Rect;
  f.cx = cx;
  f.cy = cy;
  f.w = w;
  f.h = h;
  figs_.push_back(f);
  return figs_.back();
}

Figure& FigureGroup::roundRect(double cx, double cy, double w, double h, double arcW, double arcH) {
  Figure& f = rect(cx, cy, w, h);
  f.kind = Figure::Kind::RoundRect;
  f.arcW = arcW;
  f.arcH = arcH;
  return f;
}

Figure& FigureGroup::oval(double cx, double cy, double w, double h) {
  Figure& f = rect(cx, cy, w, h);
  f.kind = Figure::Kind::Oval;
  return f;
}

Figure& FigureGroup::line(double x1, double y1, double x2, double y2, Color colour) {
  Figure f;
  f.kind = Figure::Kind::Line;
  f.x1 = x1;
  f.y1 = y1;
  f.x2 = x2;
  f.y2 = y2;
  // A line has its colour as its border: without a border figureDrawable() would reject it.
  f.border = colour;
  figs_.push_back(f);
  return figs_.back();
}

Figure& FigureGroup::polygon(QVector<QPointF> points) {
  Figure f;
  f.kind = Figure::Kind::Polygon;
  f.points = std::move(points);
  figs_.push_back(f);
  return figs_.back();
}

// Gives the whole-pixel box that holds the drawable figures, in the group's own coordinates; empty
// when none is drawable.
QRect FigureGroup::bounds() const {
  QRectF r;
  for (const Figure& f : figs_) {
    if (!figureDrawable(f)) continue;
    QRectF b;
    switch (f.kind) {
      case Figure::Kind::Rect:
      case Figure::Kind::RoundRect:
      case Figure::Kind::Oval:
        b = QRectF(f.cx - f.w / 2, f.cy - f.h / 2, f.w, f.h);
        break;
      case Figure::Kind::Line:
        b = QRectF(QPointF(std::min(f.x1, f.x2), std::min(f.y1, f.y2)),
                   QPointF(std::max(f.x1, f.x2), std::max(f.y1, f.y2)));
        break;
      case Figure::Kind::Polygon: {
        // points[0] exists because figureDrawable() has already refused polygons of fewer than
        // three points.
        double x0 = f.points[0].x(), x1 = x0, y0 = f.points[0].y(), y1 = y0;
        for (const QPointF& pt : f.points) {
          x0 = std::min(x0, pt.x());
          x1 = std::max(x1, pt.x());
          y0 = std::min(y0, pt.y());
          y1 = std::max(y1, pt.y());
        }
        b = QRectF(QPointF(x0, y0), QPointF(x1, y1));
        break;
      }
    }
    // Outlines reach half their width outside the figure, antialiasing one pixel more; a
    // zero-size box still counts (a straight line).
    const double pen = f.border ? f.borderWidth : 0;
    // A 4 by 4 rectangle centred at (10, 10) with a border of 1 has the box (8, 8, 4, 4) and grows
    // to (5, 5, 10, 10).
    const QRectF grown(b.left() - pen - 2, b.top() - pen - 2, b.width() + 2 * pen + 4, b.height() + 2 * pen + 4);
    // A grown box is at least 4 wide and high, so r is null only before the first drawable figure.
    r = r.isNull() ? grown : r.united(grown);
  }
  return r.toAlignedRect();
}

namespace {

// Rasterised figure groups, by their figures.
class GroupPictures {
 public:
  struct Entry {
    FigureGroup group;
    QRect bounds;
    QImage image;
  };

  // Different groups may share a hash, so the full comparison decides. The pointer holds until
  // add() empties the cache.
  const Entry* find(const FigureGroup& g, size_t hash) const {
    const auto range = index_.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second->group == g) return &*it->second;
    return nullptr;
  }

  const Entry& add(size_t hash, Entry e) {
    // A full cache is emptied as a whole. The index holds iterators into the list, so both must be
    // cleared together.
    if (entries_.size() >= kMax) {
      entries_.clear();
      index_.clear();
    }
    entries_.push_back(std::move(e));
    auto it = std::prev(entries_.end());
    index_.emplace(hash, it);
    return *it;
  }

 private:
  static constexpr size_t kMax = 512;
  // A list, because its iterators stay valid while other entries are added.
  std::list<Entry> entries_;
  std::unordered_multimap<size_t, std::list<Entry>::iterator> index_;
};

// One cache serves all surfaces and has no lock, so figures must be drawn from one thread.
GroupPictures& groupPictures() {
  static GroupPictures p;
  return p;
}

// Equal groups must give equal hashes, or find() would miss them; a collision merely costs one
// more comparison.
size_t hashGroup(const FigureGroup& g) {
  size_t h = size_t(g.figures().size());
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  auto mixD = [&](double d) { mix(std::hash<double>{}(d)); };
  for (const Figure& f : g.figures()) {
    mix(size_t(f.kind));
    for (double d : {f.cx, f.cy, f.w, f.h, f.arcW, f.arcH, f.x1, f.y1, f.x2, f.y2, f.borderWidth}) mixD(d);
    for (const QPointF& p : f.points) {
      mixD(p.x());
      mixD(p.y());
    }
    // Adding 1 keeps a colour whose value is 0 apart from no colour at all.
    mix(f.fill ? f.fill->rgb + 1 : 0);
    mix(f.border ? f.border->rgb + 1 : 0);
  }
  return h;
}

}  // namespace

bool figureDrawable(const Figure& f) {
  // A border without a positive width drops the whole figure, its fill too. The negated test also
  // catches NaN.
  if (f.border && !(f.borderWidth > 0)) return false;
  switch (f.kind) {
    case Figure::Kind::Rect:
    case Figure::Kind::Oval:
      return f.w > 0 && f.h > 0;
    case Figure::Kind::RoundRect:
      return f.w > 0 && f.h > 0 && f.arcW >= 0 && f.arcH >= 0;
    case Figure::Kind::Line:
      return f.border && (f.x1 != f.x2 || f.y1 != f.y2);
    case Figure::Kind::Polygon:
      return f.points.size() >= 3;
  }
  return false;
}

// A negative size takes that of the painter's device, or 0 when there is none. Only a pointer to
// the painter is kept, so it must outlive the surface.
Surface::Surface(QPainter& painter, int width, int height)
    : p_(&painter),
      w_(width >= 0 ? width : (painter.device() ? painter.device()->width() : 0)),
      h_(height >= 0 ? height : (painter.device() ? painter.device()->height() : 0)) {
  rebuildFont();
}

bool Surface::isRaster() const {
  const QPaintDevice* d = device();
  if (!d) return false;
  const int t = d->devType();
  return t == QInternal::Image || t == QInternal::Widget || t == QInternal::Pixmap;
}

double Surface::defaultPointSize() {
  const double s = QGuiApplication::font().pointSizeF();
  // Qt reports -1 for a font whose size was set in pixels; 12 points then stand in.
  return s > 0 ? s : 12.0;
}

QFont Surface::makeFont(const QString& name, int size, bool bold, bool italic, bool underline) {
  QFont f = QGuiApplication::font();
  if (!name.isEmpty()) f.setFamily(name);
  f.setPointSizeF(size > 0 ? double(size) : defaultPointSize());
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

void Surface::rebuildFont() {
  font_ = makeFont(fontName_, fontSize_, bold_, italic_, underline_);
  // Set after makeFont() so that a pixel size wins over the point size.
  if (pixelSize_ > 0) font_.setPixelSize(pixelSize_);
  heightCache_ = -1;
  ascentCache_ = -1;
}

void Surface::setFont(const QString& name, int size, bool bold, bool italic, bool underline) {
  fontName_ = name;
  fontSize_ = size;
  // A pixel size left from before would override the new point size. setTextFont() and the style
  // setters keep it instead.
  pixelSize_ = 0;
  bold_ = bold;
  italic_ = italic;
  underline_ = underline;
  rebuildFont();
}

void Surface::setTextFont(const QString& name) {
  fontName_ = name;
  rebuildFont();
}

void Surface::setTextSize(int size) {
  fontSize_ = size;
  pixelSize_ = 0;
  rebuildFont();
}

void Surface::setTextPixelSize(int px) {
  // 0 or less ends the pixel size and brings the point size in fontSize_ back.
  pixelSize_ = qMax(0, px);
  rebuildFont();
}

void Surface::setBold(bool on) {
  bold_ = on;
  rebuildFont();
}

void Surface::setItalic(bool on) {
  italic_ = on;
  rebuildFont();
}

void Surface::setUnderline(bool on) {
  underline_ = on;
  rebuildFont();
}

// Ascent plus descent, without the gap between lines. One measurement fills both caches, which is
// why textAscent() calls this.
int Surface::textHeight() const {
  if (heightCache_ < 0) {
    const QFontMetrics fm(font_, device());
    heightCache_ = fm.ascent() + fm.descent();
    ascentCache_ = fm.ascent();
  }
  return heightCache_;
}

int Surface::textAscent() const {
  if (ascentCache_ < 0) textHeight();
  return ascentCache_;
}

double Surface::textWidth(const QString& text) const {
  return QFontMetricsF(font_, device()).horizontalAdvance(text);
}

void Surface::fillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  p_->fillRect(QRect(x, y, w, h), colour());
}

void Surface::fillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->setPen(Qt::NoPen);
  p_->setBrush(colour());
  p_->drawEllipse(QRect(x, y, w, h));
}

void Surface::fillRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
  if (w <= 0 || h <= 0) return;
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->setPen(Qt::NoPen);
  p_->setBrush(colour());
  // The arcs are full widths and heights of the corner ellipse and Qt wants radii: an arc of 10
  // gives a radius of 5.
  p_->drawRoundedRect(QRectF(x, y, w, h), qMax(0, arcW) / 2.0, qMax(0, arcH) / 2.0, Qt::AbsoluteSize);
}

void Surface::fillPolygon(const QVector<QPoint>& points) {
  if (points.size() < 3) return;
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->setPen(Qt::NoPen);
  p_->setBrush(colour());
  p_->drawPolygon(points.constData(), int(points.size()));
}

void Surface::drawRect(int x, int y, int w, int h) {
  const int pw = penWidth_;
  if (pw <= 0 || w <= 0 || h <= 0) return;
  // The pen lies inside the rectangle: its outermost rings of pixels.
  const QColor c = colour();
  // Once the pen covers half of a side no hole is left, and the side strips below would have no
  // height or overlap.
  if (2 * pw >= w || 2 * pw >= h) {
    p_->fillRect(QRect(x, y, w, h), c);
    return;
  }
  p_->fillRect(QRect(x, y, w, pw), c);
  p_->fillRect(QRect(x, y + h - pw, w, pw), c);
  // The side strips skip the corners already painted, so a translucent colour is not laid on
  // twice. With h = 8 and a pen of 2 they are 4 high.
  p_->fillRect(QRect(x, y + pw, pw, h - 2 * pw), c);
  p_->fillRect(QRect(x + w - pw, y + pw, pw, h - 2 * pw), c);
}

void Surface::drawLine(int x1, int y1, int x2, int y2) {
  if (penWidth_ <= 0) return;
  p_->setRenderHint(QPainter::Antialiasing, false);
  QPen pen(colour());
  pen.setWidth(penWidth_);
  // A cosmetic pen keeps its width in device pixels whatever the painter's scale.
  pen.setCosmetic(true);
  p_->setPen(pen);
  p_->drawLine(x1, y1, x2, y2);
}

// The point is the left end of the baseline, not the top of the text.
void Surface::drawText(const QString& text, double x, double y) {
  if (text.isEmpty()) return;
  p_->setPen(colour());
  p_->setFont(font_);
  p_->drawText(QPointF(x, y), text);
}

// Centres the text on x with its baseline at y and turns it about that point. The angle is in
// radians, and a positive one turns clockwise on the screen.
void Surface::drawTextShape(const QString& text, double x, double y, int pixelSize, Color fill, double angle) {
  if (text.isEmpty()) return;
  QFont f = font_;
  if (pixelSize > 0) f.setPixelSize(pixelSize);
  // Measured with f, since its size may differ from that of font_.
  const double w = QFontMetricsF(f, device()).horizontalAdvance(text);
  p_->save();
  p_->translate(x, y);
  if (angle != 0) p_->rotate(angle * 180.0 / M_PI);
  p_->setFont(f);
  p_->setPen(fill.toQColor());
  p_->drawText(QPointF(-w / 2, 0), text);
  p_->restore();
}

void Surface::drawLineShape(double x1, double y1, double x2, double y2, Color colour, double width) {
  if (!(width > 0)) return;
  p_->save();
  p_->setRenderHint(QPainter::Antialiasing, true);
  QPen pen(colour.toQColor());
  pen.setWidthF(width);
  // Round caps carry the line half its width beyond each end.
  pen.setCapStyle(Qt::RoundCap);
  p_->setPen(pen);
  p_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
  p_->restore();
}

void Surface::drawTextLines(const QString& text, double x, double top) {
  // The pairs come first in the pattern so that CR LF counts as one break, not two.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\r|\n"));
  const QStringList lines = text.split(breaks);
  const QFontMetricsF fm(font_, device());
  double baseline = top + fm.ascent();
  for (const QString& line : lines) {
    drawText(line, x, baseline);
    // An empty line draws nothing but still moves down: in "a\n\nb" the "b" stands two line
    // spacings below the "a".
    baseline += fm.lineSpacing();
  }
}

void Surface::drawFigures(const FigureGroup& group, double ox, double oy) {
  if (group.isEmpty()) return;
  // A stored picture matches direct painting only when it lands on whole pixels, unscaled and
  // unrotated; a fraction would change the antialiased edges.
  const QTransform t = p_->transform();
  const bool whole = ox == std::floor(ox) && oy == std::floor(oy) && t.type() <= QTransform::TxTranslate &&
                     t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
  // isRaster() comes first because it is false without a device, which keeps the device() call
  // after it from using null. Opacity matters since it would apply to the finished picture instead
  // of each overlapping figure.
  if (!isRaster() || !whole || device()->devicePixelRatioF() != 1.0 ||
      p_->compositionMode() != QPainter::CompositionMode_SourceOver || p_->opacity() != 1.0) {
    paintFigures(*p_, group, ox, oy);
    return;
  }
  const size_t hash = hashGroup(group);
  const GroupPictures::Entry* e = groupPictures().find(group, hash);
  if (!e) {
    GroupPictures::Entry n;
    n.group = group;
    n.bounds = group.bounds();
    if (n.bounds.isEmpty()) return;
    n.image = QImage(n.bounds.size(), QImage::Format_ARGB32_Premultiplied);
    n.image.fill(Qt::transparent);
    QPainter ip(&n.image);
    // The shift puts the top left of the bounds at pixel (0, 0). With bounds at (5, 5) and ox =
    // 100, the picture is later drawn at x = 105.
    paintFigures(ip, group, -n.bounds.x(), -n.bounds.y());
    // The painter must let go of the image before the entry is moved into the cache.
    ip.end();
    e = &groupPictures().add(hash, std::move(n));
  }
  p_->drawImage(QPoint(int(ox) + e->bounds.x(), int(oy) + e->bounds.y()), e->image);
}

void Surface::paintFigures(QPainter& p, const FigureGroup& group, double ox, double oy) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(ox, oy);
  // Figures are painted in the order they were added, so later ones cover earlier ones.
  for (const Figure& f : group.figures()) {
    if (!figureDrawable(f)) continue;
    if (f.border) {
      QPen pen(f.border->toQColor());
      pen.setWidthF(f.borderWidth);
      p.setPen(pen);
    } else {
      p.setPen(Qt::NoPen);
    }
    p.setBrush(f.fill ? QBrush(f.fill->toQColor()) : QBrush(Qt::NoBrush));
    const QRectF r(f.cx - f.w / 2, f.cy - f.h / 2, f.w, f.h);
    switch (f.kind) {
      case Figure::Kind::Rect:
        p.drawRect(r);
        break;
      case Figure::Kind::RoundRect:
        p.drawRoundedRect(r, f.arcW / 2, f.arcH / 2, Qt::AbsoluteSize);
        break;
      case Figure::Kind::Oval:
        p.drawEllipse(r);
        break;
      case Figure::Kind::Line:
        p.drawLine(QPointF(f.x1, f.y1), QPointF(f.x2, f.y2));
        break;
      case Figure::Kind::Polygon:
        p.drawPolygon(f.points.constData(), int(f.points.size()));
        break;
    }
  }
  p.restore();
}
