// The main window's menu bar and tool bar: every item with its caption and picture, each running
// the command of its name.
#include <QAction>
#include <QLineEdit>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "core/menucommands.h"
#include "ui/main/mainmenu.h"
#include "ui/main/maintoolbar.h"
#include "ui/main/mainwintest.h"

namespace {

// Puts a recording handler behind each menu item's name, so a test can trigger an item or button
// and then compare which commands ran.
class Menus : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The name is captured by value, since the loop's reference is gone by the time a handler
    // runs.
    for (const QString& name : menuItemNames()) commands.registerCommand(name, [this, name] { ran << name; });
  }
  MenuCommands commands;  // the application object's table in the program
  // Names of the commands run, in order. Tests clear it before each trigger, so a comparison with
  // a one-name list also catches a command that ran twice.
  QStringList ran;
};

TEST_F(Menus, EveryMenuItemIsThereWithItsCaptionAndRunsTheCommandOfItsName) {
  wMain* w = logIn(user);
  const QStringList menus = {"&Файл", "&Редактировать", "&События", "&Отчёты", "&Справка"};
  QStringList shown;
  for (QAction* a : w->menuBar()->actions()) shown << a->text();
  EXPECT_EQ(shown, menus);

  QStringList all;
  for (const MainMenu& m : mainMenus()) {
    // Menus are looked up by object name, which does not depend on the translated title.
    auto* menu = w->menuBar()->findChild<QMenu*>(QString::fromLatin1(m.name));
    ASSERT_NE(menu, nullptr) << m.name;
    QStringList names;
    for (QAction* a : menu->actions()) {
      names << a->objectName();
      // A separator's name has already been noted, so its place in the menu is checked too, but it
      // has no caption or command to test.
      if (a->isSeparator()) continue;
      EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
      EXPECT_EQ(a->text(), menuCaption(a->objectName()));
      ran.clear();
      a->trigger();
      EXPECT_EQ(ran, QStringList{a->objectName()});
      all << a->objectName();
    }
    EXPECT_EQ(names, m.items);
  }
  // Separators are left out of this count, which covers all five menus.
  EXPECT_EQ(all.size(), 28);
  // A few captions as the user reads them.
  auto* file = w->menuBar()->findChild<QMenu*>(QStringLiteral("mFile"));
  // Positions in the action list count the separators as well.
  EXPECT_EQ(file->actions().value(5)->text(), QStringLiteral("Синхронизация..."));
  EXPECT_EQ(file->actions().value(9)->text(), QStringLiteral("Вы&ход"));
}

TEST_F(Menus, F1OpensTheHelpAndIsTheOnlyShortcut) {
  wMain* w = logIn(user);
  int shortcuts = 0;
  // The search goes through all levels below the menu bar, so it finds the items inside the menus
  // and not just the titles.
  for (QAction* a : w->menuBar()->findChildren<QAction*>())
    if (!a->shortcut().isEmpty()) {
      ++shortcuts;
      EXPECT_EQ(a->objectName(), QStringLiteral("mHelp"));
    }
  EXPECT_EQ(shortcuts, 1);
  w->activateWindow();
  // Qt delivers a shortcut in the active window, so the key must wait until the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  // The key goes to an edit field, which shows that the help opens while the user is typing.
  QTest::keyClick(w->tfGoYear, Qt::Key_F1);
  EXPECT_EQ(ran, QStringList{QStringLiteral("mHelp")});
}

TEST_F(Menus, TheToolBarButtonsRunTheirCommands) {
  wMain* w = logIn(user);
  QStringList items, captions, tips;
  for (QAction* a : w->tMain1->actions()) {
    items << a->objectName();
    // The comma keeps both additions under the one condition. Three of the nine items are
    // separators, which leaves six captions and six tips.
    if (!a->isSeparator()) captions << a->text(), tips << a->toolTip();
  }
  EXPECT_EQ(items, (QStringList{"tiChUser", "ToolItem4", "tiCalens", "tiEditDates", "tiStat", "ToolItem2", "tiPrefs",
                                "ToolItem6", "tiExit"}));
  EXPECT_EQ(captions, (QStringList{"Сменить", "Календари", "События", "Отчёты", "Настройки", "Выход"}));
  EXPECT_EQ(tips, (QStringList{"Смена полльзователя программы", "Календари пользователя", "Управление событиями",
                               "Различные отчёты", "Настройки программы", "Выход из программы"}));

  // Each button is paired with the menu command it shares. Exit is not listed, since it quits
  // without a command and has a test of its own.
  const QList<QPair<QString, QString>> buttons = {
      {"tiChUser", "mChUser"}, {"tiCalens", "mCalens"}, {"tiPrefs", "mPrefs"}};
  for (const auto& [item, command] : buttons) {
    ran.clear();
    QTest::mouseClick(w->tMain1->item(item), Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{command}) << item.toStdString();
  }
  // The drop-down buttons start nothing themselves: a press opens their menus.
  for (const auto& [item, menu] : {qMakePair("tiEditDates", w->tMain1->recordsMenu()),
                                   qMakePair("tiStat", w->tMain1->reportsMenu())}) {
    QToolButton* b = w->tMain1->item(QString::fromLatin1(item));
    // With InstantPopup a press opens the menu at once and does not trigger the button's own
    // action.
    EXPECT_EQ(b->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(b->defaultAction()->menu(), menu);
  }
}

TEST_F(Menus, TheDropDownMenusRepeatTheRecordsAndReportsMenus) {
  wMain* w = logIn(user);
  struct Case {
    QMenu* dropDown;
    const char* menu;
  };
  for (const Case& c : {Case{w->tMain1->recordsMenu(), "mEditDates"}, Case{w->tMain1->reportsMenu(), "mReports"}}) {
    auto* menu = w->menuBar()->findChild<QMenu*>(QString::fromLatin1(c.menu));
    const QList<QAction*> mine = c.dropDown->actions(), theirs = menu->actions();
    // The loop below reads both lists by the same index, so unequal lengths have to stop the test
    // here.
    ASSERT_EQ(mine.size(), theirs.size());
    for (int i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(mine[i]->isSeparator(), theirs[i]->isSeparator());
      if (mine[i]->isSeparator()) continue;
      EXPECT_EQ(mine[i]->text(), theirs[i]->text());
      ran.clear();
      mine[i]->trigger();
      // A drop-down item must run the command named after the item at the same position in the
      // menu bar.
      EXPECT_EQ(ran, QStringList{theirs[i]->objectName()}) << mine[i]->text().toStdString();
    }
  }
}

TEST_F(Menus, ExitOnTheToolBarQuitsAtOnceWithoutStoringThePosition) {
  wMain* w = logIn(user);
  const QString x = setting("wMain_X");
  w->move(333, 44);
  QEventLoop loop;
  // The click is posted so that it happens inside the running loop; a quit requested before the
  // loop starts would not end it.
  QTimer::singleShot(0, [w] { QTest::mouseClick(w->tMain1->item(QStringLiteral("tiExit")), Qt::LeftButton); });
  // Ends the wait after three seconds with 99, so a button that does not quit fails the test and
  // does not hang it.
  QTimer::singleShot(3000, &loop, [&] { loop.exit(99); });
  EXPECT_EQ(loop.exec(), 0);
  EXPECT_EQ(setting("wMain_X"), x);
  // The button quits directly and does not go through the command table.
  EXPECT_TRUE(ran.isEmpty());
}

}  // namespace
