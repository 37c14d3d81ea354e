// The options window opens on the current settings; OK stores every setting, applies it to the
// calendar (grid, fonts, colours, tool bar) and recomputes; "Отмена" and the close box change
// nothing; the menu item and the tool-bar button open the window.
#include <QAction>
#include <QFontDatabase>
#include <QImage>
#include <QMenuBar>

#include "core/menucommands.h"
#include "engine/engine.h"
#include "platform/surface.h"
#include "platform/textforms.h"
#include "render/monthgrid.h"
#include "shell/commands.h"
#include "store/dbinit.h"
#include "ui/main/maintoolbar.h"
#include "ui/settings/optionstest.h"

namespace {

// Each test works on the main window that the base fixture logged in: it opens the options window,
// edits controls through real mouse and key events and ends it with OK, "Отмена", Esc or the close
// box. Results are then compared in three places that have to agree: the stored rows, the gp*
// globals the calendar runs on, and the painted canvases. The window takes its contents from those
// globals when it opens, so tests with several rounds open a new one each time. The last tests
// cover a store that fails and the commands that open the window.
class Apply : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    families = QFontDatabase::families();
    // The tests pick rows 1 and 2 and compare them with families[1] and families[2], so fewer than
    // three fonts would index past the end. The assertion in SetUp stops the test before its body
    // runs.
    ASSERT_GE(families.size(), 3) << "the tests need three installed fonts";
  }

  // Selects a row of a font pop-up with the keyboard.
  static void chooseRow(FontSample* pm, int row) {
    // Home goes to row 0 first, so the result doesn't depend on the row the window opened on; row
    // 2 is Home and two Downs. Row n holds families[n].
    pm->setFocus();
    QTest::keyClick(pm, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(pm, Qt::Key_Down);
  }
  // A press on a swatch whose picker answers `c`.
  void pick(ColorRect* r, Color c) {
    // The answer has to be queued before the press, because the picker asks for it while the click
    // is being handled.
    env.services().colorAnswers << c;
    press(r);
  }

  // Picture of the month canvas at grid position p as it is painted now.
  static QImage canvasImage(int p) {
    // Pending events are handled first, so that a layout or repaint still queued after OK is in
    // the picture. Positions count from 1, while gpcCal is indexed from 0; a position without a
    // canvas gives a null image.
    QCoreApplication::processEvents();
    MonthCanvas* c = existing<wMain>()->cBack->canvas(p);
    return c ? c->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  // Only exact matches count: the blended edge pixels of smoothed text are left out, so a text
  // colour is found where a stroke covers a whole pixel. Both sides are opaque, as the image is
  // RGB32 and rgb() sets full alpha.
  static int pixels(const QImage& img, Color c) {
    int n = 0;
    const QRgb want = c.toQColor().rgb();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == want;
    return n;
  }
  // Height of the month title's bar: rows of its colour down the canvas's left edge.
  static int titleBar(const QImage& img, Color c) {
    // Every row of column 3 is counted, not just an unbroken run from the top, so the colour asked
    // for must not appear lower down in that column. A null image has height 0 and gives 0.
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += img.pixel(3, y) == c.toQColor().rgb();
    return n;
  }
  static int visibleCanvases() {
    int n = 0;
    // The list can hold more canvases than the grid shows, and its pointers can be null, so its
    // size says nothing about the months on screen.
    for (const QPointer<QWidget>& c : gpcCal) n += c && c->isVisible();
    return n;
  }

  QStringList families;
};

// The globals are set directly after the login, without storing them, so the window can show these
// values only by reading the globals. Neighbouring settings get different values, so that two
// controls wired to each other's setting would be noticed.
TEST_F(Apply, TheWindowOpensOnTheCurrentSettings) {
  gpTBVisible = false;
  gpShowSplash = false;
  gpTray = true;
  gpLenCycle = 31;
  gpMonHNum = 2;
  gpMonVNum = 4;
  gpsCurMonFont = families[1];
  gpsWeekFont = families[2];
  gpsDayFont = QStringLiteral("Шрифт, которого нет");
  gpMonFonSize = 14, gpWeekFonSize = 0, gpDayFonSize = 9;
  gpbCurMonBold = true, gpbWeekItal = true, gpbDayUnder = true, gpbDayBold = true;
  gpMonColorBackFill = Color(0x102030);
  gpMonColorFont = Color(0x111111), gpMonColorBack = Color(0x222222);
  gpWeekCFont = Color(0x333333), gpWeekHCFont = Color(0x444444);
  gpDayCFont = Color(0x555555), gpDayHCFont = Color(0x666666);
  gpMonRectColAct = Color(0x777777), gpMonRectColOff = Color(0x888888);
  // A time that is set means the reminder is on: the box is checked and its field enabled. The
  // field shows just 07:08, while pTTPrev keeps the full value with its date.
  gpTabTime = VDate::fromFields(2023, 5, 6, 7, 8);

  wOptions* o = open();
  EXPECT_FALSE(o->cbTBVis->isChecked());
  EXPECT_FALSE(o->cbSplash->isChecked());
  EXPECT_TRUE(o->cbTray->isChecked());
  EXPECT_FALSE(o->cbTray->isEnabled());
  EXPECT_EQ(o->tfLenCycle->text(), QStringLiteral("31"));
  EXPECT_EQ(o->tfMonHor->text(), QStringLiteral("2"));
  EXPECT_EQ(o->tfMonVer->text(), QStringLiteral("4"));
  EXPECT_TRUE(o->cbTablets->isChecked());
  EXPECT_TRUE(o->tfTabTime->isEnabled());
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral("07:08"));
  EXPECT_EQ(o->pTTPrev, gpTabTime);

  struct Group {
    FontSample* pm;
    QLineEdit* size;
    QToolButton *b, *i, *u;
    int row;
    QString font;
    int textSize;
    bool bold, italic, underline;
  };
  // Each group has its own mix of row, size and style, so a control that reads another group's
  // setting fails. Size 0 stands for the default size and is shown as 0.
  const Group groups[] = {
      {o->pmFontMonExamp, o->tfMonFonSize, o->pbB, o->pbI, o->pbU, 1, families[1], 14, true, false, false},
      {o->pmFontWeek, o->tfWeekFonSize, o->pbBW, o->pbIW, o->pbUW, 2, families[2], 0, false, true, false},
      // A font no longer installed: the first row, the sample still in the stored face.
      {o->pmFontDay, o->tfDayFonSize, o->pbBD, o->pbID, o->pbUD, 0, QStringLiteral("Шрифт, которого нет"), 9, true,
       false, true},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.pm->objectName().toStdString());
    EXPECT_EQ(g.pm->count(), families.size());
    EXPECT_EQ(g.pm->itemText(families.size() - 1), families.last());
    EXPECT_EQ(g.pm->currentIndex(), g.row);
    EXPECT_EQ(g.pm->textFont(), g.font);
    EXPECT_EQ(g.pm->textSize(), g.textSize);
    EXPECT_EQ(g.size->text(), QString::number(g.textSize));
    EXPECT_EQ(g.pm->isBold(), g.bold);
    EXPECT_EQ(g.pm->isItalic(), g.italic);
    EXPECT_EQ(g.pm->isUnderline(), g.underline);
    // The flags above are what the sample was told; these check the font it really draws with.
    EXPECT_EQ(g.pm->font().bold(), g.bold);
    EXPECT_EQ(g.pm->font().underline(), g.underline);
    EXPECT_EQ(g.b->isChecked(), g.bold);
    EXPECT_EQ(g.i->isChecked(), g.italic);
    EXPECT_EQ(g.u->isChecked(), g.underline);
  }
  EXPECT_EQ(o->pmFontMonExamp->font().pointSize(), 14);
  // The stored 0 is not used as a point size: the sample falls back to the default one, although
  // textSize() still answers 0.
  EXPECT_EQ(o->pmFontWeek->font().pointSizeF(), Surface::defaultPointSize());

  const QList<QPair<ColorRect*, std::uint32_t>> swatches = {
      {o->rMonCBackFill, 0x102030}, {o->rMonCFont, 0x111111},    {o->rMonCBack, 0x222222},
      {o->rWeekCFont, 0x333333},    {o->rWeekHCFont, 0x444444},  {o->rDayCFont, 0x555555},
      {o->rDayHCFont, 0x666666},    {o->rMonCRectAct, 0x777777}, {o->rMonCRectOff, 0x888888}};
  for (const auto& [r, rgb] : swatches) EXPECT_EQ(r->fillColor(), Color(rgb)) << r->objectName().toStdString();
}

