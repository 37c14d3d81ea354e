// The legend's colours: chosen on a swatch, and put back to the defaults tab by tab.
#include "ui/main/legendfixture.h"

#include <QPushButton>

#include "platform/textforms.h"

namespace {

// Picture pixels are read back as QColor, so an expected legend colour goes through this
// conversion before the two are compared.
QColor q(std::uint32_t rgb) { return Color(rgb).toQColor(); }

}  // namespace

TEST_F(LegendTest, AChosenColourIsShownStoredForThisCalendarAndDrawn) {
  // A canvas swatch and a rectangle swatch of each tab; the pixel is inside each picture.
  struct Case {
    const char* key;
    // Counted from the swatch's own corner; mapTo later turns it into a point of the grabbed
    // picture.
    QPoint inside;
  } cases[] = {{"Ovul", {10, 10}}, {"HighVer", {10, 10}}, {"Sex", {10, 10}}, {"Cervik", {9, 15}}};
  for (const Case& c : cases) {
    const QString key = QLatin1String(c.key);
    SCOPED_TRACE(c.key);
    const LegendEntry* e = legendEntry(key);
    // The counter runs on through all four cases, so each case is measured against the value it
    // started with.
    const int redrawsBefore = redraws;
    // One queued answer serves one press; the picker itself is never opened on the screen.
    fake.colorAnswers = {Color(0x123456)};

    press(panel->swatch(key));

    EXPECT_EQ(*e->colour, Color(0x123456));
    EXPECT_EQ(colour(key), QStringLiteral("&h123456"));
    // The store has to be limited by both user and calendar: the same user's calendar 2 and the
    // other user's calendar 1 must still hold the default.
    EXPECT_EQ(colour(key, 2), textform::writeColor(e->defaultColor));
    EXPECT_EQ(colour(key, 1, other), textform::writeColor(e->defaultColor));
    EXPECT_EQ(redraws, redrawsBefore + 1);
    // The picture must come from the page that holds the swatch: 0 for the days, 1 for the signs.
    const QImage img = grabTab(e->tab == QStringLiteral("Дни") ? 0 : 1);
    EXPECT_EQ(img.pixelColor(panel->swatch(key)->mapTo(tabs.get(), c.inside)), q(0x123456));
    EXPECT_TRUE(panel->isShown(key) == e->defaultShown);  // the flag is left alone
  }
  // Four cases with one press each, so four pickers and no more.
  EXPECT_EQ(fake.dialogTitles, QStringList(4, QStringLiteral("Выберете цвет")));
  EXPECT_EQ(fake.initials, QList<Color>(4, Color(0x000000)));  // the picker starts on black every time
  EXPECT_TRUE(fake.boxes.isEmpty());
}

TEST_F(LegendTest, AColourForAHiddenEntryAndTheSameColourAgainAreStoredAllTheSame) {
  click(panel->cmMenstr);
  fake.colorAnswers = {Color(0x000000), Color(0x000000)};
  press(panel->cMenstr);
  EXPECT_EQ(colour(QStringLiteral("Menstr")), QStringLiteral("&h000000"));
  // The row is changed behind the panel's back while the colour in memory stays black. If the
  // second press skipped the store because the colour looks unchanged, &hC80000 would remain and
  // the check below would fail.
  gpDB->execute(QStringLiteral("update Users_Legend set Leg_Color='&hC80000' where UserID=? and Leg_Name='Menstr'"),
                {user});
  ASSERT_TRUE(gpDB->commit());
  press(panel->cMenstr);  // black again: the row is written again
  EXPECT_EQ(colour(QStringLiteral("Menstr")), QStringLiteral("&h000000"));
  // One redraw for clearing the flag and one for each of the two picks, although the entry is
  // hidden and the second pick brings no new colour.
  EXPECT_EQ(redraws, 3);
  EXPECT_EQ(check(QStringLiteral("Menstr")).toInt(), 0);
}

TEST_F(LegendTest, ACancelledPickerChangesNothing) {
  // An empty answer plays the Cancel button; one is queued for the canvas swatch and one for the
  // rectangle swatch.
  fake.colorAnswers = {std::nullopt, std::nullopt};
  press(panel->cOvul);
  press(panel->rColMesBeg);
  EXPECT_EQ(gpColOvul, Color(0x00FFFF));
  EXPECT_EQ(gpColMesBeg, Color(0xFF4040));
  // A rectangle swatch holds a fill colour of its own beside the global one, so both have to be
  // unchanged.
  EXPECT_EQ(panel->rColMesBeg->fillColor(), Color(0xFF4040));
  EXPECT_EQ(colour(QStringLiteral("Ovul")), QStringLiteral("&h00FFFF"));
  EXPECT_EQ(redraws, 0);
  // Both pickers did open, so the unchanged colours come from the cancelling and not from presses
  // that did nothing.
  EXPECT_EQ(fake.dialogTitles.size(), 2);
}

