// The graph page: the shared measures of scales, day columns and curves, the classes and
// marks of a series, the levels of stored values, the records read for a cycle, and the
// pixels that the page fixes for its day columns, ovulation marker, scales and curves.

#include <QPainter>

#include "core/properties.h"
#include "platform/surface.h"
#include "ui/reports/graphpaint.h"
#include "ui/reports/graphseries.h"
#include "ui/reports/reportsfixture.h"

using namespace graphs;

namespace {

constexpr unsigned kDayGrid = 0xEFEFEF;

PageState allShown(int row, int rows) {
  PageState s;
  s.shown.fill(true);
  s.row = row;
  s.rowCount = rows;
  return s;
}

QImage paintPage(const PageState& s, int W = 518, int H = 350) {
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  Surface g(p);
  mPaintGraph(g, s);
  return img;
}

// The page's measures as the painters take them on an image of W x H.
Frame measured(int W = 518, int H = 350) {
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  Surface g(p);
  g.setTextPixelSize(10);
  return Frame::measure(g);
}

}  // namespace

TEST(GraphGeometry, ScalesAndColumnsShareTheMeasuresOfTheSurface) {
  // The design's canvas with a text height of 12 and "Дни циклов" 58 wide.
  const Frame f = Frame::of(518, 350, 12, 58);
  EXPECT_EQ(f.bottom, 332);
  EXPECT_EQ(f.top, 18);
  EXPECT_EQ(f.right, 460);
  const int axes[] = {17, 34, 51, 69, 86};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(int(f.columnPos(c)), axes[c - 1]) << c;
  struct Levels {
    int kind;
    int step;
    std::vector<int> ys;
  };
  const Levels levels[] = {{kMens, 57, {275, 218, 161, 104, 47}},
                           {kTemp, 19, {313, 294, 275, 256, 237, 218, 199, 180, 161, 142, 123, 104, 85, 66, 47}},
                           {kCervik, 93, {239, 146, 53}},
                           {kSimpto, 90, {242, 152, 62}}};
  for (const Levels& l : levels) {
    EXPECT_EQ(f.levelStep(l.kind), l.step) << l.kind;
    for (size_t i = 0; i < l.ys.size(); ++i) EXPECT_EQ(f.levelY(l.kind, double(i + 1)), l.ys[i]) << l.kind << " " << i;
  }
  EXPECT_EQ(f.intimacyY(), 73);
  EXPECT_EQ(f.levelY(kSex, 7), 73);
  EXPECT_EQ(f.levelY(kTemp, 0), 332);  // 36.0 lies on the day axis
  EXPECT_EQ(f.levelY(kTemp, 22), 332 - 22 * 19);

  const Columns c = columnsOf(f, 5, 28);
  EXPECT_EQ(c.left, 86);
  EXPECT_EQ(c.step, 13);
  EXPECT_EQ(c.x0, 92);
  EXPECT_EQ(c.c(0), 97);
  EXPECT_EQ(c.c(27), 448);
  EXPECT_EQ(columnsOf(f, 0, 28).left, 17);  // no scale: the day area starts with the day axis
  EXPECT_EQ(columnsOf(f, 2, 28).left, 34);
  EXPECT_EQ(columnsOf(f, 5, 0).step, 0);    // no day column, no division
  EXPECT_EQ(columnsOf(f, 5, 500).step, 0);  // narrower than the days: all on x0
  EXPECT_EQ(columnsOf(f, 5, 500).x(400), columnsOf(f, 5, 500).x0);
}

TEST(GraphSeries, ClassesRunsAndPeaks) {
  using P = PointClass;
  struct Case {
    std::vector<int> days;
    std::vector<P> classes;
  };
  const Case cases[] = {
      {{}, {}},
      {{0}, {P::BeginEnd}},
      {{3, 4, 5, 9}, {P::Begin, P::Inter, P::InterEnd, P::BeginEnd}},
      {{10, 11}, {P::Begin, P::InterEnd}},
      {{1, 3, 5}, {P::BeginEnd, P::BeginEnd, P::BeginEnd}},
      {{0, 1, 2, 3}, {P::Begin, P::Inter, P::Inter, P::InterEnd}},
  };
  for (const Case& c : cases) {
    std::vector<SeriesPoint> pts;
    for (int d : c.days) pts.push_back({d, 1});
    EXPECT_EQ(classify(pts), c.classes) << c.days.size();
  }
}

