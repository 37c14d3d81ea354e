/*
 * Draws the motifs and badges the icons are made of. drawMotif() and drawBadge() each switch on an
 * enumerator and call small painters, which build paths and hand them to the shared helpers for
 * filled bodies, lines, gloss and gaps. Most shapes are given in units of a 16 x 16 box that Grid
 * maps to pixels, while those that depend on crisp edges carry separate pixel coordinates for the
 * small and the large icon. Painting goes from back to front, and where a shape has to stand apart
 * a gap is knocked out of the picture just before it is drawn. A badge must therefore come after
 * its motif.
 */
#include "artwork/motifs.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>
#include <vector>

#include "artwork/style.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The grey shared by the axes of chart() and graph().
const QColor kAxis(0x76, 0x81, 0x90);

// Joins points given in grid units into a closed outline. The first point must open the path with
// moveTo, as a lineTo there would start from the origin.
QPainterPath polygon(const Grid& g, std::initializer_list<QPointF> units) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& u : units) {
    if (first)
      path.moveTo(g.pt(u.x(), u.y()));
    else
      path.lineTo(g.pt(u.x(), u.y()));
    first = false;
  }
  path.closeSubpath();
  return path;
}

// Rounds corners by adding a band of `radius` on each side of the outline, so the shape also grows
// by `radius`. The value is in pixels, not grid units, unless the caller converts it.
QPainterPath rounded(const QPainterPath& path, double radius) {
  QPainterPathStroker s;
  s.setWidth(2 * radius);
  s.setJoinStyle(Qt::RoundJoin);
  s.setCapStyle(Qt::RoundCap);
  // The union joins band and interior, and simplified() drops the inner contours, which would
  // otherwise show as lines when the shape is outlined.
  return s.createStroke(path).united(path).simplified();
}

// A stroke with an outline: a dark wide pass under a light narrow one.
void tube(QPainter& p, const QPainterPath& path, const QColor& c, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
  // The extra 1.4 leaves 0.7 pixel of dark edge on each side. With a flat cap both passes stop at
  // the same place, so the ends stay open for an arrowhead to cover.
  line(p, path, edgeOf(c), width + 1.4, cap);
  line(p, path, c, width, cap);
}

// ---- drops, hearts and other round shapes -------------------------------------------------

QPainterPath dropPath(const Grid& g, double cx, double tip, double cy, double r) {
  QPainterPath path;
  path.moveTo(g.pt(cx, tip));
  path.cubicTo(g.pt(cx + r * 0.22, tip + (cy - tip) * 0.32), g.pt(cx + r, cy - r * 0.8), g.pt(cx + r, cy));
  // Goes clockwise from the right side through the bottom to the left, since Qt counts positive
  // angles counter-clockwise. The curve before ends where the arc starts, with its control point
  // straight above, so the join is smooth.
  path.arcTo(QRectF(g.pt(cx - r, cy - r), g.pt(cx + r, cy + r)), 0, -180);
  path.cubicTo(g.pt(cx - r, cy - r * 0.8), g.pt(cx - r * 0.22, tip + (cy - tip) * 0.32), g.pt(cx, tip));
  path.closeSubpath();
  return path;
}

// `tip` is the height of the point, and (cx, cy) with r is the round part. The Drop motif passes
// 8, 0.9, 10.3, 5.2, so it reaches from 0.9 down to 15.5. The shine is a fraction of r and scales
// along.
void drop(QPainter& p, const Grid& g, const QColor& c, double cx, double tip, double cy, double r) {
  body(p, dropPath(g, cx, tip, cy, r), c);
  QPainterPath shine;
  shine.addEllipse(g.pt(cx - r * 0.48, cy - r * 0.12), g.l(r * 0.2), g.l(r * 0.36));
  gloss(p, shine, 0.7);
}

// Samples a parametric heart curve and stretches it to fill `units` exactly. Two passes are needed
// because the curve's extent is known only after all 200 points.
QPainterPath heartPath(const Grid& g, const QRectF& units) {
  std::vector<QPointF> pts;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (int i = 0; i < 200; ++i) {
    const double t = 2 * kPi * i / 200;
    const double x = 16 * std::pow(std::sin(t), 3);
    // Negated because the formula has y growing upwards and the image has it growing downwards.
    const double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
    pts.emplace_back(x, y);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  QPainterPath path;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Maps the curve's own range to the rectangle. With x from -16 to 16 and units from 0.9 to
    // 15.1, the rightmost point gives 0.9 + 32 / 32 * 14.2 = 15.1.
    const double ux = units.left() + (pts[i].x() - minX) / (maxX - minX) * units.width();
    const double uy = units.top() + (pts[i].y() - minY) / (maxY - minY) * units.height();
    if (i == 0)
      path.moveTo(g.pt(ux, uy));
    else
      path.lineTo(g.pt(ux, uy));
  }
  path.closeSubpath();
  return path;
}

void heart(QPainter& p, const Grid& g, const QColor& c, const QRectF& units) {
  body(p, heartPath(g, units), c);
  QPainterPath shine;
  const double w = units.width();
  // Placed by fractions of the rectangle, so the shine also fits the tiny heart beside the small
  // blue chart.
  shine.addEllipse(g.pt(units.left() + w * 0.27, units.top() + units.height() * 0.3), g.l(w * 0.1), g.l(w * 0.14));
  gloss(p, shine, 0.7);
}

void thermometer(QPainter& p, const Grid& g) {
  // Left of the middle, which leaves room for the scale on the right.
  const double cx = 7.5;
  QPainterPath glass;
  glass.addRoundedRect(QRectF(g.pt(cx - 2.5, 0.6), g.pt(cx + 2.5, 11)), g.l(2.5), g.l(2.5));
  // Tube and bulb are merged before painting, so one outline runs round both and no line crosses
  // where they meet.
  glass = glass.united(circle(g.pt(cx, 11.7), g.l(3.9)));
  body(p, glass, lighter(pal::green, 0.86), darker(pal::green, 0.45), 1.0);
  const QColor m = pal::green;
  QPainterPath column;
  column.addRoundedRect(QRectF(g.pt(cx - 1.25, 3.4), g.pt(cx + 1.25, 12)), g.l(1.25), g.l(1.25));
  // Shares the bulb's centre with the glass: radius 2.6 inside 3.9 leaves an even 1.3 units of
  // glass, close to the 1.25 beside the tube.
  column = column.united(circle(g.pt(cx, 11.7), g.l(2.6)));
  body(p, column, m, 0);
  QPainterPath shine;
  shine.addEllipse(g.pt(cx - 1.0, 11.0), g.l(0.75), g.l(0.95));
  gloss(p, shine, 0.65);
  // the scale
  QPainterPath ticks;
  for (double y : {2.5, 4.8, 7.1}) {
    ticks.moveTo(QPointF(g.x(cx + 3.6), sn(g.y(y))));
    // The middle tick is longer, ending at 14.5 instead of 13.5. Comparing doubles with == works
    // because y comes from the very same literal.
    ticks.lineTo(QPointF(g.x(cx + (y == 4.8 ? 7.0 : 6.0)), sn(g.y(y))));
  }
  line(p, ticks, darker(pal::green, 0.35), 1.0, Qt::FlatCap);
}

