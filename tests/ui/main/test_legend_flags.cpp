// The legend's shown flags: stored per user and calendar at every change, then the redraws.
#include "ui/main/legendfixture.h"

#include "store/storeview.h"
#include "store/userload.h"

TEST_F(LegendTest, EveryClickedFlagIsCommittedForItsOwnRowAndRedrawsOnce) {
  for (const LegendEntry& e : legendEntries()) {
    const QString key = QLatin1String(e.name);
    SCOPED_TRACE(key.toStdString());
    QCheckBox* box = panel->checkBox(key);
    ASSERT_NE(box, nullptr);
    // Entries start ticked or cleared according to their defaults, so the expected result is
    // worked out from the state found: a ticked box must store 0, a cleared one 1.
    const bool before = box->isChecked();
    const int redrawsBefore = redraws;

    click(box);

    EXPECT_NE(box->isChecked(), before);
    EXPECT_EQ(check(key).toInt(), before ? 0 : 1);  // stored as the integer 1/0
    // The clicks so far have touched calendar 1 of this user, so the other rows must still show
    // the default flag.
    EXPECT_EQ(check(key, 2).toInt(), e.defaultShown ? 1 : 0);  // the other calendar keeps its own
    EXPECT_EQ(check(key, 1, other).toInt(), e.defaultShown ? 1 : 0);  // so does the other user's calendar 1
    EXPECT_EQ(redraws, redrawsBefore + 1);
  }
  EXPECT_TRUE(fake.boxes.isEmpty());
}

TEST_F(LegendTest, TheRedrawComesAfterTheCommit) {
  QVariant atRedraw;
  // The hook reads the row at the very moment of the redraw. Ovul is stored as 1 at the start, so
  // a redraw that ran before the store would pick up that old 1 instead of 0.
  onRedraw = [&] { atRedraw = check(QStringLiteral("Ovul")); };
  click(panel->cmOvul);
  EXPECT_EQ(atRedraw.toInt(), 0);
}

TEST_F(LegendTest, AFlagSetWhileTheLoaderRunsIsStoredWithoutARedraw) {
  // The flag holds back the redraw but not the store. It is a global, so it is put back before the
  // checks.
  gpNoRefresh = true;
  panel->setShown(QStringLiteral("Ovul"), false);
  panel->setShown(QStringLiteral("Today"), true);  // unchanged: no action at all
  gpNoRefresh = false;
  EXPECT_EQ(check(QStringLiteral("Ovul")).toInt(), 0);
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(panel->isShown(QStringLiteral("Ovul")));
}