TEST_F(Apply, OkStoresEverySettingAndTheCalendarShowsIt) {
  // The picture and the bar height are taken before the window opens, while gpMonColorBack still
  // holds the old title colour. After OK that colour is gone and the bar has to be looked up by
  // the new one.
  const QImage before = canvasImage(1);
  const int barBefore = titleBar(before, gpMonColorBack);
  ASSERT_GT(barBefore, 0);

  wOptions* o = open();
  QTest::mouseClick(o->cbSplash, Qt::LeftButton);
  QTest::mouseClick(o->cbTBVis, Qt::LeftButton);
  type(o->tfMonHor, QStringLiteral("2"));
  type(o->tfMonVer, QStringLiteral("1"));
  pick(o->rMonCBackFill, Color(0xFFF0E0));
  type(o->tfLenCycle, QStringLiteral("33"));

  showTab(o, wOptions::TabFonts, wOptions::SubMonths);
  chooseRow(o->pmFontMonExamp, 1);
  type(o->tfMonFonSize, QStringLiteral("19"));
  // Typing 19 and pressing Up once gives 20, so the stored "20" shows that the arrow starts from
  // the typed text and that OK reads the field after the step.
  pressUp(o->UDFonMonSize);
  QTest::mouseClick(o->pbB, Qt::LeftButton);
  pick(o->rMonCFont, Color(0x0000AA));
  pick(o->rMonCBack, Color(0x00CC00));
  showTab(o, wOptions::TabFonts, wOptions::SubWeek);
  chooseRow(o->pmFontWeek, 2);
  type(o->tfWeekFonSize, QStringLiteral("11"));
  QTest::mouseClick(o->pbIW, Qt::LeftButton);
  pick(o->rWeekCFont, Color(0x123456));
  pick(o->rWeekHCFont, Color(0x654321));
  showTab(o, wOptions::TabFonts, wOptions::SubDays);
  chooseRow(o->pmFontDay, 1);
  type(o->tfDayFonSize, QStringLiteral("10"));
  QTest::mouseClick(o->pbUD, Qt::LeftButton);
  pick(o->rDayCFont, Color(0x0A0B0C));
  pick(o->rDayHCFont, Color(0xC0B0A0));
  showTab(o, wOptions::TabFonts, wOptions::SubFrames);
  pick(o->rMonCRectAct, Color(0xAA00AA));
  pick(o->rMonCRectOff, Color(0x00AAAA));
  // Nothing changes before OK.
  EXPECT_EQ(gpMonHNum, 3);
  EXPECT_EQ(setting("FontSizeMonName"), QStringLiteral("0"));
  ok(o);

  EXPECT_EQ(existing<wOptions>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);
  // This is the stored form of each kind of value: colours as &h and six hex digits, switches as
  // True or False, numbers as plain digits. Tablets is "0" because the reminder was left off.
  const QList<QPair<const char*, QString>> rows = {
      {"Calens_H", "2"},
      {"Calens_V", "1"},
      {"Cal_BackFill", "&hFFF0E0"},
      {"Toolbar", "False"},
      {"Len_Cycle", "33"},
      {"Tablets", "0"},
      {"ActMonRectCol", "&hAA00AA"},
      {"OffMonRectCol", "&h00AAAA"},
      {"FontMonName", families[1]},
      {"FontSizeMonName", "20"},
      {"FontBoldMonName", "True"},
      {"FontItalMonName", "False"},
      {"FontUnderMonName", "False"},
      {"FontColMonName", "&h0000AA"},
      {"FontFillMonName", "&h00CC00"},
      {"FontWeek", families[2]},
      {"FontSizeWeek", "11"},
      {"FontBoldWeek", "False"},
      {"FontItalWeek", "True"},
      {"FontUnderWeek", "False"},
      {"FontColWeek", "&h123456"},
      {"FontColHolWeek", "&h654321"},
      {"FontDay", families[1]},
      {"FontSizeDay", "10"},
      {"FontBoldDay", "False"},
      {"FontItalDay", "False"},
      {"FontUnderDay", "True"},
      {"FontColDay", "&h0A0B0C"},
      {"FontColHolDay", "&hC0B0A0"},
  };
  for (const auto& [key, value] : rows) EXPECT_EQ(setting(key), value) << key;
  // The splash and tray switches are kept once for all users, so they are read from the global
  // table and not from the user's rows.
  EXPECT_EQ(global("Splash"), QStringLiteral("False"));
  EXPECT_EQ(global("Tray"), QStringLiteral("False"));

  // The calendar as stored: two months side by side in the new colours and fonts, no tool bar.
  EXPECT_TRUE(main->tMain1->isHidden());
  // The part of the window's height that lies outside the logical area is subtracted, which leaves
  // the least height of the calendar itself: 450 without the tool bar.
  EXPECT_EQ(main->minimumHeight() - (main->height() - main->logicalHeight()), 450);
  EXPECT_EQ(visibleCanvases(), 2);
  // With 2 x 1 months the current one is at position 2 / 2 + 1 = 2, so the second canvas is the
  // active month and the first an ordinary one.
  const QImage first = canvasImage(1), centre = canvasImage(2);
  ASSERT_FALSE(first.isNull());
  for (Color c : {gpMonColorBackFill, Color(0x00CC00), Color(0x0000AA), Color(0x123456), Color(0x654321),
                  Color(0x0A0B0C), Color(0xC0B0A0)})
    EXPECT_GT(pixels(first, c), 0) << textform::writeColor(c).toStdString();
  EXPECT_GT(pixels(centre, Color(0x00AAAA)), 0);  // the active month's frame, the pointer elsewhere
  EXPECT_GT(titleBar(first, Color(0x00CC00)), barBefore);  // the larger month-title font
  EXPECT_EQ(gpcCal[0]->font().pointSize(), 10);             // the day numbers' size
}

