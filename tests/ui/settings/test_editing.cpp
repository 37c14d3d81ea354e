// The editing controls: the arrows step their fields within their ranges (and size the font
// samples), the swatches take a colour from the picker, the font pop-ups and the style toggles
// change only their own sample. None of them stores anything.
#include <QFontDatabase>

#include "platform/surface.h"
#include "ui/settings/optionstest.h"

namespace {

using Editing = OptionsTest;

// Edits are made through the arrows, swatches, font pop-ups and style toggles, and the tests check
// both what changes and what must stay. The arrow test compares the stored rows before and after;
// the swatch, font and toggle tests compare a map of every control's contents, so a side effect on
// another control shows up as well. Two tests finish with OK, to see that the edited sample is
// what gets stored. Controls are used only after their tab has been shown, since the clicks go to
// widgets on screen.
TEST_F(Editing, ArrowsStepTheirFieldWithinTheirRange) {
  struct Case {
    UpDownArrows* wOptions::*arrows;
    QLineEdit* wOptions::*field;
    FontSample* wOptions::*sample;  // nullptr: the pair has none
    int tab, sub;
    const char* typed;  // nullptr: the field as opened
    bool up;
    const char* shown;
    int sampleSize;  // after the press; -1: as before it
  };
  using W = wOptions;
  // The rows show the limits: 1 to 9 for the grid, 1 to 99 for the cycle, 0 to 24 for the month
  // font, up to 30 for the week font. An empty field counts as 0, so Up gives 1. Down at or below
  // the least leaves the text alone, even an empty one. Fields left as opened start from 3 and 28,
  // hence "4" and "27".
  const Case cases[] = {
      {&W::UDMonHor, &W::tfMonHor, nullptr, 0, -1, "9", true, "9", -1},
      {&W::UDMonHor, &W::tfMonHor, nullptr, 0, -1, "1", false, "1", -1},
      {&W::UDMonHor, &W::tfMonHor, nullptr, 0, -1, "", true, "1", -1},
      {&W::UDMonHor, &W::tfMonHor, nullptr, 0, -1, "0", true, "1", -1},
      {&W::UDMonHor, &W::tfMonHor, nullptr, 0, -1, "", false, "", -1},
      {&W::UDMonHor, &W::tfMonHor, nullptr, 0, -1, "0", false, "0", -1},
      {&W::UDMonVer, &W::tfMonVer, nullptr, 0, -1, nullptr, true, "4", -1},
      {&W::UDMonVer, &W::tfMonVer, nullptr, 0, -1, "9", true, "9", -1},
      {&W::UDMonVer, &W::tfMonVer, nullptr, 0, -1, "0", true, "1", -1},
      {&W::UDMonVer, &W::tfMonVer, nullptr, 0, -1, "1", false, "1", -1},
      {&W::UDMonVer1, &W::tfLenCycle, nullptr, 0, -1, "99", true, "99", -1},
      {&W::UDMonVer1, &W::tfLenCycle, nullptr, 0, -1, "1", false, "1", -1},
      {&W::UDMonVer1, &W::tfLenCycle, nullptr, 0, -1, nullptr, false, "27", -1},
      {&W::UDFonMonSize, &W::tfMonFonSize, &W::pmFontMonExamp, 1, 0, "0", false, "0", -1},
      {&W::UDFonMonSize, &W::tfMonFonSize, &W::pmFontMonExamp, 1, 0, "0", true, "1", 1},
      {&W::UDFonMonSize, &W::tfMonFonSize, &W::pmFontMonExamp, 1, 0, "9", true, "10", 10},
      {&W::UDFonMonSize, &W::tfMonFonSize, &W::pmFontMonExamp, 1, 0, "24", true, "24", -1},
      {&W::UDFonMonSize, &W::tfMonFonSize, &W::pmFontMonExamp, 1, 0, "1", false, "0", 0},
      {&W::UDFonMonSize, &W::tfMonFonSize, &W::pmFontMonExamp, 1, 0, "7", true, "8", 8},
      {&W::UDFonMonSize1, &W::tfWeekFonSize, &W::pmFontWeek, 1, 1, "30", true, "30", -1},
      {&W::UDFonMonSize1, &W::tfWeekFonSize, &W::pmFontWeek, 1, 1, "30", false, "29", 29},
      {&W::UDFonMonSize11, &W::tfDayFonSize, &W::pmFontDay, 1, 2, "", true, "1", 1},
      {&W::UDFonMonSize11, &W::tfDayFonSize, &W::pmFontDay, 1, 2, "24", false, "23", 23},
  };
  // No press in the table ends on size 5, so a sample that still has 5 was certainly not resized.
  gpMonFonSize = gpWeekFonSize = gpDayFonSize = 5;
  const QStringList stored = storedSettings();
  for (const Case& c : cases) {
    wOptions* o = open();
    QLineEdit* field = o->*c.field;
    SCOPED_TRACE(QStringLiteral("%1 '%2' %3")
                     .arg(field->objectName(), QString::fromLatin1(c.typed ? c.typed : "-"), c.up ? "Up" : "Down")
                     .toStdString());
    showTab(o, c.tab, c.sub);
    // A null pointer keeps the opening value; an empty string is a case of its own and clears the
    // field.
    if (c.typed) type(field, QString::fromLatin1(c.typed));
    // Typing alone leaves the sample as it was.
    FontSample* sample = c.sample ? o->*c.sample : nullptr;
    if (sample) {
      ASSERT_EQ(sample->textSize(), 5);
    }
    c.up ? pressUp(o->*c.arrows) : pressDown(o->*c.arrows);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    if (sample) {
      // At a limit the sample isn't touched at all: with 24 typed, Up leaves the field at 24 and
      // the sample at 5, not at 24.
      EXPECT_EQ(sample->textSize(), c.sampleSize < 0 ? 5 : c.sampleSize);
    }
    // Cancelled, so that the next round opens on the unchanged globals, again with size 5.
    click(o->pbCancel);
  }
  EXPECT_EQ(storedSettings(), stored);
}

TEST_F(Editing, TheSampleAtSizeZeroIsInTheDefaultSize) {
  wOptions* o = open();
  showTab(o, wOptions::TabFonts, wOptions::SubMonths);
  // From 2 the first Down gives 1, a real point size, and the second gives 0, where the sample
  // changes to the default size instead of becoming smaller still.
  type(o->tfMonFonSize, QStringLiteral("2"));
  pressDown(o->UDFonMonSize);
  EXPECT_EQ(o->pmFontMonExamp->font().pointSize(), 1);
  pressDown(o->UDFonMonSize);
  EXPECT_EQ(o->pmFontMonExamp->textSize(), 0);
  EXPECT_DOUBLE_EQ(o->pmFontMonExamp->font().pointSizeF(), Surface::defaultPointSize());
}

TEST_F(Editing, ASwatchTakesThePickedColourAndOnlyThatSwatch) {
  struct Case {
    ColorRect* wOptions::*swatch;
    int tab, sub;
  };
  using W = wOptions;
  const Case cases[] = {{&W::rMonCBackFill, 0, -1}, {&W::rMonCFont, 1, 0},    {&W::rMonCBack, 1, 0},
                        {&W::rWeekCFont, 1, 1},     {&W::rWeekHCFont, 1, 1},  {&W::rDayCFont, 1, 2},
                        {&W::rDayHCFont, 1, 2},     {&W::rMonCRectAct, 1, 3}, {&W::rMonCRectOff, 1, 3}};
  FakeServices& fake = env.services();
  // One window serves all nine swatches, so those already picked stay white. That is why the
  // expected map is read again in each round and only the current entry replaced.
  wOptions* o = open();
  for (const Case& c : cases) {
    ColorRect* r = o->*c.swatch;
    SCOPED_TRACE(r->objectName().toStdString());
    showTab(o, c.tab, c.sub);
    // Confirmed: the swatch white, every other control as it was; the picker opened on black.
    QMap<QString, QString> expected = controls(o);
    expected[r->objectName()] = QStringLiteral("&hFFFFFF");
    fake.colorAnswers << Color(0xFFFFFF);
    // The lists are emptied so that they hold just this round's dialogs: one start colour after
    // the first press, two after the second.
    fake.colorStarts.clear();
    fake.dialogTitles.clear();
    press(r);
    EXPECT_EQ(controls(o), expected);
    EXPECT_EQ(fake.colorStarts, QList<Color>{Color(0x000000)});
    EXPECT_EQ(fake.dialogTitles, QStringList{QStringLiteral("Выберете цвет")});
    // Cancelled: nothing changes.
    fake.colorAnswers << std::nullopt;
    press(r);
    EXPECT_EQ(controls(o), expected);
    EXPECT_EQ(fake.colorStarts, (QList<Color>{Color(0x000000), Color(0x000000)}));
  }
  EXPECT_TRUE(fake.boxes.isEmpty());
}

TEST_F(Editing, AFontChoiceChangesOnlyItsOwnSample) {
  const QStringList families = QFontDatabase::families();
  ASSERT_GE(families.size(), 3);
  wOptions* o = open();
  showTab(o, wOptions::TabFonts, wOptions::SubWeek);
  const QMap<QString, QString> before = controls(o);
  const QString fontBefore = o->pmFontWeek->textFont();
  // If the sample already had the third font, choosing it would change nothing and the checks
  // below would pass for no reason.
  ASSERT_NE(fontBefore, families[2]);
  o->pmFontWeek->setFocus();
  QTest::keyClick(o->pmFontWeek, Qt::Key_Home);
  QTest::keyClick(o->pmFontWeek, Qt::Key_Down);
  QTest::keyClick(o->pmFontWeek, Qt::Key_Down);
  EXPECT_EQ(o->pmFontWeek->currentText(), families[2]);
  // The row, the face set on the sample and the font it draws with are checked one by one, as the
  // first can move without the others following.
  EXPECT_EQ(o->pmFontWeek->textFont(), families[2]);
  EXPECT_EQ(o->pmFontWeek->font().family(), families[2]);
  QMap<QString, QString> after = controls(o);
  // The pop-up's own entry is taken out of both maps; what is left has to be equal, so no other
  // control moved.
  after.remove(QStringLiteral("pmFontWeek"));
  QMap<QString, QString> rest = before;
  rest.remove(QStringLiteral("pmFontWeek"));
  EXPECT_EQ(after, rest);
  ok(o);
  EXPECT_EQ(setting("FontWeek"), families[2]);
  EXPECT_EQ(gpsWeekFont, families[2]);
}

TEST_F(Editing, EachToggleSetsOneFlagOfItsGroupsSample) {
  wOptions* o = open();
  showTab(o, wOptions::TabFonts, wOptions::SubWeek);
  const QMap<QString, QString> before = controls(o);
  QTest::mouseClick(o->pbBW, Qt::LeftButton);
  EXPECT_TRUE(o->pbBW->isChecked());
  EXPECT_TRUE(o->pmFontWeek->isBold());
  EXPECT_TRUE(o->pmFontWeek->font().bold());
  QMap<QString, QString> expected = before;
  expected[QStringLiteral("pbBW")] = QStringLiteral("on");
  // The entry of a sample ends in its three style marks, bold, italic and underline, with a dash
  // for each that is off. Bold alone turns --- into B--.
  expected[QStringLiteral("pmFontWeek")].replace(QStringLiteral("---"), QStringLiteral("B--"));
  EXPECT_EQ(controls(o), expected);
  // The second click has to bring back the whole map, so the toggle leaves no trace in its group.
  QTest::mouseClick(o->pbBW, Qt::LeftButton);
  EXPECT_EQ(controls(o), before);
  EXPECT_FALSE(o->pmFontWeek->font().bold());

  showTab(o, wOptions::TabFonts, wOptions::SubMonths);
  // Two toggles of another group are set together: the second must not release the first, and bold
  // stays off.
  QTest::mouseClick(o->pbU, Qt::LeftButton);
  QTest::mouseClick(o->pbI, Qt::LeftButton);
  EXPECT_TRUE(o->pmFontMonExamp->isUnderline());
  EXPECT_TRUE(o->pmFontMonExamp->isItalic());
  EXPECT_FALSE(o->pmFontMonExamp->isBold());  // as it was when the window opened
  EXPECT_TRUE(o->pmFontMonExamp->font().italic());
  EXPECT_TRUE(o->pmFontMonExamp->font().underline());
  ok(o);
  // Toggled on and off again, the week's bold is stored as False, while the month's two flags are
  // stored as True.
  EXPECT_EQ(setting("FontBoldWeek"), QStringLiteral("False"));
  EXPECT_EQ(setting("FontUnderMonName"), QStringLiteral("True"));
  EXPECT_EQ(setting("FontItalMonName"), QStringLiteral("True"));
  EXPECT_EQ(setting("FontBoldMonName"), QStringLiteral("False"));
}

}  // namespace
