// The month's header read back from painted images (title bar, title baseline and centring,
// weekday columns and the weekend colour, the separator line) for several fonts, and the day
// shapes no caller uses yet, each against its figure in the cell.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>

#include "core/properties.h"
#include "platform/surface.h"
#include "render/dayshapes.h"
#include "render/monthpainter.h"
#include "render/renderfixture.h"

namespace {

constexpr unsigned kBar = 0x4060A0;      // title bar and separator
constexpr unsigned kTitle = 0xFFFF00;    // title text, on the bar
constexpr unsigned kWeekday = 0x0000FF;  // Monday to Friday
constexpr unsigned kWeekend = 0xFF0000;  // Saturday and Sunday

QImage& probeImage() {
  static QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
  return probe;
}

// Metrics of a font as the painter measures them on an image.
QFontMetrics metricsOf(const QString& face, int size, bool bold) {
  return QFontMetrics(Surface::makeFont(face, size, bold, false, false), &probeImage());
}
QFontMetricsF metricsFOf(const QString& face, int size, bool bold) {
  return QFontMetricsF(Surface::makeFont(face, size, bold, false, false), &probeImage());
}

// Columns of a band that hold a pixel for which `ink` holds.
QVector<int> inkColumns(const QImage& img, int top, int bottom, const std::function<bool(QColor)>& ink) {
  QVector<int> cols;
  for (int x = 0; x < img.width(); ++x)
    for (int y = top; y <= bottom; ++y)
      if (ink(img.pixelColor(x, y))) {
        cols << x;
        break;
      }
  return cols;
}

// Runs of consecutive columns, as (first, last) pairs, joining gaps of at most `gap` columns.
QVector<QPair<int, int>> runs(const QVector<int>& cols, int gap) {
  QVector<QPair<int, int>> out;
  for (int x : cols) {
    if (!out.isEmpty() && x - out.last().second <= gap + 1)
      out.last().second = x;
    else
      out << qMakePair(x, x);
  }
  return out;
}

}  // namespace

class MonthLook : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    useProbeColours();
    gpMonColorBackFill = Color(0xFFFFFF);
    gpMonColorBack = Color(kBar);
    gpMonColorFont = Color(kTitle);
    gpWeekCFont = Color(kWeekday);
    gpWeekHCFont = Color(kWeekend);
    // May 2012 at position 5, with no active frame around it: "Май  2012" has no descender.
    gpFirstMon = VDate::fromFields(2012, 1, 1);
    gpActiveIndex = 0;
  }
};

