// A new user's settings rows, first calendar and legend; saving the settings back.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "store/legend.h"
#include "store/userconfig.h"
#include "support/testenv.h"

namespace {

struct Row {
  QString key, value;
};

// Rows come back in rowid order, the order they were inserted, so a test can compare them by
// index. Duplicate keys are kept as separate entries.
QList<Row> configRows(int userId) {
  QList<Row> out;
  ResultSet rs = gpDB->select(
      QStringLiteral("select parameter, value from Users_Config where UserID=? order by rowid"), {userId});
  for (; !rs.eof(); rs.next()) out << Row{rs.field(1).stringValue(), rs.field(2).stringValue()};
  return out;
}

// A missing row reads as "(missing)", so it can't be mistaken for a row that holds an empty text.
QString value(int userId, const char* key) { return readUserSetting(userId, QString(key)).value_or("(missing)"); }

// Leaves the row uncommitted, so it shares a transaction with whatever the test does next. The
// ASSERT ends only this helper when it fails, not the calling test.
void insertUserRow(int id) {
  gpDRDBU->integerColumn("UserID", id);
  gpDRDBU->column("User_Name", "Анна");
  gpDRDBU->column("User_Pass", "x");
  gpDRDBU->integerColumn("User_Quest", 0);
  gpDRDBU->column("User_Answer", "");
  ASSERT_TRUE(gpDB->insert(*gpDRDBU));
}

}  // namespace

class UserConfig : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(env.openDatabase()); }
  TestEnv env;
};

TEST_F(UserConfig, NewUserGetsThe33RowsCalendarAndLegend) {
  // Set before the creation, because the stored position is worked out from the screen size. The
  // odd width gives a half pixel, "332.5", which checks that the fraction is stored.
  env.services().screenSize = QSize(1365, 768);
  insertUserRow(7);
  ASSERT_TRUE(gmCreateUserConfig(7));

  const QString font = firstInstalledFont();
  const QList<Row> want = {
      {"wMain_W", "800"},           {"wMain_H", "550"},          {"wMain_X", "332.5"},
      {"wMain_Y", "159"},           {"Calens_H", "3"},           {"Calens_V", "3"},
      {"Len_Cycle", "28"},          {"Tablets", "0"},            {"Cal_BackFill", "&hFFFFFF"},
      {"Toolbar", "True"},          {"ActMonRectCol", "&hFF7F00"}, {"OffMonRectCol", "&h007FFF"},
      {"FontMonName", font},        {"FontSizeMonName", "0"},    {"FontBoldMonName", "False"},
      {"FontItalMonName", "False"}, {"FontUnderMonName", "False"}, {"FontColMonName", "&h000000"},
      {"FontFillMonName", "&hB9DCFF"}, {"FontWeek", font},       {"FontSizeWeek", "0"},
      {"FontBoldWeek", "False"},    {"FontItalWeek", "False"},   {"FontUnderWeek", "False"},
      {"FontColWeek", "&h000000"},  {"FontColHolWeek", "&hFF0000"}, {"FontDay", font},
      {"FontSizeDay", "0"},         {"FontBoldDay", "False"},    {"FontItalDay", "False"},
      {"FontUnderDay", "False"},    {"FontColDay", "&h000000"},  {"FontColHolDay", "&hFF0000"},
  };
  // Compared index by index, so the order in which the rows are inserted is checked along with
  // their texts.
  const QList<Row> got = configRows(7);
  // Must stop the test on a mismatch, as the loop below indexes both lists up to the wanted size.
  ASSERT_EQ(got.size(), want.size());
  for (int i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].key, want[i].key) << i;
    EXPECT_EQ(got[i].value, want[i].value) << want[i].key.toStdString();
  }
  // "332.5" reads back as 332.
  EXPECT_EQ(textform::readWhole(got[2].value), 332);

  const ResultSet cal = gpDB->select(QStringLiteral("select CalenID, Calen_Name from Users_Calendars where UserID=7"));
  ASSERT_EQ(cal.rowCount(), 1);
  EXPECT_EQ(cal.field(1).integerValue(), 1);
  EXPECT_EQ(cal.field(2).stringValue(), "Календарь без имени");

  ResultSet leg = gpDB->select(QStringLiteral(
      "select Leg_Name, Leg_Color, Leg_Check, CalenID from Users_Legend where UserID=7 order by rowid"));
  ASSERT_EQ(leg.rowCount(), 14);
  // The result set steps along with legendEntries(), so the stored rows must follow the order of
  // that list. The row count is asserted first to keep the two in step.
  for (const LegendEntry& e : legendEntries()) {
    EXPECT_EQ(leg.field(1).stringValue(), e.name);
    EXPECT_EQ(leg.field(2).colorValue(), e.defaultColor) << e.name;
    EXPECT_EQ(leg.field(3).booleanValue(), e.defaultShown) << e.name;
    EXPECT_EQ(leg.field(4).integerValue(), 1);
    leg.next();
  }
  // The comparison with 0 is done by SQL, so it also shows that a hidden entry is not stored as
  // the text "False", which would not equal 0.
  const ResultSet hidden =
      gpDB->select(QStringLiteral("select Leg_Name from Users_Legend where UserID=7 and Leg_Check=0 order by rowid"));
  ASSERT_EQ(hidden.rowCount(), 2);
}

