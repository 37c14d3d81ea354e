// Backup and restore of the database file: round trips, refused copies and restores that fail
// half way, with the live file compared byte for byte.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/properties.h"
#include "exchange/backup.h"
#include "exchange/exchangetest.h"
#include "store/dbinit.h"
#include "ui/main/wmain.h"
#include "ui/users/login.h"

namespace {

int modeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Runs `act` in a child process that stops as `step` is about to run and waits there, holding
// what it holds, until it is killed, as a copy of the program that crashes there would.
class ChildStoppedAt {
 public:
  ChildStoppedAt(FileStep step, const std::function<void()>& act) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      setFileStepObserver([&](FileStep s) {
        if (s != step) return;
        if (::write(ready[1], "y", 1) != 1) ::_exit(2);
        for (;;) ::pause();
      });
      act();
      ::_exit(1);
    }
    ::close(ready[1]);
    char c = 0;
    stopped_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~ChildStoppedAt() { kill(); }
  // Whether it came to the step.
  bool stopped() const { return stopped_; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// Files a user may keep beside the program's: names like those of its temporary files, not theirs.
void writeUserFiles(const QString& dir, const QStringList& names) {
  for (const QString& name : names) {
    QFile f(dir + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the user's own file");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                     QFileDevice::ReadOther);
  }
}

class BackupTest : public ExchangeTest {
 protected:
  void TearDown() override {
    setFailingFileStep(std::nullopt);
    ExchangeTest::TearDown();
  }
  QString live() { return env().file(QStringLiteral("VLS.dat")); }

  // A database file of this program's shape, with a key, statements run after the schema; with
  // `wal` the file is left in WAL mode after them and one more user is written in that mode. With
  // `open` the connection is handed over open, so that user stays in the file's "-wal" beside it.
  static void makeDatabase(const QString& path, const QString& key, const QStringList& more = {},
                           const QStringList& schema = schemaStatements(), bool wal = false,
                           std::unique_ptr<Database>* open = nullptr) {
    auto db = std::make_unique<Database>();
    db->setFile(path);
    db->setKey(key);
    ASSERT_TRUE(db->createFile());
    for (const QString& sql : schema + more) ASSERT_TRUE(db->execute(sql)) << sql.toStdString();
    ASSERT_TRUE(db->commit());
    if (wal) {
      ASSERT_EQ(sqlite3_exec(db->handle(), "pragma journal_mode=wal", nullptr, nullptr, nullptr), SQLITE_OK);
      ASSERT_TRUE(db->execute(QStringLiteral("insert into Users(UserID, User_Name) values(9, 'Зоя')")));
      ASSERT_TRUE(db->commit());
      ASSERT_EQ(db->select(QStringLiteral("pragma journal_mode")).field(1).stringValue(), QStringLiteral("wal"));
    }
    if (open) *open = std::move(db);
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
  // The right names, declared otherwise: each would fail at the first write or read otherwise.
  const QString dates =
      QStringLiteral("create table Users_Dates(UserID integer,CalenID integer,Date timestamp,Type text,Value text");
  const QString dropDates = QStringLiteral("drop table Users_Dates");
  makeDatabase(path("withoutrowid.dat"), TestEnv::testKey(),
               {dropDates, dates + QStringLiteral(",primary key(UserID,CalenID,Date,Type)) without rowid")});
  makeDatabase(path("check.dat"), TestEnv::testKey(), {dropDates, dates + QStringLiteral(",check(0))")});
  makeDatabase(path("notnull.dat"), TestEnv::testKey(),
               {dropDates, QString(dates).replace(QStringLiteral("Value text"), QStringLiteral("Value text not null")) +
                               QLatin1Char(')')});
  makeDatabase(path("type.dat"), TestEnv::testKey(),
               {dropDates, QString(dates).replace(QStringLiteral("Date timestamp"), QStringLiteral("Date integer")) +
                               QLatin1Char(')')});
  makeDatabase(path("unique.dat"), TestEnv::testKey(),
               {QStringLiteral("create unique index Users_Dates_User on Users_Dates(UserID)")});
  makeDatabase(path("ownname.dat"), TestEnv::testKey(),
               {QStringLiteral("create index Users_Dates_Kind on Users_Dates(UserID)")});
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
                           "withoutrowid.dat", "check.dat", "notnull.dat", "type.dat", "unique.dat", "ownname.dat",
                           "garbage.dat", "empty.dat", "folder.dat", "absent.dat"}) {
    fake().boxes.clear();
    fake().fileAnswers = {path(name)};
    gmRestoreDB();
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Неверный файл базы данных!"}) << name;
    EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty()) << name;
    expectUnchanged(bytes, rowsBefore, files);
  }
}

// Copies whose stored declarations read like the program's, word for word, whose tables or index
// are not its own: each would be restored into a calendar that every read fails on, or that reads
// as empty.
TEST_F(BackupTest, ACopyWhoseTablesAreNotWhatTheirDeclarationsSeemIsRefused) {
  const QString dates =
      QStringLiteral("create table Users_Dates(UserID integer,CalenID integer,Date timestamp,Type text,Value text)");
  const QString legend = schemaStatements().last();
  // The program's declarations with one name or type spelt otherwise.
  const auto spelt = [](const QString& statement, const QString& from, const char* to) {
    return QString(statement).replace(from, QString::fromUtf8(to));
  };
  const auto schemaWith = [&](const QString& from, const char* to) {
    QStringList out = schemaStatements();
    for (QString& sql : out) sql = spelt(sql, from, to);
    return out;
  };
  const auto valueColumnAs = [&](const char* name) { return schemaWith(QStringLiteral("Value text"), name); };
  const QString check = QStringLiteral("Leg_Check boolean");
  // An object stored by `stored`, a row written, then its declaration rewritten in place.
  const auto storedAs = [](const QStringList& stored, const QString& name, const QString& declared) {
    return stored + QStringList{
                        QStringLiteral("insert into Users_Dates values(1,1,'2024-01-08 00:00:00','Note','запись')"),
                        QStringLiteral("pragma writable_schema=1"),
                        QStringLiteral("update sqlite_master set sql='%1' where name='%2'").arg(declared, name)};
  };
  const QStringList withoutRowid = {
      QStringLiteral("drop table Users_Dates"),
      QString(dates).chopped(1) + QStringLiteral(",primary key(UserID,CalenID,Date,Type)) without rowid")};
  const QString dayIndex =
      QStringLiteral("create index Users_Dates_Kind on Users_Dates(UserID,CalenID,Type,Date,Value)");
  struct Case {
    const char* what;
    QStringList schema, more;
  } cases[] = {
      {"a quoted column name holding a blank", valueColumnAs("\"Value text\""), {}},
      {"a bracketed column name holding a blank", valueColumnAs("[Value text]"), {}},
      {"a backquoted column name holding a blank", valueColumnAs("`Value text`"), {}},
      {"a table without rowids declared as one with them", schemaStatements(),
       storedAs(withoutRowid, QStringLiteral("Users_Dates"), dates)},
      {"the same with the day index", schemaStatements(),
       storedAs(withoutRowid + dayIndexStatements(), QStringLiteral("Users_Dates"), dates)},
      {"an index of another column declared as the day index", schemaStatements(),
       storedAs({QStringLiteral("create index Users_Dates_Kind on Users_Dates(Value)")},
                QStringLiteral("Users_Dates_Kind"), dayIndex)},
      // SQLite folds the case of ASCII letters only: to it these are other names.
      {"a column named with the Kelvin sign for K, declared so in place", schemaStatements(),
       storedAs({}, QStringLiteral("Users_Legend"), spelt(legend, check, "Leg_Chec\u212A boolean"))},
      {"a column named with the Kelvin sign for K, quoted", schemaWith(check, "\"Leg_Chec\u212A\" boolean"), {}},
      // A no-break space is no blank to SQLite: one name without a type.
      {"a column name holding a no-break space", valueColumnAs("Value\u00A0text"), {}},
  };
  const QString copy = env().file(QStringLiteral("copy.dat"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(copy);
    makeDatabase(copy, TestEnv::testKey(), c.more, c.schema);
    const QByteArray bytes = fileBytes(live());
    const QStringList rowsBefore = allRows();
    const QStringList files = folderFiles();
    fake().boxes.clear();
    fake().fileAnswers = {copy};
    gmRestoreDB();
    EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Неверный файл базы данных!"});
    EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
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

TEST_F(BackupTest, CopiesOfTheProgramsOwnShapeAreRestoredAsOneCompleteFile) {
  // Another spelling of the same declarations, and a copy left in WAL mode by another tool.
  QStringList spelled;
  for (const QString& sql : schemaStatements())
    spelled << QString(sql).replace(QStringLiteral("create table "), QStringLiteral("CREATE TABLE IF NOT EXISTS \""))
                   .replace(QLatin1Char('('), QStringLiteral("\" (\n  "))
                   .replace(QLatin1Char(','), QStringLiteral(",\n  "))
                   .toUpper();
  const QStringList index = {
      QStringLiteral("CREATE INDEX [Users_Dates_Kind] ON Users_Dates (UserID, CalenID, Type, Date, Value)")};
  const QString copy = env().file(QStringLiteral("copy.dat")), link = env().file(QStringLiteral("link.dat"));
  QFile::link(copy, link);
  // Left in WAL mode with another tool's connection still open, the last user is in its "-wal" only.
  struct Case {
    const char* what;
    QStringList schema, more;
    bool wal, open;
    QString chosen;
  } cases[] = {{"spelled otherwise", spelled, index, false, false, copy},
               {"in WAL mode", schemaStatements(), {}, true, false, copy},
               {"in WAL mode, still open", schemaStatements(), {}, true, true, copy},
               {"in WAL mode, still open, chosen through a link", schemaStatements(), {}, true, true, link}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(copy);
    std::unique_ptr<Database> other;
    makeDatabase(copy, TestEnv::testKey(), c.more, c.schema, c.wal, c.open ? &other : nullptr);
    const QByteArray chosenBytes = fileBytes(copy), logBytes = fileBytes(copy + QStringLiteral("-wal"));
    EXPECT_EQ(logBytes.isEmpty(), !c.open);
    const QStringList files = folderFiles();
    fake().boxes.clear();
    fake().fileAnswers = {c.chosen};
    gmRestoreDB();
    EXPECT_TRUE(fake().texts(BoxKind::Error).isEmpty());
    EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"База данных успешно восстановлена!"});
    EXPECT_EQ(gpDB->select(QStringLiteral("pragma journal_mode")).field(1).stringValue(), QStringLiteral("delete"));
    EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Users where UserID=9")).field(1).integerValue(),
              c.wal ? 1 : 0);
    // Every later change is in the file itself, which a backup copies whole.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("insert into Users_Dates(UserID) values(1)")));
    ASSERT_TRUE(gpDB->commit());
    EXPECT_EQ(folderFiles(), files);
    // The chosen file and its log are only read.
    EXPECT_EQ(fileBytes(copy), chosenBytes);
    EXPECT_EQ(fileBytes(copy + QStringLiteral("-wal")), logBytes);
  }
}

// A link chosen whose own name and whose file each have a log beside them: which one SQLite reads
// depends on its version, so neither is taken for the copy's.
TEST_F(BackupTest, ACopyWithTwoLogsThatCouldBeItsIsRefused) {
  const QString copy = env().file(QStringLiteral("copy.dat")), link = env().file(QStringLiteral("link.dat"));
  std::unique_ptr<Database> other;
  makeDatabase(copy, TestEnv::testKey(), {}, schemaStatements(), true, &other);
  QFile::link(copy, link);
  ASSERT_TRUE(QFile::copy(copy + QStringLiteral("-wal"), link + QStringLiteral("-wal")));
  const QByteArray bytes = fileBytes(live());
  const QStringList rowsBefore = allRows();
  const QStringList files = folderFiles();
  fake().fileAnswers = {link};
  gmRestoreDB();
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Неверный файл базы данных!"});
  EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
  expectUnchanged(bytes, rowsBefore, files);
}

TEST_F(BackupTest, ARestoreCutShortAtAnyStepLeavesOnlyTheDatabaseAfterTheNextStart) {
  const QString copy = env().file(QStringLiteral("copy.dat"));
  fake().fileAnswers = {copy};
  gmBackupDB();
  const QStringList atBackup = allRows();
  addRow(anna, 1, QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("Note"), QStringLiteral("после копии"));
  writeUserFiles(env().dir(), {"VLS.dat.bak", "VLS.dat.Ab3dE9", "VLS.dat.restore-old", "VLS.dat.previous-AbcdEfg"});
  QStringList files = folderFiles() << QStringLiteral("VLS.dat.lock");
  files.sort();
  // Killed while copying, after the check, with the previous file kept aside, after the swap.
  struct Case {
    FileStep step;
    int left;  // files the restore leaves
    bool swapped;
  } cases[] = {{FileStep::WriteCopy, 0, false}, {FileStep::MoveAside, 1, false}, {FileStep::PutInPlace, 2, false},
               {FileStep::Reconnect, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.step));
    const QStringList rowsBefore = allRows();
    fake().fileAnswers = {copy};
    ChildStoppedAt child(c.step, [] { gmRestoreDB(); });
    ASSERT_TRUE(child.stopped());
    child.kill();
    ASSERT_EQ(folderFiles().size(), files.size() - 1 + c.left);

    // The next start.
    gpDB->close();
    ASSERT_TRUE(gmLockDatabase());
    ASSERT_TRUE(gmInitDB());
    EXPECT_EQ(folderFiles(), files);
    EXPECT_EQ(allRows(), c.swapped ? atBackup : rowsBefore);
    gmUnlockDatabase();
  }
  fake().fileAnswers.clear();
}

