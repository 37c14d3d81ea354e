// Loading a user's settings at log-in and a calendar's legend, against a fake main window.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "core/properties.h"
#include "platform/paths.h"
#include "platform/textforms.h"
#include "store/dbinit.h"
#include "store/legend.h"
#include "store/storeview.h"
#include "store/userconfig.h"
#include "store/userload.h"
#include "support/testenv.h"

namespace {

// Records what the loaders do to the window, in order.
class FakeMainWindow : public StoreView {
 public:
  // One log for nearly all calls, so a test can check the order across different kinds of calls.
  // chooserAdd and chooserSetTag stay out of it and show in `rows` and `tags`.
  QStringList calls;
  QStringList rows;
  QList<int> tags;
  int selected = -1;
  int width = 0, height = 0, left = 0, top = 0, minHeight = 0;
  bool toolbar = true;
  QHash<QString, bool> shown;
  // The state of gpNoRefresh at the moment each check box was set, which can't be seen any more
  // once the loader has returned.
  QHash<QString, bool> noRefreshWhenSet;
  QHash<QString, Color> rectColors;
  int switches = 0;
  // Lets a test react to a calendar switch, for example by loading the legend.
  std::function<void()> onSwitch;

  void setToolbarVisible(bool v) override { toolbar = v, calls << QStringLiteral("toolbar"); }
  void setMinHeight(int h) override { minHeight = h, calls << QStringLiteral("minHeight"); }
  void setWindowWidth(int w) override { width = w, calls << QStringLiteral("width"); }
  void setWindowHeight(int h) override { height = h, calls << QStringLiteral("height"); }
  void setWindowLeft(int x) override { left = x, calls << QStringLiteral("left"); }
  void setWindowTop(int y) override { top = y, calls << QStringLiteral("top"); }
  // Logs the grid size as the globals hold it at the time of the call, so "normalWH:4x3" proves
  // that both numbers were loaded before the fit.
  void normalWH() override { calls << QStringLiteral("normalWH:%1x%2").arg(gpMonHNum).arg(gpMonVNum); }
  // Also drops the selection; otherwise selecting row 0 after a refill would look like no change
  // and would not count as a switch.
  void chooserClear() override { rows.clear(), tags.clear(), selected = -1, calls << QStringLiteral("clear"); }
  // The tag stays 0 until chooserSetTag gives the row its calendar id.
  void chooserAdd(const QString& t) override { rows << t, tags << 0; }
  void chooserSetTag(int row, int id) override { tags[row] = id; }
  // Selecting the current row again does nothing, so `switches` counts real changes only. The log
  // names the calendar id and not the row: row 0 with tag 5 gives "switch:5".
  void chooserSelect(int row) override {
    if (row == selected) return;
    selected = row;
    ++switches;
    calls << QStringLiteral("switch:%1").arg(tags.value(row));
    if (onSwitch) onSwitch();
  }
  std::optional<int> currentCalendar() const override {
    return selected < 0 ? std::nullopt : std::optional<int>(tags.value(selected));
  }
  void setLegendShown(const QString& n, bool v) override {
    shown[n] = v;
    noRefreshWhenSet[n] = gpNoRefresh;
    calls << QStringLiteral("check:") + n;
  }
  void repaintLegendSwatch(const QString& n) override { calls << QStringLiteral("swatch:") + n; }
  void setLegendRectColor(const QString& n, Color c) override {
    rectColors[n] = c;
    calls << QStringLiteral("rect:") + n;
  }
};

// Gives each test an open database with one user logged in. The loaders reach the fake window
// through the provider, which notes two globals the first time it is asked for the window.
class UserLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.openDatabase());
    user = env.addUser(QStringLiteral("Анна"));
    gpCurUser = user;
    // Only the first call records the flags, since later calls return the same window after the
    // globals may have changed.
    setStoreViewProvider([this] {
      if (!created) {
        created = true;
        resizeFlagAtCreation = gpwMainResize;
        toolbarAtCreation = gpTBVisible;
      }
      return &window;
    });
  }
  // The provider holds a pointer to this fixture and must not outlive it.
  void TearDown() override { setStoreViewProvider(nullptr); }

  // Writes and commits one setting of the logged-in user, as the state that the next load finds.
  void set(const char* key, const QString& value) {
    ASSERT_TRUE(writeUserSetting(user, QString(key), value));
    ASSERT_TRUE(gpDB->commit());
  }
  void drop(const char* key) {
    gpDB->execute(QStringLiteral("delete from Users_Config where UserID=? and parameter=?"), {user, QString(key)});
    ASSERT_TRUE(gpDB->commit());
  }

  TestEnv env;
  FakeMainWindow window;
  int user = 0;
  // The two recorded flags start with the opposite of what the geometry test expects, so that test
  // can't pass if the provider was never called.
  bool created = false, resizeFlagAtCreation = false, toolbarAtCreation = true;
};

}  // namespace

