// The chart of cycle lengths: its measures from the surface's size and text metrics, the
// pixels that its axes, scale, start marks and line fix on the screen, and the printed page.

#include <QFile>
#include <algorithm>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "core/properties.h"
#include "platform/surface.h"
#include "platform/windows.h"
#include "render/printing.h"
#include "ui/reports/cyclechart.h"
#include "ui/reports/reportsfixture.h"
#include "ui/reports/statcycle.h"

namespace {

QImage paintChart(int W, int H, bool print = false) {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  Surface g(p);
  paintCycleChart(g, print);
  return img;
}

// The chart's measures as the painter takes them on an image of W x H.
CycleChartGeometry measured(int W, int H, int n, int* th = nullptr) {
  QImage img(1, 1, QImage::Format_RGB32);
  QPainter p(&img);
  Surface g(p, W, H);
  g.setTextPixelSize(10);
  if (th) *th = g.textHeight();
  return cycleChartGeometry(W, H, g.textHeight(), g.textWidth(cycleChartDateTitle()), n);
}

constexpr unsigned kGrid = 0xDFDFDF;

}  // namespace

class CycleChart : public ReportsTest {};

TEST(CycleChartGeometry, FollowsTheSurfaceAndTheNumberOfStarts) {
  // The design's canvas with a text height of 12 and a title 64 wide.
  const CycleChartGeometry c = cycleChartGeometry(535, 257, 12, 64, 3);
  EXPECT_EQ(c.x0, 17);
  EXPECT_EQ(c.bottom, 239);
  EXPECT_EQ(c.top, 18);
  EXPECT_EQ(c.right, 519);  // a quarter of the title's width left of the edge
  EXPECT_EQ(c.day, 8);
  EXPECT_EQ(c.y(16), 239);
  EXPECT_EQ(c.y(17), 231);
  EXPECT_EQ(c.y(28), 143);
  EXPECT_EQ(c.y(41), 39);
  EXPECT_EQ(c.y(12), 239 + 32);  // below the date axis: lengths are not held to the scale
  EXPECT_EQ(c.step, 126);
  EXPECT_EQ(c.x(0), 143);
  EXPECT_EQ(c.x(1), 269);
  EXPECT_EQ(c.x(2), 395);

  EXPECT_EQ(cycleChartGeometry(535, 257, 12, 64, 1).step, int((535 - 535 / 30.0 - 10) / 2));
  // Too low for a day step: every length lies on the date axis.
  const CycleChartGeometry low = cycleChartGeometry(535, 60, 12, 64, 3);
  EXPECT_EQ(low.day, 0);
  EXPECT_EQ(low.y(41), low.bottom);

  const std::pair<int, int> marked[] = {{0, 0}, {1, 0}, {51, 0}, {52, 1}, {60, 9}, {390, 339}};
  for (const auto& [n, first] : marked) EXPECT_EQ(firstMarkedStart(n), first) << n;
}

TEST_F(CycleChart, WithoutStartsShowsAxesScaleAndTitlesOnly) {
  setCycles({}, {}, 0, 0);
  const int W = 535, H = 257;
  const QImage img = paintChart(W, H);
  saveArtifact(img, QStringLiteral("chart_empty.png"));
  const CycleChartGeometry c = measured(W, H, 0);
  EXPECT_EQ(pixelRgb(img, 0, 0), 0x000000u);
  EXPECT_EQ(pixelRgb(img, W - 1, H - 1), 0x000000u);
  EXPECT_EQ(pixelRgb(img, 1, 1), gpMonColorBackFill.rgb);
  EXPECT_EQ(pixelRgb(img, c.x0, c.y(30) + c.day / 2), 0x000000u);  // the length axis between two dots
  EXPECT_EQ(pixelRgb(img, c.right - 30, c.bottom), 0x000000u);           // the date axis
  EXPECT_EQ(pixelRgb(img, c.right - 5, c.bottom - 3), 0x000000u);        // its arrow head
  EXPECT_EQ(pixelRgb(img, c.x0 - 3, c.top + 6), 0x000000u);              // the length axis's arrow head
  for (int len = 17; len <= 41; ++len) {
    EXPECT_EQ(pixelRgb(img, c.right - 30, c.y(len)), kGrid) << len;
    EXPECT_EQ(pixelRgb(img, c.x0, c.y(len)), gpColToday.rgb) << len;  // the dot on the axis
  }
  // No start mark and no line.
  EXPECT_EQ(countColour(img, img.rect(), gpColMesBeg.rgb), 0);
  EXPECT_EQ(countColour(img, QRect(c.x0 + 4, c.bottom - 2, c.right - c.x0 - 20, 5), gpColToday.rgb), 0);
  EXPECT_EQ(countColour(img, img.rect(), 0xFF00FFu), 0);  // the background covers the surface
}

