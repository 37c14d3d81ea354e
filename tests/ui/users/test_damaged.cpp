// A damaged page of the users' or the calendars' table: every window that reads it says so in
// an "Ошибка" box and changes nothing; a table that cannot be read is never taken for an empty one.
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/properties.h"
#include "platform/paths.h"
#include "platform/windows.h"
#include "ui/main/wmain.h"
#include "ui/users/calens.h"
#include "ui/users/login.h"
#include "ui/users/logout.h"
#include "ui/users/newuser.h"
#include "ui/users/remember.h"
#include "ui/users/usersfixture.h"

namespace {

const QString kDamaged = QStringLiteral("Файл базы данных повреждён.");

QByteArray fileHash() {
  QFile f(apppaths::dbPath());
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                     : QByteArray();
}

QStringList userRows(wLogin* w) {
  QStringList out;
  for (int i = 0; i < w->pmUser->count(); ++i) out << w->pmUser->itemText(i);
  return out;
}

struct DamagedTest : UsersTest {
  void SetUp() override {
    UsersTest::SetUp();
    anna = addUser(QStringLiteral("Анна"));
    addUser(QStringLiteral("Вера"));
  }
  int anna = 0;
};

}  // namespace

TEST_F(DamagedTest, TheLogInListSaysItCannotReadTheUsersInsteadOfShowingNone) {
  ASSERT_TRUE(TestEnv::damageTable(QStringLiteral("Users")));
  const QByteArray before = fileHash();
  wLogin* w = login();  // the first reference fills the list
  w->show();
  EXPECT_EQ(fake().texts(BoxKind::Error),
            QStringList{QStringLiteral("Не удалось прочитать список пользователей!\r") + kDamaged});
  EXPECT_EQ(userRows(w), QStringList{wLogin::newUserRowText()});

  // Creating a user over the unreadable table is refused the same way, and writes nothing.
  fake().boxes.clear();
  QTest::mouseClick(w->pbOK, Qt::LeftButton);
  wNewUser* editor = existing<wNewUser>();
  ASSERT_NE(editor, nullptr);
  typeText(editor->tfUser, QStringLiteral("Новая"));
  QTest::mouseClick(editor->pbOK, Qt::LeftButton);
  EXPECT_EQ(fake().texts(BoxKind::Error),
            QStringList{QStringLiteral("Не удалось прочитать список пользователей!\r") + kDamaged});
  EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
  EXPECT_EQ(fileHash(), before);
}

TEST_F(DamagedTest, AListReadBeforeTheDamageStaysAsItWas) {
  wLogin* w = login();
  w->show();
  const QStringList rows = userRows(w);
  ASSERT_EQ(rows.size(), 3);
  ASSERT_TRUE(TestEnv::damageTable(QStringLiteral("Users")));
  const QByteArray before = fileHash();
  const QString cannotRead = QStringLiteral("Не удалось прочитать данные пользователя!\r") + kDamaged;

  // Log-in, password recovery: the box, and the log-in window stays as it was.
  logIn(1, QStringLiteral("1"));
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{cannotRead});
  EXPECT_FALSE(gpMainOpen);
  EXPECT_TRUE(w->isVisible());
  fake().boxes.clear();
  QTest::mouseClick(w->pbRemember, Qt::LeftButton);
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{cannotRead});
  EXPECT_EQ(existing<wRemember>(), nullptr);

  // A refill after a change of name keeps the list it cannot replace.
  fake().boxes.clear();
  gpNeedUserRefr = true;
  gmChUser(false);
  EXPECT_EQ(fake().texts(BoxKind::Error),
            QStringList{QStringLiteral("Не удалось прочитать список пользователей!\r") + kDamaged});
  EXPECT_EQ(userRows(w), rows);
  EXPECT_EQ(fileHash(), before);
}

TEST_F(DamagedTest, ALogInThatCannotReadTheCalendarsAddsNoneAndOpensNoWindow) {
  ASSERT_TRUE(TestEnv::damageTable(QStringLiteral("Users_Calendars")));
  const QStringList legend = dump(QStringLiteral("Users_Legend"));
  logIn(1, QStringLiteral("1"));
  EXPECT_EQ(fake().texts(BoxKind::Error),
            QStringList{QStringLiteral("Не удалось прочитать список календарей!\r") + kDamaged});
  EXPECT_FALSE(gpMainOpen);
  EXPECT_EQ(gpCurUser, 0);
  EXPECT_TRUE(login()->isVisible());
  wMain* w = existing<wMain>();
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(dump(QStringLiteral("Users_Legend")), legend) << "no first calendar is added to an unreadable table";
}

TEST_F(DamagedTest, TheCalendarsWindowAndItsRefillLeaveTheChooserAsItWas) {
  logIn(1, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);
  ASSERT_EQ(main().pmCalMon->count(), 1);
  ASSERT_TRUE(TestEnv::damageTable(QStringLiteral("Users_Calendars")));
  const QByteArray before = fileHash();
  const QString cannotRead = QStringLiteral("Не удалось прочитать список календарей!\r") + kDamaged;

  // The window cannot list the calendars: it says so and does not come up.
  wCalens* calens = instance<wCalens>();
  calens->showWindow();
  flushDeletes();
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{cannotRead});
  EXPECT_EQ(existing<wCalens>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);

  // A refill of the chooser that cannot read keeps the calendar shown.
  fake().boxes.clear();
  mainLink()->loadCalens();
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{cannotRead});
  EXPECT_EQ(main().pmCalMon->count(), 1);
  EXPECT_EQ(main().pmCalMon->currentIndex(), 0);
  EXPECT_EQ(fileHash(), before);
}

TEST_F(DamagedTest, TheUserEditorDoesNotOpenOverAnAccountItCannotRead) {
  logIn(1, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);
  ASSERT_TRUE(TestEnv::damageTable(QStringLiteral("Users")));
  const QByteArray before = fileHash();
  instance<wNewUser>()->showWindow();
  flushDeletes();
  EXPECT_EQ(fake().texts(BoxKind::Error),
            QStringList{QStringLiteral("Не удалось прочитать данные пользователя!\r") + kDamaged});
  EXPECT_EQ(existing<wNewUser>(), nullptr);
  EXPECT_EQ(gpCurUserText, QStringLiteral("Анна"));
  EXPECT_EQ(fileHash(), before);
}