TEST(GraphSeries, RunsRiseAndFallHalfADayAwayAndEveryDayGetsOneDot) {
  const Frame f = Frame::of(518, 350, 12, 58);
  const Columns cols = columnsOf(f, 5, 28);
  auto marks = [&](int kind, std::vector<SeriesPoint> pts) { return planSeries(kind, pts, f, cols); };
  auto line = [](double x1, double y1, double x2, double y2) { return SeriesMark{false, QLineF(x1, y1, x2, y2), {}}; };
  auto dot = [](double x, double y) { return SeriesMark{true, QLineF(), QPointF(x, y)}; };
  auto same = [](const std::vector<SeriesMark>& a, const std::vector<SeriesMark>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].dot != b[i].dot || a[i].line != b[i].line || a[i].at != b[i].at) return false;
    return true;
  };
  const double y = f.levelY(kMens, 3);
  // A day alone on the first day rises from one unit into its column.
  EXPECT_TRUE(same(marks(kMens, {{0, 3}}), {line(86.5, 332, 97, y), line(97, y, 103.5, 332), dot(97, y)}));
  EXPECT_TRUE(same(marks(kMens, {{3, 3}}), {line(129.5, 332, 136, y), line(136, y, 142.5, 332), dot(136, y)}));
  // Intimacy on two consecutive days: one level run at the intimacy height.
  const double s = f.intimacyY();
  EXPECT_TRUE(same(marks(kSex, {{10, 0}, {11, 0}}),
                   {line(92 + 130 - 6.5 + 5, 332, 227, s), line(227, s, 240, s), dot(227, s),
                    line(240, s, 92 + 143 + 6.5 + 5, 332), dot(240, s)}));
  // A run and a peak: four dots, one per day.
  const auto run = marks(kTemp, {{3, 6}, {4, 8}, {5, 7}, {9, 5}});
  EXPECT_EQ(std::count_if(run.begin(), run.end(), [](const SeriesMark& m) { return m.dot; }), 4);
  EXPECT_EQ(run.size(), 4u + 6u);
  // No day column: nothing at all.
  EXPECT_TRUE(planSeries(kMens, {{0, 3}}, f, columnsOf(f, 5, 0)).empty());
}

TEST(GraphSeries, LevelsOfStoredValues) {
  struct Case {
    int kind;
    const char* value;
    double level;
  };
  const Case cases[] = {
      {kMens, "4", 4},         {kMens, "", 0},           {kTemp, "366", 6},           {kTemp, "360", 0},
      {kTemp, "382", 22},      {kTemp, "355", -5},       {kCervik, "0", 1},           {kCervik, "2", 3},
      {kSimpto, "1;2;2;3", 3}, {kSimpto, "0;0;0;1", 1},  {kSimpto, "1;2;2", 0},       {kSimpto, "1;2;2;", 0},
      {kSimpto, "", 0},        {kMens, "99999999999999999999", 10000}, {kTemp, "-99999999999", -10000},
  };
  for (const Case& c : cases) EXPECT_EQ(levelOf(c.kind, QString::fromLatin1(c.value)), c.level) << c.kind << " " << c.value;
}

class GraphPage : public ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    // Two cycles: 1 to 28 March, and the current one from 29 March, 28 days by the average.
    setCycles({day("2012-03-01"), day("2012-03-29")}, {14, 0}, 28, 13);
  }
};

TEST_F(GraphPage, ReadsTheCyclesRecordsOnePerDay) {
  addRecord("Temp", "2012-02-29", "364");            // the day before the cycle
  addRecord("Temp", "2012-03-01", "366");
  addRecord("Temp", "2012-03-01", "370");            // a second record of the day is not drawn
  addRecord("Temp", "2012-03-05 12:00:00", "368");   // at noon: still its day
  addRecord("Temp", "2012-03-28", "365");
  addRecord("Temp", "2012-03-29", "367");            // the next cycle's first day
  addRecord("Temp", "2012-03-10", "369", 2);         // another calendar
  addRecord("Mens", "2012-03-02", "3");
  addRecord("Temp", "2012-04-25", "371");            // the current cycle's 28th day
  addRecord("Temp", "2012-04-26", "372");            // past its average length
  const Cycle first = *cycleOfRow(0, 2);
  EXPECT_EQ(first.length, 28);
  EXPECT_EQ(loadSeries(kTemp, first), (std::vector<SeriesPoint>{{0, 6}, {4, 8}, {27, 5}}));
  const Cycle current = *cycleOfRow(1, 2);
  EXPECT_EQ(current.end, day("2012-04-26"));
  EXPECT_EQ(loadSeries(kTemp, current), (std::vector<SeriesPoint>{{0, 7}, {27, 11}}));
  EXPECT_EQ(loadSeries(kSex, first), std::vector<SeriesPoint>{});

  // Rows the engine's list no longer holds are no selection; a cycle of no days reads nothing.
  EXPECT_FALSE(cycleOfRow(2, 3));
  EXPECT_FALSE(cycleOfRow(-1, 2));
  gpAverCycle = 0;
  EXPECT_EQ(cycleOfRow(1, 2)->length, 0);
  EXPECT_TRUE(loadSeries(kTemp, *cycleOfRow(1, 2)).empty());
}