TEST_F(CycleChart, ThreeStartsDrawTheirMarksAndOneLineThroughTheirLengths) {
  setCycles({day("2012-03-01"), day("2012-03-29"), day("2012-04-28")}, {0, 0, 0}, 29, 14);
  const int W = 535, H = 257;
  const QImage img = paintChart(W, H);
  saveArtifact(img, QStringLiteral("chart_three.png"));
  const CycleChartGeometry c = measured(W, H, 3);
  const int lengths[3] = {28, 30, 29};  // the last one is the average
  for (int i = 0; i < 3; ++i) {
    const int x = c.x(i) + 3;
    EXPECT_EQ(pixelRgb(img, x, c.y(lengths[i])), gpColMesBeg.rgb) << i;  // the point's dot
    EXPECT_EQ(pixelRgb(img, x, c.bottom), gpColToday.rgb) << i;         // the start's dot
    EXPECT_EQ(pixelRgb(img, x, c.top + 3), kGrid) << i;                 // the start's grid line
  }
  // The lead-in rises from half a step before the first start, the lead-out falls to half a
  // step after the last one; halfway along each lies the line.
  const double half = c.step / 2.0;
  const QPointF first(c.x(0) + 3, c.y(28)), last(c.x(2) + 3, c.y(29));
  const QPointF in((c.x(0) - half + 1 + first.x()) / 2, (c.bottom + first.y()) / 2);
  const QPointF out((last.x() + c.x(2) + half + 3) / 2, (last.y() + c.bottom) / 2);
  EXPECT_TRUE(colourNear(img, int(in.x()), int(in.y()), gpColMesBeg.rgb, 1, 100));
  EXPECT_TRUE(colourNear(img, int(out.x()), int(out.y()), gpColMesBeg.rgb, 1, 100));
  const QPointF mid((c.x(0) + c.x(1)) / 2.0 + 3, (c.y(28) + c.y(30)) / 2.0);
  EXPECT_TRUE(colourNear(img, int(mid.x()), int(mid.y()), gpColMesBeg.rgb, 1, 100));
  // Nothing of the line left of the lead-in or right of the lead-out.
  EXPECT_EQ(countColour(img, QRect(0, 0, int(c.x(0) - half - 2), H), gpColMesBeg.rgb), 0);
  EXPECT_EQ(countColour(img, QRect(int(c.x(2) + half + 8), 0, W, H), gpColMesBeg.rgb), 0);
}

TEST_F(CycleChart, OneStartIsATentAtTheAverageLength) {
  setCycles({day("2012-03-01")}, {0}, 28, 14);
  const QImage img = paintChart(535, 257);
  const CycleChartGeometry c = measured(535, 257, 1);
  EXPECT_EQ(pixelRgb(img, c.x(0) + 3, c.y(28)), gpColMesBeg.rgb);
  const double half = c.step / 2.0;
  EXPECT_TRUE(colourNear(img, int(c.x(0) + half + 5) - 1, c.bottom - 1, gpColMesBeg.rgb, 2, 100));
  EXPECT_TRUE(colourNear(img, int(c.x(0) - half + 1) + 1, c.bottom - 1, gpColMesBeg.rgb, 2, 100));
}

