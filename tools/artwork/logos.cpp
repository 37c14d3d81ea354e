/*
 * Paints the pictures too large for the icon table: the splash, two square logos and the 64-pixel
 * warning sign. paintLarge() picks one by name, and the splash and both logos share the same
 * emblem and title painters, which take a centre and a size so that one drawing serves every
 * scale. Each picture starts from a transparent canvas and is built from back to front, so the
 * order of the calls decides what covers what. An unknown name gives a null image, which the
 * caller must check for.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "artwork/artwork.h"
#include "artwork/motifs.h"
#include "artwork/style.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

const QColor kPlum(0x8E, 0x2C, 0x55);
const QColor kRoseDeep(0xC8, 0x3E, 0x6A);

// The emblem: the days of a cycle as a ring of beads (the period in rose, the fertile days in
// teal) round a flower.
void emblem(QPainter& p, const QPointF& c, double R) {
  // Paired with the restore at the end, so the pens and brushes set here do not leak into the
  // caller's painting. All measures below are fractions of R.
  p.save();
  // soft halo
  QRadialGradient halo(c, R * 1.18);
  // The alpha falls from 230 to 120 and reaches 0 at the rim, so the halo has no visible edge on
  // any background.
  halo.setColorAt(0.0, QColor(255, 255, 255, 230));
  halo.setColorAt(0.8, QColor(255, 255, 255, 120));
  halo.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(halo);
  p.drawEllipse(c, R * 1.18, R * 1.18);

  const int days = 28;
  for (int d = 0; d < days; ++d) {
    // Starts at the top and runs clockwise, because y grows downwards: bead 0 is at twelve o'clock
    // and bead 7 at three. Neighbours are 360 / 28, about 12.9 degrees, apart.
    const double a = -kPi / 2 + 2 * kPi * d / days;
    QColor col;
    // d counts from zero: beads 0 to 4 are rose, 11 to 15 teal, with 13 the darkest.
    if (d < 5)
      col = pal::rose;
    else if (d >= 11 && d <= 15)
      col = d == 13 ? darker(pal::teal, 0.08) : lighter(pal::teal, 0.2);
    else
      col = QColor(0xF4, 0xBF, 0xCB);
    // Bead centres lie about 0.20 R apart, and the two largest neighbours need 0.088 + 0.076 =
    // 0.164 R, so beads do not touch. Larger radii must keep below that spacing.
    const double rb = d == 13 ? R * 0.088 : (d == 12 || d == 14 ? R * 0.076 : R * 0.066);
    const QPointF q(c.x() + R * 0.9 * std::cos(a), c.y() + R * 0.9 * std::sin(a));
    body(p, circle(q, rb), col, edgeOf(col), std::max(0.8, R * 0.012));
  }

  // a white medallion under the flower, with a soft shadow
  QRadialGradient shade(QPointF(c.x(), c.y() + R * 0.04), R * 0.8);
  // Full strength holds out to 0.84 of the radius, most of which the medallion hides. What stays
  // visible is the fading rim, wider below because the shadow sits 0.04 R lower.
  shade.setColorAt(0.84, QColor(0xB0, 0x40, 0x60, 60));
  shade.setColorAt(1.0, QColor(0xB0, 0x40, 0x60, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  p.drawEllipse(QPointF(c.x(), c.y() + R * 0.04), R * 0.8, R * 0.8);
  QRadialGradient disc(QPointF(c.x() - R * 0.2, c.y() - R * 0.25), R * 0.9);
  disc.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
  disc.setColorAt(1.0, QColor(0xFD, 0xEE, 0xF2));
  p.setBrush(disc);
  p.setPen(QPen(QColor(0xF1, 0xC4, 0xD0), std::max(1.0, R * 0.02)));
  p.drawEllipse(c, R * 0.72, R * 0.72);

  // the flower: six petals round a golden heart
  const int petals = 6;
  for (int i = 0; i < petals; ++i) {
    // Petals stand 60 degrees apart, the first pointing straight up.
    const double deg = -90 + 360.0 * i / petals;
    QTransform t;
    // A QTransform applies the last call first: the petal, drawn along +x from the origin, is
    // turned and then moved to the centre.
    t.translate(c.x(), c.y());
    t.rotate(deg);
    QPainterPath petal;
    const double L = R * 0.6, W = R * 0.22;
    petal.moveTo(0, 0);
    petal.cubicTo(L * 0.3, -W * 1.3, L * 0.92, -W * 1.0, L, 0);
    petal.cubicTo(L * 0.92, W * 1.0, L * 0.3, W * 1.3, 0, 0);
    const QPainterPath pp = t.map(petal);
    // The tip is worked out again in image coordinates because the gradient and the vein are not
    // passed through t.
    const QPointF tipPt(c.x() + L * std::cos(deg * kPi / 180), c.y() + L * std::sin(deg * kPi / 180));
    QLinearGradient g(c, tipPt);
    const bool even = i % 2 == 0;
    g.setColorAt(0.0, even ? QColor(0xD9, 0x3B, 0x66) : QColor(0xEE, 0x62, 0x58));
    g.setColorAt(1.0, even ? QColor(0xF8, 0xA8, 0xBC) : QColor(0xFB, 0xBE, 0xA6));
    p.setBrush(g);
    p.setPen(QPen(even ? darker(pal::rose, 0.25) : darker(pal::coral, 0.25), std::max(0.8, R * 0.012)));
    p.drawPath(pp);
    // a light vein along the petal
    QPainterPath vein;
    // Runs from 0.18 R to 0.48 R, so it starts just outside the golden heart of radius 0.16 R.
    vein.moveTo(c + (tipPt - c) * 0.3);
    vein.lineTo(c + (tipPt - c) * 0.8);
    p.setPen(QPen(QColor(255, 255, 255, 120), std::max(0.8, R * 0.018), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(vein);
  }
  // Painted last to cover the point where all the petals meet.
  QRadialGradient gold(QPointF(c.x() - R * 0.05, c.y() - R * 0.05), R * 0.2);
  gold.setColorAt(0, QColor(0xFF, 0xE2, 0x8A));
  gold.setColorAt(1, QColor(0xF2, 0xA9, 0x2C));
  p.setBrush(gold);
  p.setPen(QPen(QColor(0xB8, 0x74, 0x10), std::max(0.8, R * 0.014)));
  p.drawEllipse(c, R * 0.16, R * 0.16);
  p.restore();
}

void title(QPainter& p, const QPointF& centre, double capHeight) {
  const QPainterPath t = textPath(QStringLiteral("Велиста"), centre, capHeight, true);
  const QRectF b = t.boundingRect();
  // Spans the real bounds of the letters, so the full colour range shows at every title size.
  QLinearGradient g(b.topLeft(), b.bottomLeft());
  g.setColorAt(0, kRoseDeep);
  g.setColorAt(1, kPlum);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(t);
  p.restore();
}

// Clears the pixels explicitly, since a new QImage has undefined contents and the logos leave much
// of theirs unpainted.
QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QImage splash() {
  const int W = 300, H = 330;
  QImage img = canvas(W, H);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, H);
  bg.setColorAt(0.0, QColor(0xFF, 0xF8, 0xFA));
  bg.setColorAt(0.6, QColor(0xFD, 0xEC, 0xF0));
  bg.setColorAt(1.0, QColor(0xFA, 0xDD, 0xE5));
  p.fillRect(QRect(0, 0, W, H), bg);
  // soft light spots
  const struct { double x, y, r; QColor c; } spots[] = {
      {40, 40, 90, QColor(255, 255, 255, 150)},
      {270, 90, 70, QColor(0xFF, 0xD6, 0xE0, 120)},
      {250, 300, 110, QColor(0xF9, 0xC9, 0xD6, 110)},
      {20, 280, 80, QColor(0xD8, 0xF1, 0xF0, 110)},
  };
  for (const auto& s : spots) {
    QRadialGradient rg(QPointF(s.x, s.y), s.r);
    rg.setColorAt(0, s.c);
    // Fades to the same colour at alpha 0, so a spot melts into the background; parts beyond the
    // picture are clipped.
    QColor end = s.c;
    end.setAlpha(0);
    rg.setColorAt(1, end);
    p.setPen(Qt::NoPen);
    p.setBrush(rg);
    p.drawEllipse(QPointF(s.x, s.y), s.r, s.r);
  }
  // two waves along the bottom
  const auto wave = [&](double y, double amp, const QColor& c, double phase) {
    // One full sine period across the width, closed along the bottom. The step of 4 divides 300,
    // so the last point falls exactly on the right edge.
    QPainterPath w;
    w.moveTo(0, y);
    for (int x = 0; x <= W; x += 4) w.lineTo(x, y + amp * std::sin((x / double(W)) * 2 * kPi + phase));
    w.lineTo(W, H);
    w.lineTo(0, H);
    w.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(w);
  };
  wave(292, 7, QColor(0xF4, 0x9C, 0xB2, 70), 0.4);
  wave(304, 6, QColor(0xE8, 0x4F, 0x73, 55), 2.2);

  emblem(p, QPointF(150, 116), 82);
  title(p, QPointF(150, 234), 31);
  QPainterPath tag = textPath(QStringLiteral("календарь женского цикла"), QPointF(150, 266), 9.2, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x9A, 0x5E, 0x73));
  p.drawPath(tag);
  // a fine frame, as the window has none
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xE4, 0xA9, 0xB9), 1.0));
  // A one-pixel pen is centred on its path, so the half-pixel inset makes the frame fill exactly
  // the outermost pixels.
  p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
  p.end();
  return img;
}

// Both parts are centred across the width; the heights and sizes are in pixels and chosen per
// logo, since they do not follow from `size`.
QImage logo(int size, double emblemY, double R, double textY, double cap) {
  QImage img = canvas(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  emblem(p, QPointF(size / 2.0, emblemY), R);
  title(p, QPointF(size / 2.0, textY), cap);
  p.end();
  return img;
}

}  // namespace

QImage paintLarge(const QString& name) {
  if (name == QLatin1String("logo300ru")) return splash();
  if (name == QLatin1String("logo128ru")) return logo(128, 51, 44, 113, 15);
  if (name == QLatin1String("logo176")) return logo(176, 71, 61, 155, 20);
  if (name == QLatin1String("warning64")) {
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawMotif(p, Motif::Warning, QRectF(0, 0, 64, 64));
    p.end();
    return img;
  }
  // A null image tells the caller that nobody paints this name.
  return QImage();
}

}  // namespace art