void capsule(QPainter& p, const Grid& g) {
  // The capsule is laid out flat round the origin in grid units; t then scales it, tilts it by 45
  // degrees with its right end up, and moves it to the middle. Every path below has to go through
  // t.
  QTransform t;
  t.translate(g.x(8), g.y(8));
  t.rotate(-45);
  t.scale(g.k, g.k);
  // Half the length and half the thickness, so the whole measures 15.2 by 6.7 units.
  const double len = 7.6, th = 3.35;
  QPainterPath whole;
  whole.addRoundedRect(QRectF(-len, -th, 2 * len, 2 * th), th, th);
  QPainterPath left, right;
  // The clipping boxes reach one unit beyond the capsule, so they cut it at x = 0 and nowhere
  // else.
  left.addRect(QRectF(-len - 1, -th - 1, len + 1, 2 * th + 2));
  right.addRect(QRectF(0, -th - 1, len + 1, 2 * th + 2));
  const QColor edge = darker(pal::orange, 0.45);
  body(p, t.map(whole.intersected(right)), QColor(0xFB, 0xF3, 0xEA), edge, 0);
  body(p, t.map(whole.intersected(left)), pal::orange, 0);
  // The halves are filled with outline width 0 and the edge is drawn here once round the whole, so
  // it is not doubled at the seam.
  line(p, t.map(whole), edge, 1.0);
  QPainterPath seam;
  seam.moveTo(0, -th);
  seam.lineTo(0, th);
  line(p, t.map(seam), edge, 1.0);
  QPainterPath shine;
  shine.addRoundedRect(QRectF(-len + 2.2, -th + 1.0, 2 * len - 4.4, 1.2), 0.6, 0.6);
  gloss(p, t.map(shine), 0.6);
}

// ---- paper things -------------------------------------------------------------------------

// A calendar page on whole pixels (the rectangle includes its outline), with two rings,
// a coloured header and a grid of day cells; `cells` gives colours by cell (invalid: plain).
struct Page {
  Page(const QRect& r, const QColor& h) : px(r), header(h) {}
  QRect px;
  QColor header;
  // Row by row from the top left. A missing or invalid entry gets the plain grey, so a list may
  // stop at its last coloured cell. How an index maps to a place depends on the column count that
  // page() works out.
  std::vector<QColor> cells;
  bool rings = true;
  bool grid = true;
};

// Paints paper, header, outline, cells and rings in that order; the rings come last because they
// overlap the header.
void page(QPainter& p, const Page& pg) {
  const QRect& r = pg.px;
  const bool big = r.width() >= 18;
  // Moves the outline to pixel centres, where a one-pixel pen fills whole pixels and does not blur
  // over two.
  const QRectF out(r.x() + 0.5, r.y() + 0.5, r.width() - 1, r.height() - 1);
  const double radius = big ? 2.0 : 1.5;
  QPainterPath outline = rect(out, radius);
  // The header shrinks with the page: the usual 20-pixel page gets 5 rows, the 13-pixel one 4, and
  // anything below 12 pixels 3.
  const int headerRows = r.height() >= 18 ? 5 : (r.height() >= 12 ? 4 : 3);
  // paper
  sheet(p, outline, 0);
  // header
  QPainterPath band;
  // One row more than the header, for the outline. Cutting the band with the outline gives it the
  // page's rounded upper corners.
  band.addRect(QRectF(r.x(), r.y(), r.width(), 1 + headerRows));
  body(p, outline.intersected(band), pg.header, 0);
  line(p, outline, edgeOf(pg.header), 1.0);
  // day cells
  if (pg.grid) {
    const int cs = big ? 3 : 2, colGap = 2, rowGap = 1;
    // Leaves two pixels on each side for the outline and a margin. Counting starts at 1, so even a
    // page too small for it gets one cell. Width 14 gives 10 pixels and three columns (3 * 2 + 2 *
    // 2 = 10); width 22 gives 18 and four columns (4 * 3 + 3 * 2 = 18).
    const int availW = r.width() - 4;
    int cols = 1;
    while ((cols + 1) * cs + cols * colGap <= availW) ++cols;
    const int top = r.y() + 1 + headerRows;
    // QRect::bottom() is the last row inside the rectangle, not the one after it. The 14 x 13 page
    // at y = 2 has top 7 and bottom 14, so 5 pixels remain and two rows of cells fit.
    const int availH = r.bottom() - top - 2;
    int rows = 1;
    while ((rows + 1) * cs + rows * rowGap <= availH) ++rows;
    const int gw = cols * cs + (cols - 1) * colGap, gh = rows * cs + (rows - 1) * rowGap;
    const int x0 = r.x() + (r.width() - gw) / 2;
    // Integer arithmetic keeps the cells on whole pixels. For the small page this is 7 + (14 - 7 -
    // 5 + 1) / 2 = 8.
    const int y0 = top + (r.bottom() - top - gh + 1) / 2;
    p.save();
    p.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < cols; ++col) {
        const size_t i = size_t(row * cols + col);
        // The size test must come first, as the list may be shorter than the grid.
        const QColor c = i < pg.cells.size() && pg.cells[i].isValid() ? pg.cells[i] : QColor(0xC9, 0xD0, 0xDA);
        p.setBrush(c);
        p.drawRect(QRectF(x0 + col * (cs + colGap), y0 + row * (cs + rowGap), cs, cs));
      }
    p.restore();
  }
  // rings
  if (pg.rings) {
    const int off = big ? 5 : 3;
    const double centre = r.x() + r.width() / 2.0;
    // Rings stick out above the page by one or two pixels, but not beyond y = 0.
    const double top = std::max(0, r.y() - (big ? 2 : 1)), bottom = r.y() + (big ? 4 : 3);
    for (int side : {-1, 1}) {
      const double cx = centre + side * off;
      const QRectF ring(cx - 1, top, 2, bottom - top);
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x4E, 0x57, 0x63));
      p.drawRoundedRect(ring, 1, 1);
      p.restore();
    }
  }
}

// The standard page for both sizes. It starts two or three pixels down so that the rings have room
// above it. Today's marker is placed to match this rectangle, so the two change together.
QRect pageRect(const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  return g.small() ? QRect(ox + 1, oy + 2, 14, 13) : QRect(ox + 1, oy + 3, 22, 20);
}

void note(QPainter& p, const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const bool s = g.small();
  // Fixed pixel positions for each size, ending in .5 so that one-pixel outlines stay sharp; f is
  // the side of the folded corner.
  const double x0 = ox + (s ? 2.5 : 3.5), y0 = oy + (s ? 1.5 : 2.5), x1 = ox + (s ? 13.5 : 20.5),
               y1 = oy + (s ? 14.5 : 21.5), f = s ? 4 : 6;
  QPainterPath leaf;
  leaf.moveTo(x0, y0);
  leaf.lineTo(x1, y0);
  leaf.lineTo(x1, y1 - f);
  leaf.lineTo(x1 - f, y1);
  leaf.lineTo(x0, y1);
  leaf.closeSubpath();
  body(p, leaf, lighter(pal::amber, 0.25), edgeOf(pal::amber), 1.0);
  QPainterPath fold;
  fold.moveTo(x1, y1 - f);
  fold.lineTo(x1 - f, y1 - f);
  fold.lineTo(x1 - f, y1);
  fold.closeSubpath();
  body(p, fold, darker(pal::amber, 0.08), edgeOf(pal::amber), 1.0);
  QPainterPath text;
  const QColor ink = darker(pal::amber, 0.5);
  const std::vector<double> rows = s ? std::vector<double>{4.5, 7.5, 10.5} : std::vector<double>{6.5, 10.5, 14.5};
  for (size_t i = 0; i < rows.size(); ++i) {
    // The last line of text stops before the fold: at the small size it ends at 13.5 - 4 - 1.5 =
    // 8, the others at 11.
    const double end = (i + 1 == rows.size()) ? x1 - f - (s ? 1.5 : 2) : x1 - (s ? 2.5 : 3.5);
    text.moveTo(x0 + (s ? 2 : 3), oy + rows[i]);
    text.lineTo(end, oy + rows[i]);
  }
  line(p, text, ink, 1.0, Qt::FlatCap);
}

