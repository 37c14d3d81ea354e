// The month painter's layers checked on painted images: today's wedge, cycle-start fills,
// record pictograms at their places, neighbouring days in grey, the active frame, and the
// painter's behaviour on bad records, tiny canvases and failures.

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "core/properties.h"
#include "platform/surface.h"
#include "render/calendar.h"
#include "render/monthgrid.h"
#include "render/monthpainter.h"
#include "render/renderfixture.h"

namespace {

bool isWhite(unsigned rgb) { return rgb == 0xFFFFFF; }

// Pixels that are neither background nor one of the given colours.
int countInk(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (!isWhite(pixelRgb(img, x, y))) ++n;
  return n;
}

int darkestChannel(const QImage& img, const QRect& r) {
  int d = 255;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      d = std::min({d, c.red(), c.green(), c.blue()});
    }
  return d;
}

QRect colourBounds(const QImage& img, unsigned rgb) {
  QRect b;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (pixelRgb(img, x, y) == rgb) b |= QRect(x, y, 1, 1);
  return b;
}

}  // namespace

class MonthPaint : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    useProbeColours();
  }
};

TEST_F(MonthPaint, TodaysWedgeFillsTheLowerLeftOfItsCell) {
  view.set(LegendBox::Today, true);
  const QImage img = paintMonth(5, 376, 362);  // March 2012; today is 8 March, a Thursday
  saveArtifact(img, QStringLiteral("month_today.png"));
  const Cells c = cellsFor(376, 362);
  const QRect box = c.cell(3, 1).adjusted(2, 2, -2, -2);
  const unsigned today = gpColToday.rgb;
  // Below the diagonal from the top-left to the bottom-right corner, outside the cut corner.
  EXPECT_GT(countColour(img, QRect(box.left() + box.width() / 2, box.bottom() - 4, 6, 3), today), 12);
  EXPECT_EQ(countColour(img, QRect(box.right() - 8, box.top(), 8, 6), today), 0);        // above it
  EXPECT_EQ(countColour(img, QRect(box.left(), box.bottom() - 3, 4, 4), today), 0);      // the cut corner
  EXPECT_EQ(countColour(img, img.rect(), today), countColour(img, box, today));          // nowhere else

  view.set(LegendBox::Today, false);
  EXPECT_EQ(countColour(paintMonth(5, 376, 362), img.rect(), today), 0);
  // Another month shows no wedge.
  view.set(LegendBox::Today, true);
  EXPECT_EQ(countColour(paintMonth(4, 376, 362), img.rect(), today), 0);
}

TEST_F(MonthPaint, CycleStartFillsItsCellAndTodayCoversIt) {
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-12"), QStringLiteral("14"));
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-08"));
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-04-09"));  // another month's canvas
  const Cells c = cellsFor(188, 181);
  const unsigned beg = gpColMesBeg.rgb;
  EXPECT_EQ(countColour(paintMonth(5), QRect(0, 0, 188, 181), beg), 0);  // legend entry hidden

  view.set(LegendBox::MesBeg, true);
  view.set(LegendBox::Today, true);
  const QImage img = paintMonth(5);
  saveArtifact(img, QStringLiteral("month_cycle.png"));
  const QRect monday12 = c.cell(0, 2).adjusted(2, 2, -2, -2);  // 12 March: Monday of row 2
  const int area = monday12.width() * monday12.height();
  EXPECT_GT(countColour(img, monday12, beg), area * 3 / 4);
  EXPECT_EQ(colourBounds(img, beg) | colourBounds(img, gpColToday.rgb),
            monday12 | c.cell(3, 1).adjusted(2, 2, -2, -2));
  // On 8 March the wedge lies over the fill: fill above the diagonal, wedge below it.
  const QRect thu8 = c.cell(3, 1).adjusted(2, 2, -2, -2);
  EXPECT_GT(countColour(img, QRect(thu8.right() - 5, thu8.top(), 5, 3), beg), 8);
  EXPECT_GT(countColour(img, QRect(thu8.center().x(), thu8.bottom() - 2, 4, 2), gpColToday.rgb), 4);
}