TEST_F(UserLoad, GeometryComesFirstUnderTheResizeGuardThenTheGridIsFitted) {
  set("Toolbar", "false");
  set("wMain_W", "900");
  set("wMain_H", "640");
  set("wMain_X", "332.5");
  set("wMain_Y", "-12.5");
  set("Calens_H", "4");
  // Differs from the stored "4", so the log entry "normalWH:4x3" can come only from a grid size
  // loaded before the fit.
  gpMonHNum = 3;
  gmOpenUserConfig();

  EXPECT_TRUE(created);
  EXPECT_TRUE(resizeFlagAtCreation);   // the window is created with the guard already up
  EXPECT_FALSE(toolbarAtCreation);     // and with the tool-bar setting already read
  EXPECT_FALSE(gpwMainResize);
  EXPECT_FALSE(window.toolbar);
  // The minimum height depends on the tool bar: 450 when it is hidden, 505 when it is shown.
  EXPECT_EQ(window.minHeight, 450);
  EXPECT_EQ(window.width, 900);
  EXPECT_EQ(window.height, 640);
  // Fractions are cut towards zero, so "332.5" gives 332 and "-12.5" gives -12, not -13.
  EXPECT_EQ(window.left, 332);
  EXPECT_EQ(window.top, -12);
  // Only the first seven calls are compared, because the filling of the chooser follows them in
  // the log.
  const QStringList head = window.calls.mid(0, 7);
  EXPECT_EQ(head, (QStringList{"toolbar", "minHeight", "width", "height", "left", "top", "normalWH:4x3"}));
}

TEST_F(UserLoad, ResetBoxGivesTheStandardGeometryWithoutTouchingTheRows) {
  set("wMain_W", "1000");
  // With this flag up the load uses fixed numbers, 800 by 600 at 100, 200, in place of the stored
  // geometry.
  gpResetWindow = true;
  gmOpenUserConfig();
  EXPECT_EQ(window.width, 800);
  EXPECT_EQ(window.height, 600);
  EXPECT_EQ(window.left, 100);
  EXPECT_EQ(window.top, 200);
  // The rows still hold the set width and the height from the creation, so the reset acts on the
  // window alone.
  EXPECT_EQ(readUserSetting(user, "wMain_W"), "1000");
  EXPECT_EQ(readUserSetting(user, "wMain_H"), "550");
  EXPECT_EQ(window.minHeight, 505);
}

// Zero, unreadable text and a missing row give the default, while a value above the range is
// lowered to its end: "12" becomes 9 and "150" becomes 99. A fraction is cut, so "12.9" gives 12.
TEST_F(UserLoad, DamagedOrMissingValuesLoadTheirDefaultsOrClamp) {
  const struct {
    const char* key;
    const char* text;  // nullptr: the row is missing
    int* global;
    int want;
  } cases[] = {
      {"Calens_H", "0", &gpMonHNum, 3},   {"Calens_V", "12", &gpMonVNum, 9},
      {"Len_Cycle", "0", &gpLenCycle, 28}, {"Len_Cycle", "150", &gpLenCycle, 99},
      {"Len_Cycle", "abc", &gpLenCycle, 28}, {"Calens_H", nullptr, &gpMonHNum, 3},
      {"FontSizeDay", "12.9", &gpDayFonSize, 12},
  };
  for (const auto& c : cases) {
    if (c.text)
      set(c.key, c.text);
    else
      drop(c.key);
    *c.global = -5;
    // The global was set to -5 just before, a number no case expects, so a load that skips the
    // setting fails the check.
    gmOpenUserConfig();
    EXPECT_EQ(*c.global, c.want) << c.key << " " << (c.text ? c.text : "(missing)");
  }
}