TEST_F(Apply, NumbersBelowTheirLeastAreStoredAsTheLeast) {
  struct Case {
    // A pointer to member, because the window is a new object in each round and the table is built
    // before any of them exists.
    QLineEdit* wOptions::*field;
    int tab;
    int sub;
    const char* typed;
    const char* key;
    const char* stored;
  };
  // An empty field counts as 0. Grid counts and the cycle length are then raised to 1, so "" and
  // "00" both store "1"; font sizes may stay 0, which means the default size.
  const Case cases[] = {
      {&wOptions::tfMonHor, 0, -1, "0", "Calens_H", "1"},         {&wOptions::tfMonVer, 0, -1, "", "Calens_V", "1"},
      {&wOptions::tfLenCycle, 0, -1, "", "Len_Cycle", "1"},       {&wOptions::tfLenCycle, 0, -1, "00", "Len_Cycle", "1"},
      {&wOptions::tfMonFonSize, 1, 0, "", "FontSizeMonName", "0"}, {&wOptions::tfWeekFonSize, 1, 1, "0", "FontSizeWeek", "0"},
      {&wOptions::tfDayFonSize, 1, 2, "", "FontSizeDay", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " '" + c.typed + "'");
    wOptions* o = open();
    showTab(o, c.tab, c.sub);
    type(o->*c.field, QString::fromLatin1(c.typed));
    ok(o);
    EXPECT_EQ(setting(c.key), QString::fromLatin1(c.stored));
  }
}

