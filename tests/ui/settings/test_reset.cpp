// "Сбросить" puts the controls of the tab in view (on "Шрифты и цвета", of the sub-tab in view)
// back to the defaults, and nothing else: no other control, no global, no stored row.
#include <QFontDatabase>

#include "ui/settings/optionstest.h"

namespace {

using Reset = OptionsTest;

TEST_F(Reset, OnlyTheTabInViewReturnsToTheDefaults) {
  const QStringList families = QFontDatabase::families();
  ASSERT_GE(families.size(), 2);
  const QString first = families[0];
  const QString sampleDefault = QStringLiteral("0 %1 0 ---").arg(first);

  struct Case {
    const char* name;
    int tab;
    int sub;
    QMap<QString, QString> defaults;
  };
  const Case cases[] = {
      {"Основные", 0, -1,
       {{"cbTBVis", "on"}, {"cbTray", "off"}, {"cbSplash", "on"}, {"tfMonHor", "3"}, {"tfMonVer", "3"},
        {"rMonCBackFill", "&hFFFFFF"}, {"tfLenCycle", "28"}}},
      {"Названия месяцев", 1, 0,
       {{"pmFontMonExamp", sampleDefault}, {"tfMonFonSize", "0"}, {"pbB", "off"}, {"pbI", "off"}, {"pbU", "off"},
        {"rMonCFont", "&h000000"}, {"rMonCBack", "&hB9DCFF"}}},
      {"Дни недель", 1, 1,
       {{"pmFontWeek", sampleDefault}, {"tfWeekFonSize", "0"}, {"pbBW", "off"}, {"pbIW", "off"}, {"pbUW", "off"},
        {"rWeekCFont", "&h000000"}, {"rWeekHCFont", "&hFF0000"}}},
      {"Дни месяцев", 1, 2,
       {{"pmFontDay", sampleDefault}, {"tfDayFonSize", "0"}, {"pbBD", "off"}, {"pbID", "off"}, {"pbUD", "off"},
        {"rDayCFont", "&h000000"}, {"rDayHCFont", "&hFF0000"}}},
      {"Рамки", 1, 3, {{"rMonCRectAct", "&hFF7F00"}, {"rMonCRectOff", "&h007FFF"}}},
      {"Напоминания", 2, -1, {{"cbTablets", "off"}, {"tfTabTime", ": (disabled)"}}},
  };

  // Settings away from every default; the week font no longer installed, so that its row is
  // already the first while the sample shows another face.
  gpTBVisible = false, gpShowSplash = false, gpTray = true;
  gpMonHNum = 2, gpMonVNum = 1, gpLenCycle = 31;
  gpMonColorBackFill = Color(0x101010);
  gpsCurMonFont = families[1], gpsWeekFont = QStringLiteral("Шрифт, которого нет"), gpsDayFont = families[1];
  gpMonFonSize = 5, gpWeekFonSize = 6, gpDayFonSize = 7;
  gpbCurMonBold = gpbCurMonItal = gpbCurMonUnder = true;
  gpbWeekBold = gpbWeekItal = gpbWeekUnder = true;
  gpbDayBold = gpbDayItal = gpbDayUnder = true;
  gpMonColorFont = gpMonColorBack = gpWeekCFont = gpWeekHCFont = gpDayCFont = gpDayHCFont = Color(0x202020);
  gpMonRectColAct = gpMonRectColOff = Color(0x303030);
  gpTabTime = VDate::fromFields(2024, 1, 10, 20, 0);
  const QStringList stored = storedSettings();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wOptions* o = open();
    // A pending edit on every other tab, which the reset must keep.
    type(o->tfMonHor, QStringLiteral("4"));
    showTab(o, 1, 0);
    type(o->tfMonFonSize, QStringLiteral("12"));
    showTab(o, 1, 2);
    type(o->tfDayFonSize, QStringLiteral("13"));
    showTab(o, c.tab, c.sub);
    QMap<QString, QString> expected = controls(o);
    for (auto it = c.defaults.cbegin(); it != c.defaults.cend(); ++it) {
      ASSERT_TRUE(expected.contains(it.key())) << it.key().toStdString();
      expected[it.key()] = it.value();
    }
    click(o->pbReset);
    EXPECT_EQ(controls(o), expected);
    // The sample is drawn in the first row's font, also where that row was already selected.
    if (c.tab == 1 && c.sub <= 2) {
      EXPECT_EQ(o->group(c.sub).popup->font().family(), first);
    }
    click(o->pbCancel);
    EXPECT_EQ(storedSettings(), stored);
    EXPECT_EQ(gpMonHNum, 2);
    EXPECT_FALSE(gpTBVisible);
    EXPECT_EQ(gpsWeekFont, QStringLiteral("Шрифт, которого нет"));
    EXPECT_EQ(gpMonRectColAct, Color(0x303030));
    EXPECT_EQ(gpTabTime, VDate::fromFields(2024, 1, 10, 20, 0));
  }
}

TEST_F(Reset, ThenOkStoresTheDefaultsOfThatTab) {
  gpTray = true;
  gpMonHNum = 2;
  gpMonColorBackFill = Color(0x101010);
  gpWeekFonSize = 6;
  gpbWeekBold = true;
  wOptions* o = open();
  click(o->pbReset);
  ok(o);
  EXPECT_EQ(global("Tray"), QStringLiteral("False"));
  EXPECT_EQ(setting("Calens_H"), QStringLiteral("3"));
  EXPECT_EQ(setting("Cal_BackFill"), QStringLiteral("&hFFFFFF"));
  // The fonts' tab was not in view: its settings stay.
  EXPECT_EQ(setting("FontSizeWeek"), QStringLiteral("6"));
  EXPECT_EQ(setting("FontBoldWeek"), QStringLiteral("True"));
}

}  // namespace