TEST_F(MonthLook, HeaderGeometryForSeveralFonts) {
  struct Case {
    int titleSize;
    bool titleBold;
    int weekSize;
    int width, height;
  } cases[] = {{0, false, 0, 376, 362}, {12, false, 0, 376, 362}, {24, true, 24, 500, 420},
               {18, false, 14, 500, 420}, {9, false, 7, 188, 181}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("title %1%2, weekdays %3, %4 x %5")
                     .arg(c.titleSize)
                     .arg(c.titleBold ? " bold" : "")
                     .arg(c.weekSize)
                     .arg(c.width)
                     .arg(c.height)
                     .toStdString());
    gpMonFonSize = c.titleSize;
    gpbCurMonBold = c.titleBold;
    gpWeekFonSize = c.weekSize;
    const QImage img = paintMonth(5, c.width, c.height);
    saveArtifact(img, QStringLiteral("month_header_%1_%2.png").arg(c.titleSize).arg(c.weekSize));

    const QFontMetrics title = metricsOf(gpsCurMonFont, c.titleSize, c.titleBold);
    const QFontMetrics week = metricsOf(gpsWeekFont, c.weekSize, false);
    const QFontMetricsF weekF = metricsFOf(gpsWeekFont, c.weekSize, false);
    const int th = title.ascent() + title.descent();
    const int tv = week.ascent() + week.descent();
    const int hh = 2 * (tv + 4);
    // (A title much larger than the weekday names lets the bar cover them, as the painter's
    // geometry has it; the cases keep the names readable.)
    ASSERT_LT(th + 4, hh);

    // The bar: (1, 1) to (W - 2, th + 4), in its colour wherever the title leaves it.
    QRect bar;
    for (int y = 0; y < std::min(hh, th + 8); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (pixelRgb(img, x, y) == kBar) bar |= QRect(x, y, 1, 1);
    EXPECT_EQ(bar, QRect(1, 1, c.width - 2, th + 4));
    EXPECT_EQ(pixelRgb(img, 0, 2), 0xFFFFFFu) << "the background shows left of the bar";

    // The title ends on its baseline, int(th - size / 12), and is centred: equal margins left
    // and right of its advance, its ink inside them by the outer letters' side bearings.
    auto titleInk = [](QColor px) { return px.red() > 0xB0 && px.green() > 0xB0 && px.blue() < 0x80; };
    int lastRow = -1;
    for (int y = 0; y <= th + 4; ++y)
      for (int x = 0; x < img.width(); ++x)
        if (titleInk(img.pixelColor(x, y))) lastRow = y;
    EXPECT_EQ(lastRow + 1, int(th - c.titleSize / 12.0));
    const QVector<int> tcols = inkColumns(img, 1, th + 4, titleInk);
    ASSERT_FALSE(tcols.isEmpty());
    const QFontMetricsF titleF = metricsFOf(gpsCurMonFont, c.titleSize, c.titleBold);
    const double tw = titleF.horizontalAdvance(QStringLiteral("Май  2012"));
    const int titleLeft = int((c.width - tw) / 2);
    EXPECT_NEAR(tcols.first(), titleLeft + titleF.leftBearing(QChar(u'М')), 1.5);
    EXPECT_NEAR(tcols.last() + 1, titleLeft + tw - titleF.rightBearing(QChar(u'2')), 1.5);

    // Weekday columns: Monday half a gap in, Sunday ending half a gap before the edge, the
    // others one name and one gap apart; gpXX holds the offsets the day numbers use.
    QString all;
    for (int i = 0; i < 7; ++i) all += gpWeekDays[i];
    const int sp = int((c.width - weekF.horizontalAdvance(all)) / 7);
    QVector<int> want(7);
    want[0] = int(sp / 2.0);
    for (int i = 1; i < 6; ++i) want[i] = int(want[i - 1] + weekF.horizontalAdvance(gpWeekDays[i - 1]) + sp);
    want[6] = int(c.width - weekF.horizontalAdvance(gpWeekDays[6]) - sp / 2.0);
    EXPECT_EQ(gpXX.mid(0, 7), want);

    // Read back: seven names in the band between the bar and the separator, Saturday and
    // Sunday in the weekend colour, the rest in the weekday colour.
    const int bandTop = th + 6, bandBottom = hh - 1;
    auto blue = [](QColor px) { return px.blue() > px.red() + 60 && px.blue() > px.green() + 60; };
    auto red = [](QColor px) { return px.red() > px.blue() + 60 && px.red() > px.green() + 60; };
    // (A title font larger than the weekday font lets the bar cover the names' tops, as the
    // painter's geometry has it: the letters of a name may then show apart.)
    const auto weekdays = runs(inkColumns(img, bandTop, bandBottom, blue), sp / 3);
    const auto weekend = runs(inkColumns(img, bandTop, bandBottom, red), sp / 3);
    ASSERT_EQ(weekdays.size(), 5);
    ASSERT_EQ(weekend.size(), 2);
    for (int i = 0; i < 7; ++i) {
      const int left = i < 5 ? weekdays[i].first : weekend[i - 5].first;
      // The ink starts the first letter's side bearing after the offset.
      EXPECT_NEAR(left, want[i] + weekF.leftBearing(gpWeekDays[i][0]), 1.5) << "column " << i;
    }
    EXPECT_LT(weekdays.last().second, weekend.first().first);

    // The separator: a line in the bar's colour at hh from x = 2 to W - 2.
    EXPECT_EQ(countColour(img, QRect(0, hh, c.width, 1), kBar), c.width - 3);
    EXPECT_EQ(pixelRgb(img, 2, hh), kBar);
    EXPECT_EQ(pixelRgb(img, c.width - 2, hh), kBar);
    EXPECT_NE(pixelRgb(img, 1, hh), kBar);
  }
}