// Draws three bars at the small size and four at the large one. `bars` must not be empty, since
// its size is the divisor that repeats the colours; a single colour paints every bar alike.
void chart(QPainter& p, const Grid& g, const std::vector<QColor>& bars) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const bool s = g.small();
  QPainterPath axes;
  axes.moveTo(ox + 1.5, oy + 1);
  axes.lineTo(ox + 1.5, oy + (s ? 14.5 : 21.5));
  axes.lineTo(ox + (s ? 15.5 : 23.5), oy + (s ? 14.5 : 21.5));
  line(p, axes, kAxis, 1.0, Qt::FlatCap);
  struct Bar { int x0, top, x1; };
  const std::vector<Bar> small3 = {{3, 8, 5}, {7, 3, 9}, {11, 6, 13}};
  const std::vector<Bar> big4 = {{4, 12, 7}, {9, 4, 12}, {14, 9, 17}, {19, 14, 22}};
  const std::vector<Bar>& layout = s ? small3 : big4;
  const int base = s ? 13 : 20;
  for (size_t i = 0; i < layout.size(); ++i) {
    const Bar& b = layout[i];
    const QColor c = bars[i % bars.size()];
    // With its outline the bar {3, 8, 5} fills columns 3 to 5 and rows 8 to 13, which ends just
    // above the axis in row 14.
    body(p, rect(QRectF(ox + b.x0 + 0.5, oy + b.top + 0.5, b.x1 - b.x0, base - b.top)), c);
  }
}

void graph(QPainter& p, const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const bool s = g.small();
  const double bottom = oy + (s ? 14.5 : 21.5);
  std::vector<QPointF> pts;
  if (s)
    pts = {{2.5, 11}, {5.5, 8}, {8.5, 9.8}, {11.5, 5}, {14.5, 3}};
  else
    pts = {{3, 17}, {7, 12.5}, {11, 14.5}, {15, 8}, {19, 9.5}, {22, 4}};
  QPainterPath curve, area;
  for (size_t i = 0; i < pts.size(); ++i) {
    const QPointF q(ox + pts[i].x(), oy + pts[i].y());
    if (i == 0) {
      curve.moveTo(q);
      // The area follows the same points as the curve but begins and ends on the baseline, so it
      // closes into a surface below it.
      area.moveTo(q.x(), bottom);
      area.lineTo(q);
    } else {
      curve.lineTo(q);
      area.lineTo(q);
    }
  }
  area.lineTo(ox + pts.back().x(), bottom);
  area.closeSubpath();
  QColor fill = lighter(pal::green, 0.35);
  fill.setAlphaF(0.45f);
  // The translucent area goes first, so that the axes and the curve stay clear on top of it.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(area);
  p.restore();
  QPainterPath axes;
  axes.moveTo(ox + 1.5, oy + 1);
  axes.lineTo(ox + 1.5, bottom);
  axes.lineTo(ox + (s ? 15.5 : 23.5), bottom);
  line(p, axes, kAxis, 1.0, Qt::FlatCap);
  line(p, curve, darker(pal::green, 0.25), s ? 1.6 : 2.0);
  if (!s)
    for (const QPointF& q : pts) body(p, circle(QPointF(ox + q.x(), oy + q.y()), 1.6), pal::green);
}

void symptothermal(QPainter& p, const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const bool s = g.small();
  const QRectF card = s ? QRectF(ox + 1.5, oy + 1.5, 13, 12) : QRectF(ox + 1.5, oy + 2.5, 21, 18);
  body(p, rect(card, s ? 1.5 : 2), lighter(pal::indigo, 0.88), edgeOf(pal::indigo), 1.0);
  // the cover line between the two phases (too fine for 16 pixels)
  if (!s) {
    QPainterPath cover;
    cover.moveTo(card.left() + 1.5, oy + 11.5);
    cover.lineTo(card.right() - 1.5, oy + 11.5);
    p.save();
    QPen dash(lighter(pal::indigo, 0.3), 1.0, Qt::DashLine, Qt::FlatCap);
    // Dash lengths count in pen widths; with a pen of 1 this is two pixels drawn and one left out.
    dash.setDashPattern({2, 1});
    p.setPen(dash);
    p.drawPath(cover);
    p.restore();
  }
  std::vector<QPointF> pts;
  if (s)
    pts = {{3, 10.5}, {5.5, 11}, {7.5, 9.5}, {9.5, 5.5}, {11, 4.8}, {13, 5.2}};
  else
    pts = {{4, 16}, {7, 17}, {10, 15}, {13, 8.5}, {16, 7}, {19, 8}, {21, 6.5}};
  QPainterPath curve;
  for (size_t i = 0; i < pts.size(); ++i) {
    const QPointF q(ox + pts[i].x(), oy + pts[i].y());
    i == 0 ? curve.moveTo(q) : curve.lineTo(q);
  }
  line(p, curve, darker(pal::indigo, 0.15), 2.0);
  if (!s)
    for (const QPointF& q : pts) body(p, circle(QPointF(ox + q.x(), oy + q.y()), 1.4), pal::indigo, 0.8);
}

// ---- people and things --------------------------------------------------------------------

// A person: head and shoulders, `scale` of the box, moved by (dx, dy) units; the shoulders
// run down to the bottom of the box.
struct Figure {
  // The paths are kept apart from the painting so that a caller can first cut a gap in their
  // shape, as the People motif does.
  QPainterPath torso, head;
  QPointF hc;
  double hr;
};

Figure figure(const Grid& g, double dx, double dy, double scale) {
  // Turns coordinates of a full-size person into those of the scaled and moved one.
  const auto P = [&](double x, double y) { return g.pt(dx + x * scale, dy + y * scale); };
  Figure f;
  // Deliberately below the box; the clipping further down then trims the torso at 15.5 units, so
  // figures of any scale stand on the same line.
  const double shoulder = 13.2, bottom = g.y(16) + 2;
  f.torso.moveTo(P(1.5, shoulder).x(), bottom);
  f.torso.lineTo(P(1.5, shoulder));
  f.torso.cubicTo(P(1.5, 10.2), P(4.4, 8.9), P(8, 8.9));
  f.torso.cubicTo(P(11.6, 8.9), P(14.5, 10.2), P(14.5, shoulder));
  f.torso.lineTo(P(14.5, shoulder).x(), bottom);
  f.torso.closeSubpath();
  QPainterPath box;
  box.addRect(QRectF(g.r.left() - 2, g.r.top() - 2, g.r.width() + 4, g.y(15.5) - g.r.top() + 2));
  f.torso = f.torso.intersected(box);
  f.hc = P(8, 4.7);
  f.hr = g.l(3.5 * scale);
  f.head = circle(f.hc, f.hr);
  return f;
}

// The head covers the top of the shoulders, and the hair covers the top of the head.
void person(QPainter& p, const Figure& f, const QColor& shirt) {
  body(p, f.torso, shirt);
  const QColor skinEdge = darker(pal::skin, 0.5);
  body(p, f.head, pal::skin, skinEdge, 1.0);
  QPainterPath cap;
  // Reaches to 0.15 of the radius above the head's centre; intersecting it with the head gives the
  // hair its round top.
  cap.addRect(QRectF(f.hc.x() - f.hr - 1, f.hc.y() - f.hr - 1, 2 * f.hr + 2, f.hr * 0.85 + 1));
  body(p, f.head.intersected(cap), pal::hair, 0);
  // Drawn again because the hair has covered the upper part of the outline.
  line(p, f.head, skinEdge, 1.0);
}