TEST_F(BackupTest, APartialCopyOfABackupCutShortIsRemovedByTheNextBackupToItsFolder) {
  const QString target = env().file(QStringLiteral("copy.dat")), other = env().file(QStringLiteral("other.dat"));
  writeUserFiles(env().dir(), {"copy.dat.Ab3dE9", "copy.dat.vls-backup-mine", "notes.vls-backup-AbcdEf"});
  const QStringList files = folderFiles();
  const auto partials = [&] {
    QStringList out;
    for (const QString& name : folderFiles())
      if (!files.contains(name) && name != QLatin1String("other.dat")) out << name;
    return out;
  };

  fake().fileAnswers = {target};
  ChildStoppedAt child(FileStep::WriteCopy, [] { gmBackupDB(); });
  ASSERT_TRUE(child.stopped());
  ASSERT_EQ(partials().size(), 1);
  // A backup still writing keeps its partial copy.
  fake().fileAnswers = {other};
  gmBackupDB();
  EXPECT_EQ(partials().size(), 1);
  // Once it has crashed, the next backup to the folder removes it, and nothing of the user's.
  child.kill();
  fake().boxes.clear();
  fake().fileAnswers = {other};
  gmBackupDB();
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Копия базы успешно сохранена!"});
  EXPECT_TRUE(partials().isEmpty());
  QStringList after = files;
  after << QStringLiteral("other.dat");
  after.sort();
  EXPECT_EQ(folderFiles(), after);
  EXPECT_EQ(fileBytes(other), fileBytes(live()));
}

}  // namespace