TEST_F(MonthPaint, RecordPictogramsSitAtTheirPlaces) {
  view.setAll(true);
  view.set(LegendBox::Today, false);
  // March 2012: 5 (Mon, row 1) Temp and Note; 6 Sex; 7 Cervik and Simpto; 13 Mens.
  addRecord(QStringLiteral("Temp"), QStringLiteral("2012-03-05"), QStringLiteral("366"));
  addRecord(QStringLiteral("Note"), QStringLiteral("2012-03-05"), QStringLiteral("Заметка"));
  addRecord(QStringLiteral("Sex"), QStringLiteral("2012-03-06"));
  addRecord(QStringLiteral("Cervik"), QStringLiteral("2012-03-07"), QStringLiteral("2"));
  addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-07"), QStringLiteral("1;2;2;3"));
  addRecord(QStringLiteral("Mens"), QStringLiteral("2012-03-13"), QStringLiteral("1"));
  addRecord(QStringLiteral("Lekar"), QStringLiteral("2012-03-14 10:22:05"), QStringLiteral("Аспирин\n1"));
  const QImage img = paintMonth(5, 376, 362);
  saveArtifact(img, QStringLiteral("month_pictograms.png"));
  const Cells c = cellsFor(376, 362);
  struct Case {
    Color colour;
    int col, row;
    int across, down;  // third of the cell that holds the pictogram: 0, 1, 2
  } cases[] = {{gpColBazal, 0, 1, 2, 0}, {gpColNote, 0, 1, 2, 2},  {gpColSex, 1, 1, 1, 2},
               {gpColCervik, 2, 1, 0, 1}, {gpColSimpto, 2, 1, 2, 1}, {gpColMens, 1, 2, 1, 0}};
  for (const Case& k : cases) {
    const QRect cell = c.cell(k.col, k.row);
    const QRect b = colourBounds(img, k.colour.rgb);
    ASSERT_FALSE(b.isEmpty()) << std::hex << k.colour.rgb;
    EXPECT_TRUE(cell.contains(b)) << std::hex << k.colour.rgb;
    EXPECT_EQ((b.center().x() - cell.left()) * 3 / cell.width(), k.across) << std::hex << k.colour.rgb;
    EXPECT_EQ((b.center().y() - cell.top()) * 3 / cell.height(), k.down) << std::hex << k.colour.rgb;
  }
  // The medication row paints nothing.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates where Type = 'Lekar'")));
  ASSERT_TRUE(gpDB->commit());
  EXPECT_EQ(paintMonth(5, 376, 362), img);
}

TEST_F(MonthPaint, DropsCountTheAbundanceAndRingsTheOpening) {
  view.set(LegendBox::Menstr, true);
  view.set(LegendBox::Simpto, true);
  const Cells c = cellsFor(376, 362);
  const QRect cell = c.cell(1, 2).adjusted(1, 1, -1, -1);  // 13 March
  const double w = cell.width(), h = cell.height();
  const QPoint anchor(int(cell.left() + w / 2), int(cell.top() + h / 5));
  const QPoint centres[5] = {{0, 0}, {int(-w / 10), int(-h / 12)}, {int(w / 10), int(-h / 12)},
                             {int(-w / 10), int(h / 12)}, {int(w / 10), int(h / 12)}};
  struct Case {
    const char* value;
    bool drops[5];
  } cases[] = {{"1", {1, 0, 0, 0, 0}}, {"2", {0, 1, 1, 0, 0}}, {"3", {1, 1, 1, 0, 0}}, {"4", {0, 1, 1, 1, 1}},
               {"5", {1, 1, 1, 1, 1}}, {"0", {1, 0, 0, 0, 0}}, {"нет", {1, 0, 0, 0, 0}}, {"3.7", {1, 1, 1, 0, 0}},
               {"6", {0, 0, 0, 0, 0}}, {"-1", {0, 0, 0, 0, 0}}, {"99999999999", {0, 0, 0, 0, 0}}};
  for (const Case& k : cases) {
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    addRecord(QStringLiteral("Mens"), QStringLiteral("2012-03-13"), QString::fromUtf8(k.value));
    const QImage img = paintMonth(5, 376, 362);
    for (int i = 0; i < 5; ++i) {
      const QPoint p = anchor + centres[i];
      EXPECT_EQ(pixelRgb(img, p.x(), p.y()) == gpColMens.rgb, k.drops[i]) << k.value << " drop " << i;
    }
  }

  // The coloured ring: wider for a smaller opening; none for an opening that leaves no width.
  int previous = 1 << 30;
  for (const char* value : {"1;2;2;1", "1;2;2;2", "1;2;2;3"}) {
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-13"), QString::fromLatin1(value));
    const int n = countColour(paintMonth(5, 376, 362), cell, gpColSimpto.rgb);
    EXPECT_GT(n, 0) << value;
    EXPECT_LT(n, previous) << value;
    previous = n;
  }
  for (const char* value : {"1;2;2;4", "1;2;2;9"}) {
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-13"), QString::fromLatin1(value));
    const QImage img = paintMonth(5, 376, 362);
    EXPECT_EQ(countColour(img, img.rect(), gpColSimpto.rgb), 0) << value;
    // The white ring with its black outline is still there.
    EXPECT_GT(countColour(img, cell, 0x000000) + countInk(img, cell), 0);
  }
  // Three fields: opening 0, the widest ring; so is any number below 0, however large.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
  addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-13"), QStringLiteral("1;2;2"));
  const int widest = countColour(paintMonth(5, 376, 362), cell, gpColSimpto.rgb);
  EXPECT_GT(widest, previous);
  for (const char* value : {"1;2;2;0", "1;2;2;-1", "1;2;2;-99999999999"}) {
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-13"), QString::fromLatin1(value));
    EXPECT_EQ(countColour(paintMonth(5, 376, 362), cell, gpColSimpto.rgb), widest) << value;
  }
  ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
  addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-13"), QStringLiteral("1;2;2;99999999999"));
  EXPECT_EQ(countColour(paintMonth(5, 376, 362), cell, gpColSimpto.rgb), 0);
}