const QColor kShirt(0x5E, 0x7C, 0xE2);

void gear(QPainter& p, const Grid& g) {
  const QPointF c = g.pt(8, 8);
  const double ro = g.l(7.3), rr = g.l(5.5), hole = g.l(2.3);
  const int teeth = 8;
  QPainterPath path;
  for (int i = 0; i < teeth; ++i) {
    const double a = 2 * kPi * i / teeth;
    // Half the width of a tooth in radians at its tip and at its root; the tip is narrower, so the
    // sides slope. Twice 0.3 must stay below the 0.785 radians between teeth.
    const double wo = 0.2, wr = 0.3;
    const auto at = [&](double ang, double rad) { return QPointF(c.x() + rad * std::cos(ang), c.y() + rad * std::sin(ang)); };
    if (i == 0)
      path.moveTo(at(a - wr, rr));
    else
      path.lineTo(at(a - wr, rr));
    path.lineTo(at(a - wo, ro));
    path.lineTo(at(a + wo, ro));
    path.lineTo(at(a + wr, rr));
    const double next = 2 * kPi * (i + 1) / teeth - wr;
    // Follows the root circle to the next tooth in four short chords. After the last tooth this
    // arrives back at the starting point, so closing the path adds no visible edge.
    for (int k = 1; k <= 4; ++k) path.lineTo(at(a + wr + (next - a - wr) * k / 4, rr));
  }
  path.closeSubpath();
  // Subtracted, not painted over, so the background shows through the hole.
  path = path.subtracted(circle(c, hole));
  body(p, path, pal::slate);
  line(p, circle(c, g.l(3.9)), lighter(pal::slate, 0.45), g.small() ? 1.0 : 1.2);
}

void exitDoor(QPainter& p, const Grid& g) {
  const bool s = g.small();
  body(p, polygon(g, {{1.5, 1.5}, {10.5, 1.5}, {10.5, 14.5}, {1.5, 14.5}}), QColor(0x59, 0x63, 0x70));
  // The hinge side keeps the frame's height while the free side sits lower, which makes the door
  // look half open.
  const QPainterPath leaf = polygon(g, {{1.5, 1.5}, {7.6, 3.0}, {7.6, 15.5}, {1.5, 14.5}});
  body(p, leaf, pal::wood);
  body(p, circle(g.pt(6.3, 8.8), g.l(s ? 0.8 : 0.7)), pal::amber, 0);
  const QPainterPath arrow =
      polygon(g, {{7.5, 6.6}, {11.2, 6.6}, {11.2, 3.8}, {15.3, 8.2}, {11.2, 12.6}, {11.2, 9.8}, {7.5, 9.8}});
  // Separates the arrow from the door behind it; it has to run before the arrow is painted or it
  // would cut into the arrow too.
  knockout(p, arrow, 0.8);
  body(p, arrow, pal::cross);
}

void roundSign(QPainter& p, const Grid& g, const QColor& c, const QString& glyph) {
  body(p, circle(g.pt(8, 8), g.l(7.0)), c);
  QPainterPath shine;
  shine.addEllipse(g.pt(8, 4.2), g.l(4.6), g.l(2.4));
  gloss(p, shine, 0.22);
  // The glyph is a path and not drawn text, so it takes an exact height in units and fills like
  // any other shape.
  const QPainterPath t = textPath(glyph, g.pt(8, 8.2), g.l(glyph == QLatin1String("i") ? 9.5 : 9.8));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(t);
  p.restore();
}

void house(QPainter& p, const Grid& g) {
  const bool s = g.small();
  body(p, polygon(g, {{3.5, 7.5}, {12.5, 7.5}, {12.5, 14.5}, {3.5, 14.5}}), QColor(0xFF, 0xF4, 0xE6), QColor(0x9A, 0x7B, 0x5E), 1.0);
  body(p, polygon(g, {{9.5, 10.5}, {11.5, 10.5}, {11.5, 14.5}, {9.5, 14.5}}), pal::blue, 0.0);
  body(p, polygon(g, {{4.8, 9.5}, {7.6, 9.5}, {7.6, 12}, {4.8, 12}}), lighter(pal::blue, 0.35), 0.0);
  // The chimney comes before the roof, so that the slope of the roof covers its foot.
  body(p, polygon(g, {{10.5, 2.5}, {12.5, 2.5}, {12.5, 6}, {10.5, 6}}), darker(pal::coral, 0.15), 1.0);
  body(p, rounded(polygon(g, {{1.3, 8.3}, {8, 1.8}, {14.7, 8.3}}), s ? 0.35 : 0.5), pal::coral);
}

void refresh(QPainter& p, const Grid& g) {
  const QRectF ring(g.pt(2.8, 2.8), g.pt(13.2, 13.2));
  const double w = g.small() ? 2.0 : 2.6;
  for (int half = 0; half < 2; ++half) {
    // The two arcs start on opposite sides and sweep 125 of their 180 degrees, which leaves 55
    // degrees for each arrowhead.
    const double start = half ? 225 : 45;
    QPainterPath arc;
    arc.arcMoveTo(ring, start);
    arc.arcTo(ring, start, 125);
    tube(p, arc, pal::green, w, Qt::FlatCap);
    // the head at the arc's end, pointing along it
    const double a = (start + 125) * kPi / 180;
    // The sine is subtracted because arc angles run counter-clockwise while y grows downwards. For
    // start 45 the arc ends at 170 degrees, on the left and slightly above the middle.
    const QPointF e(ring.center().x() + ring.width() / 2 * std::cos(a), ring.center().y() - ring.height() / 2 * std::sin(a));
    const QPointF along(-std::sin(a), -std::cos(a));  // counter-clockwise tangent on screen
    // Points outwards along the radius, so the base of the head spreads evenly to both sides of
    // the arc.
    const QPointF across(std::cos(a), -std::sin(a));
    const double h = g.l(3.3), b = g.l(2.9);
    QPainterPath head;
    head.moveTo(e + along * h);
    head.lineTo(e + across * b);
    head.lineTo(e - across * b);
    head.closeSubpath();
    body(p, head, pal::green);
  }
}

void syncArrows(QPainter& p, const Grid& g) {
  body(p, polygon(g, {{1.5, 3.2}, {9.3, 3.2}, {9.3, 0.8}, {14.7, 4.7}, {9.3, 8.6}, {9.3, 6.2}, {1.5, 6.2}}), pal::teal);
  // The first arrow turned by 180 degrees about (8, 8): each point (x, y) becomes (16 - x, 16 -
  // y). Change both together to keep the pair symmetrical.
  body(p, polygon(g, {{14.5, 9.8}, {6.7, 9.8}, {6.7, 7.4}, {1.3, 11.3}, {6.7, 15.2}, {6.7, 12.8}, {14.5, 12.8}}), pal::blue);
}

