// Backup and restore of the database file: round trips, refused copies and restores that fail
// half way, with the live file compared byte for byte.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include "backup.h"
#include "dbinit.h"
#include "exchangetest.h"
#include "login.h"
#include "properties.h"
#include "wmain.h"

namespace {

int modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class BackupTest : public ExchangeTest {
 protected:
  void TearDown() override {
    setFailingFileStep(std::nullopt);
    ExchangeTest::TearDown();
  }
  QString live() { return env().file(QStringLiteral("VLS.dat")); }

  // A database file of this program's shape, with a key, statements run after the schema.
  static void makeDatabase(const QString& path, const QString& key, const QStringList& more = {}) {
    Database db;
    db.setFile(path);
    db.setKey(key);
    ASSERT_TRUE(db.createFile());
    for (const QString& sql : schemaStatements() + more) ASSERT_TRUE(db.execute(sql)) << sql.toStdString();
    ASSERT_TRUE(db.commit());
  }

  // The user is still logged in, on the data as it was.
  void expectUnchanged(const QByteArray& bytes, const QStringList& rowsBefore, const QStringList& files) {
    EXPECT_EQ(fileBytes(live()), bytes);
    EXPECT_TRUE(gpMainOpen);
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(gpDB->isConnected());
    EXPECT_EQ(allRows(), rowsBefore);
    EXPECT_EQ(folderFiles(), files);
  }
};

TEST_F(BackupTest, ARestoredBackupBringsBackItsDataAndListsItsUsers) {
  const QString copy = env().file(QStringLiteral("copy.dat"));
  fake().fileAnswers = {copy};
  gmBackupDB();
  EXPECT_EQ(fake().dialogTitles, QStringList{"Сохранение копии базы данных"});
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Копия базы успешно сохранена!"});
  EXPECT_EQ(fileBytes(copy), fileBytes(live()));
  EXPECT_EQ(modeOf(copy), 0600);
  const QStringList atBackup = allRows();
  const QStringList files = folderFiles();

  // Later changes: a record and a user.
  addRow(anna, 1, QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("Note"), QStringLiteral("после копии"));
  addUser(QStringLiteral("Ольга"));
  gpShowSplash = false;

  fake().boxes.clear();
  fake().fileAnswers = {copy};
  gmRestoreDB();
  EXPECT_EQ(fake().questions, QStringList{"Вы уверены, что хотите восстановить все данные из другой базы?"});
  EXPECT_EQ(fake().dialogTitles.last(), QStringLiteral("Восстановление базы данных"));
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"База данных успешно восстановлена!"});
  EXPECT_TRUE(fake().texts(BoxKind::Error).isEmpty());
  EXPECT_EQ(fileBytes(live()), fileBytes(copy));
  EXPECT_EQ(modeOf(live()), 0600);
  EXPECT_EQ(allRows(), atBackup);
  EXPECT_EQ(folderFiles(), files);

  // Logged out to the log-in window in new-user mode, the restored users listed.
  EXPECT_FALSE(gpMainOpen);
  EXPECT_FALSE(main().isVisible());
  EXPECT_FALSE(main().reminderEnabled());
  wLogin* w = login();
  EXPECT_TRUE(w->isVisible());
  QStringList users;
  for (int i = 0; i < w->pmUser->count(); ++i) users << w->pmUser->itemText(i);
  EXPECT_EQ(users, (QStringList{"Новый пользователь...", "Анна", "Вера"}));
  EXPECT_EQ(w->pmUser->currentIndex(), 0);
  EXPECT_EQ(w->pbOK->text(), QStringLiteral("Создать"));
  EXPECT_FALSE(w->tfPass->isEnabled());
  EXPECT_FALSE(w->pbRemember->isEnabled());
  // The all-user settings are those read at start-up.
  EXPECT_FALSE(gpShowSplash);

  logIn(1, QStringLiteral("1"));
  EXPECT_TRUE(gpMainOpen);
  EXPECT_EQ(rows(anna, 1).size(), 2);
}

TEST_F(BackupTest, ACopyWithoutTheDayIndexGetsItWhenRestored) {
  // A copy made by an earlier version: the six tables, no index.
  const QString copy = env().file(QStringLiteral("old.dat"));
  makeDatabase(copy, TestEnv::testKey());
  fake().fileAnswers = {copy};
  gmRestoreDB();
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"База данных успешно восстановлена!"});
  const ResultSet rs = gpDB->select(
      QStringLiteral("select name from sqlite_master where type='index' and tbl_name='Users_Dates'"));
  ASSERT_TRUE(rs.isValid());
  ASSERT_EQ(rs.rowCount(), 1);
  EXPECT_EQ(rs.field(1).stringValue(), QStringLiteral("Users_Dates_Kind"));
  EXPECT_FALSE(gpDB->inTransaction());
}

