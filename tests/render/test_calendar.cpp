// Weekdays, month lengths, the month of each grid position, and the layout of the month
// canvases over the grid canvas with its frames.

#include <QApplication>
#include <QDate>
#include <QContextMenuEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "core/properties.h"
#include "render/calendar.h"
#include "render/monthgrid.h"
#include "render/renderfixture.h"

TEST(Weekday, GregorianAcrossCenturies) {
  struct Case {
    int d, m, y, dn;
  } cases[] = {
      {1, 3, 2012, 4},   {29, 2, 2000, 2}, {1, 1, 2001, 1},  {1, 1, 1901, 2}, {31, 12, 2049, 5},
      {1, 3, 1900, 4},   {28, 2, 1900, 3},  // a Wednesday: 1900 is no leap year
      {1, 1, 1900, 1},   {1, 3, 2100, 1},  {28, 2, 2100, 7}, {1, 1, 2000, 6}, {1, 3, 2000, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(gmGetAnyDN(c.d, c.m, c.y), c.dn) << c.d << "." << c.m << "." << c.y;
  for (QDate d(1899, 1, 1); d <= QDate(2101, 12, 31); d = d.addDays(1))
    ASSERT_EQ(gmGetAnyDN(d.day(), d.month(), d.year()), d.dayOfWeek()) << d.toString(Qt::ISODate).toStdString();
}

TEST(Weekday, MonthLengths) {
  TestEnv env;
  struct Case {
    int m, y, n;
  } cases[] = {{2, 1900, 28}, {2, 2000, 29}, {2, 2001, 28}, {2, 2012, 29}, {2, 2100, 28},
               {1, 2012, 31}, {4, 2012, 30}, {12, 2099, 31}};
  for (const Case& c : cases) EXPECT_EQ(gmDaysInMonth(c.m, c.y), c.n) << c.m << "/" << c.y;
}

TEST(GridPositions, MonthOfEachPosition) {
  TestEnv env;
  gpFirstMon = VDate::fromFields(2012, 11, 1);
  EXPECT_EQ(gmPositionMonth(1), (MonthYear{11, 2012}));
  EXPECT_EQ(gmPositionMonth(2), (MonthYear{12, 2012}));
  EXPECT_EQ(gmPositionMonth(3), (MonthYear{1, 2013}));
  gpFirstMon = VDate::fromFields(2012, 12, 1);
  EXPECT_EQ(gmPositionMonth(13), (MonthYear{12, 2013}));
  gpFirstMon = VDate::fromFields(2012, 5, 1);
  EXPECT_EQ(gmPositionMonth(9), (MonthYear{1, 2013}));
  EXPECT_EQ(gmMonthKey(1, 2013), QStringLiteral("2013-01-"));
  EXPECT_EQ(gmMonthKey(11, 2012), QStringLiteral("2012-11-"));

  struct Grid {
    int h, v, active;
  } grids[] = {{1, 1, 1}, {2, 2, 3}, {3, 2, 4}, {3, 3, 5}, {4, 3, 7}};
  for (const Grid& g : grids) {
    gpMonHNum = g.h;
    gpMonVNum = g.v;
    EXPECT_EQ(gmActivePosition(), g.active) << g.h << "x" << g.v;
  }
}

TEST(GridPositions, DayCells) {
  // February 2015 starts on a Sunday, October 2012 on a Monday, March 2014 needs six rows.
  struct Case {
    int d, m, y, col, row;
  } cases[] = {{1, 2, 2015, 6, 0}, {28, 2, 2015, 5, 4}, {7, 10, 2012, 6, 0}, {8, 10, 2012, 0, 1},
               {31, 3, 2014, 0, 5}, {1, 3, 2012, 3, 0}, {5, 3, 2012, 0, 1}};
  for (const Case& c : cases) {
    const DayCell cell = gmDayCell(c.d, c.m, c.y);
    EXPECT_EQ(cell.col, c.col) << c.d << "." << c.m << "." << c.y;
    EXPECT_EQ(cell.row, c.row) << c.d << "." << c.m << "." << c.y;
  }
}

class GridLayout : public RenderTest {};

TEST_F(GridLayout, DefaultWindowGivesTheCanvasSizesAndFrame) {
  GridCanvas back;
  view.grid = &back;
  back.resize(568, 547);
  gpcCal.resize(10);
  mDrawMons();
  mDrawMonRect();
  EXPECT_EQ(gpMonWidth, 188);
  EXPECT_EQ(gpMonHeight, 181);
  EXPECT_EQ(gpActiveIndex, 5);
  // Canvases are children of the grid canvas: 1 pixel inside it (3, 191, 379 and 2, 183,
  // 364 in the window, whose grid canvas lies at (2, 1)).
  const int xs[] = {1, 189, 377}, ys[] = {1, 182, 363};
  for (int i = 0; i < 9; ++i) {
    MonthCanvas* c = back.canvas(i + 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->index(), i + 1);
    EXPECT_EQ(c->geometry(), QRect(xs[i % 3], ys[i / 3], 188, 181)) << i;
  }
  EXPECT_EQ(gmOuterFrame(568, 547), QRect(0, 0, 566, 545));

  // The painted grid canvas: outer frame in the inactive colour, the active month framed.
  back.show();
  const QImage img = back.grab().toImage();
  saveArtifact(img, QStringLiteral("grid_default.png"));
  EXPECT_EQ(pixelRgb(img, 0, 0), gpMonRectColOff.rgb);
  EXPECT_EQ(pixelRgb(img, 565, 544), gpMonRectColOff.rgb);
  EXPECT_EQ(pixelRgb(img, 300, 544), gpMonRectColOff.rgb);
  EXPECT_NE(pixelRgb(img, 566, 300), gpMonRectColOff.rgb);  // the strip beyond the frame
  const QRect active = back.canvas(5)->geometry();
  EXPECT_EQ(pixelRgb(img, active.left(), active.center().y()), gpMonRectColOff.rgb);
  EXPECT_EQ(pixelRgb(img, active.right(), active.center().y()), gpMonRectColOff.rgb);
  EXPECT_NE(pixelRgb(img, back.canvas(4)->geometry().left(), active.center().y()), gpMonRectColOff.rgb);
}

TEST_F(GridLayout, PointerOverTheGridSwitchesBothFrames) {
  GridCanvas back;
  view.grid = &back;
  back.resize(568, 547);
  mDrawMons(back);
  mDrawMonRect(back);
  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QApplication::sendEvent(&back, &enter);
  EXPECT_TRUE(gpMouseIn);
  QImage img = back.grab().toImage();
  const QRect active = back.canvas(5)->geometry();
  EXPECT_EQ(pixelRgb(img, 0, 100), gpMonRectColAct.rgb);
  EXPECT_EQ(pixelRgb(img, active.center().x(), active.top()), gpMonRectColAct.rgb);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&back, &leave);
  EXPECT_FALSE(gpMouseIn);
  img = back.grab().toImage();
  EXPECT_EQ(pixelRgb(img, 0, 100), gpMonRectColOff.rgb);
  EXPECT_EQ(pixelRgb(img, active.center().x(), active.top()), gpMonRectColOff.rgb);
}

TEST_F(GridLayout, ShrinkingHidesAndGrowingReusesCanvases) {
  GridCanvas back;
  back.resize(568, 547);
  mDrawMons(back);
  QVector<MonthCanvas*> made;
  for (int p = 1; p <= 9; ++p) made << back.canvas(p);
  back.show();

  // The caller of a smaller grid hides every canvas first.
  for (auto& c : gpcCal)
    if (c) c->hide();
  gpMonHNum = gpMonVNum = 2;
  mDrawMons(back);
  mDrawMonRect(back);
  EXPECT_EQ(gpActiveIndex, 3);
  int visible = 0;
  for (int p = 1; p <= 9; ++p) visible += back.canvas(p)->isVisible();
  EXPECT_EQ(visible, 4);
  EXPECT_EQ(back.canvas(1)->size(), QSize(283, 272));

  for (auto& c : gpcCal)
    if (c) c->hide();
  gpMonHNum = gpMonVNum = 3;
  mDrawMons(back);
  for (int p = 1; p <= 9; ++p) {
    EXPECT_EQ(back.canvas(p), made[p - 1]) << p;
    EXPECT_TRUE(back.canvas(p)->isVisible());
  }
  EXPECT_EQ(back.findChildren<MonthCanvas*>().size(), 9);
}

TEST_F(GridLayout, CanvasEventsReachTheDayActionsAndTheOutlineIsPainted) {
  GridCanvas back;
  back.resize(568, 547);
  mDrawMons(back);
  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  MonthCanvas* march = back.canvas(5);
  QSignalSpy moved(&back, &GridCanvas::dayMouseMoved);
  QSignalSpy exited(&back, &GridCanvas::dayMouseExited);
  QSignalSpy menu(&back, &GridCanvas::dayContextMenuRequested);

  QTest::mouseMove(march, QPoint(60, 100));
  ASSERT_GE(moved.count(), 1);
  EXPECT_EQ(moved.last().at(0).value<MonthCanvas*>(), march);
  EXPECT_EQ(moved.last().at(1).toInt(), 60);
  EXPECT_EQ(moved.last().at(2).toInt(), 100);
  QContextMenuEvent cm(QContextMenuEvent::Mouse, QPoint(61, 101), march->mapToGlobal(QPoint(61, 101)));
  QApplication::sendEvent(march, &cm);
  ASSERT_EQ(menu.count(), 1);
  EXPECT_EQ(menu.last().at(1).toPoint(), QPoint(61, 101));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(march, &leave);
  ASSERT_EQ(exited.count(), 1);

  // The hover outline: a one-pixel ring in the active frame colour around the day's cell.
  const auto day = march->dayAt(QPoint(60, 100));
  ASSERT_TRUE(day.has_value());
  const QRect r = *march->dayOutline(*day);
  EXPECT_TRUE(r.contains(QPoint(60, 100)));
  march->setOutline(r);
  QImage img = march->grab().toImage();
  EXPECT_EQ(pixelRgb(img, r.left(), r.center().y()), gpMonRectColAct.rgb);
  EXPECT_EQ(pixelRgb(img, r.right(), r.center().y()), gpMonRectColAct.rgb);
  EXPECT_EQ(pixelRgb(img, r.center().x(), r.bottom()), gpMonRectColAct.rgb);
  EXPECT_NE(pixelRgb(img, r.right() + 1, r.center().y()), gpMonRectColAct.rgb);
  EXPECT_NE(pixelRgb(img, r.left() + 1, r.top() + 1), gpMonRectColAct.rgb);
  march->clearOutline();
  img = march->grab().toImage();
  EXPECT_NE(pixelRgb(img, r.left(), r.center().y()), gpMonRectColAct.rgb);
  // Outside the month's days there is no day and no outline.
  EXPECT_EQ(march->dayAt(QPoint(10, 10)), std::nullopt);
  EXPECT_EQ(march->dayOutline(32), std::nullopt);
}

// A canvas that moves to a screen of another pixel ratio or another resolution paints its month
// as a canvas made there does, also where its size in device pixels stays the same.
TEST_F(GridLayout, ACanvasMovedToAnotherScreenPaintsAtThatScreensScale) {
  QScreen* ratio2 = testScreen("2-ratio2");
  QScreen* dpi144 = testScreen("3-dpi144");
  ASSERT_NE(ratio2, nullptr);
  ASSERT_NE(dpi144, nullptr);
  // The canvas painted in full, as an expose paints it.
  auto picture = [](MonthCanvas& c) {
    c.repaint();
    return c.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Shows the canvas on screen s, inside the screen's area: the new size and the new screen
  // reach it in one go.
  auto showOn = [](MonthCanvas& c, QScreen* s, QSize size) {
    c.setGeometry(QRect(s->geometry().topLeft() + QPoint(10, 10), size));
    c.setScreen(s);
    c.show();
    QCoreApplication::processEvents();
  };
  // A canvas made on screen s: what the month looks like there.
  auto madeOn = [&](QScreen* s, QSize size) {
    MonthCanvas c(5, nullptr);
    showOn(c, s, size);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
    EXPECT_EQ(c.screen(), s);
    return picture(c);
  };

  {
    // 188 x 182 pixels at ratio 1, then 94 x 91 at ratio 2: the same pixels.
    MonthCanvas c(5, nullptr);
    showOn(c, QGuiApplication::primaryScreen(), QSize(188, 182));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    // Two canvases on one screen paint alike.
    ASSERT_EQ(picture(c), madeOn(QGuiApplication::primaryScreen(), QSize(188, 182)));
    showOn(c, ratio2, QSize(94, 91));
    ASSERT_EQ(c.devicePixelRatioF(), 2.0);
    const QImage moved = picture(c);
    EXPECT_EQ(moved.size(), QSize(188, 182));
    EXPECT_EQ(moved, madeOn(ratio2, QSize(94, 91)));
  }
  {
    // The same size at 96, then at 144 dots per inch: the text grows with the resolution.
    MonthCanvas c(5, nullptr);
    showOn(c, QGuiApplication::primaryScreen(), QSize(188, 182));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    const QImage before = picture(c);
    showOn(c, dpi144, QSize(188, 182));
    ASSERT_EQ(c.logicalDpiX(), 144);
    const QImage moved = picture(c);
    const QImage fresh = madeOn(dpi144, QSize(188, 182));
    EXPECT_NE(fresh, before);
    EXPECT_EQ(moved, fresh);
  }
}