void printer(QPainter& p, const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const bool s = g.small();
  if (s) {
    sheet(p, rect(QRectF(ox + 4.5, oy + 1.5, 7, 5)));
    body(p, rect(QRectF(ox + 1.5, oy + 5.5, 13, 6), 1.5), QColor(0x9C, 0xA7, 0xB4));
    // A rectangle of zero height serves as a horizontal line. The printed sheet starts on the same
    // row and is painted after it, so it seems to come out of the slot.
    line(p, rect(QRectF(ox + 3.5, oy + 9.5, 9, 0)), QColor(0x3F, 0x47, 0x52), 1.0, Qt::FlatCap);
    sheet(p, rect(QRectF(ox + 4.5, oy + 9.5, 7, 5)));
    line(p, rect(QRectF(ox + 6, oy + 12, 4, 0)), QColor(0xA0, 0xA8, 0xB4), 1.0, Qt::FlatCap);
    body(p, circle(QPointF(ox + 12.5, oy + 7.5), 0.9), pal::green, 0);
  } else {
    sheet(p, rect(QRectF(ox + 6.5, oy + 1.5, 11, 8)));
    body(p, rect(QRectF(ox + 1.5, oy + 8.5, 21, 9), 2), QColor(0x9C, 0xA7, 0xB4));
    line(p, rect(QRectF(ox + 4.5, oy + 14.5, 15, 0)), QColor(0x3F, 0x47, 0x52), 1.0, Qt::FlatCap);
    sheet(p, rect(QRectF(ox + 6.5, oy + 14.5, 11, 8)));
    QPainterPath txt;
    for (double y : {17.5, 19.5}) {
      txt.moveTo(ox + 8.5, oy + y);
      txt.lineTo(ox + 15.5, oy + y);
    }
    line(p, txt, QColor(0xA0, 0xA8, 0xB4), 1.0, Qt::FlatCap);
    body(p, circle(QPointF(ox + 19, oy + 11.5), 1.2), pal::green, 0);
  }
}

// Works from a pixel box rather than a Grid because the Save badge draws it at 8 or 12 pixels.
// Heights are derived from the width as well, so the box should be square.
void floppy(QPainter& p, const QRectF& box) {
  const double x0 = box.left() + 0.5, y0 = box.top() + 0.5, x1 = box.right() - 0.5, y1 = box.bottom() - 0.5;
  // At least 1.5 pixels, or the cut corner would vanish on the badge: there w is 7 and 16 percent
  // of it only 1.12.
  const double w = x1 - x0, cut = std::max(1.5, w * 0.16);
  QPainterPath shell;
  shell.moveTo(x0, y0);
  shell.lineTo(x1 - cut, y0);
  shell.lineTo(x1, y0 + cut);
  shell.lineTo(x1, y1);
  shell.lineTo(x0, y1);
  shell.closeSubpath();
  const QColor c(0x4C, 0x6F, 0xD6);
  body(p, shell, c);
  // Rounds to a whole pixel and then adds a half to keep the outline sharp. For the box at 8 with
  // width 8, x0 + w * 0.22 is 10.04, which gives 10.5, and the right side becomes 13.5.
  const double sx0 = std::round(x0 + w * 0.22) + 0.5, sx1 = std::round(x1 - w * 0.22) - 0.5;
  const double sh = std::round(w * 0.33);
  body(p, rect(QRectF(sx0, y0, sx1 - sx0, sh)), QColor(0xDD, 0xE3, 0xEA), QColor(0x5A, 0x64, 0x70), 1.0);
  const double slot = std::round(sx0 + (sx1 - sx0) * 0.62);
  p.fillRect(QRectF(slot, y0 + 1, std::max(1.0, std::round(w * 0.12)), sh - 1.5), QColor(0x4E, 0x57, 0x63));
  const double lx0 = std::round(x0 + w * 0.14) + 0.5, lx1 = std::round(x1 - w * 0.14) - 0.5;
  const double ly0 = std::round(y0 + w * 0.55) + 0.5;
  sheet(p, rect(QRectF(lx0, ly0, lx1 - lx0, y1 - ly0)), 1.0);
}

void folderShape(QPainter& p, const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const bool s = g.small();
  const double x0 = ox + 1.5, x1 = ox + (s ? 14.5 : 22.5), y1 = oy + (s ? 13.5 : 20.5);
  const double tabY = oy + (s ? 2.5 : 3.5), backY = oy + (s ? 4.5 : 6.5), frontY = oy + (s ? 6.5 : 9.5);
  const double tabX = ox + (s ? 6 : 9), slope = s ? 1.5 : 2.5;
  QPainterPath back;
  back.moveTo(x0, tabY);
  back.lineTo(tabX, tabY);
  back.lineTo(tabX + slope, backY);
  back.lineTo(x1, backY);
  back.lineTo(x1, y1);
  back.lineTo(x0, y1);
  back.closeSubpath();
  body(p, back, darker(pal::folder, 0.1));
  // The paper goes between back and front, so the front hides its lower part; the small folder has
  // no paper.
  if (!s) sheet(p, rect(QRectF(ox + 4.5, oy + 5.5, 15, 8)));
  QPainterPath front;
  front.moveTo(x0, frontY);
  front.lineTo(x1, frontY);
  front.lineTo(x1, y1);
  front.lineTo(x0, y1);
  front.closeSubpath();
  body(p, front, lighter(pal::folder, 0.12));
  line(p, rect(QRectF(x0 + 1, frontY + 1, x1 - x0 - 2, 0)), lighter(pal::folder, 0.6), 1.0, Qt::FlatCap);
}

// A pencil from its tip to the end of its eraser, `width` pixels thick.
void pencil(QPainter& p, const QPointF& tip, const QPointF& end, double width, double gap) {
  const QLineF axis(tip, end);
  const double len = axis.length();
  QTransform t;
  t.translate(tip.x(), tip.y());
  // QLineF measures its angle counter-clockwise and rotate() turns clockwise on screen, hence the
  // minus. Afterwards +x runs from the tip to the eraser.
  t.rotate(-axis.angle());
  const double h = width / 2;
  // All parts depend on the width, and the painted body takes what is left. The length must exceed
  // about 1.7 widths. For the small Edit badge, 11.6 long and 4 wide, the body runs from 3.8 to
  // about 8.6.
  const double cone = width * 0.95, ferrule = width * 0.32, eraser = width * 0.42;
  QPainterPath all;
  all.moveTo(0, 0);
  all.lineTo(cone, -h);
  all.lineTo(len - 0.6, -h);
  all.quadTo(len + 0.3, 0, len - 0.6, h);
  all.lineTo(cone, h);
  all.closeSubpath();
  const QPainterPath shape = t.map(all);
  // The gap is cut with the whole silhouette before any part is painted.
  if (gap > 0) knockout(p, shape, gap);
  const QColor edge(0x5E, 0x43, 0x1B);
  QPainterPath wood;
  wood.moveTo(0, 0);
  wood.lineTo(cone, -h);
  wood.lineTo(cone, h);
  wood.closeSubpath();
  body(p, t.map(wood), QColor(0xF3, 0xD2, 0x9E), 0);
  QPainterPath lead;
  lead.moveTo(0, 0);
  lead.lineTo(cone * 0.38, -h * 0.38);
  lead.lineTo(cone * 0.38, h * 0.38);
  lead.closeSubpath();
  body(p, t.map(lead), QColor(0x3A, 0x3A, 0x40), 0);
  const double bodyEnd = len - ferrule - eraser;
  body(p, t.map(rect(QRectF(cone, -h, bodyEnd - cone, 2 * h))), QColor(0xF5, 0xA6, 0x23), 0);
  QPainterPath stripe;
  stripe.moveTo(cone, -h * 0.05);
  stripe.lineTo(bodyEnd, -h * 0.05);
  line(p, t.map(stripe), QColor(0xFF, 0xD0, 0x6A), std::max(0.8, width * 0.22), Qt::FlatCap);
  body(p, t.map(rect(QRectF(bodyEnd, -h, ferrule, 2 * h))), QColor(0xB8, 0xC0, 0xCA), 0);
  QPainterPath rub;
  rub.moveTo(bodyEnd + ferrule, -h);
  rub.lineTo(len - 0.6, -h);
  rub.quadTo(len + 0.3, 0, len - 0.6, h);
  rub.lineTo(bodyEnd + ferrule, h);
  rub.closeSubpath();
  body(p, t.map(rub), QColor(0xF2, 0x8A, 0xA8), 0);
  // The parts have no outlines of their own; this single line goes round all of them and hides
  // their outer seams.
  line(p, shape, edge, 1.0);
}