TEST_F(BackupTest, AFailedBackupLeavesTheOlderCopy) {
  const QString copy = env().file(QStringLiteral("copy.dat"));
  QFile old(copy);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("the older copy");
  old.close();
  const QStringList files = folderFiles();

  setFailingFileStep(FileStep::WriteCopy);
  fake().fileAnswers = {copy};
  gmBackupDB();
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Ошибка при сохранении!"});
  EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
  EXPECT_EQ(fileBytes(copy), QByteArray("the older copy"));
  EXPECT_EQ(folderFiles(), files);

  // The same target again, with nothing failing: the copy replaces it.
  setFailingFileStep(std::nullopt);
  fake().fileAnswers = {copy};
  gmBackupDB();
  EXPECT_EQ(fileBytes(copy), fileBytes(live()));
}

TEST_F(BackupTest, TheLiveFileIsNeverItsOwnCopy) {
  const QByteArray bytes = fileBytes(live());
  const QStringList rowsBefore = allRows();
  QFile::link(live(), env().file(QStringLiteral("link.dat")));
  const QStringList files = folderFiles();
  const QString spellings[] = {live(), env().dir() + QStringLiteral("/./VLS.dat"), env().file(QStringLiteral("link.dat"))};
  for (const QString& target : spellings) {
    fake().boxes.clear();
    fake().fileAnswers = {target};
    gmBackupDB();
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Ошибка при сохранении!"}) << target.toStdString();
    fake().boxes.clear();
    fake().fileAnswers = {target};
    gmRestoreDB();
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Ошибка при восстановлении!"}) << target.toStdString();
    expectUnchanged(bytes, rowsBefore, files);
  }
  // A cancelled dialog or question does nothing at all.
  fake().boxes.clear();
  gmBackupDB();
  gmRestoreDB();
  fake().askAnswers = {false};
  fake().fileAnswers = {env().file(QStringLiteral("link.dat"))};
  gmRestoreDB();
  EXPECT_TRUE(fake().boxes.isEmpty());
  expectUnchanged(bytes, rowsBefore, files);
}

TEST_F(BackupTest, ACopyThatIsNotThisProgramsDatabaseIsRefused) {
  const auto path = [&](const char* name) { return env().file(QString::fromLatin1(name)); };
  makeDatabase(path("otherkey.dat"), QStringLiteral("another key"));
  makeDatabase(path("extra.dat"), TestEnv::testKey(), {QStringLiteral("create table Extra(x)")});
  makeDatabase(path("view.dat"), TestEnv::testKey(), {QStringLiteral("create view V as select * from Users")});
  makeDatabase(path("trigger.dat"), TestEnv::testKey(),
               {QStringLiteral("create trigger T after insert on Users begin delete from Users_Dates; end")});
  makeDatabase(path("missing.dat"), TestEnv::testKey(), {QStringLiteral("drop table Users_Legend")});
  makeDatabase(path("columns.dat"), TestEnv::testKey(),
               {QStringLiteral("drop table Users"), QStringLiteral("create table Users(UserID integer, Name text)")});
  {
    QFile f(path("garbage.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'g'));
    QFile(path("empty.dat")).open(QIODevice::WriteOnly);
  }
  QDir().mkpath(path("folder.dat"));
  const QByteArray bytes = fileBytes(live());
  const QStringList rowsBefore = allRows();
  const QStringList files = folderFiles();
  for (const char* name : {"otherkey.dat", "extra.dat", "view.dat", "trigger.dat", "missing.dat", "columns.dat",
                           "garbage.dat", "empty.dat", "folder.dat", "absent.dat"}) {
    fake().boxes.clear();
    fake().fileAnswers = {path(name)};
    gmRestoreDB();
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Неверный файл базы данных!"}) << name;
    EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty()) << name;
    expectUnchanged(bytes, rowsBefore, files);
  }
}

TEST_F(BackupTest, ARestoreThatFailsHalfWayPutsThePreviousFileBack) {
  const QString copy = env().file(QStringLiteral("copy.dat"));
  fake().fileAnswers = {copy};
  gmBackupDB();
  addRow(anna, 1, QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("Note"), QStringLiteral("после копии"));
  for (const FileStep step : {FileStep::WriteCopy, FileStep::MoveAside, FileStep::PutInPlace, FileStep::Reconnect}) {
    const QByteArray bytes = fileBytes(live());
    const QStringList rowsBefore = allRows();
    const QStringList files = folderFiles();
    setFailingFileStep(step);
    fake().boxes.clear();
    fake().fileAnswers = {copy};
    gmRestoreDB();
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Ошибка при восстановлении!"}) << int(step);
    EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty()) << int(step);
    expectUnchanged(bytes, rowsBefore, files);
    // The connection still writes.
    addRow(anna, 1, QStringLiteral("2024-02-02 00:00:00"), QStringLiteral("Sex"), QString());
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates where Type='Sex'")));
    ASSERT_TRUE(gpDB->commit());
  }
}

}  // namespace