TEST_F(LegendTest, EachResetAsksThenPutsOnlyItsTabBackToTheDefaults) {
  // The entries that pbReset covers; an entry not listed here is expected to follow pbReset1.
  const QStringList daysKeys = {"Today", "MesBeg", "MesNext", "Ovul", "HighVer", "LowVer"};
  struct Case {
    // A pointer to member lets the table name a button; it is resolved on the fixture's panel
    // inside the loop.
    QPushButton* LegendPanel::*button;
    bool answer;
    bool daysReset, signsReset;
  } cases[] = {
      {&LegendPanel::pbReset, false, false, false},
      {&LegendPanel::pbReset1, false, false, false},
      {&LegendPanel::pbReset, true, true, false},
      {&LegendPanel::pbReset1, true, false, true},
  };
  for (const Case& c : cases) {
    // Every entry of both calendars coloured 010203, Boy shown.
    gpDB->execute(QStringLiteral("update Users_Legend set Leg_Color='&h010203', Leg_Check=1 where UserID=?"), {user});
    ASSERT_TRUE(gpDB->commit());
    // The update above reaches the database alone. The colours in memory and the rectangles' fills
    // are set by hand, so that all three start each case equal and a reset that misses one of them
    // shows up.
    for (const LegendEntry& e : legendEntries()) {
      *e.colour = Color(0x010203);
      panel->setRectColor(QLatin1String(e.name), Color(0x010203));
    }
    fake.askAnswers = {c.answer};
    fake.questions.clear();
    QPushButton* button = (*panel).*c.button;
    SCOPED_TRACE(button->objectName().toStdString() + (c.answer ? " OK" : " Cancel"));
    redraws = 0;

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(fake.questions, QStringList{QStringLiteral("Сбросить цвета на стандартные?")});
    for (const LegendEntry& e : legendEntries()) {
      const QString key = QLatin1String(e.name);
      SCOPED_TRACE(e.name);
      // With pbReset answered OK, Today is expected back at its default while Boy keeps 010203;
      // with pbReset1 it is the reverse. After a refusal both columns are false and every entry
      // keeps 010203.
      const bool reset = daysKeys.contains(key) ? c.daysReset : c.signsReset;
      const Color expected = reset ? e.defaultColor : Color(0x010203);
      EXPECT_EQ(*e.colour, expected);
      EXPECT_EQ(colour(key), textform::writeColor(expected));
      EXPECT_EQ(colour(key, 2), QStringLiteral("&h010203"));  // another calendar keeps its colours
      // An entry without a rectangle gives null here and is checked through its global colour and
      // its row alone.
      if (LegendRect* r = panel->rectSwatch(key)) {
        EXPECT_EQ(r->fillColor(), expected);
      }
    }
    EXPECT_EQ(check(QStringLiteral("Boy")).toInt(), 1);  // flags are not reset
    EXPECT_EQ(check(QStringLiteral("Girl")).toInt(), 1);
    // A reset changes many entries but redraws once at the end, and a refused one does not redraw
    // at all.
    EXPECT_EQ(redraws, c.answer ? 1 : 0);
  }
  EXPECT_TRUE(fake.boxes.isEmpty());
}

TEST_F(LegendTest, AResetShowsTheDefaultsOnTheCanvases) {
  // One entry of each tab gets a colour that is not its default, so the pictures can tell the tab
  // that was reset from the one that was not.
  gpColBoy = Color(0x010203);
  gpColToday = Color(0x010203);
  fake.askAnswers = {true};
  QTest::mouseClick(panel->pbReset1, Qt::LeftButton);
  QImage img = grabTab(1);
  EXPECT_EQ(img.pixelColor(panel->cBoy->mapTo(tabs.get(), QPoint(10, 12))), q(0x007FDF));
  img = grabTab(0);
  EXPECT_EQ(img.pixelColor(panel->cToday->mapTo(tabs.get(), QPoint(8, 17))), q(0x010203));  // the other tab's
}