// Has one layout in pixels, made for a 24-pixel box, and does not adapt to other sizes.
void field(QPainter& p, const Grid& g) {
  const int ox = int(g.r.left()), oy = int(g.r.top());
  const QRectF box(ox + 1.5, oy + 7.5, 19, 10);
  sheet(p, rect(box, 2));
  // a word being typed, and the caret after it
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5A, 0x64, 0x70));
  p.drawRoundedRect(QRectF(ox + 4, oy + 11, 4, 3), 0.8, 0.8);
  p.drawRoundedRect(QRectF(ox + 9, oy + 11, 3, 3), 0.8, 0.8);
  p.restore();
  line(p, rect(QRectF(ox + 13.5, oy + 9.5, 0, 6)), pal::blue, 1.0, Qt::FlatCap);
  // Comes last because its gap cuts through the field and the text beneath.
  pencil(p, QPointF(ox + 12.2, oy + 17.6), QPointF(ox + 22.8, oy + 3.2), 5.2, 1.0);
}

void spring(QPainter& p, const Grid& g) {
  body(p, rect(QRectF(g.pt(3, 1.2), g.pt(13, 3.0)), 0.8), pal::slate);
  QPainterPath coil;
  coil.moveTo(g.pt(4.5, 3.4));
  const int turns = 4;
  // Four turns of 2.6 units bring the coil from 3.4 to 13.8, just above the lower plate at 14.0.
  // Changing the number of turns means changing the step as well.
  for (int i = 0; i < turns; ++i) {
    const double y = 3.4 + i * 2.6;
    coil.lineTo(g.pt(11.5, y + 1.3));
    coil.lineTo(g.pt(4.5, y + 2.6));
  }
  // The coil is one path, so its dark pass is finished before the light one and no turn outlines
  // another.
  tube(p, coil, pal::indigo, g.l(1.05));
  body(p, rect(QRectF(g.pt(3, 14.0), g.pt(13, 15.8)), 0.8), pal::slate);
}

void wetness(QPainter& p, const Grid& g) {
  drop(p, g, pal::indigo, 7.3, 0.8, 7.4, 4.3);
  const QColor wave = lighter(pal::indigo, 0.15);
  for (double y : {13.2, 15.3}) {
    QPainterPath w;
    w.moveTo(g.pt(1.2, y));
    // Each round adds one wave of 4 units whose control points lie above and then below the line:
    // 1.2, 5.2, 9.2, 13.2.
    for (int i = 0; i < 3; ++i) w.cubicTo(g.pt(2.4 + i * 4, y - 1.3), g.pt(3.6 + i * 4, y + 1.3), g.pt(5.2 + i * 4, y));
    tube(p, w, wave, g.l(0.7));
  }
}

void position(QPainter& p, const Grid& g) {
  const QColor c = pal::indigo;
  QPainterPath shaft;
  shaft.moveTo(g.pt(3.5, 3.5));
  shaft.lineTo(g.pt(3.5, 12.5));
  // Flat ends are enough, as both arrowheads overlap the shaft by half a unit.
  tube(p, shaft, c, g.l(1.0), Qt::FlatCap);
  body(p, polygon(g, {{3.5, 0.6}, {6.2, 4.0}, {0.8, 4.0}}), c);
  body(p, polygon(g, {{3.5, 15.4}, {6.2, 12.0}, {0.8, 12.0}}), c);
  QPainterPath levels;
  for (double y : {3.0, 8.0, 13.0}) {
    levels.moveTo(QPointF(g.x(7.5), sn(g.y(y))));
    levels.lineTo(QPointF(g.x(15), sn(g.y(y))));
  }
  line(p, levels, QColor(0xA5, 0xAE, 0xBA), 1.0);
  // Sits on the uppermost of the three lines, at y = 3, and is painted after them to cover the
  // line.
  body(p, circle(g.pt(11, 3.0), g.l(2.2)), pal::lilac);
}

void arrow(QPainter& p, const Grid& g, double degrees) {
  // Turns about the middle of the box: the centre is moved to the origin, rotated and moved back,
  // in the reverse order of the calls. Positive degrees go clockwise, so 90 points down.
  QTransform t;
  t.translate(g.x(8), g.y(8));
  t.rotate(degrees);
  t.translate(-g.x(8), -g.y(8));
  const QPainterPath a = rounded(
      polygon(g, {{2.2, 6.0}, {8.2, 6.0}, {8.2, 2.4}, {14.0, 8.0}, {8.2, 13.6}, {8.2, 10.0}, {2.2, 10.0}}), 0.5);
  const QPainterPath shape = t.map(a);
  body(p, shape, pal::blue);
  QPainterPath upper;
  upper.addRect(QRectF(g.pt(0, 0), g.pt(16, 8)));
  // Given in the unrotated arrow's coordinates and mapped by t as well, so the highlight stays
  // inside the shape and turns with it.
  QPainterPath inner = t.map(polygon(g, {{3.2, 6.9}, {8.9, 6.9}, {8.9, 4.6}, {12.2, 8.0}, {3.2, 8.0}}));
  gloss(p, inner.intersected(t.map(upper)), 0.3);
}

