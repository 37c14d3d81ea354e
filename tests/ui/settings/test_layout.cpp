// The options window's shape: its tabs, captions and help tags, what its fields take, its keys
// and its keyboard focus.
#include <QLabel>

#include "ui/settings/optionstest.h"

namespace {

using Layout = OptionsTest;

// Returns the captions in tab order, so that one comparison with a list checks the number of tabs,
// their order and their wording together.
QStringList tabTexts(QTabWidget* t) {
  QStringList out;
  for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
  return out;
}

TEST_F(Layout, AFixedDialogThatAlwaysOpensOnTheFirstTabs) {
  wOptions* o = open();
  EXPECT_EQ(o->windowTitle(), QStringLiteral("Настройки"));
  EXPECT_EQ(o->size(), QSize(459, 283));
  // Equal minimum and maximum sizes are what stop the user from resizing the window.
  EXPECT_EQ(o->minimumSize(), o->maximumSize());
  EXPECT_FALSE(o->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(o->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(o->isModal());
  // The global flag is up while the window is open. It must be down again after Cancel below.
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(tabTexts(o->tbOptions), (QStringList{"Основные", "Шрифты и цвета", "Напоминания"}));
  EXPECT_EQ(tabTexts(o->tbFont_Color), (QStringList{"Названия месяцев", "Дни недель", "Дни месяцев", "Рамки"}));
  EXPECT_EQ(o->tbOptions->currentIndex(), 0);
  EXPECT_EQ(o->tbFont_Color->currentIndex(), 0);

  // Closed on the last tabs, it opens on the first ones again.
  showTab(o, wOptions::TabFonts, wOptions::SubFrames);
  // The sub-tab was moved to the frames first and the outer tab moves now, so both tab widgets are
  // away from index 0 when the window closes. With just one of them moved, the checks after the
  // second open() could not tell a remembered tab from a fresh one.
  showTab(o, wOptions::TabReminder);
  click(o->pbCancel);
  EXPECT_EQ(existing<wOptions>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);
  o = open();
  EXPECT_EQ(o->tbOptions->currentIndex(), 0);
  EXPECT_EQ(o->tbFont_Color->currentIndex(), 0);
}

TEST_F(Layout, CaptionsAndHelpTags) {
  wOptions* o = open();
  const QString months = QStringLiteral("*Если все месяцы непоместятся, то их количество будет уменьшено автоматически");
  // A null caption skips the text check, as for the number fields. The help is compared for all
  // rows, so the empty {} demands that the widget has no tool tip.
  struct Case {
    const char* name;
    const char* caption;  // the text, or nullptr for none
    QString help;
  };
  const Case cases[] = {
      {"pbOK", "OK", {}},
      {"pbReset", "Сбросить", {}},
      {"pbCancel", "Отмена", {}},
      {"cbSplash", "Показывать заставку", {}},
      {"cbTray", "Сворачивать в трей", {}},
      {"cbTBVis", "Отображать панель инструментов", {}},
      {"stMonHor", "Кол-во месяцев по горизонтали:", {}},
      {"tfMonHor", nullptr, months},
      {"stMonVer", "Кол-во месяцев по вертикали:", {}},
      {"tfMonVer", nullptr, months},
      {"StaticText1", "*Если все месяцы непоместятся, то их количество будет уменьшено автоматически", {}},
      {"stMonCBackFill", "Цвет фона календаря:", {}},
      {"stLenCycle", "Размер цикла по-умолчанию:", {}},
      {"tfLenCycle", nullptr,
       QStringLiteral("Если отмечена только одна дата цикла,\nто длительностью циклов будет это число.")},
      {"stMonFont", "Шрифт названий месяцев:", {}},
      {"stMonCFont", "Цвет шрифта названий месяцев:", {}},
      {"stMonCBack", "Цвет фона названий месяцев:", {}},
      {"stWeekFont", "Шрифт названий дней недель:", {}},
      {"stWeekCFont", "Цвет шрифта дней недель:", {}},
      {"stWeekHCFont", "Цвет шрифта выходных дней:", {}},
      {"stDayFont", "Шрифт дней месяца:", {}},
      {"stDayCFont", "Цвет шрифта дней месяца:", {}},
      {"stDayHCFont", "Цвет шрифта выходных дней:", {}},
      {"stMonCRectAct", "Цвет активной рамки:", {}},
      {"stMonCRectOff", "Цвет неактивной рамки:", {}},
      {"cbTablets", "Ежедневно напоминать о приёме таблеток в:", {}},
      {"pbB", "B", {}},
      {"pbIW", "I", {}},
      {"pbUD", "U", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The widget is found by its object name, so renaming one breaks this table. The assertion
    // below ends the test before a missing widget is dereferenced.
    auto* w = o->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr);
    if (c.caption) {
      // Labels, buttons and check boxes have no common text() in QWidget, but they share the Qt
      // property "text", which lets one loop read them all.
      const QString text = w->property("text").toString();
      EXPECT_EQ(text, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(w->toolTip(), c.help);
  }
  for (ColorRect* r : o->findChildren<ColorRect*>()) EXPECT_EQ(r->toolTip(), QStringLiteral("Кликните для изменения"));
  // Without the count, the loop above would pass even if it found no swatch. The search is
  // recursive, so swatches on tabs out of view count too: one for the calendar, two each for month
  // names, weekdays, days and frames, 9 in all.
  EXPECT_EQ(o->findChildren<ColorRect*>().size(), 9);
  // The toggles' captions show their style.
  EXPECT_TRUE(o->pbBW->font().bold());
  // The three toggles checked here come from different sub-tabs: bold from the weekdays, italic
  // from the days, underline from the month names.
  EXPECT_TRUE(o->pbID->font().italic());
  EXPECT_TRUE(o->pbU->font().underline());
  EXPECT_FALSE(o->cbTray->isEnabled());
}

TEST_F(Layout, FieldsTakeDigitsOnlyAndNoMoreThanTheirLength) {
  wOptions* o = open();
  // The tab and sub-tab must be in view before typing; a sub of -1 stands for a tab without
  // sub-tabs.
  struct Case {
    QLineEdit* field;
    int tab;
    int sub;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {o->tfMonHor, 0, -1, "12", "1"},        {o->tfMonVer, 0, -1, "x7", "7"},
      {o->tfLenCycle, 0, -1, "123", "12"},    {o->tfLenCycle, 0, -1, "3a1", "31"},
      {o->tfMonFonSize, 1, 0, "245", "24"},   {o->tfWeekFonSize, 1, 1, "-5", "5"},
      {o->tfDayFonSize, 1, 2, "1.5", "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field->objectName().toStdString() + " " + c.typed);
    showTab(o, c.tab, c.sub);
    // The cycle length is typed twice in this table, first "123" and then "3a1", so type() has to
    // replace what the field held. Keys added to the earlier "12" could not give "31".
    type(c.field, QString::fromLatin1(c.typed));
    // A refused character is dropped and the following ones still count: "3a1" gives "31" and
    // "1.5" gives "15". Digits past the length are lost at the end, so "245" stays "24".
    EXPECT_EQ(c.field->text(), QString::fromLatin1(c.shown));
  }

  // The reminder time: digits around a colon that stays in place, and only while the box is on.
  showTab(o, wOptions::TabReminder);
  // With no reminder set the field starts disabled, and the keys sent next must leave no trace. An
  // empty time reads as ":" and not as an empty string.
  EXPECT_FALSE(o->tfTabTime->isEnabled());
  QTest::keyClicks(o->tfTabTime, QStringLiteral("1234"));
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral(":"));
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  ASSERT_TRUE(o->tfTabTime->isEnabled());
  // The letters take no place: 2 and 1 fill the hours, 0 and 5 the minutes.
  type(o->tfTabTime, QStringLiteral("2x1a05"));
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral("21:05"));
  // Four digits fill the field, so the 5 and the 6 have nowhere to go.
  type(o->tfTabTime, QStringLiteral("123456"));
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral("12:34"));
}

TEST_F(Layout, ReturnPressesOkAndEscCancelsOnEveryTab) {
  struct Case {
    int tab;
    int sub;
  };
  // Both keys are tried on the three main tabs, with the fonts tab visited on its first and last
  // sub-tab. That makes eight windows.
  for (const Case c : {Case{0, -1}, Case{1, 0}, Case{1, 3}, Case{2, -1}}) {
    for (const bool ret : {true, false}) {
      SCOPED_TRACE(QStringLiteral("tab %1.%2 %3").arg(c.tab).arg(c.sub).arg(ret ? "Return" : "Esc").toStdString());
      // A round with Return leaves 31 in the row and in the global, so both go back to 28 before
      // the next window opens.
      setSetting("Len_Cycle", QStringLiteral("28"));
      gpLenCycle = 28;
      wOptions* o = open();
      // This pending edit tells the two keys apart: Return must store 31, Esc must leave 28. It is
      // typed before the tab changes, while the first tab with this field is in view.
      type(o->tfLenCycle, QStringLiteral("31"));
      showTab(o, c.tab, c.sub);
      // Wherever the focus is: on a field of the tab, or on the tab itself.
      QWidget* target = c.tab == 0 ? static_cast<QWidget*>(o->tfMonHor)
                        : c.tab == 2 ? static_cast<QWidget*>(o->cbTablets)
                        : c.sub == 0 ? static_cast<QWidget*>(o->pmFontMonExamp)
                                     : static_cast<QWidget*>(o->tbFont_Color->tabBar());
      target->setFocus();
      QTest::keyClick(target, ret ? Qt::Key_Return : Qt::Key_Escape);
      flushDeletes();
      EXPECT_EQ(existing<wOptions>(), nullptr);
      EXPECT_FALSE(gpQNoteOpen);
      EXPECT_EQ(setting("Len_Cycle"), ret ? QStringLiteral("31") : QStringLiteral("28"));
    }
  }
}

TEST_F(Layout, FocusMovesThroughTheButtonsThenTheFieldsOfTheTab) {
  wOptions* o = open();
  o->activateWindow();
  // Qt gives keyboard focus to widgets of the active window, so the focus checks have to wait
  // until activation has happened.
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  EXPECT_EQ(QApplication::focusWidget(), o->pbOK);
  // Notes the focused widget, presses Tab on it and repeats until the focus is back on OK. The
  // limit of 12 steps exceeds the longest expected chain of nine and ends the loop if the focus
  // never returns. The walk starts wherever the focus is, so callers must put it on OK first.
  auto chain = [o] {
    QStringList names;
    for (int i = 0; i < 12; ++i) {
      QWidget* f = QApplication::focusWidget();
      names << (f == o->tbOptions->tabBar() ? QStringLiteral("tabs") : f->objectName());
      QTest::keyClick(f, Qt::Key_Tab);
      if (QApplication::focusWidget() == o->pbOK) break;
    }
    return names;
  };
  // The tray box is absent because it is disabled, and Tab skips disabled widgets.
  EXPECT_EQ(chain(), (QStringList{"pbOK", "pbCancel", "pbReset", "tabs", "cbTBVis", "tfMonHor", "tfMonVer",
                                  "tfLenCycle", "cbSplash"}));
  showTab(o, wOptions::TabReminder);
  // The time field joins the chain only when enabled, hence the tick. The click can move the
  // focus, so it is put back on OK before the second walk.
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  o->pbOK->setFocus();
  EXPECT_EQ(chain(), (QStringList{"pbOK", "pbCancel", "pbReset", "tabs", "cbTablets", "tfTabTime"}));

  // Swatches, arrows and toggles never take the focus.
  for (ColorRect* r : o->findChildren<ColorRect*>()) EXPECT_EQ(r->focusPolicy(), Qt::NoFocus);
  for (UpDownArrows* a : o->findChildren<UpDownArrows*>()) {
    EXPECT_EQ(a->upButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(a->downButton()->focusPolicy(), Qt::NoFocus);
  }
  for (QToolButton* t : {o->pbB, o->pbI, o->pbU, o->pbBW, o->pbIW, o->pbUW, o->pbBD, o->pbID, o->pbUD})
    EXPECT_EQ(t->focusPolicy(), Qt::NoFocus);
}

}  // namespace
