// Fitting the grid to the window and keeping the window's size and position per user.
#include <QFontMetricsF>

#include "ui/main/mainwintest.h"

namespace {

class Geometry : public MainWindowTest {
 protected:
  // The smallest window for h months across and v months down, measured as the fitting does.
  static int minW(int h) {
    const QFontMetricsF fm(gpcCal[0]->font());
    return int(h * (fm.horizontalAdvance(QStringLiteral("21222324252627")) * 2.5) + 250);
  }
  static int minH(int v) { return int(v * (QFontMetrics(gpcCal[0]->font()).height() * 8) * 1.75); }
  // The most months that fit into `size` pixels, at most `from`, at least 1.
  static int fitting(int from, int size, int (*min)(int)) {
    int n = from;
    while (n > 1 && min(n) > size) --n;
    return n;
  }
  void storeSize(int w, int h) {
    setSetting("wMain_W", QString::number(w));
    setSetting("wMain_H", QString::number(h));
  }
};

TEST_F(Geometry, AResizeByTheUserIsStoredWhenItEndsAndComesBackAtTheNextLogIn) {
  storeSize(1000, 700);
  wMain* w = logIn(user);
  ASSERT_EQ(w->logicalWidth(), 1000);
  ASSERT_EQ(w->logicalHeight(), 700);
  w->resize(1100, 740 + (w->height() - w->logicalHeight()));
  w->resize(1150, 760 + (w->height() - w->logicalHeight()));
  // Nothing is stored while the drag goes on.
  EXPECT_EQ(setting("wMain_W"), QStringLiteral("1000"));
  waitResizeEnd();
  EXPECT_EQ(setting("wMain_W"), QStringLiteral("1150"));
  EXPECT_EQ(setting("wMain_H"), QStringLiteral("760"));

  w->move(40, 60);
  logOut();
  EXPECT_EQ(setting("wMain_X"), QStringLiteral("40"));
  EXPECT_EQ(setting("wMain_Y"), QStringLiteral("60"));
  w->resize(700, 500);  // anything; the next log-in puts the stored geometry back
  logIn(user);
  EXPECT_EQ(w->logicalWidth(), 1150);
  EXPECT_EQ(w->logicalHeight(), 760);
  EXPECT_EQ(w->pos(), QPoint(40, 60));
}

TEST_F(Geometry, TheResetBoxGivesTheFixedDefaultWithoutOverwritingTheStoredSize) {
  storeSize(1000, 700);
  gpResetWindow = true;
  wMain* w = logIn(user);
  EXPECT_EQ(w->logicalWidth(), 800);
  EXPECT_EQ(w->logicalHeight(), 600);
  EXPECT_EQ(w->pos(), QPoint(100, 200));
  waitResizeEnd();
  EXPECT_EQ(setting("wMain_W"), QStringLiteral("1000"));
  EXPECT_EQ(setting("wMain_H"), QStringLiteral("700"));
}

TEST_F(Geometry, ShrinkingTheWindowLowersTheMonthCountsAndGrowingNeverRaisesThem) {
  storeSize(1600, 1100);
  wMain* w = logIn(user);
  ASSERT_LE(minW(3), 1600);
  ASSERT_LE(minH(3), 1100);
  ASSERT_EQ(gpMonHNum, 3);
  ASSERT_EQ(gpMonVNum, 3);
  const int menu = w->height() - w->logicalHeight();

  const int width = minW(2) + 10, height = minH(2) + 10;  // room for two months each way, not three
  w->resize(width, height + menu);
  waitResizeEnd();
  const int across = fitting(3, width, minW), down = fitting(3, height, minH);
  EXPECT_EQ(across, 2);
  EXPECT_EQ(gpMonHNum, across);
  EXPECT_EQ(gpMonVNum, down);
  EXPECT_EQ(setting("Calens_H"), QString::number(across));
  EXPECT_EQ(setting("Calens_V"), QString::number(down));
  // The canvases beyond the grid are hidden but kept.
  EXPECT_TRUE(gpcCal[across * down - 1]->isVisible());
  EXPECT_FALSE(gpcCal[8]->isVisible());
  // The grid is centred on the navigation position again.
  EXPECT_EQ(monthYear(gpFirstMon), monthYear(gpCurPos.addMonths(-(across * down / 2))));

  w->resize(1600, 1100 + menu);
  waitResizeEnd();
  EXPECT_EQ(gpMonHNum, across);
  EXPECT_EQ(gpMonVNum, down);
  EXPECT_EQ(setting("Calens_H"), QString::number(across));

  // The next log-in starts with the lowered counts.
  logOut();
  logIn(user);
  EXPECT_EQ(gpMonHNum, across);
}

TEST_F(Geometry, AFittingThatChangesNothingStillRecentresAndStores) {
  storeSize(1600, 1100);
  wMain* w = logIn(user);
  setSetting("Calens_H", QStringLiteral("7"));
  gpFirstMon = VDate::fromFields(2001, 1, 1);
  w->mNormalWH();
  EXPECT_EQ(gpMonHNum, 3);
  EXPECT_EQ(setting("Calens_H"), QStringLiteral("3"));
  EXPECT_EQ(monthYear(gpFirstMon), QStringLiteral("9.2023"));  // four months before January 2024
}

TEST_F(Geometry, WhileTheLoaderSizesTheWindowTheFittingTouchesNothing) {
  storeSize(1600, 1100);
  wMain* w = logIn(user);
  setSetting("Calens_H", QStringLiteral("7"));
  w->resize(700, 550);
  gpwMainResize = true;
  const VDate first = gpFirstMon;
  w->mNormalWH();
  EXPECT_EQ(gpMonHNum, 3);
  EXPECT_EQ(gpFirstMon, first);
  EXPECT_EQ(setting("Calens_H"), QStringLiteral("7"));
  // The position is stored all the same.
  w->move(11, 22);
  w->mSaveXY();
  EXPECT_EQ(setting("wMain_X"), QStringLiteral("11"));
  gpwMainResize = false;
}

TEST_F(Geometry, AStoredGridTooWideForTheStoredWindowIsLoweredAtLogInAndStored) {
  setSetting("Calens_H", QStringLiteral("4"));
  setSetting("Calens_V", QStringLiteral("4"));
  storeSize(900, 600);
  logIn(user);
  EXPECT_EQ(gpMonHNum, fitting(4, 900, minW));
  EXPECT_EQ(setting("Calens_H"), QString::number(gpMonHNum));
  EXPECT_EQ(setting("Calens_V"), QString::number(gpMonVNum));
}

}  // namespace
