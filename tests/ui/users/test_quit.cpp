// Ways out of the program from the log-in window.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "login.h"
#include "logout.h"
#include "properties.h"
#include "usersfixture.h"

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
