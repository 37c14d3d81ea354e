#include "ui/main/legendswatch.h"

#include <QPainter>
#include <QPolygon>

#include "store/legend.h"

namespace {

// The drawing primitives of the pictograms. Boxes are (left, top, width, height) and a shape
// covers exactly the pixels of its box: Qt's 1-pixel pen draws one pixel beyond the width and
// height it is given, so every shape is drawn on a box one pixel smaller. A fill is that shape
// drawn with its pen and brush both in the colour, so that it covers the same pixels as the
// outline drawn over it and nothing spills outside the outline. Qt's rounded corners take
// radii where the pictograms give the arcs' full width and height.
class Pictogram {
 public:
  explicit Pictogram(QPainter& p) : p_(p) { p_.setRenderHint(QPainter::Antialiasing, false); }

  void colour(Color c) { c_ = c.toQColor(); }
  void colour(std::uint32_t rgb) { colour(Color(rgb)); }

  void fillOval(int x, int y, int w, int h) {
    filling();
    p_.drawEllipse(box(x, y, w, h));
  }
  void outlineOval(int x, int y, int w, int h) {
    outlining();
    p_.drawEllipse(box(x, y, w, h));
  }
  void fillRect(int x, int y, int w, int h) { p_.fillRect(QRect(x, y, w, h), c_); }
  void outlineRect(int x, int y, int w, int h) {
    outlining();
    p_.drawRect(box(x, y, w, h));
  }
  void fillRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    filling();
    p_.drawRoundedRect(QRectF(box(x, y, w, h)), arcW / 2.0, arcH / 2.0);
  }
  void outlineRoundRect(int x, int y, int w, int h, int arcW, int arcH) {
    outlining();
    p_.drawRoundedRect(QRectF(box(x, y, w, h)), arcW / 2.0, arcH / 2.0);
  }
  void fillPolygon(const QPolygon& poly) {
    filling();
    p_.drawPolygon(poly);
  }
  void outlinePolygon(const QPolygon& poly) {
    outlining();
    p_.drawPolygon(poly);
  }
  void line(int x1, int y1, int x2, int y2) {
    outlining();
    p_.drawLine(x1, y1, x2, y2);
  }

 private:
  static QRect box(int x, int y, int w, int h) { return QRect(x, y, w - 1, h - 1); }
  void filling() {
    p_.setPen(QPen(c_, 1));
    p_.setBrush(c_);
  }
  void outlining() {
    p_.setPen(QPen(c_, 1));
    p_.setBrush(Qt::NoBrush);
  }

  QPainter& p_;
  QColor c_;
};

// Sizes derived from the canvas are truncated toward zero.
int cut(double v) { return int(v); }

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kNearBlack = 0x010101;
constexpr std::uint32_t kRed = 0xFF0000;

}  // namespace