void warning(QPainter& p, const Grid& g) {
  const QPainterPath tri = rounded(polygon(g, {{8, 1.6}, {14.8, 13.9}, {1.2, 13.9}}), 1.0);
  // a soft shadow under it
  p.save();
  p.translate(0, g.l(0.35));
  QColor shadow(0, 0, 0, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawPath(tri);
  p.restore();
  // The line widths here are in grid units, unlike most motifs, so they grow with the picture: 0.3
  // is 1.2 pixels in a 64-pixel box.
  body(p, tri, pal::amber, darker(pal::amber, 0.45), g.l(0.3));
  QPainterPath inner = rounded(polygon(g, {{8, 3.3}, {13.4, 13.1}, {2.6, 13.1}}), 0.6);
  line(p, inner, lighter(pal::amber, 0.55), g.l(0.18));
  const QColor ink(0x4A, 0x36, 0x0C);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  QPainterPath bar;
  // Tapers from 1.8 units at the top to 0.9 at the bottom, with the dot below it.
  bar.moveTo(g.pt(7.1, 5.6));
  bar.lineTo(g.pt(8.9, 5.6));
  bar.lineTo(g.pt(8.45, 10.0));
  bar.lineTo(g.pt(7.55, 10.0));
  bar.closeSubpath();
  p.drawPath(rounded(bar, g.l(0.25)));
  p.drawEllipse(g.pt(8, 11.7), g.l(0.95), g.l(0.95));
  p.restore();
}

void baby(QPainter& p, const Grid& g) {
  const QPointF c = g.pt(8, 9.0);
  const double r = g.l(6.2);
  body(p, circle(c, r), pal::skin, darker(pal::skin, 0.5), 1.0);
  QPainterPath curl;
  curl.moveTo(g.pt(7.2, 3.2));
  curl.cubicTo(g.pt(6.4, 1.0), g.pt(10.0, 0.6), g.pt(9.7, 2.4));
  curl.cubicTo(g.pt(9.5, 3.3), g.pt(8.4, 3.0), g.pt(8.6, 2.3));
  line(p, curl, pal::hair, g.small() ? 1.1 : 1.4);
  QColor cheek(0xF2, 0x7E, 0x95);
  cheek.setAlphaF(0.55f);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(cheek);
  p.drawEllipse(g.pt(4.6, 11.2), g.l(1.3), g.l(1.0));
  p.drawEllipse(g.pt(11.4, 11.2), g.l(1.3), g.l(1.0));
  p.restore();
  const QColor ink(0x5A, 0x3B, 0x2A);
  QPainterPath eyes;
  for (double x : {5.8, 10.2}) {
    eyes.moveTo(g.pt(x - 1.1, 8.6));
    // The control point lies below both ends, so each eye becomes a downward bow, as if closed.
    eyes.quadTo(g.pt(x, 9.9), g.pt(x + 1.1, 8.6));
  }
  line(p, eyes, ink, g.small() ? 1.0 : 1.2);
  QPainterPath mouth;
  mouth.moveTo(g.pt(6.9, 12.2));
  mouth.quadTo(g.pt(8, 13.3), g.pt(9.1, 12.2));
  line(p, mouth, ink, g.small() ? 1.0 : 1.2);
}

void flower(QPainter& p, const Grid& g) {
  const QPointF c = g.pt(8, 8.3);
  const QColor petal(0xF0, 0x6E, 0x9C);
  for (int i = 0; i < 5; ++i) {
    // Five petals 72 degrees apart, the first at the top. Each covers part of the one before, and
    // the centre disc hides where they meet.
    const double a = -kPi / 2 + 2 * kPi * i / 5;
    const QPointF q(c.x() + g.l(4.0) * std::cos(a), c.y() + g.l(4.0) * std::sin(a));
    body(p, circle(q, g.l(3.2)), petal);
  }
  body(p, circle(c, g.l(2.5)), pal::amber);
}

void ovule(QPainter& p, const Grid& g) {
  QColor halo = lighter(pal::teal, 0.55);
  // Three discs from the largest to the smallest; the last sits up and to the left as a highlight.
  body(p, circle(g.pt(8, 8), g.l(7.2)), halo, lighter(edgeOf(pal::teal), 0.3), 1.0);
  body(p, circle(g.pt(8, 8), g.l(4.6)), pal::teal);
  body(p, circle(g.pt(6.9, 6.9), g.l(1.7)), lighter(pal::teal, 0.75), 0);
}

}  // namespace

// Paints one motif into `box` without clearing it first. There is no default case, so an
// enumerator without a case would draw nothing, and compilers can warn about it.
void drawMotif(QPainter& p, Motif m, const QRectF& box) {
  const Grid g(box);
  // A default QColor is invalid, which page() takes as "no colour of its own".
  const QColor plain;
  switch (m) {
    case Motif::Drop: drop(p, g, pal::rose, 8, 0.9, 10.3, 5.2); break;
    case Motif::Mucus:
      drop(p, g, pal::lilac, 6.2, 2.6, 10.8, 4.4);
      drop(p, g, pal::lilac, 12.2, 0.9, 6.6, 2.6);
      break;
    case Motif::Heart: heart(p, g, pal::blue, QRectF(0.9, 1.8, 14.2, 12.6)); break;
    case Motif::Thermometer: thermometer(p, g); break;
    case Motif::Capsule: capsule(p, g); break;
    case Motif::Cycle: {
      Page pg{pageRect(g), pal::coral};
      // The lists differ because the column counts do. With three columns, teal is the middle of
      // the second row; with four, the two teal cells end the second row.
      pg.cells = g.small() ? std::vector<QColor>{pal::rose, pal::rose, plain, plain, pal::teal}
                           : std::vector<QColor>{pal::rose, pal::rose, pal::rose, plain, plain, plain, pal::teal, pal::teal};
      page(p, pg);
      break;
    }
    case Motif::Calendar: page(p, Page{pageRect(g), pal::blue}); break;
    case Motif::Calendars: {
      const int ox = int(box.left()), oy = int(box.top());
      const bool s = g.small();
      Page back{s ? QRect(ox + 4, oy + 1, 12, 11) : QRect(ox + 5, oy + 1, 19, 17), pal::teal};
      // The front page hides most of this one, so it goes without rings and cells.
      back.rings = false;
      back.grid = false;
      page(p, back);
      Page front{s ? QRect(ox + 0, oy + 4, 13, 12) : QRect(ox + 0, oy + 5, 20, 19), pal::blue};
      // Cuts the front page's shape, with a margin, out of the back page; doing this after the
      // front page would erase its edge.
      knockout(p, rect(QRectF(front.px).adjusted(0.5, 0.5, -0.5, -0.5), 1.5), 1.0);
      page(p, front);
      break;
    }
    case Motif::DateCell: {
      Page pg{pageRect(g), pal::blue};
      // On the 16-pixel page with its three columns, index 4 is the middle cell of the second row.
      pg.cells = {plain, plain, plain, plain, pal::coral};
      page(p, pg);
      break;
    }
    case Motif::Today: {
      Page pg{pageRect(g), pal::blue};
      page(p, pg);
      // today: a ring round one day
      const int ox = int(box.left()), oy = int(box.top());
      // Follows from the layout in page(). At 24 pixels the third cell of the second row covers x
      // 13 to 16 and y 14 to 17, so its centre is (14.5, 15.5). If the cell sizes or pageRect()
      // change, this must too.
      const QPointF c = g.small() ? QPointF(ox + 8, oy + 11.5) : QPointF(ox + 14.5, oy + 15.5);
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(pal::coral);
      p.drawRect(QRectF(c.x() - 1.5, c.y() - 1.5, 3, 3));
      p.restore();
      line(p, circle(c, g.small() ? 3.0 : 4.2), darker(pal::coral, 0.1), g.small() ? 1.2 : 1.6);
      break;
    }
    case Motif::Events: {
      Page pg{pageRect(g), pal::rose};
      pg.cells = {pal::rose, plain, pal::blue, plain, plain, pal::green, plain, pal::amber, pal::teal};
      page(p, pg);
      break;
    }
    case Motif::Note: note(p, g); break;
    case Motif::Chart: chart(p, g, {pal::rose, pal::teal, pal::blue, pal::amber}); break;
    case Motif::ChartRose:
      chart(p, g, {pal::coral});
      // The drop fits in the free corner above the shortest bar: it ends at 6.3, and the bar
      // begins at 8.
      if (g.small()) drop(p, g, pal::rose, 3.5, 0.4, 4.2, 2.1);
      break;
    case Motif::ChartBlue:
      chart(p, g, {lighter(pal::blue, 0.1)});
      if (g.small()) heart(p, g, pal::blue, QRectF(1.0, 0.8, 5.4, 4.8));
      break;
    case Motif::Graph: graph(p, g); break;
    case Motif::Baby: baby(p, g); break;
    case Motif::Flower: flower(p, g); break;
    case Motif::Ovule: ovule(p, g); break;
    case Motif::Symptothermal: symptothermal(p, g); break;
    case Motif::Person: person(p, figure(g, 0, 0, 1.0), kShirt); break;
    case Motif::People: {
      // two people, the one behind a little higher; a gap parts them
      person(p, figure(g, 6.6, -0.2, 0.64), pal::teal);
      const Figure front = figure(g, -0.6, 2.4, 0.8);
      // Head and torso are joined so that the gap follows the whole front figure; it must come
      // after the person behind and before the one in front.
      knockout(p, front.torso.united(front.head), 0.9);
      person(p, front, kShirt);
      break;
    }
    case Motif::Gear: gear(p, g); break;
    case Motif::Exit: exitDoor(p, g); break;
    case Motif::Help: roundSign(p, g, pal::blue, QStringLiteral("?")); break;
    case Motif::About: roundSign(p, g, QColor(0x3E, 0x9B, 0xD8), QStringLiteral("i")); break;
    case Motif::Home: house(p, g); break;
    case Motif::Refresh: refresh(p, g); break;
    case Motif::Sync: syncArrows(p, g); break;
    case Motif::Printer: printer(p, g); break;
    // floppy() takes pixels and fills its box, so the one-pixel margin is set here.
    case Motif::Floppy: floppy(p, QRectF(box.left() + 1, box.top() + 1, box.width() - 2, box.height() - 2)); break;
    case Motif::Folder: folderShape(p, g); break;
    case Motif::Field: field(p, g); break;
    case Motif::Spring: spring(p, g); break;
    case Motif::Wetness: wetness(p, g); break;
    case Motif::Position: position(p, g); break;
    case Motif::ArrowRight: arrow(p, g, 0); break;
    case Motif::ArrowDown: arrow(p, g, 90); break;
    case Motif::ArrowLeft: arrow(p, g, 180); break;
    case Motif::ArrowUp: arrow(p, g, 270); break;
    case Motif::Warning: warning(p, g); break;
  }
}