// The window can't hold 9 x 9 months, so OK lowers both counts until they fit. The expected counts
// are worked out here from the same font and window size, since they depend on the fonts
// installed.
TEST_F(Apply, AGridLargerThanTheWindowIsLoweredAndTheLoweredCountsStored) {
  wOptions* o = open();
  type(o->tfMonHor, QStringLiteral("9"));
  type(o->tfMonVer, QStringLiteral("9"));
  ok(o);
  // The fitting's measure: a week of two-digit day numbers in the day font.
  const QFontMetricsF fm(gpcCal[0]->font());
  const double week = fm.horizontalAdvance(QStringLiteral("21222324252627"));
  const int line = QFontMetrics(gpcCal[0]->font()).height();
  // Both counts start at 9 and drop to the first that fits, but not below 1. With a week 100 wide
  // and a width of 1400, 5 across needs 1500 and 4 needs 1250, so 4 stays.
  int across = 9, down = 9;
  while (across > 1 && int(across * week * 2.5 + 250) > main->logicalWidth()) --across;
  while (down > 1 && int(down * line * 8 * 1.75) > main->logicalHeight()) --down;
  // Makes sure that something was lowered; if all 81 months fitted, the checks below would prove
  // nothing about the fitting.
  ASSERT_LT(across * down, 81);
  EXPECT_EQ(gpMonHNum, across);
  EXPECT_EQ(gpMonVNum, down);
  EXPECT_EQ(setting("Calens_H"), QString::number(across));
  EXPECT_EQ(setting("Calens_V"), QString::number(down));
  EXPECT_EQ(visibleCanvases(), across * down);
  EXPECT_GE(gpcCal.size(), 82);  // room was made for the grid that was asked for
}

