// The drawing surface's pixel meanings on an image: exact fills, outlines as the outermost
// ring, arc sizes, no line for a pen width below 1, text on its baseline, default font size,
// and vector groups that skip figures without a positive size or outline width.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>

#include "platform/surface.h"

namespace {

// Draws shapes, texts and figure groups through a Surface onto white images and reads the pixels
// back to check where the colour landed. Single shapes go through draw(), which sets kInk as the
// fore colour, runs the caller's lambda and ends the painter before handing the image over. Tests
// that question the Surface itself, or play a recorded picture, build their own painter. Exact
// colour matches serve the sharp shapes, while texts and repeated figure groups are judged by
// thresholds, since smoothed edges blend with the white.
constexpr Color kInk(0x204080);

QImage blank(int w = 60, int h = 60) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  return img;
}

// Masks off the alpha byte, so rgb must be a plain 24-bit value; a number with higher bits set
// would match no pixel.
int count(const QImage& img, unsigned rgb) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == rgb;
  return n;
}

int nonWhite(const QImage& img) { return img.width() * img.height() - count(img, 0xFFFFFF); }

// Wants the exact colour, so a smoothed edge pixel that is part white counts as no ink.
bool ink(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == kInk.rgb; }

template <class F>
QImage draw(F f, int w = 60, int h = 60) {
  QImage img = blank(w, h);
  QPainter p(&img);
  Surface g(p);
  g.setForeColor(kInk);
  f(g);
  // The painter has to let go of the image before it is returned and read.
  p.end();
  return img;
}

}  // namespace

TEST(Surface, SizesComeFromTheDeviceUnlessGiven) {
  QImage img = blank(70, 40);
  QPainter p(&img);
  Surface g(p);
  EXPECT_EQ(g.width(), 70);
  EXPECT_EQ(g.height(), 40);
  Surface h(p, 20, 30);
  EXPECT_EQ(h.width(), 20);
  EXPECT_EQ(h.height(), 30);
  EXPECT_TRUE(g.isRaster());
}

TEST(Surface, FillsCoverExactlyTheirPixelsAndOutlinesTheOutermostRing) {
  // Columns 10 to 16 and rows 12 to 16 are filled, 7 * 5 = 35 pixels; column 17 and row 17 are the
  // first ones outside.
  const QImage fill = draw([](Surface& g) { g.fillRect(10, 12, 7, 5); });
  EXPECT_EQ(count(fill, kInk.rgb), 35);
  EXPECT_TRUE(ink(fill, 10, 12));
  EXPECT_TRUE(ink(fill, 16, 16));
  EXPECT_FALSE(ink(fill, 17, 16));
  EXPECT_FALSE(ink(fill, 16, 17));

  const QImage frame = draw([](Surface& g) { g.drawRect(10, 10, 8, 6); });
  // Two full rows of 8 plus the two sides without their corners, 6 - 2 = 4 each: 24 pixels, all
  // inside the 8 by 6 box.
  EXPECT_EQ(count(frame, kInk.rgb), 2 * 8 + 2 * 4);
  EXPECT_TRUE(ink(frame, 17, 15));
  EXPECT_FALSE(ink(frame, 18, 15));
  EXPECT_FALSE(ink(frame, 17, 16));
  EXPECT_FALSE(ink(frame, 12, 12));

  const QImage oval = draw([](Surface& g) { g.fillOval(10, 10, 20, 10); });
  EXPECT_TRUE(ink(oval, 20, 15));
  EXPECT_FALSE(ink(oval, 10, 10));
  EXPECT_FALSE(ink(oval, 31, 15));
  EXPECT_FALSE(ink(oval, 20, 21));

  // The slanted side runs along x = y, so (12, 28) lies below it in the triangle and (28, 12) lies
  // across it.
  const QImage poly = draw([](Surface& g) { g.fillPolygon({{10, 10}, {10, 30}, {30, 30}}); });
  EXPECT_TRUE(ink(poly, 12, 28));
  EXPECT_FALSE(ink(poly, 28, 12));
}

TEST(Surface, RoundedCornersTakeArcSizes) {
  // Arcs of 20 are corners of radius 10: (5, 5) lies inside the corner's circle.
  const QImage r = draw([](Surface& g) { g.fillRoundRect(0, 0, 40, 40, 20, 20); });
  // Were 20 taken as the radius, (5, 5) would be about 21 from the centre (20, 20) and stay white.
  EXPECT_TRUE(ink(r, 5, 5));
  EXPECT_FALSE(ink(r, 1, 1));
  EXPECT_TRUE(ink(r, 20, 0));
  const QImage square = draw([](Surface& g) { g.fillRoundRect(0, 0, 40, 40, 0, 0); });
  EXPECT_EQ(count(square, kInk.rgb), 1600);
}