TEST_F(CycleChart, SixtyStartsMarkTheLastFiftyOneAndLineThroughAll) {
  QVector<VDate> starts;
  VDate d = day("2007-01-05");
  for (int i = 0; i < 60; ++i) {
    starts << d;
    d = d.addDays(24 + i % 10);  // lengths 24 .. 33
  }
  setCycles(starts, QVector<int>(60, 0), 28, 14);
  const int W = 1070, H = 514;  // twice the design's canvas
  const QImage img = paintChart(W, H);
  saveArtifact(img, QStringLiteral("chart_sixty.png"));
  const CycleChartGeometry c = measured(W, H, 60);
  const int betweenLines = c.y(40) + c.day / 2;
  for (int i = 0; i < 60; ++i) {
    const int x = c.x(i) + 3;
    const int length = i < 59 ? 24 + i % 10 : 28;
    EXPECT_EQ(pixelRgb(img, x, c.y(length)), gpColMesBeg.rgb) << i;
    EXPECT_EQ(pixelRgb(img, x, betweenLines), i >= 9 ? kGrid : gpMonColorBackFill.rgb) << i;
    EXPECT_EQ(pixelRgb(img, x, c.bottom), i >= 9 ? gpColToday.rgb : 0x000000u) << i;
  }
}

TEST_F(CycleChart, PrintsOnOnePageWithUprightStaggeredDates) {
  setCycles({day("2012-01-05"), day("2012-02-02"), day("2012-03-01"), day("2012-03-29"), day("2012-04-28")},
            {0, 0, 0, 0, 0}, 28, 14);
  const QString pdf = printToPdf(QStringLiteral("chart.pdf"));
  wStatCycle* w = instance<wStatCycle>();
  w->showWindow();
  QTest::mouseClick(w->pbPrint, Qt::LeftButton);
  EXPECT_FALSE(w->pPrint);
  EXPECT_EQ(fake().dialogTitles, (QStringList{QStringLiteral("page setup"), QStringLiteral("print")}));
  ASSERT_EQ(pdfPages(pdf), 1);

  // The dates read left to right, in rows 10 points apart at the screen's resolution (7.5 pt).
  QVector<PdfWord> dates;
  for (const PdfWord& word : pdfWords(pdf))
    if (word.text.contains(QLatin1Char('.')) && word.text.size() == 10) dates << word;
  ASSERT_EQ(dates.size(), 5);
  std::sort(dates.begin(), dates.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
  const double row = 10 * 72.0 / gmScreenResolution();
  for (int i = 0; i < 5; ++i) {
    EXPECT_GT(dates[i].box.width(), 2 * dates[i].box.height()) << i;
    if (i > 0) {
      EXPECT_GT(dates[i].box.left(), dates[i - 1].box.left());
    }
  }
  EXPECT_NEAR(dates[1].box.bottom() - dates[0].box.bottom(), row, 0.8);
  EXPECT_NEAR(dates[2].box.bottom() - dates[1].box.bottom(), row, 0.8);
  EXPECT_NEAR(dates[3].box.bottom() - dates[0].box.bottom(), 0, 0.8);

  // The chart fills the printable page: its frame at the page's margins, its background inside.
  const int dpi = gmScreenResolution();
  const QImage page = pdfPage(pdf, QStringLiteral("chart_print"), dpi);
  ASSERT_FALSE(page.isNull());
  QPrinter probe(QPrinter::ScreenResolution);
  const QRect paint = probe.pageLayout().paintRectPixels(dpi);
  EXPECT_TRUE(colourNear(page, paint.left(), paint.top() + 100, 0x000000, 1, 10));
  EXPECT_TRUE(colourNear(page, paint.left() + 5, paint.top() + 5, gpMonColorBackFill.rgb, 0, 10));
  EXPECT_TRUE(colourNear(page, paint.right(), paint.bottom() - 100, 0x000000, 1, 10));
}

TEST_F(CycleChart, CancelledPageSetUpPrintsNothing) {
  setCycles({day("2012-03-01")}, {0}, 28, 14);
  const QString pdf = printToPdf(QStringLiteral("chart.pdf"));
  fake().pageSetupAnswer = false;
  wStatCycle* w = instance<wStatCycle>();
  w->showWindow();
  QTest::mouseClick(w->pbPrint, Qt::LeftButton);
  EXPECT_EQ(fake().dialogTitles, QStringList{QStringLiteral("page setup")});
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(w->pPrint);
}

TEST(CycleChartGeometry, TheLongestLengthStaysBelowTheAxisTipOnAnySurface) {
  for (int H = 60; H <= 2000; H += 7) {
    const CycleChartGeometry c = cycleChartGeometry(800, H, 12, 64, 3);
    if (c.day > 0) {
      EXPECT_GE(c.y(41), c.top + 20) << H;
    }
  }
}