TEST_F(Apply, OkCentresTheGridOnTheMonthInTheMiddle) {
  struct Case {
    const char* across;
    const char* down;
    int firstMonth, firstYear;
  };
  // The first month lies across * down / 2 months before the current one, rounded down. From March
  // 2013, 9 months go back 4 to November 2012, 4 go back 2 to January 2013, and 1 stays on March.
  for (const Case c : {Case{"3", "3", 11, 2012}, Case{"1", "1", 3, 2013}, Case{"2", "2", 1, 2013}}) {
    SCOPED_TRACE(std::string(c.across) + "x" + c.down);
    // Set again in each round, so that every grid is centred on the same month whatever the round
    // before left behind.
    gpCurPos = VDate::fromFields(2013, 3, 1);
    wOptions* o = open();
    type(o->tfMonHor, QString::fromLatin1(c.across));
    type(o->tfMonVer, QString::fromLatin1(c.down));
    ok(o);
    EXPECT_EQ(monthYear(gpFirstMon), QStringLiteral("%1.%2").arg(c.firstMonth).arg(c.firstYear));
    EXPECT_EQ(monthYear(gpCurPos), QStringLiteral("3.2013"));
  }
}

// One cycle start gives no interval to average, so the average and the longest cycle both come
// from the default length. That makes a new default visible in them as soon as OK has recomputed.
TEST_F(Apply, TheDefaultCycleLengthTakesEffectAtOnceWithOneCycleStart) {
  ASSERT_TRUE(gpDB->execute(QStringLiteral("insert into Users_Dates (UserID, CalenID, Date, Type, Value) "
                                           "values (?, 1, '2024-01-02 00:00:00', 'Cycle', '0')"),
                            {user}));
  ASSERT_TRUE(gpDB->commit());
  // The row was inserted behind the program's back, so the figures are recomputed by hand before
  // the starting value of 28 is checked.
  gmCalcDays();
  ASSERT_EQ(gpAverCycle, 28);
  wOptions* o = open();
  // UDMonVer1 is the arrow pair of the cycle length field, not of the grid: two presses take it
  // from 28 to 30.
  pressUp(o->UDMonVer1);
  pressUp(o->UDMonVer1);
  ok(o);
  EXPECT_EQ(setting("Len_Cycle"), QStringLiteral("30"));
  EXPECT_EQ(gpAverCycle, 30);
  EXPECT_EQ(gpMaxCycle, 30);
}

TEST_F(Apply, TheToolBarSwitchedOffAndOnAgain) {
  for (const bool shown : {false, true}) {
    wOptions* o = open();
    // Clicked only when the box differs from the wanted state, as a click on a box that is already
    // right would turn it over.
    if (o->cbTBVis->isChecked() != shown) QTest::mouseClick(o->cbTBVis, Qt::LeftButton);
    ok(o);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->tMain1->isVisible(), shown);
    EXPECT_EQ(gpTBVisible, shown);
    EXPECT_EQ(setting("Toolbar"), shown ? QStringLiteral("True") : QStringLiteral("False"));
    // The tool bar adds its 55 pixels to the least height, 450 + 55 = 505, and they have to go
    // again when it is hidden.
    EXPECT_EQ(main->minimumHeight() - (main->height() - main->logicalHeight()), shown ? 505 : 450);
  }
}