TEST(Surface, NothingForNonPositiveSizesOrPenWidths) {
  const QImage none = draw([](Surface& g) {
    g.fillRect(10, 10, 0, 5);
    g.fillRect(10, 10, -4, 5);
    g.fillOval(10, 10, 5, -5);
    g.fillRoundRect(10, 10, -8, 8, 4, 4);
    g.drawRect(10, 10, -5, 5);
    // From here the sizes are good and only the pen width forbids drawing.
    g.setPenWidth(0);
    g.drawLine(0, 0, 50, 50);
    g.drawRect(5, 5, 20, 20);
    g.setPenWidth(-2);
    g.drawLine(0, 40, 50, 40);
  });
  EXPECT_EQ(nonWhite(none), 0);
  const QImage wide = draw([](Surface& g) {
    g.setPenWidth(3);
    g.drawRect(10, 10, 20, 20);
  });
  // The outline grows inward: 3 pixels off each side leave a hole of 20 - 6 = 14, so 400 - 196 =
  // 204 pixels are inked.
  EXPECT_EQ(count(wide, kInk.rgb), 20 * 20 - 14 * 14);
}

TEST(Surface, TextStandsOnItsBaselineInTheDefaultSize) {
  QImage img = blank(120, 60);
  QPainter p(&img);
  Surface g(p);
  g.setFont(QStringLiteral("DejaVu Sans"), 0, false, false, false);
  EXPECT_DOUBLE_EQ(g.font().pointSizeF(), QGuiApplication::font().pointSizeF());
  // Measured against the image, so that both heights are worked out for the same resolution.
  const QFontMetrics fm(g.font(), &img);
  EXPECT_EQ(g.textHeight(), fm.ascent() + fm.descent());
  g.setTextSize(20);
  EXPECT_EQ(g.font().pointSizeF(), 20.0);
  g.setForeColor(Color(0));
  // These capitals have flat feet and nothing below the baseline, which lets the lowest dark row
  // be checked exactly.
  g.drawText(QStringLiteral("НЕН"), 5, 40);
  p.end();
  // If no dark pixel is found, these starting values remain and both checks at the end fail.
  int lowest = -1, highest = 1000;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        lowest = std::max(lowest, y);
        highest = std::min(highest, y);
      }
  EXPECT_EQ(lowest, 39);       // capitals end on the pixel row above the baseline
  EXPECT_LT(highest, 40 - 10);  // and rise well above it
}

TEST(Surface, FigureGroupsDrawAtTheirOriginAndSkipEmptyFigures) {
  FigureGroup group;
  group.rect(0, 0, 10, 10).fill = kInk;
  group.oval(0, 0, -6, 6).fill = Color(0xFF0000);        // no size: skipped
  // The reference is finished with before the next figure is added, so it does not matter whether
  // the group moves its figures as it grows.
  Figure& ring = group.oval(0, 0, 8, 8);                  // outline of no width: skipped
  ring.fill = Color(0x00FF00);
  ring.border = Color(0x00FF00);
  ring.borderWidth = 0;
  group.line(0, 0, 0, 0, Color(0xFF0000));               // no length: skipped
  const QImage img = draw([&](Surface& g) { g.drawFigures(group, 30.0, 20.0); });
  EXPECT_TRUE(ink(img, 30, 20));
  // A figure is centred on its position: 10 wide around x = 30 starts at 25, so (26, 16) is inked.
  EXPECT_TRUE(ink(img, 26, 16));
  EXPECT_FALSE(ink(img, 20, 20));
  EXPECT_EQ(count(img, 0xFF0000), 0);
  EXPECT_EQ(count(img, 0x00FF00), 0);
  EXPECT_TRUE(figureDrawable(group.figures()[0]));
  EXPECT_FALSE(figureDrawable(group.figures()[1]));
  EXPECT_FALSE(figureDrawable(group.figures()[2]));
}