TEST_F(LegendTest, BoyAndGirlRefillTodaysForecastOnlyInTheTodayMode) {
  // The clock is fixed in the afternoon, yet the expected entry reads 00:00:00: the forecast is
  // asked for the day, with 15:42:10 dropped.
  fake.setNow(QDateTime(QDate(2012, 3, 8), QTime(15, 42, 10)));
  const QString today = QStringLiteral("forecast 2012-03-08 00:00:00");
  struct Case {
    QCheckBox* LegendPanel::*box;
    bool todayMode;
    bool noRefresh;
    // The log is compared as a whole, so the order counts too: the redraw comes first, then the
    // forecast.
    QStringList expected;
  } cases[] = {
      {&LegendPanel::cmBoy, true, false, {"redraw", today}},
      {&LegendPanel::cmGirl, true, false, {"redraw", today}},
      {&LegendPanel::cmGirl, true, true, {today}},  // during a load too, without the redraw
      {&LegendPanel::cmBoy, false, false, {"redraw"}},
      {&LegendPanel::cmGirl, false, false, {"redraw"}},
      {&LegendPanel::cmSex, true, false, {"redraw"}},
  };
  // The boxes keep their state from case to case. That does no harm, since each case flips its box
  // and either direction has to lead to the same calls.
  for (const Case& c : cases) {
    QCheckBox* box = (*panel).*c.box;
    SCOPED_TRACE(box->objectName().toStdString());
    log.clear();
    // Both modes must be set before the box changes, because the panel's reaction runs inside that
    // change.
    forecastToday = c.todayMode;
    gpNoRefresh = c.noRefresh;
    // A load sets boxes from code and not by the mouse, so this case changes the state directly;
    // the others go through a real click.
    if (c.noRefresh)
      box->setChecked(!box->isChecked());
    else
      click(box);
    gpNoRefresh = false;
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(LegendTest, AnEntryWithoutItsRowStoresNothingAndComplainsOfNothing) {
  // The row of calendar 1 alone is removed, which leaves the panel an entry to show but nowhere to
  // store it.
  gpDB->execute(QStringLiteral("delete from Users_Legend where UserID=? and CalenID=1 and Leg_Name='Ovul'"), {user});
  ASSERT_TRUE(gpDB->commit());
  click(panel->cmOvul);
  EXPECT_FALSE(panel->cmOvul->isChecked());
  // An invalid value means that no row was found, which is different from a stored 0.
  EXPECT_FALSE(check(QStringLiteral("Ovul")).isValid());  // no row was added
  // The grid still follows the box, although nothing could be stored.
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(fake.boxes.isEmpty());

  // The box is cleared by the next click, but both calendars must keep their stored 1.
  calendar.reset();  // no calendar chosen: nothing is stored anywhere
  click(panel->cmToday);
  EXPECT_EQ(check(QStringLiteral("Today")).toInt(), 1);
  EXPECT_EQ(check(QStringLiteral("Today"), 2).toInt(), 1);
}

TEST_F(LegendTest, OfSeveralRowsForOneEntryTheFirstIsWritten) {
  // This adds a second Today row beside the one already there, with the same user, calendar and
  // name.
  gpDB->execute(QStringLiteral("insert into Users_Legend (UserID, CalenID, Leg_Name, Leg_Color, Leg_Check) "
                               "values (?, 1, 'Today', '&h000000', 1)"),
                {user});
  ASSERT_TRUE(gpDB->commit());
  click(panel->cmToday);
  // Ordering by rowid puts the older row first, so the two results can be told apart although
  // their keys are equal.
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Leg_Check from Users_Legend where UserID=? and CalenID=1 and Leg_Name='Today' order by rowid"),
      {user});
  ASSERT_EQ(rs.rowCount(), 2);
  // Stepping to the next row changes the result set, so a copy is walked while the original stays
  // const. Fields count from 1, and field 1 is the single selected column.
  ResultSet r = rs;
  EXPECT_EQ(r.field(1).integerValue(), 0);
  r.next();
  EXPECT_EQ(r.field(1).integerValue(), 1);
}

TEST_F(LegendTest, AFailedStoreIsShownAndTheBoxKeepsTheUsersChoice) {
  // With the connection closed, the store behind the next click has to fail.
  gpDB->close();
  click(panel->cmOvul);
  EXPECT_FALSE(panel->cmOvul->isChecked());
  ASSERT_EQ(fake.boxes.size(), 1);
  EXPECT_EQ(fake.boxes[0].kind, BoxKind::Error);
  // The failure does not stop the handler: the error box is shown and the redraw still runs.
  EXPECT_EQ(redraws, 1);
}

namespace {

// Only the legend of the main window, as the legend loader sees it.
class LegendView : public StoreView {
 public:
  LegendView(LegendPanel* p, std::optional<int> calen) : panel(p), calendar(calen) {}
  // From here to chooserSelect the calls concern the window frame and the calendar chooser, which
  // do not exist in this test, so they do nothing.
  void setToolbarVisible(bool) override {}
  void setMinHeight(int) override {}
  void setWindowWidth(int) override {}
  void setWindowHeight(int) override {}
  void setWindowLeft(int) override {}
  void setWindowTop(int) override {}
  void normalWH() override {}
  void chooserClear() override {}
  void chooserAdd(const QString&) override {}
  void chooserSetTag(int, int) override {}
  void chooserSelect(int) override {}
  std::optional<int> currentCalendar() const override { return calendar; }
  // The loader's calls go to the real panel, so a flag set by the load passes through the same
  // handling as one set from the program.
  void setLegendShown(const QString& n, bool v) override { panel->setShown(n, v); }
  void repaintLegendSwatch(const QString& n) override { panel->repaintSwatch(n); }
  void setLegendRectColor(const QString& n, Color c) override { panel->setRectColor(n, c); }

  // Borrowed from the fixture and not deleted here; the panel has to outlive the view.
  LegendPanel* panel;
  std::optional<int> calendar;
};

}  // namespace

TEST_F(LegendTest, TheLoaderTicksTwelveBoxesStoresNothingNewAndRedrawsNothing) {
  // One canvas entry and one rectangle entry get a stored colour that differs from the default,
  // because the two kinds show a loaded colour in different ways. MesBeg is left alone for
  // comparison.
  gpDB->execute(QStringLiteral("update Users_Legend set Leg_Color='&h123456' where UserID=? and CalenID=1 and "
                               "Leg_Name in ('Today', 'HighVer')"),
                {user});
  ASSERT_TRUE(gpDB->commit());
  // In the today mode a change of Boy or Girl is logged even while redraws are held back, which
  // makes the load's effect on them visible.
  forecastToday = true;
  LegendView view(panel.get(), 1);
  // The provider holds a reference to a local view, so it is cleared right after the load, before
  // that view goes out of scope.
  setStoreViewProvider([&view] { return &view; });
  gmOpenUserLegend();
  setStoreViewProvider(nullptr);

  int ticked = 0;
  for (const LegendEntry& e : legendEntries()) {
    const QString key = QLatin1String(e.name);
    // A bool adds 1 or 0, so this counts the ticked boxes.
    ticked += panel->isShown(key);
    EXPECT_EQ(panel->isShown(key), e.defaultShown) << e.name;
    EXPECT_EQ(check(key).toInt(), e.defaultShown ? 1 : 0) << e.name;
  }
  EXPECT_EQ(ticked, 12);
  // The load must leave the flag down, or later clicks would store without redrawing.
  EXPECT_FALSE(gpNoRefresh);
  EXPECT_EQ(redraws, 0);
  // Boy and Girl went from ticked to cleared, and the forecast followed each.
  EXPECT_EQ(log.size(), 2);
  // A canvas entry is checked through its global colour and a rectangle entry through its fill;
  // the pixels below then confirm that both were really repainted.
  EXPECT_EQ(gpColToday, Color(0x123456));
  EXPECT_EQ(panel->rColHighVer->fillColor(), Color(0x123456));
  EXPECT_EQ(panel->rColMesBeg->fillColor(), Color(0xFF4040));
  const QImage img = grabTab(0);
  EXPECT_EQ(img.pixelColor(panel->cToday->mapTo(tabs.get(), QPoint(8, 17))), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(img.pixelColor(panel->rColHighVer->mapTo(tabs.get(), QPoint(10, 10))), QColor(0x12, 0x34, 0x56));
}