TEST_F(Apply, CancelEscAndTheCloseBoxChangeNothing) {
  const QStringList stored = storedSettings();
  const Color back = gpMonColorBack;
  const QString font = gpsWeekFont;
  enum Way { Cancel, Esc, CloseBox };
  for (const Way way : {Cancel, Esc, CloseBox}) {
    SCOPED_TRACE(int(way));
    wOptions* o = open();
    type(o->tfMonHor, QStringLiteral("1"));
    // On OK this would switch the reminder on, so the last two checks of the round look at the
    // reminder time and at the running reminder.
    QTest::mouseClick(o->cbTablets, Qt::LeftButton);
    showTab(o, wOptions::TabFonts, wOptions::SubMonths);
    pick(o->rMonCBack, Color(0x010203));
    showTab(o, wOptions::TabFonts, wOptions::SubWeek);
    chooseRow(o->pmFontWeek, 2);
    QTest::mouseClick(o->pbBW, Qt::LeftButton);
    // Reset is pressed after the other edits, so the round also shows that a reset by itself
    // stores and applies nothing.
    o->pbReset->click();
    if (way == Cancel) click(o->pbCancel);
    if (way == Esc) QTest::keyClick(o, Qt::Key_Escape);
    if (way == CloseBox) o->close();
    // Esc and close() only schedule the window's deletion; until the deferred deletes are
    // delivered, existing() could still find it. For "Отмена" click() has already done this.
    flushDeletes();
    EXPECT_EQ(existing<wOptions>(), nullptr);
    EXPECT_FALSE(gpQNoteOpen);
    EXPECT_EQ(storedSettings(), stored);
    EXPECT_EQ(gpMonHNum, 3);
    EXPECT_EQ(gpMonColorBack, back);
    EXPECT_EQ(gpsWeekFont, font);
    EXPECT_FALSE(gpbWeekBold);
    EXPECT_TRUE(gpTabTime.isNull());
    EXPECT_FALSE(main->reminderEnabled());
  }
}

// The trigger aborts any update of the user's rows, so OK fails in the database itself and not in
// a check made beforehand.
TEST_F(Apply, AFailedStoreIsReportedAndLeavesTheStoredSettingsAsTheyWere) {
  ASSERT_TRUE(gpDB->execute(QStringLiteral("create trigger keep before update on Users_Config "
                                           "begin select raise(abort, 'read only'); end")));
  ASSERT_TRUE(gpDB->commit());
  const QStringList stored = storedSettings();
  wOptions* o = open();
  type(o->tfLenCycle, QStringLiteral("40"));
  QTest::mouseClick(o->cbSplash, Qt::LeftButton);
  ok(o);
  // The snapshot covers the global table too. The splash switch was changed and the trigger
  // doesn't guard that table, yet its row must also be unchanged.
  EXPECT_EQ(storedSettings(), stored);
  const QStringList errors = env.services().texts(BoxKind::Error);
  // Checked first, because the loop below would pass without a single message.
  ASSERT_FALSE(errors.isEmpty());
  for (const QString& e : errors) EXPECT_EQ(e, dbWriteErrorText());
  EXPECT_EQ(env.services().boxes.size(), errors.size());  // no other notice
}

TEST_F(Apply, TheMenuItemAndTheToolBarButtonOpenTheWindowWhileSomeoneIsLoggedIn) {
  MenuCommands table;
  registerMenuCommands(table);
  QAction* item = main->menuBar()->findChild<QAction*>(QStringLiteral("mPrefs"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("&Настройки..."));
  item->trigger();
  wOptions* o = existing<wOptions>();
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->isVisible());
  // Asked again while open: the same window.
  item->trigger();
  EXPECT_EQ(existing<wOptions>(), o);
  click(o->pbCancel);

  QTest::mouseClick(main->tMain1->item(QStringLiteral("tiPrefs")), Qt::LeftButton);
  ASSERT_NE(existing<wOptions>(), nullptr);
  click(existing<wOptions>()->pbCancel);

  // With nobody logged in the command is run straight from the table, without the menu, and must
  // still open nothing.
  logOut();
  table.runCommand(QStringLiteral("mPrefs"));
  EXPECT_EQ(existing<wOptions>(), nullptr);
}

}  // namespace