TEST_F(MonthPaint, NeighbourMonthsDaysAreGreyOnlyOnTheFirstAndLastPosition) {
  gpFirstMon = VDate::fromFields(2012, 3, 1);  // March 2012 at position 1
  const Cells c = cellsFor(188, 181);
  QImage first = paintMonth(1);
  saveArtifact(first, QStringLiteral("month_first.png"));
  for (int col = 0; col < 3; ++col) {
    const QRect cell = c.cell(col, 0).adjusted(1, 1, -1, -1);
    EXPECT_GT(countInk(first, cell), 10) << col;         // 27, 28, 29 February
    EXPECT_GE(darkestChannel(first, cell), 0xC0) << col;  // in light grey
  }
  gpFirstMon = VDate::fromFields(2011, 11, 1);  // March 2012 at position 5 of 9
  const QImage middle = paintMonth(5);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(countInk(middle, c.cell(col, 0).adjusted(1, 1, -1, -1)), 0);
  EXPECT_EQ(countInk(middle, c.cell(6, 4).adjusted(1, 1, -1, -1)), 0);

  gpFirstMon = VDate::fromFields(2011, 7, 1);  // March 2012 at the last position
  const QImage last = paintMonth(9);
  const QRect sunday = c.cell(6, 4).adjusted(1, 1, -1, -1);  // 1 April
  EXPECT_GT(countInk(last, sunday), 5);
  EXPECT_GE(darkestChannel(last, sunday), 0xC0);
  EXPECT_EQ(countInk(last, c.cell(0, 0).adjusted(1, 1, -1, -1)), 0);

  // A 1 x 1 grid shows both.
  gpMonHNum = gpMonVNum = 1;
  gpFirstMon = VDate::fromFields(2012, 3, 1);
  const QImage single = paintMonth(1);
  EXPECT_GT(countInk(single, c.cell(0, 0).adjusted(1, 1, -1, -1)), 10);
  EXPECT_GT(countInk(single, sunday), 5);
}

TEST_F(MonthPaint, ActiveFrameOnScreenOnly) {
  gpActiveIndex = 5;
  const QImage off = paintMonth(5);
  for (const QPoint p : {QPoint(0, 0), QPoint(187, 90), QPoint(90, 180), QPoint(0, 120)})
    EXPECT_EQ(pixelRgb(off, p.x(), p.y()), gpMonRectColOff.rgb) << p.x() << "," << p.y();
  gpMouseIn = true;
  EXPECT_EQ(pixelRgb(paintMonth(5), 0, 120), gpMonRectColAct.rgb);
  EXPECT_NE(pixelRgb(paintMonth(4), 0, 120), gpMonRectColAct.rgb);

  // Print mode never frames; screen mode with only one size given does.
  QImage page(400, 400, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    Surface g(painter);
    mcOrigPaint(5, g, 10, 20, 188, 181);
  }
  EXPECT_EQ(pixelRgb(page, 10, 140), gpMonColorBackFill.rgb);
  EXPECT_EQ(pixelRgb(page, 197, 140), gpMonColorBackFill.rgb);
  {
    QPainter painter(&page);
    Surface g(painter);
    mcOrigPaint(5, g, 0, 0, 188, 0);
  }
  EXPECT_EQ(pixelRgb(page, 0, 140), gpMonRectColAct.rgb);
  EXPECT_EQ(pixelRgb(page, 399, 140), gpMonRectColAct.rgb);
}