TEST_F(UserLoad, SettingsReachTheGlobals) {
  set("Toolbar", "TRUE");
  set("Cal_BackFill", "&h102030");
  set("FontColHolWeek", "&Hab00cd");
  set("FontBoldDay", "True");
  set("FontMonName", "DejaVu Serif");
  set("OffMonRectCol", "#FF0000");  // not the colour form: the default loads
  set("Tablets", "2013-03-17 09:30:00");
  gmOpenUserConfig();
  EXPECT_TRUE(window.toolbar);
  EXPECT_EQ(window.minHeight, 505);
  EXPECT_EQ(gpMonColorBackFill, Color(0x102030));
  // Stored as "&Hab00cd": neither the case of the prefix nor that of the digits matters.
  EXPECT_EQ(gpWeekHCFont, Color(0xAB00CD));
  EXPECT_TRUE(gpbDayBold);
  // The italic row was not changed, so it shows that loading bold does not spill over to its
  // neighbour.
  EXPECT_FALSE(gpbDayItal);
  EXPECT_EQ(gpsCurMonFont, "DejaVu Serif");
  EXPECT_EQ(gpMonRectColOff, Color(0x007FFF));
  EXPECT_EQ(gpTabTime.hour(), 9);
  EXPECT_EQ(gpTabTime.minute(), 30);

  // The global still holds the 09:30 reminder from the load above, so a zero proves that these
  // texts clear it and do not just leave it alone.
  for (const char* text : {"0", "garbage"}) {
    set("Tablets", text);
    gmOpenUserConfig();
    EXPECT_EQ(gpTabTime.totalSeconds(), 0) << text;
  }
}

TEST_F(UserLoad, SplashIsReadAgainAtLogIn) {
  ASSERT_TRUE(writeGlobalSetting("Splash", "False"));
  ASSERT_TRUE(gpDB->commit());
  gmOpenUserConfig();
  EXPECT_FALSE(gpShowSplash);
}

TEST_F(UserLoad, ChooserListsTheCalendarsInStoredOrderAndSwitchesOnce) {
  gpDB->execute(QStringLiteral("delete from Users_Calendars where UserID=?"), {user});
  // The ids are out of order on purpose: sorting by CalenID would list 2, 5, 9.
  for (auto [id, name] : {std::pair{5, "A"}, {2, "B"}, {9, "C"}})
    gpDB->execute(QStringLiteral("insert into Users_Calendars values(?,?,?)"), {user, id, QString(name)});
  ASSERT_TRUE(gpDB->commit());
  gmOpenUserConfig();
  EXPECT_EQ(window.rows, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(window.tags, (QList<int>{5, 2, 9}));
  // The chooser is filled first and a row selected once, so the window does not switch calendars
  // for each row added.
  EXPECT_EQ(window.switches, 1);
  EXPECT_EQ(window.calls.filter("switch:"), QStringList{"switch:5"});
  EXPECT_EQ(window.currentCalendar(), 5);
}

// The load itself creates calendar 1 with its 14 legend rows and then selects it, so the log-in
// never ends without a calendar here.
TEST_F(UserLoad, UserWithoutCalendarsGetsAFirstOne) {
  gpDB->execute(QStringLiteral("delete from Users_Calendars"));
  gpDB->execute(QStringLiteral("delete from Users_Legend"));
  ASSERT_TRUE(gpDB->commit());
  gmOpenUserConfig();
  EXPECT_EQ(window.rows, QStringList{"Календарь без имени"});
  EXPECT_EQ(window.currentCalendar(), 1);
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Users_Legend where UserID=? and CalenID=1"), {user})
                .field(1)
                .integerValue(),
            14);
}