TEST_F(GraphPage, TheTitleLineNamesTheShownSeries) {
  EXPECT_EQ(titleLine({true, true, true, true, true}),
            QStringLiteral("Обильность, Близость, Температура, Цервик., Симптотерм."));
  EXPECT_EQ(titleLine({false, true, true, false, false}), QStringLiteral("Близость, Температура"));
  EXPECT_EQ(titleLine({false, false, false, false, false}), QString());
}

TEST_F(GraphPage, WithoutASelectedCycleOnlyBackgroundAndFrame) {
  PageState s = allShown(-1, 2);
  QImage img = paintPage(s);
  EXPECT_EQ(pixelRgb(img, 0, 0), 0x000000u);
  EXPECT_EQ(pixelRgb(img, 517, 349), 0x000000u);
  EXPECT_EQ(countColour(img, QRect(1, 1, 516, 348), gpMonColorBackFill.rgb), 516 * 348);
  s.back = false;
  img = paintPage(s);
  EXPECT_EQ(countColour(img, QRect(1, 1, 516, 348), 0xFFFFFFu), 516 * 348);
}

TEST_F(GraphPage, DayColumnsOvulationMarkerAndNoScaleWithoutSeries) {
  PageState s = allShown(0, 2);
  s.shown.fill(false);
  const QImage img = paintPage(s);
  saveArtifact(img, QStringLiteral("graph_no_series.png"));
  const Frame f = measured();
  const Columns cols = columnsOf(f, 0, 28);
  EXPECT_EQ(cols.left, 17);
  const int mid = (f.top + f.bottom) / 2;
  for (int i = 0; i < 28; ++i) {
    const int c = cols.c(i);
    if (i == 14) {
      EXPECT_EQ(pixelRgb(img, c, f.top + 15), gpColOvul.rgb);   // the marker line
      EXPECT_EQ(pixelRgb(img, c, f.bottom), gpColOvul.rgb);     // its dot on the axis
    } else {
      EXPECT_EQ(pixelRgb(img, c, f.bottom), gpColToday.rgb) << i;
      EXPECT_EQ(pixelRgb(img, c, f.top + 15), kDayGrid) << i;
    }
  }
  EXPECT_EQ(pixelRgb(img, cols.c(2), mid - 60), kDayGrid);
  EXPECT_EQ(pixelRgb(img, 1, 1), gpMonColorBackFill.rgb);
  EXPECT_EQ(pixelRgb(img, f.right - 2, f.bottom), 0x000000u);  // the day axis
  for (unsigned colour : {gpColMens.rgb, gpColSex.rgb, gpColBazal.rgb, gpColCervik.rgb, gpColSimpto.rgb})
    EXPECT_EQ(countColour(img, img.rect(), colour), 0);
}

TEST_F(GraphPage, OneOvulationMarkerWhereTheCycleLengthAllowsIt) {
  struct Case {
    const char* name;
    QVector<VDate> starts;
    int stored, averOvul, averCycle;
    int expected;  // the marked day (0 = the first)
  };
  const Case cases[] = {
      {"its own day past the cycle of 25 days", {day("2012-03-01"), day("2012-03-26")}, 30, 14, 28, 11},
      {"the average past a cycle of 18 days", {day("2012-03-01"), day("2012-03-19")}, 0, 20, 28, 9},
      {"the first day", {day("2012-03-01"), day("2012-03-29")}, 0, 0, 28, 0},
      {"its own day", {day("2012-03-01"), day("2012-03-29")}, 16, 14, 28, 16},
  };
  for (const Case& c : cases) {
    setCycles(c.starts, {c.stored, 0}, c.averCycle, c.averOvul);
    PageState s = allShown(0, 2);
    s.shown.fill(false);
    const QImage img = paintPage(s);
    const Frame f = measured();
    const Cycle cycle = *cycleOfRow(0, 2);
    const Columns cols = columnsOf(f, 0, cycle.length);
    int marked = -1, markers = 0;
    for (int i = 0; i < cycle.length; ++i)
      if (pixelRgb(img, cols.c(i), f.top + 15) == gpColOvul.rgb) {
        marked = i;
        ++markers;
      }
    EXPECT_EQ(markers, 1) << c.name;
    EXPECT_EQ(marked, c.expected) << c.name;
  }
}