TEST(Surface, CopiedGroupsMatchGroupsDrawnAsVectors) {
  FigureGroup group;
  group.polygon({{0, 3}, {4.2, 7.9}, {8.1, 3}}).fill = Color(0x1060D0);
  // Fractional positions and sizes give smoothed edges, where a copied picture and a direct
  // drawing could differ.
  Figure& oval = group.oval(4.3, 1.7, 4.1, 4.1);
  oval.fill = Color(0x1060D0);
  oval.border = Color(0);
  Figure& ring = group.oval(12, 6, 9, 7);
  ring.fill = Color(0xFFFFFF);
  ring.border = Color(0xC0C000);
  ring.borderWidth = 2.8;
  group.line(-3, 9, 5, 9, Color(0));
  for (const QPoint origin : {QPoint(20, 20), QPoint(3, 40), QPoint(37, 5)}) {
    // Copied on an image...
    QImage copied = blank();
    {
      QPainter p(&copied);
      Surface g(p);
      g.drawFigures(group, origin.x(), origin.y());
      g.drawFigures(group, origin.x(), origin.y());  // the second call copies the first's picture
    }
    // ...and drawn as vectors (a recorded picture played onto an image).
    QPicture picture;
    {
      QPainter p(&picture);
      Surface g(p, 60, 60);
      g.drawFigures(group, origin.x(), origin.y());
      // Drawn twice here too, because smoothed edges darken when they are painted over themselves.
      g.drawFigures(group, origin.x(), origin.y());
    }
    QImage drawn = blank();
    {
      QPainter p(&drawn);
      picture.play(&p);
    }
    int worst = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const QColor a = copied.pixelColor(x, y), b = drawn.pixelColor(x, y);
        worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())});
      }
    // Each colour channel may differ by 2 of 255 for rounding; the next check rules out two blank
    // images that agree.
    EXPECT_LE(worst, 2) << origin.x() << "," << origin.y();
    EXPECT_GT(nonWhite(copied), 50);
  }
}

namespace {

// The box of the pixels that are mostly red (the text's colour over white).
QRect inkBox(const QImage& img) {
  // Starts null, and uniting a null box with a pixel gives that pixel, so an image without ink
  // returns an empty box.
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // The full text colour has red 192 and green 32, a difference of 160, so a pixel counts once
      // the text covers over 60 / 160 of it.
      if (c.red() - c.green() > 60) r = r.united(QRect(x, y, 1, 1));
    }
  return r;
}

}  // namespace

TEST(Surface, TextSizesInPixelsAndTextObjectsCentredOnTheirAnchor) {
  QImage probe = blank();
  {
    QPainter p(&probe);
    Surface g(p);
    g.setTextPixelSize(10);
    EXPECT_EQ(g.font().pixelSize(), 10);
    EXPECT_EQ(g.textPixelSize(), 10);
    g.setTextSize(12);  // back to points
    // Zero tells that the size is now held in points.
    EXPECT_EQ(g.textPixelSize(), 0);
    EXPECT_EQ(g.font().pointSizeF(), 12.0);
  }
  constexpr Color kFill(0xC02020);
  const QString text = QStringLiteral("01.03.2012");
  // Upright: centred along its text on x, standing on its baseline through y.
  const QImage flat = draw([&](Surface& g) { g.drawTextShape(text, 100, 50, 10, kFill, 0); }, 200, 100);
  const QRect a = inkBox(flat);
  ASSERT_FALSE(a.isEmpty());
  EXPECT_NEAR(a.center().x(), 100, 3);
  EXPECT_LE(a.bottom(), 50);
  EXPECT_GE(a.bottom(), 47);
  EXPECT_GT(a.width(), 3 * a.height());
  // A quarter turn against the clock reads upwards: the glyphs stand left of x, centred on y.
  const QImage turned = draw([&](Surface& g) { g.drawTextShape(text, 50, 100, 10, kFill, -M_PI / 2); }, 100, 200);
  const QRect b = inkBox(turned);
  ASSERT_FALSE(b.isEmpty());
  EXPECT_NEAR(b.center().y(), 100, 3);
  EXPECT_LE(b.right(), 50);
  EXPECT_GT(b.height(), 3 * b.width());
  // Turning must keep the text's length, so the height here matches the width of the upright text.
  EXPECT_NEAR(b.height(), a.width(), 2);
}

TEST(Surface, LineShapesTakeTheirOwnColourAndWidth) {
  constexpr Color kLine(0x20A040);
  // Counts the coloured pixels down column 30, faint edge pixels included, which is why widths 1
  // and 3 are only compared with each other.
  auto width = [&](double w) {
    const QImage img = draw([&](Surface& g) { g.drawLineShape(10.5, 30, 50.5, 30, kLine, w); });
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += (img.pixel(30, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  };
  EXPECT_EQ(width(0), 0);
  EXPECT_EQ(width(-1), 0);
  EXPECT_LT(width(1), width(3));
  // A width of 2 around y = 30 spans 29 to 31, so pixel row 30 is fully covered and shows the pure
  // colour.
  const QImage img = draw([&](Surface& g) { g.drawLineShape(10, 30, 50, 30, kLine, 2); });
  EXPECT_EQ(img.pixel(30, 30) & 0xFFFFFF, kLine.rgb);
}