// Each pass makes one step of storing the first calendar fail: the calendar row, its legend rows
// or the commit. The outcome must be the same for all three.
TEST_F(UserLoad, AFirstCalendarThatCannotBeStoredIsShownAsAnErrorAndLeavesNoRows) {
  enum Failure { CalendarInsert, LegendInsert, Commit };
  for (Failure f : {CalendarInsert, LegendInsert, Commit}) {
    SCOPED_TRACE(f);
    // The environment lasts for all passes, so the boxes of the pass before must go or the
    // single-error check would fail.
    env.services().boxes.clear();
    window.rows.clear();
    gpDB->execute(QStringLiteral("delete from Users_Calendars"));
    gpDB->execute(QStringLiteral("delete from Users_Legend"));
    // Removes the trigger of the pass before, which would otherwise make the wrong step fail.
    gpDB->execute(QStringLiteral("drop trigger if exists refuse"));
    if (f == CalendarInsert || f == LegendInsert)
      gpDB->execute(QStringLiteral("create trigger refuse before insert on %1 begin select raise(abort, 'refused'); end")
                        .arg(f == CalendarInsert ? "Users_Calendars" : "Users_Legend"));
    ASSERT_TRUE(gpDB->commit());
    // A reader in the middle of its transaction keeps the commit from taking the file.
    Database reader;
    reader.setFile(apppaths::dbPath());
    reader.setKey(TestEnv::testKey());
    if (f == Commit) {
      ASSERT_TRUE(reader.connect());
      ASSERT_TRUE(reader.execute(QStringLiteral("begin")));
      // In SQLite a plain "begin" takes no lock yet; the select is what makes the reader hold one.
      ASSERT_TRUE(reader.select(QStringLiteral("select count(*) from Users")).isValid());
    }

    EXPECT_FALSE(gmOpenUserConfig());
    EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList{dbWriteErrorText()});
    EXPECT_TRUE(window.rows.isEmpty());
    EXPECT_FALSE(window.currentCalendar());
    reader.close();
    // In the commit pass the inserts had already succeeded, so empty tables show that the failed
    // load also rolled them back.
    for (const char* table : {"Users_Calendars", "Users_Legend"})
      EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from %1").arg(table)).field(1).integerValue(), 0) << table;
  }
}

TEST_F(UserLoad, LegendLoadsColoursAndFlagsWithoutRedrawing) {
  // Loads the legend as soon as a calendar is selected, so one gmOpenUserConfig call runs both
  // loaders.
  window.onSwitch = [] { gmOpenUserLegend(); };
  gpDB->execute(QStringLiteral("update Users_Legend set Leg_Color='&h123456', Leg_Check=0 "
                               "where UserID=? and Leg_Name='Today'"),
                {user});
  gpDB->execute(QStringLiteral("update Users_Legend set Leg_Check='True' where UserID=? and Leg_Name='Boy'"), {user});
  gpDB->execute(QStringLiteral("delete from Users_Legend where UserID=? and Leg_Name='HighVer'"), {user});
  ASSERT_TRUE(gpDB->commit());
  // A colour that is neither stored nor the default, so the check below can tell that the default
  // was really assigned for the missing row.
  gpColHighVer = Color(0x010101);
  // Taken after the HighVer row was deleted; the same count at the end shows that loading does not
  // write the missing row back.
  const int before = gpDB->select(QStringLiteral("select count(*) from Users_Legend")).field(1).integerValue();

  gmOpenUserConfig();

  EXPECT_EQ(gpColToday, Color(0x123456));
  EXPECT_FALSE(window.shown["Today"]);
  EXPECT_TRUE(window.shown["Boy"]);         // "True" read tolerantly
  EXPECT_FALSE(window.shown["Girl"]);
  EXPECT_TRUE(window.shown["HighVer"]);     // missing row: the default
  EXPECT_EQ(gpColHighVer, Color(0x00FF00));
  // All 14 entries get their check box set, the one without a row included.
  EXPECT_EQ(window.shown.size(), 14);
  // gpNoRefresh must be up whenever a box is set, and down again once the load is over.
  for (auto it = window.noRefreshWhenSet.cbegin(); it != window.noRefreshWhenSet.cend(); ++it)
    EXPECT_TRUE(it.value()) << it.key().toStdString();
  EXPECT_FALSE(gpNoRefresh);
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Users_Legend")).field(1).integerValue(), before);

  // Within an entry: colour, then swatch, then check box; the rectangles after every box.
  const QStringList legendCalls = window.calls.filter(QRegularExpression("^(check|swatch|rect):"));
  EXPECT_EQ(legendCalls.first(), "swatch:Today");
  EXPECT_EQ(legendCalls[1], "check:Today");
  EXPECT_EQ(legendCalls.mid(legendCalls.size() - 4),
            (QStringList{"rect:MesBeg", "rect:MesNext", "rect:HighVer", "rect:LowVer"}));
  EXPECT_EQ(window.rectColors["HighVer"], Color(0x00FF00));
  // Only 10 of the 14 entries have a swatch to repaint.
  EXPECT_EQ(window.calls.filter("swatch:").size(), 10);
}

TEST_F(UserLoad, LegendWithoutASelectedCalendarDoesNothing) {
  // Creates the window up front, so nothing done for that falls into the statement count, which is
  // reset next.
  storeView();
  Database::resetStatementCount();
  gmOpenUserLegend();
  // Zero statements means the loader gives up before it asks the database anything.
  EXPECT_EQ(Database::statementCount(), 0);
  EXPECT_TRUE(window.calls.isEmpty());
}