void paintLegendPictogram(QPainter& painter, const QString& n, Color c, int iw, int ih) {
  Pictogram g(painter);
  const double W = iw, H = ih;

  if (n == QLatin1String("Today")) {
    // A wedge over the lower left half.
    const QPolygon wedge({QPoint(0, 0), QPoint(19, 19), QPoint(6, 19), QPoint(0, 13)});
    g.colour(c);
    g.fillPolygon(wedge);
    g.colour(kBlack);
    g.outlinePolygon(wedge);
  } else if (n == QLatin1String("Ovul")) {
    g.colour(c);
    g.fillOval(0, 0, 20, 20);
    g.colour(kBlack);
    g.outlineOval(0, 0, 20, 20);
  } else if (n == QLatin1String("Menstr")) {
    // A small disc one pixel left of the centre.
    g.colour(c);
    g.fillOval(4, 5, 10, 10);
    g.colour(kBlack);
    g.outlineOval(4, 5, 10, 10);
  } else if (n == QLatin1String("Bazal")) {
    // A thermometer: the glass, the empty tube, the red column and the bulb.
    const int d = cut(W / 2 - W / 3.5);
    const int glassW = cut(W / 2), arcW = cut(W / 3), arcH = cut(H / 3);
    g.colour(c);
    g.fillRoundRect(d, 0, glassW, ih, arcW, arcH);
    g.colour(kNearBlack);
    g.outlineRoundRect(d, 0, glassW, ih, arcW, arcH);
    const int tubeX = cut(d + W / 4.5), tubeW = cut(W / 10), tubeH = cut(H / 2 + H / 8);
    const int tubeArcW = cut(W / 4), tubeArcH = cut(H / 4);
    g.fillRoundRect(tubeX, 1, tubeW, tubeH, tubeArcW, tubeArcH);
    g.colour(kRed);
    g.fillRoundRect(tubeX, cut(H / 3), tubeW, tubeH, tubeArcW, tubeArcH);
    g.fillOval(cut(d + W / 6.5), cut(H - H / 3), cut(W / 4), cut(H / 4));
  } else if (n == QLatin1String("Note")) {
    // A ruled sheet.
    g.colour(c);
    g.fillRect(0, 0, iw, ih);
    g.colour(kNearBlack);
    g.outlineRect(0, 0, iw, ih);
    for (int i = 1; i <= 3; ++i) {
      const int y = cut(H / 4 * i);
      g.line(cut(W / 6), y, cut(W - W / 6), y);
    }
  } else if (n == QLatin1String("Boy") || n == QLatin1String("Girl")) {
    // A head over a triangle: on its point for a boy, on its base for a girl.
    const QRect head(cut(W / 2 - W / 4.5), 0, cut(W / 2), cut(H / 2));
    const QPolygon body = n == QLatin1String("Boy")
                              ? QPolygon({QPoint(1, cut(H - H / 2)), QPoint(cut(W - W / 2), ih - 1),
                                          QPoint(iw - 1, cut(H - H / 2))})
                              : QPolygon({QPoint(cut(W - W / 2), cut(H - H / 2)), QPoint(1, ih - 1),
                                          QPoint(iw - 1, ih - 1)});
    g.colour(c);
    g.fillOval(head.x(), head.y(), head.width(), head.height());
    g.fillPolygon(body);
    g.colour(kNearBlack);
    g.outlineOval(head.x(), head.y(), head.width(), head.height());
    g.outlinePolygon(body);
  } else if (n == QLatin1String("Sex")) {
    g.colour(c);
    g.fillOval(cut(W / 4), 1, cut(W / 2), ih - 1);
    g.colour(kNearBlack);
    g.outlineOval(cut(W / 4), 1, cut(W / 2), ih - 1);
  } else if (n == QLatin1String("Simpto")) {
    // Rings inside a thin dark circle; nothing is filled.
    g.colour(kNearBlack);
    g.outlineOval(1, 1, iw - 2, ih - 2);
    g.colour(c);
    g.outlineOval(3, 3, iw - 6, ih - 6);
    g.outlineOval(4, 4, iw - 8, ih - 8);
    g.outlineOval(5, 5, iw - 10, ih - 10);
  } else if (n == QLatin1String("Cervik")) {
    // A disc on a narrow rounded column.
    const int colX = cut(W / 2 - W / 6), colW = cut(W / 3), arcW = cut(W / 2), arcH = cut(H / 3);
    g.colour(c);
    g.fillRoundRect(colX, 1, colW, ih - 2, arcW, arcH);
    g.colour(kNearBlack);
    g.outlineRoundRect(colX, 1, colW, ih - 2, arcW, arcH);
    const QRect disc(cut(W / 2 - W / 4 - 1), 1, cut(W / 2), cut(H / 2));
    g.colour(c);
    g.fillOval(disc.x(), disc.y(), disc.width(), disc.height());
    g.colour(kNearBlack);
    g.outlineOval(disc.x(), disc.y(), disc.width(), disc.height());
  }
}

LegendCanvas::LegendCanvas(const LegendEntry& entry, QWidget* parent) : ColorRect(parent), entry_(entry) {
  setObjectName(QStringLiteral("c") + QLatin1String(entry.name));
  setFixedSize(20, 20);
}

void LegendCanvas::paintEvent(QPaintEvent*) {
  // The whole pictogram every time, whatever part is to be repainted; the colour global as
  // it holds now.
  QPainter p(this);
  paintLegendPictogram(p, QLatin1String(entry_.name), *entry_.colour, width(), height());
}

LegendRect::LegendRect(const LegendEntry& entry, QWidget* parent)
    : ColorRect(parent, *entry.colour), entry_(entry) {
  setObjectName(QStringLiteral("rCol") + QLatin1String(entry.name));
  setFixedSize(20, 20);
}