TEST_F(GraphPage, ScalesInKindOrderAndCurvesOnTheirLevels) {
  addRecord("Mens", "2012-03-01", "4");
  addRecord("Mens", "2012-03-02", "2");
  addRecord("Sex", "2012-03-10");
  addRecord("Sex", "2012-03-11");
  addRecord("Temp", "2012-03-06", "366");
  addRecord("Temp", "2012-03-07", "364");
  addRecord("Temp", "2012-03-08", "372");
  addRecord("Cervik", "2012-03-13", "2");
  addRecord("Simpto", "2012-03-20", "1;2;2;3");
  const QImage img = paintPage(allShown(0, 2));
  saveArtifact(img, QStringLiteral("graph_all.png"));
  const Frame f = measured();
  const Columns cols = columnsOf(f, 5, 28);
  struct Point {
    int kind, day;
    double level;
  };
  const Point points[] = {{kMens, 0, 4}, {kMens, 1, 2}, {kSex, 9, 0}, {kSex, 10, 0}, {kTemp, 5, 6},
                          {kTemp, 6, 4}, {kTemp, 7, 12}, {kCervik, 12, 3}, {kSimpto, 19, 3}};
  for (const Point& p : points)
    EXPECT_EQ(pixelRgb(img, cols.c(p.day), int(f.levelY(p.kind, p.level))), kindColour(p.kind).rgb)
        << p.kind << " " << p.day;
  // Each scale in its column: the disc of its first level on its axis.
  for (int kind = 1; kind <= 5; ++kind) {
    const int y = kind == kSex ? f.intimacyY() : int(f.levelY(kind, 1));
    EXPECT_EQ(pixelRgb(img, int(f.columnPos(kind)), y), kindColour(kind).rgb) << kind;
  }

  // Only intimacy and temperature: they take the first two columns, the others are gone.
  PageState two = allShown(0, 2);
  two.shown = {false, true, true, false, false};
  const QImage page = paintPage(two);
  saveArtifact(page, QStringLiteral("graph_two.png"));
  EXPECT_EQ(pixelRgb(page, int(f.columnPos(1)), f.intimacyY()), gpColSex.rgb);
  EXPECT_EQ(pixelRgb(page, int(f.columnPos(2)), int(f.levelY(kTemp, 1))), gpColBazal.rgb);
  const Columns cols2 = columnsOf(f, 2, 28);
  EXPECT_EQ(pixelRgb(page, cols2.c(5), int(f.levelY(kTemp, 6))), gpColBazal.rgb);
  for (unsigned colour : {gpColMens.rgb, gpColCervik.rgb, gpColSimpto.rgb}) EXPECT_EQ(countColour(page, page.rect(), colour), 0);
}

TEST_F(GraphPage, TheLineWidthThickensTheCurvesNotTheDots) {
  addRecord("Temp", "2012-03-06", "366");
  addRecord("Temp", "2012-03-07", "368");
  PageState s = allShown(0, 2);
  s.shown = {false, false, true, false, false};
  auto inked = [&](int width) {
    s.lineWidth = width;
    const QImage img = paintPage(s, 1036, 700);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += colourNear(img, x, y, gpColBazal.rgb, 0, 60);
    return n;
  };
  const int thin = inked(1), middle = inked(2), thick = inked(3);
  EXPECT_LT(thin, middle);
  EXPECT_LT(middle, thick);
}

TEST_F(GraphPage, ACycleOfNoDaysDrawsNoColumn) {
  gpAverCycle = 0;
  addRecord("Temp", "2012-03-29", "366");
  const QImage img = paintPage(allShown(1, 2));
  const Frame f = measured();
  EXPECT_EQ(countColour(img, QRect(0, f.bottom - 5, 518, 11), gpColToday.rgb), 0);
  EXPECT_EQ(countColour(img, img.rect(), gpColOvul.rgb), 0);
  EXPECT_EQ(pixelRgb(img, int(f.columnPos(1)), int(f.levelY(kMens, 1))), gpColMens.rgb);  // the scales stand
}