// The expected texts are half of what remains of the screen after 700 by 450: (1440 - 700) / 2 =
// 370 and (900 - 450) / 2 = 225. A smaller screen gives a negative position, (640 - 700) / 2 =
// -30, which is stored as it is and not raised to 0.
TEST_F(UserConfig, ScreenSizesGiveTheCentredPosition) {
  const struct {
    int w, h;
    const char *x, *y;
  } cases[] = {{1440, 900, "370", "225"}, {1366, 768, "333", "159"}, {1365, 768, "332.5", "159"},
               {640, 400, "-30", "-25"},  {675, 425, "-12.5", "-12.5"}};
  // Each case creates the settings of another user, so value() can't pick up the rows of the case
  // before.
  int id = 1;
  for (const auto& c : cases) {
    env.services().screenSize = QSize(c.w, c.h);
    ASSERT_TRUE(gmCreateUserConfig(id));
    EXPECT_EQ(value(id, "wMain_X"), c.x) << c.w;
    EXPECT_EQ(value(id, "wMain_Y"), c.y) << c.h;
    ++id;
  }
  // The fraction is cut towards zero; rounding down would give -13.
  EXPECT_EQ(textform::readWhole("-12.5"), -12);
}

TEST_F(UserConfig, NothingIsStoredWhenTheCreationFails) {
  // A table that cannot take its rows makes the whole creation fail, the caller's Users row included.
  ASSERT_TRUE(gpDB->execute(QStringLiteral("drop table Users_Legend")));
  // The drop is committed on its own, so that undoing the failed creation can't bring the table
  // back.
  ASSERT_TRUE(gpDB->commit());
  insertUserRow(3);
  EXPECT_FALSE(gmCreateUserConfig(3));
  // The settings, the calendar and the Users row belong to one transaction, so a failure at the
  // legend has to leave all three tables empty.
  for (const char* table : {"Users", "Users_Config", "Users_Calendars"})
    EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from %1").arg(table)).field(1).integerValue(), 0)
        << table;
}

// Closing the connection without a commit drops the open transaction, so the count after
// connecting again shows whether gmCreateUserLegend committed by itself.
TEST_F(UserConfig, LegendRowsWaitForTheCallersCommit) {
  ASSERT_TRUE(gmCreateUserLegend(4, 2));
  gpDB->close();
  ASSERT_TRUE(gpDB->connect());
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Users_Legend")).field(1).integerValue(), 0);
  // Called twice, it writes a second set: it does not look for existing rows.
  ASSERT_TRUE(gmCreateUserLegend(4, 2));
  ASSERT_TRUE(gmCreateUserLegend(4, 2));
  ASSERT_TRUE(gpDB->commit());
  // Two sets of 14 rows make 28. The set written before the close is gone and does not count.
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Users_Legend where UserID=4 and CalenID=2"))
                .field(1)
                .integerValue(),
            28);
}

