// The menu commands: all 28 registered by item name, the wired ones run, the home page opens
// only web addresses, and the menu actions of either menu bar run them (F1 for the manual).
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "core/menucommands.h"
#include "core/properties.h"
#include "platform/paths.h"
#include "shell/about.h"
#include "shell/commands.h"
#include "shell/shelltest.h"

namespace {

// The items in the order of the menu table.
const QStringList kItems = {"mExit",   "mPrefs",  "mAbout",    "mDelUser", "mEditUser", "mChUser",
                            "mCalens", "mNotes",  "mTemp",     "mZachat",  "mMens",     "mCycle",
                            "mCycleStat", "mCervik", "mSimpto", "mImport", "mBackup",   "mRestore",
                            "mHome",   "mUpdate", "mSexAct",   "mGraphs",  "mBirthDay", "mZachDay",
                            "mPrint",  "mHelp",   "mLekar",    "mSync"};

class MenuCommandsTest : public ::testing::Test {
 protected:
  void setHome(const QString& home) {
    ASSERT_TRUE(appsettings::setValue(QStringLiteral("Web/Home"), home));
  }

  TestEnv env;
  MenuCommands commands;
};

TEST_F(MenuCommandsTest, AllItemsAreRegisteredInMenuOrder) {
  registerMenuCommands(commands);
  EXPECT_EQ(commands.commandNames(), kItems);
  EXPECT_EQ(menuItemNames(), kItems);
  for (const QString& item : kItems) {
    EXPECT_TRUE(commands.hasCommand(item)) << item.toStdString();
    // Every command answers false to the menu dispatch, also those still without a window.
    if (item != QLatin1String("mExit") && item != QLatin1String("mUpdate")) {
      EXPECT_FALSE(commands.runCommand(item)) << item.toStdString();
    }
  }
  if (wAbout* w = existing<wAbout>()) delete w;
}

TEST_F(MenuCommandsTest, ExitEndsTheProgramsEventLoopWithCodeZero) {
  registerMenuCommands(commands);
  // The application's own loop, as in the program: it also clears Qt's quit flag when it ends,
  // so later event loops of this test binary run normally.
  QObject context;
  QTimer::singleShot(0, &context, [this] { commands.runCommand(QStringLiteral("mExit")); });
  QTimer::singleShot(5000, &context, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(MenuCommandsTest, TheHomePageOpensOnlyWebAddresses) {
  registerMenuCommands(commands);
  struct Case {
    QString setting;
    QString opened;  // empty: nothing is opened
  };
  const Case cases[] = {
      {"http://velista.example", "http://velista.example"},
      {"https://velista.example", "https://velista.example"},
      {"HTTPS://Velista.Example", "https://velista.example"},
      {"", ""},
      {"velista.example", ""},
      {"http://", ""},
      {"file:///etc/passwd", ""},
      {"ftp://velista.example", ""},
      {"javascript:alert(1)", ""},
      {"mailto:info@velista.example", ""},
      {"smb://velista.example/share", ""},
  };
  for (const Case& c : cases) {
    env.services().openedUrls.clear();
    setHome(c.setting);
    EXPECT_FALSE(commands.runCommand(QStringLiteral("mHome")));
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(env.services().openedUrls.isEmpty()) << c.setting.toStdString();
    } else {
      ASSERT_EQ(env.services().openedUrls.size(), 1) << c.setting.toStdString();
      EXPECT_EQ(env.services().openedUrls.first(), QUrl(c.opened)) << c.setting.toStdString();
    }
  }
  EXPECT_TRUE(env.services().boxes.isEmpty());
}

TEST_F(MenuCommandsTest, AMenuActionCarriesItsCaptionIconAndShortcut) {
  // An icon file in the program's pictures; the others are missing and give no icon.
  QDir().mkpath(env.file(QStringLiteral("Resources")));
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  ASSERT_TRUE(icon.save(env.file(QStringLiteral("Resources/help16.png"))));

  QObject owner;
  QAction* help = makeMenuAction(QStringLiteral("mHelp"), &owner);
  EXPECT_EQ(help->text(), QStringLiteral("&Помощь"));
  EXPECT_EQ(help->objectName(), QStringLiteral("mHelp"));
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_FALSE(help->icon().isNull());
  EXPECT_EQ(help->parent(), &owner);

  QAction* exit = makeMenuAction(QStringLiteral("mExit"), &owner);
  EXPECT_EQ(exit->text(), QStringLiteral("Вы&ход"));
  EXPECT_TRUE(exit->shortcut().isEmpty());

  // Only the manual has a shortcut; every item has a caption and an icon name.
  for (const QString& item : kItems) {
    EXPECT_FALSE(menuCaption(item).isEmpty()) << item.toStdString();
    EXPECT_TRUE(menuIconName(item).endsWith(QLatin1String("16"))) << item.toStdString();
    if (item != QLatin1String("mHelp")) {
      EXPECT_TRUE(makeMenuAction(item, &owner)->shortcut().isEmpty()) << item.toStdString();
    }
  }
  EXPECT_EQ(menuIconName(QStringLiteral("mAbout")), QStringLiteral("about116"));
  EXPECT_EQ(menuCaption(QStringLiteral("mSpravka")), QStringLiteral("&Справка"));
  EXPECT_EQ(menuCaption(QStringLiteral("mEditDates")), QStringLiteral("&События"));
  EXPECT_TRUE(menuIconName(QStringLiteral("mFile")).isEmpty());
  EXPECT_TRUE(menuCaption(QStringLiteral("mNothing")).isEmpty());
}

TEST_F(MenuCommandsTest, ActionsOfBothMenuBarsRunTheSameCommandAndF1RunsTheManual) {
  QStringList ran;
  commands.registerCommand(QStringLiteral("mHelp"), [&ran] { ran << QStringLiteral("help"); });
  commands.registerCommand(QStringLiteral("mAbout"), [&ran] { ran << QStringLiteral("about"); });

  // Two windows with a help menu each, like the log-in and main windows.
  QMainWindow login, main;
  for (QMainWindow* w : {&login, &main}) {
    QMenu* menu = w->menuBar()->addMenu(menuCaption(QStringLiteral("mSpravka")));
    menu->addAction(makeMenuAction(QStringLiteral("mHelp"), menu));
    menu->addAction(makeMenuAction(QStringLiteral("mAbout"), menu));
  }
  for (QMainWindow* w : {&login, &main}) {
    ran.clear();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1);
    w->findChild<QAction*>(QStringLiteral("mAbout"))->trigger();
    EXPECT_EQ(ran, (QStringList{"help", "about"}));
    w->hide();
  }
}

}  // namespace
