// Pictures of the users' windows for a look: build/artifacts/users_*.png. Run under Xvfb with
// QT_QPA_PLATFORM=xcb, it also takes pictures of the whole screen.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "core/properties.h"
#include "platform/windows.h"
#include "store/passwordform.h"
#include "ui/main/wmain.h"
#include "ui/users/calens.h"
#include "ui/users/login.h"
#include "ui/users/newuser.h"
#include "ui/users/remember.h"
#include "ui/users/usersfixture.h"

namespace {

// QFile::copy neither creates folders nor overwrites files, so the target folder is made first and
// a picture already there stays as it is. VLS_BUILT_APP_DIR has to be a string literal, as it is
// joined to "/Resources" at compile time.
void copyBuiltPictures(const QString& toDir) {
  const QDir from(QStringLiteral(VLS_BUILT_APP_DIR "/Resources"));
  QDir().mkpath(toDir);
  for (const QString& f : from.entryList(QDir::Files)) QFile::copy(from.filePath(f), toDir + QLatin1Char('/') + f);
}

void save(QWidget* w, const QString& name) {
  // Runs the event loop for a moment, so that pending layout and painting are done before the
  // window is grabbed.
  QTest::qWait(50);
  EXPECT_TRUE(w->grab().toImage().save(artifactDir() + QStringLiteral("/users_") + name + QStringLiteral(".png")));
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(artifactDir() + QStringLiteral("/users_screen_") + name +
                                                           QStringLiteral(".png"));
}

}  // namespace

TEST_F(UsersTest, PicturesOfTheWindows) {
  // Done before login() creates the first window, so that a window loading its pictures while
  // being built can find them.
  copyBuiltPictures(env_->file(QStringLiteral("Resources")));
  addUser(QStringLiteral("Анна"));
  addUser(QStringLiteral("Вера"));
  // A user without an answer gets only a notice instead of the recovery window, so one is stored
  // for the recovery pictures below.
  gpDB->execute(QStringLiteral("update Users set User_Quest=1, User_Answer=? where UserID=1"),
                {answerForm(QStringLiteral("Мурка"))});
  gpDB->commit();

  wLogin* w = login();
  w->show();
  save(w, "login_create");
  w->selectUserRow(1);
  typeText(w->tfPass, QStringLiteral("пароль"));
  save(w, "login");

  w->selectUserRow(0);
  QTest::mouseClick(w->pbOK, Qt::LeftButton);
  wNewUser* e = existing<wNewUser>();
  ASSERT_NE(e, nullptr);
  typeText(e->tfUser, QStringLiteral("Светлана"));
  typeText(e->tfPass, QStringLiteral("12345"));
  typeText(e->tfPass1, QStringLiteral("12345"));
  save(e, "newuser");
  QTest::mouseClick(e->pbCancel, Qt::LeftButton);
  flushDeletes();

  w->selectUserRow(1);
  QTest::mouseClick(w->pbRemember, Qt::LeftButton);
  wRemember* r = existing<wRemember>();
  ASSERT_NE(r, nullptr);
  save(r, "remember");
  r->pmQuest->setCurrentIndex(1);
  typeText(r->tfPassQuest, QStringLiteral("мурка"));
  QTest::mouseClick(r->pbOK, Qt::LeftButton);
  // The picture after this one shows the step that follows an accepted answer, so a refused answer
  // ends the test.
  ASSERT_TRUE(r->answered());
  typeText(r->tfPass, QStringLiteral("новый"));
  save(r, "remember_new_password");
  // Cancelling drops the new password, which is why the log-in below still uses "1".
  QTest::mouseClick(r->pbCancel, Qt::LeftButton);
  flushDeletes();

  logIn(1, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);
  wNewUser* edit = instance<wNewUser>();
  edit->showWindow();
  save(edit, "edituser");
  QTest::mouseClick(edit->pbCancel, Qt::LeftButton);
  flushDeletes();

  wCalens* c = instance<wCalens>();
  c->showWindow();
  QTest::mouseClick(c->bbAdd, Qt::LeftButton);
  typeText(c->nameEditor(), QStringLiteral("Работа"));
  QTest::keyClick(c->nameEditor(), Qt::Key_Return);
  // Lets events queued by finishing the name run before the next calendar is added.
  QCoreApplication::processEvents();
  QTest::mouseClick(c->bbAdd, Qt::LeftButton);
  save(c, "calens");
}