// Paints a badge in the lower right corner of a square icon whose motif is already there.
// Positions are absolute pixels for 16 and 24; other sizes get one of these two layouts unscaled.
void drawBadge(QPainter& p, Badge b, int size) {
  if (b == Badge::None) return;
  const bool s = size < 20;
  // Used by Down, Up and Clock; the other badges bring their own positions.
  const QPointF c = s ? QPointF(12, 12) : QPointF(18.5, 18.5);
  const double r = s ? 3.5 : 5.0;  // the outline's centre line
  // a plus on whole pixels: `lo`..`hi` the extent, `a`..`b` the arm
  const auto plusShape = [](double lo, double hi, double a, double b) {
    QPainterPath path;
    path.moveTo(a, lo);
    path.lineTo(b, lo);
    path.lineTo(b, a);
    path.lineTo(hi, a);
    path.lineTo(hi, b);
    path.lineTo(b, b);
    path.lineTo(b, hi);
    path.lineTo(a, hi);
    path.lineTo(a, b);
    path.lineTo(lo, b);
    path.lineTo(lo, a);
    path.lineTo(a, a);
    path.closeSubpath();
    return path;
  };
  switch (b) {
    case Badge::None: break;
    case Badge::Add: {
      // Ends on half pixels for a sharp outline: 8.5 to 15.5 is centred on 12, and 13.5 to 22.5 on
      // 18.
      const QPainterPath plus = s ? plusShape(8.5, 15.5, 10.5, 13.5) : plusShape(13.5, 22.5, 16.5, 19.5);
      knockout(p, plus, 1.0);
      body(p, plus, pal::plus);
      break;
    }
    case Badge::Remove: {
      const double len = s ? 4.3 : 5.9, th = s ? 1.05 : 1.5;
      const QPointF cc = s ? QPointF(12, 12) : QPointF(18, 18);
      // A cross is the plus built round the origin and turned by 45 degrees. At the small size its
      // corners reach (4.3 + 1.05) / 1.414, about 3.8 pixels from the centre, so it stays within
      // the icon.
      QPainterPath x = plusShape(-len, len, -th, th);
      QTransform t;
      t.translate(cc.x(), cc.y());
      t.rotate(45);
      x = t.map(x);
      knockout(p, x, 1.0);
      body(p, x, pal::cross);
      break;
    }
    case Badge::Go:
    case Badge::Into: {
      const double u = s ? 1.0 : 1.5;
      const QPointF cc = s ? QPointF(12, 12) : QPointF(18, 18);
      QTransform t;
      t.translate(cc.x(), cc.y());
      // The arrow is drawn pointing right for Go; half a turn makes it point left for Into.
      if (b == Badge::Into) t.rotate(180);
      QPainterPath a;
      a.moveTo(-3.6 * u, -1.5 * u);
      a.lineTo(0.0 * u, -1.5 * u);
      a.lineTo(0.0 * u, -3.6 * u);
      a.lineTo(3.7 * u, 0);
      a.lineTo(0.0 * u, 3.6 * u);
      a.lineTo(0.0 * u, 1.5 * u);
      a.lineTo(-3.6 * u, 1.5 * u);
      a.closeSubpath();
      const QPainterPath shape = t.map(a);
      knockout(p, shape, 1.0);
      body(p, shape, pal::plus);
      break;
    }
    case Badge::Down:
    case Badge::Up: {
      const double u = s ? 1.0 : 1.45;
      QTransform t;
      t.translate(c.x(), c.y() - (s ? 0.2 : 0));
      // The same half turn makes the down arrow an up arrow, and the colour below changes too, so
      // the pair differs in more than direction.
      if (b == Badge::Up) t.rotate(180);
      QPainterPath a;
      a.moveTo(-1.5 * u, -4.0 * u);
      a.lineTo(1.5 * u, -4.0 * u);
      a.lineTo(1.5 * u, -0.3 * u);
      a.lineTo(3.7 * u, -0.3 * u);
      a.lineTo(0, 3.9 * u);
      a.lineTo(-3.7 * u, -0.3 * u);
      a.lineTo(-1.5 * u, -0.3 * u);
      a.closeSubpath();
      const QPainterPath shape = t.map(a);
      knockout(p, shape, 1.0);
      body(p, shape, b == Badge::Down ? pal::plus : pal::orange);
      break;
    }
    case Badge::Edit:
      if (s)
        pencil(p, QPointF(7.4, 15.6), QPointF(15.6, 7.4), 4.0, 1.0);
      else
        pencil(p, QPointF(11.0, 23.2), QPointF(23.4, 10.8), 5.6, 1.0);
      break;
    case Badge::Save: {
      const QRectF box = s ? QRectF(8, 8, 8, 8) : QRectF(12, 12, 12, 12);
      // Takes the outline's rectangle, half a pixel inside the box, so the gap is measured from
      // the disk's edge.
      knockout(p, rect(box.adjusted(0.5, 0.5, -0.5, -0.5)), 1.0);
      floppy(p, box);
      break;
    }
    case Badge::Clock: {
      // The outline is one pixel wide and centred on r, so the disc really ends at r + 0.5 and the
      // gap has to start there.
      knockout(p, circle(c, r + 0.5), 1.0);
      body(p, circle(c, r), QColor(0xFF, 0xFF, 0xFF), darker(pal::blue, 0.3), 1.0);
      QPainterPath hands;
      // One path from the long hand's end through the centre to the short hand's end: up and
      // right, three o'clock.
      hands.moveTo(c + QPointF(0, -(s ? 2.3 : 3.4)));
      hands.lineTo(c);
      hands.lineTo(c + QPointF(s ? 1.8 : 2.6, 0));
      line(p, hands, pal::ink, s ? 1.1 : 1.4);
      break;
    }
  }
}

}  // namespace art
