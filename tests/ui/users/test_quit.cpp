// Ways out of the program from the log-in window.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "core/menucommands.h"
#include "core/properties.h"
#include "shell/commands.h"
#include "ui/users/login.h"
#include "ui/users/logout.h"
#include "ui/users/usersfixture.h"

TEST_F(UsersTest, CancelEscapeAndTheCloseBoxQuit) {
  addUser(QStringLiteral("Анна"));
  // Only the log-in window's own handlers may end the loop here.
  qApp->setQuitOnLastWindowClosed(false);
  enum class Way { Cancel, Escape, CloseBox, CloseBoxAfterLogOut };
  for (const Way way : {Way::Cancel, Way::Escape, Way::CloseBox, Way::CloseBoxAfterLogOut}) {
    SCOPED_TRACE(int(way));
    wLogin* w = login();
    w->show();
    if (way == Way::CloseBoxAfterLogOut) {
      logIn(1, QStringLiteral("1"));
      ASSERT_TRUE(gpMainOpen);
      gmChUser();
    }
    QTimer::singleShot(0, w, [w, way] {
      switch (way) {
        case Way::Cancel: QTest::mouseClick(w->pbCancel, Qt::LeftButton); break;
        case Way::Escape: QTest::keyClick(w, Qt::Key_Escape); break;
        case Way::CloseBox:
        case Way::CloseBoxAfterLogOut: w->close(); break;
      }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
  }
  qApp->setQuitOnLastWindowClosed(true);
}

TEST_F(UsersTest, LogInMenuBarOffersWhatNeedsNoUser) {
  wLogin* w = login();
  QStringList items;
  for (QAction* menu : w->mLogin->actions()) {
    items << menu->text();
    for (QAction* a : menu->menu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  }
  EXPECT_EQ(items, (QStringList{"&Файл", "mExit", "&Справка", "mHelp", "mUpdate", "mHome", "-", "mAbout"}));
  EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mExit"))->text(), "Вы&ход");
  EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mHelp"))->shortcut(), QKeySequence(Qt::Key_F1));

  // Each item runs the application's command of its name; F1 the manual's, which reports the
  // missing file while the window stays as it was.
  MenuCommands table;
  registerMenuCommands(table);
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClick(w, Qt::Key_F1);
  ASSERT_EQ(fake().boxes.size(), 1);
  EXPECT_TRUE(fake().boxes[0].text.startsWith("Не могу открыть файл помощи!"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->pbOK->text(), "Создать");

  // "Вы&ход" ends the program as "Отмена" does.
  QTimer::singleShot(0, w, [w] { w->findChild<QAction*>(QStringLiteral("mExit"))->trigger(); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  guard.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
}