TEST_F(MonthPaint, OneRowGeometryForNumbersShapesPictogramsAndOutline) {
  // A weekday header much taller than the day numbers.
  gpWeekFonSize = 18;
  gpDayFonSize = 8;
  view.set(LegendBox::MesBeg, true);
  view.set(LegendBox::Bazal, true);
  gpDayCFont = Color(0x0000FF);
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-15"));
  addRecord(QStringLiteral("Temp"), QStringLiteral("2012-03-15"), QStringLiteral("366"));
  GridCanvas back;
  back.resize(1136, 1094);
  mDrawMons(back);
  MonthCanvas* canvas = back.canvas(5);
  const QImage img = canvas->grab().toImage();
  saveArtifact(img, QStringLiteral("month_geometry.png"));

  const QRect fill = colourBounds(img, gpColMesBeg.rgb);
  ASSERT_FALSE(fill.isEmpty());
  // The hover outline runs exactly around the fill, and the hover finds the day there.
  const auto outline = canvas->dayOutline(15);
  ASSERT_TRUE(outline.has_value());
  EXPECT_EQ(outline->adjusted(1, 1, -1, -1), fill);
  EXPECT_EQ(canvas->dayAt(fill.center()), 15);
  EXPECT_EQ(canvas->dayAt(fill.topLeft() - QPoint(1, 1)), std::nullopt);  // on the outline
  // The thermometer stays inside the same cell.
  EXPECT_TRUE(outline->contains(colourBounds(img, gpColBazal.rgb)));
  // The day number's ink sits wholly inside the fill: count the blue rows within the cell's
  // columns just above and below it.
  int inside = 0, outsideNear = 0;
  for (int y = fill.top() - 4; y <= fill.bottom() + 4; ++y)
    for (int x = fill.left(); x <= fill.right(); ++x) {
      const QColor px = img.pixelColor(x, y);
      if (px.blue() > 150 && px.red() < 100 && px.green() < 100) (fill.contains(x, y) ? inside : outsideNear)++;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outsideNear, 0);
}

TEST_F(MonthPaint, BadRowsAndTinyCanvasesDrawNothingWrong) {
  view.setAll(true);
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-xx"));
  addRecord(QStringLiteral("Mens"), QStringLiteral("2012-03-32"), QStringLiteral("3"));
  const QImage img = paintMonth(5);
  EXPECT_EQ(countColour(img, img.rect(), gpColMesBeg.rgb), 0);
  EXPECT_EQ(countColour(img, img.rect(), gpColMens.rgb), 0);

  // Cells too small for a shape box: no shape is drawn outside its cell, nothing crashes.
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-03-12"));
  addRecord(QStringLiteral("Temp"), QStringLiteral("2012-03-12"), QStringLiteral("366"));
  for (const QSize s : {QSize(40, 60), QSize(20, 40), QSize(5, 5), QSize(1, 1)}) {
    const QImage tiny = paintMonth(5, s.width(), s.height());
    EXPECT_EQ(countColour(tiny, tiny.rect(), gpColMesBeg.rgb), 0) << s.width() << "x" << s.height();
    EXPECT_EQ(countColour(tiny, tiny.rect(), gpColToday.rgb), 0) << s.width() << "x" << s.height();
  }
}

namespace {
class ThrowingView : public StaticRenderView {
 public:
  bool legendChecked(LegendBox) const override { throw std::runtime_error("legend gone"); }
};
}  // namespace

TEST_F(MonthPaint, AFailingPaintKeepsWhatItDrewAndTheProgramGoesOn) {
  ThrowingView broken;
  setRenderView(&broken);
  GridCanvas back;
  back.resize(568, 547);
  mDrawMons(back);
  const QImage img = back.canvas(5)->grab().toImage();
  setRenderView(&view);
  // Background, title bar and weekday header were drawn before the failure.
  EXPECT_EQ(pixelRgb(img, 5, 3), gpMonColorBack.rgb);
  EXPECT_EQ(pixelRgb(img, 90, 170), gpMonColorBackFill.rgb);
  // The next paint with a working view paints the whole month.
  const QImage good = back.canvas(5)->grab().toImage();
  EXPECT_GT(countInk(good, QRect(0, 40, 188, 140)), countInk(img, QRect(0, 40, 188, 140)));
}