TEST_F(UserConfig, SaveWritesTheGlobalsBackAndLeavesTheGeometry) {
  const int id = env.addUser("Анна");
  gpCurUser = id;
  // A width that differs from the 800 of a new user, so a save that wrote the geometry would show
  // up below.
  ASSERT_TRUE(writeUserSetting(id, "wMain_W", "1024"));
  ASSERT_TRUE(gpDB->commit());

  gpMonHNum = 4;
  gpMonVNum = 2;
  gpMonColorBackFill = Color(0x102030);
  gpTBVisible = false;
  gpLenCycle = 31;
  gpTabTime = VDate::fromFields(2013, 3, 17, 9, 30, 0);
  gpMonRectColAct = Color(0xABCDEF);
  gpsCurMonFont = "DejaVu Sans";
  gpMonFonSize = 14;
  gpbCurMonBold = true;
  gpbWeekItal = true;
  gpbDayUnder = true;
  gpDayHCFont = Color(0x00FF7F);
  gpShowSplash = false;
  gpTray = true;
  ASSERT_TRUE(gmSaveUserConfig());

  EXPECT_EQ(value(id, "Calens_H"), "4");
  EXPECT_EQ(value(id, "Calens_V"), "2");
  EXPECT_EQ(value(id, "Cal_BackFill"), "&h102030");
  EXPECT_EQ(value(id, "Toolbar"), "False");
  EXPECT_EQ(value(id, "Len_Cycle"), "31");
  EXPECT_EQ(value(id, "Tablets"), "2013-03-17 09:30:00");
  EXPECT_EQ(value(id, "ActMonRectCol"), "&hABCDEF");
  EXPECT_EQ(value(id, "FontMonName"), "DejaVu Sans");
  EXPECT_EQ(value(id, "FontSizeMonName"), "14");
  EXPECT_EQ(value(id, "FontBoldMonName"), "True");
  EXPECT_EQ(value(id, "FontItalWeek"), "True");
  EXPECT_EQ(value(id, "FontUnderDay"), "True");
  // No day font size was set above, so the save writes the initial value of its global.
  EXPECT_EQ(value(id, "FontSizeDay"), "0");
  EXPECT_EQ(value(id, "FontColHolDay"), "&h00FF7F");
  EXPECT_EQ(value(id, "wMain_W"), "1024");
  // The height still has its value from the creation, next to the changed width: the save touched
  // neither.
  EXPECT_EQ(value(id, "wMain_H"), "550");
  // Splash and Tray are read through the global settings, not the user's rows, so they add nothing
  // to the row count below.
  EXPECT_EQ(readGlobalSetting("Splash"), "False");
  EXPECT_EQ(readGlobalSetting("Tray"), "True");
  // Still 33 rows, so the save updated the existing ones and did not append new ones.
  EXPECT_EQ(configRows(id).size(), 33);

  // No reminder is stored as "0"; saving twice writes the same texts again.
  gpTabTime = VDate();
  ASSERT_TRUE(gmSaveUserConfig());
  ASSERT_TRUE(gmSaveUserConfig());
  EXPECT_EQ(value(id, "Tablets"), "0");
  EXPECT_EQ(configRows(id).size(), 33);
}

TEST_F(UserConfig, SaveUpdatesTheFirstOfDuplicatesAndInsertsMissingRows) {
  const int id = env.addUser("Анна");
  gpCurUser = id;
  // Inserted after the user's own row, so the duplicate comes second in rowid order.
  gpDB->execute(QStringLiteral("insert into Users_Config values(?, 'Len_Cycle', '40')"), {id});
  gpDB->execute(QStringLiteral("delete from Users_Config where UserID=? and parameter='FontDay'"), {id});
  ASSERT_TRUE(gpDB->commit());
  gpLenCycle = 30;
  gpsDayFont = "DejaVu Serif";
  ASSERT_TRUE(gmSaveUserConfig());
  ResultSet rs = gpDB->select(
      QStringLiteral("select value from Users_Config where UserID=? and parameter='Len_Cycle' order by rowid"), {id});
  ASSERT_EQ(rs.rowCount(), 2);
  // The first row went from 28 to 30, while the duplicate keeps its 40.
  EXPECT_EQ(rs.field(1).stringValue(), "30");
  rs.next();
  EXPECT_EQ(rs.field(1).stringValue(), "40");
  EXPECT_EQ(value(id, "FontDay"), "DejaVu Serif");
}

// writeUserSetting alone does not commit. After the reopening the setting reads "3" again, the
// value from the user's creation, which addUser had already committed.
TEST_F(UserConfig, UncommittedSaveStoresNothing) {
  const int id = env.addUser("Анна");
  gpCurUser = id;
  gpMonHNum = 5;
  ASSERT_TRUE(writeUserSetting(id, "Calens_H", textform::writeWhole(gpMonHNum)));
  gpDB->close();  // the program stops before the commit
  ASSERT_TRUE(gpDB->connect());
  EXPECT_EQ(value(id, "Calens_H"), "3");
}