TEST_F(MonthLook, EachShapeFillsItsFigureInTheDaysCell) {
  // The shape box of 16 May 2012 (a Wednesday in the third row) on a 376 x 362 canvas, and
  // points of it as fractions of its width and height: inside the figure or outside it.
  struct Point {
    double fx, fy;
    bool in;
  };
  struct Case {
    int shape;
    const char* name;
    std::vector<Point> points;
  } cases[] = {
      {1, "lower-left triangle", {{0.15, 0.85, true}, {0.85, 0.15, false}, {0.3, 0.1, false}, {0.9, 0.95, true}}},
      {2, "lower-right triangle", {{0.85, 0.85, true}, {0.15, 0.15, false}, {0.1, 0.95, true}, {0.9, 0.3, true}}},
      {3, "upper-left triangle", {{0.15, 0.15, true}, {0.85, 0.85, false}, {0.9, 0.05, true}, {0.05, 0.9, true}}},
      {4, "upper-right triangle", {{0.85, 0.15, true}, {0.15, 0.85, false}, {0.1, 0.05, true}, {0.95, 0.9, true}}},
      {6, "diamond", {{0.5, 0.5, true}, {0.1, 0.1, false}, {0.9, 0.9, false}, {0.1, 0.5, true}, {0.5, 0.9, true}}},
      {7, "left half", {{0.25, 0.5, true}, {0.75, 0.5, false}, {0.05, 0.05, true}, {0.45, 0.95, true}}},
      {8, "right half", {{0.75, 0.5, true}, {0.25, 0.5, false}, {0.95, 0.05, true}, {0.55, 0.95, true}}},
      {9, "rounded cell", {{0.5, 0.5, true}, {0.01, 0.01, false}, {0.99, 0.99, false}, {0.5, 0.02, true}, {0.02, 0.5, true}}},
      {11, "no such shape", {{0.5, 0.5, false}}},
      {-1, "no such shape", {{0.5, 0.5, false}}},
  };
  const Cells cells = cellsFor(376, 362);
  const QRect cell = cells.dayCell(QDate(2012, 5, 16));
  const int L = cell.left() + 2, T = cell.top() + 2;
  const int w = cell.width() - 4, h = cell.height() - 4;
  const Color colour(0x3C9A5E);
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.shape).arg(QString::fromLatin1(c.name)).toStdString());
    QImage img(376, 362, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
      QPainter painter(&img);
      Surface g(painter);
      g.setForeColor(Color(0x000000));
      gmDrawDayFon(5, g, 16, 5, 2012, colour, c.shape, 0, 0, 0, 0);
      EXPECT_EQ(g.foreColor(), colour) << "the colour stays set, whatever the shape";
    }
    saveArtifact(img, QStringLiteral("shape_%1.png").arg(c.shape));
    for (const Point& p : c.points) {
      const int x = L + int(p.fx * w), y = T + int(p.fy * h);
      EXPECT_EQ(pixelRgb(img, x, y) == colour.rgb, p.in) << "at " << p.fx << ", " << p.fy;
    }
    // Nothing outside the shape box.
    const QRect box(L, T, w, h);
    EXPECT_EQ(countColour(img, img.rect(), colour.rgb), countColour(img, box, colour.rgb));
  }
  // The halves are exact: Int(w / 2) columns each, the right one ending a pixel before R when w is odd.
  for (int shape : {7, 8}) {
    QImage img(376, 362, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter painter(&img);
    Surface g(painter);
    gmDrawDayFon(5, g, 16, 5, 2012, colour, shape, 0, 0, 0, 0);
    painter.end();
    const int left = shape == 7 ? L : int(L + w / 2.0);
    EXPECT_EQ(countColour(img, QRect(left, T, w / 2, h), colour.rgb), (w / 2) * h) << shape;
    EXPECT_EQ(countColour(img, img.rect(), colour.rgb), (w / 2) * h) << shape;
  }
}
