// Opening and creating the database file, against real encrypted files in a temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QCoreApplication>
#include <QSysInfo>
#include <QProcess>

#include "core/properties.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "store/dbinit.h"
#include "support/testenv.h"
#include "support/testfiles.h"

namespace {

// An empty result means that the file could not be opened; even an empty file has a 32-byte hash.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString openFailure(const QString& path) {
  return QStringLiteral("Не могу открыть файл базы данных!\r") + apppaths::nativePath(path);
}

QString createFailure(const QString& path) {
  return QStringLiteral("Не могу создать файл базы данных!\r") + apppaths::nativePath(path);
}

// A plain (unencrypted) SQLite file made by another program, as a user might put in place.
bool writePlainSqlite(const QString& path, bool withGlobalConfig) {
  // VLS_PYTHON3 can name another interpreter; its sqlite3 module writes the file without any key.
  const QString py = qEnvironmentVariable("VLS_PYTHON3", QStringLiteral("python3"));
  const QString script = QStringLiteral(
      "import sqlite3,sys\n"
      "c=sqlite3.connect(sys.argv[1])\n"
      "c.execute('create table %1(parameter text,value text,value1 timestamp)')\n"
      "c.commit()\n")
                             .arg(withGlobalConfig ? "Global_Config" : "Other");
  // execute gives a negative number when Python cannot start or crashes, so 0 alone means that the
  // file was made.
  return QProcess::execute(py, {QStringLiteral("-c"), script, path}) == 0;
}

// An encrypted file with the right key but without the program's tables.
void writeForeignEncrypted(const QString& path, const QString& key) {
  Database db;
  db.setFile(path);
  db.setKey(key);
  ASSERT_TRUE(db.createFile());
  ASSERT_TRUE(db.execute(QStringLiteral("create table Other(x)")));
  // The table must be committed before the close, or the file would hold no table and count as
  // absent.
  ASSERT_TRUE(db.commit());
  db.close();
}

}  // namespace

TEST(InitDB, FreshFileHoldsTheSchemaAndTheTwoSettingsRows) {
  TestEnv env;
  ASSERT_TRUE(env.openDatabase());
  EXPECT_TRUE(env.services().boxes.isEmpty());
  EXPECT_TRUE(gpShowSplash);
  EXPECT_FALSE(gpTray);
  // Opening the database also sets up these shared records, so a caller can use them once
  // openDatabase returns true.
  for (auto* rec : {gpDRDB.get(), gpDRDBU.get(), gpDRDBUConf.get(), gpDRDBUCals.get(), gpDRDBULeg.get(),
                    gpDRDBUDates.get()})
    EXPECT_NE(rec, nullptr);

  const ResultSet tables =
      gpDB->select(QStringLiteral("select name, sql from sqlite_master where type='table' order by rowid"));
  ASSERT_EQ(tables.rowCount(), 6);
  // Stepping with next() moves the cursor, so the rows are walked on a copy that is not const.
  ResultSet t = tables;
  // Rowid order is the order of creation, so row and statement go in step. "create table" is 12
  // characters long, so mid(12) starts at the blank before the table's name.
  for (const QString& sql : schemaStatements()) {
    // SQLite keeps the statement as given but for the case of its first two words.
    EXPECT_EQ(t.field(2).stringValue().mid(12), sql.mid(12));
    EXPECT_EQ(t.field(2).stringValue().left(12).toLower(), sql.left(12));
    t.next();
  }
  const ResultSet rows =
      gpDB->select(QStringLiteral("select parameter, value, value1, typeof(value1) from Global_Config order by rowid"));
  ASSERT_EQ(rows.rowCount(), 2);
  ResultSet r = rows;
  EXPECT_EQ(r.field(1).stringValue(), "Splash");
  EXPECT_EQ(r.field(2).stringValue(), "true");
  // Field 4 is typeof(value1): the column holds an empty text and not NULL, which a plain
  // comparison of field 3 might not tell apart.
  EXPECT_EQ(r.field(4).stringValue(), "text");
  EXPECT_EQ(r.field(3).stringValue(), "");
  r.next();
  EXPECT_EQ(r.field(1).stringValue(), "Tray");
  EXPECT_EQ(r.field(2).stringValue(), "false");
  gpDB->close();

  // The file is encrypted: its header is not SQLite's and another key does not open it.
  QFile f(apppaths::dbPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // An unencrypted SQLite file begins with this text in its first 16 bytes.
  EXPECT_FALSE(f.read(16).startsWith("SQLite format 3"));
  Database other;
  other.setFile(apppaths::dbPath());
  other.setKey(QStringLiteral("another key"));
  EXPECT_FALSE(other.connect());
}

TEST(InitDB, ExistingFileOpensAndReadsSplashAndTray) {
  struct Case {
    const char* splash;  // nullptr: no row
    bool trayRow;
    bool wantSplash;
  };
  // The value is compared without regard to case, so "TRUE" turns the splash on. An empty value
  // turns it off, while no row at all leaves the default, on. Tray without a row is off.
  const Case cases[] = {{"False", true, false}, {"TRUE", true, true}, {"true", true, true},
                        {"", true, false},      {nullptr, false, true}};
  for (const Case& c : cases) {
    TestEnv env;
    ASSERT_TRUE(env.openDatabase());
    // Removes the two rows a fresh file gets, so that just the rows of this case are read.
    gpDB->execute(QStringLiteral("delete from Global_Config"));
    // Tests the pointer and not the text: "" still inserts a row, nullptr does not.
    if (c.splash)
      gpDB->execute(QStringLiteral("insert into Global_Config values('Splash',?,'')"), {QString(c.splash)});
    if (c.trayRow) gpDB->execute(QStringLiteral("insert into Global_Config values('Tray','True','')"));
    ASSERT_TRUE(gpDB->commit());
    gpDB->close();
    // Resets the globals, so that the values checked below come from the file and not from the
    // first open.
    initProperties();
    ASSERT_TRUE(env.openDatabase()) << c.splash;
    EXPECT_EQ(gpShowSplash, c.wantSplash) << (c.splash ? c.splash : "(none)");
    EXPECT_EQ(gpTray, c.trayRow);
    EXPECT_TRUE(env.services().boxes.isEmpty());
  }
}

TEST(InitDB, FilesThatDoNotOpenAreReportedAndLeftUnchanged) {
  enum Kind { OtherKey, PlainSqlite, TextFile, NoGlobalConfig };
  // Each kind fails for a different reason: a wrong key, no encryption although Global_Config
  // exists, no database at all, and the right key without Global_Config.
  for (Kind kind : {OtherKey, PlainSqlite, TextFile, NoGlobalConfig}) {
    TestEnv env;
    const QString path = apppaths::dbPath();
    switch (kind) {
      case OtherKey:
        writeForeignEncrypted(path, QStringLiteral("not the program's key"));
        break;
      case PlainSqlite:
        ASSERT_TRUE(writePlainSqlite(path, true));
        break;
      case TextFile: {
        // The braces of this case close the file, and so write out its text, before the hash is
        // taken.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("these are not the droids you are looking for\n");
        break;
      }
      case NoGlobalConfig:
        writeForeignEncrypted(path, TestEnv::testKey());
        break;
    }
    const QByteArray before = fileHash(path);
    // Without this, an unreadable file would give an empty hash both times and pass as unchanged.
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(env.openDatabase()) << kind;
    ASSERT_EQ(env.services().boxes.size(), 1) << kind;
    EXPECT_EQ(env.services().boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(env.services().boxes[0].title, "Ошибка");
    EXPECT_EQ(env.services().boxes[0].text, openFailure(path));
    // The connection is dropped first, so that anything written on closing would show in the hash.
    gpDB.reset();
    EXPECT_EQ(fileHash(path), before) << kind;
  }
}

TEST(InitDB, ZeroLengthFileCountsAsAbsent) {
  TestEnv env;
  QFile f(apppaths::dbPath());
  // Opening for writing and closing again leaves a file of 0 bytes.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  ASSERT_TRUE(env.openDatabase());
  EXPECT_TRUE(env.services().boxes.isEmpty());
  // The two settings rows show that the schema was created in the empty file.
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Global_Config")).field(1).integerValue(), 2);
}

TEST(InitDB, UncreatableFileIsReportedOnceAndLeavesNothing) {
  TestEnv env;
  // A folder without write permission stops an ordinary user but not root, so root gets a link
  // whose target folder does not exist.
  if (geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(env.dir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  } else {
    // Root writes into any folder: let the file's name lead where nothing can be created.
    ASSERT_TRUE(QFile::link(env.file(QStringLiteral("missing/folder/VLS.dat")), apppaths::dbPath()));
  }
  EXPECT_FALSE(env.openDatabase());
  // Gives the write permission back, without which the temporary folder could not be emptied at
  // the end.
  QFile::setPermissions(env.dir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_EQ(env.services().boxes.size(), 1);
  EXPECT_EQ(env.services().boxes[0].text, createFailure(apppaths::dbPath()));
  // The open must not create the folder that the link leads to.
  EXPECT_FALSE(QFileInfo::exists(env.file(QStringLiteral("missing"))));
}

TEST(InitDB, FailedSchemaCreationRemovesTheNewFile) {
  TestEnv env;
  // SQLite cannot write its journal where a folder of that name stands, so the schema fails.
  ASSERT_TRUE(QDir().mkpath(apppaths::dbPath() + QStringLiteral("-journal")));
  // The file itself can be created here and the failure comes later, at the schema, so the
  // half-made file must be removed again.
  EXPECT_FALSE(env.openDatabase());
  ASSERT_EQ(env.services().boxes.size(), 1);
  EXPECT_EQ(env.services().boxes[0].text, createFailure(apppaths::dbPath()));
  EXPECT_FALSE(QFile::exists(apppaths::dbPath()));
}

TEST(InitDB, AnEmptyKeyIsRefusedWithItsCauseAndCreatesNothing) {
  // None of these sets a key: no file, an empty value, a commented line, a Key in another section,
  // and "key" in small letters, which shows that the name is matched with its case.
  for (const char* ini : {"", "[Database]\nKey=\n", "[Database]\n; Key=commented out\n", "[Web]\nKey=elsewhere\n",
                          "[Database]\nkey=other case\n"}) {
    TestEnv env(false);
    // The empty text stands for no file of the test's own, so nothing is written for it.
    if (*ini) {
      ASSERT_TRUE(testfiles::writeBytes(env.file(QStringLiteral("VLS.ini")), ini));
    }
    EXPECT_FALSE(env.openDatabase()) << ini;
    // The usual open failure comes first and the cause follows on a line of its own, so the user
    // learns what to put in VLS.ini.
    const QString missingKey =
        openFailure(apppaths::dbPath()) +
        QStringLiteral("\rВ файле VLS.ini не задан ключ базы данных (строка Key= в разделе [Database]).");
    EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList{missingKey}) << ini;
    EXPECT_FALSE(QFile::exists(apppaths::dbPath())) << ini;
  }
}

TEST(InitDB, TheKeyIsTheWholeTextOfItsLine) {
  // "abc;def" keys the file with all seven characters, not with "abc".
  TestEnv env(false);
  ASSERT_TRUE(testfiles::writeBytes(env.file(QStringLiteral("VLS.ini")), "[Database]\nKey=abc;def\n"));
  ASSERT_TRUE(env.openDatabase());
  gpDB.reset();
  // The first key is what would remain if ; began a comment; the second has a blank too many.
  // Neither may open the file.
  for (const char* key : {"abc", "abc;def "}) {
    Database other;
    other.setFile(apppaths::dbPath());
    other.setKey(QString::fromLatin1(key));
    EXPECT_FALSE(other.connect()) << key;
  }
  Database same;
  same.setFile(apppaths::dbPath());
  same.setKey(QStringLiteral("abc;def"));
  EXPECT_TRUE(same.connect());
}

TEST(InitDB, AFileWithoutAnyTableIsTakenAsAbsentAndOneWithATableIsNeverTouched) {
  // A first start cut short after the file's first page was written: the file opens with the key
  // but holds nothing.
  TestEnv env;
  {
    Database early;
    early.setFile(apppaths::dbPath());
    early.setKey(TestEnv::testKey());
    ASSERT_TRUE(early.createFile());
    // Setting user_version makes SQLite write the first page without creating a table.
    ASSERT_TRUE(early.execute(QStringLiteral("pragma user_version=7")));
    ASSERT_TRUE(early.commit());
  }
  // The file must not be empty here, or this would repeat the zero-length case.
  ASSERT_GT(QFileInfo(apppaths::dbPath()).size(), 0);
  ASSERT_TRUE(env.openDatabase());
  EXPECT_TRUE(env.services().boxes.isEmpty());
  // Six tables and two rows are what a fresh file holds, so the schema was built in the file that
  // was there.
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from sqlite_master where type='table'")).field(1).integerValue(),
            6);
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Global_Config")).field(1).integerValue(), 2);
  gpDB.reset();
  initProperties();
  ASSERT_TRUE(env.openDatabase()) << "the next start opens it as usual";

  // Any table at all, even an empty one of another program, keeps the file as it is.
  TestEnv other;
  writeForeignEncrypted(apppaths::dbPath(), TestEnv::testKey());
  const QByteArray before = fileHash(apppaths::dbPath());
  // The key is right and the file opens, but its one table makes it somebody's data: the start
  // fails and writes nothing.
  EXPECT_FALSE(other.openDatabase());
  gpDB.reset();
  EXPECT_EQ(fileHash(apppaths::dbPath()), before);
}

TEST(InitDB, TheDatabaseAndTheLockAreTheOwnersOnly) {
  TestEnv env;
  // With a mask of 0 nothing is taken away from the modes asked for, so 0600 below is the
  // program's own choice and not the effect of the user's mask.
  const mode_t mask = ::umask(0);
  const bool locked = gmLockDatabase();
  const bool opened = env.openDatabase();
  ::umask(mask);
  // Checked only after the mask is back, since a failed ASSERT leaves the test at once and would
  // keep mask 0 for the tests that follow.
  ASSERT_TRUE(locked);
  ASSERT_TRUE(opened);
  EXPECT_EQ(testfiles::fileMode(apppaths::dbPath()), 0600);
  EXPECT_EQ(testfiles::fileMode(apppaths::lockPath()), 0600);
  gmUnlockDatabase();
  EXPECT_FALSE(QFile::exists(apppaths::lockPath())) << "the lock goes with the program";
}

TEST(InitDB, ALockThatNoLiveCopyHoldsNeverBlocksAStart) {
  // The bytes alone never block a start. Process 1 runs but is not this program, 0x7ffffff0 is
  // beyond the process numbers Linux gives out, and this process's own number can stand in an old
  // file when numbers are used again. The garbage needs its length, 14, because it contains a zero
  // byte.
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"garbage", QByteArray("\x01\xff\x00 not a lock", 14)},
      {"another host", InstanceLock::ownerRecord(1, QStringLiteral("elsewhere.example"))},
      {"a process that ended", InstanceLock::ownerRecord(0x7ffffff0, QSysInfo::machineHostName())},
      {"another program here", InstanceLock::ownerRecord(1, QSysInfo::machineHostName())},
      {"this process's number", InstanceLock::ownerRecord(QCoreApplication::applicationPid(),
                                                          QSysInfo::machineHostName())},
      {"a lock file of an earlier build", QByteArray("4242\nVLS\nthis-host\n")},
  };
  for (const Case& c : cases) {
    TestEnv env;
    ASSERT_TRUE(testfiles::writeBytes(apppaths::lockPath(), c.bytes));
    EXPECT_TRUE(gmLockDatabase()) << c.what;
    EXPECT_TRUE(env.services().boxes.isEmpty()) << c.what;
    // Taking the lock replaces the whole old content with this process's record; nothing of the
    // longer or odd texts may remain.
    EXPECT_EQ(testfiles::fileBytes(apppaths::lockPath()),
              InstanceLock::ownerRecord(QCoreApplication::applicationPid(), QSysInfo::machineHostName()))
        << c.what;
    // Judges the old bytes, kept in c.bytes, since the file itself now names this process.
    EXPECT_FALSE(InstanceLock::recordNamesLiveCopy(c.bytes)) << c.what;
    gmUnlockDatabase();
  }
}

TEST(InitDB, SecondCopyOfTheProgramIsRefused) {
  TestEnv env;
  // A second copy: a child process of this program that holds the lock until it is stopped.
  int ready[2];
  // The child reports through this pipe, made before the fork so that both processes have it.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child takes the lock directly, without the box that gmLockDatabase shows on a refusal.
    // It leaves by _exit, so it runs none of the test program's own clean-up.
    InstanceLock lock;
    const char ok = lock.acquire(apppaths::lockPath()) == InstanceLock::Result::Acquired ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  // Blocks until the child has tried for the lock; without it the parent could get there first.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  EXPECT_TRUE(InstanceLock::recordNamesLiveCopy(testfiles::fileBytes(apppaths::lockPath())))
      << "the record names the child, a running copy of this program";

  EXPECT_FALSE(gmLockDatabase());
  EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList{"Программа уже запущена!"});

  // Killed, it can release nothing itself: the kernel ends its lock, and the next start goes on.
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The dead child's record is still in the file, but waitpid has made sure that the process is
  // gone and its kernel lock with it.
  EXPECT_TRUE(gmLockDatabase());
  // Still the one box from the refusal: the successful start adds none.
  EXPECT_EQ(env.services().boxes.size(), 1);
  gmUnlockDatabase();
}

TEST(InitDB, AStartSettlesWhatARestoreCutShortLeftAndNothingElse) {
  // Fills the six X of a template as a restore would, so that the names look real and are known
  // beforehand.
  const auto named = [](const QString& templ, const char* suffix) {
    return QString(templ).replace(QStringLiteral("XXXXXX"), QString::fromLatin1(suffix));
  };
  // Hidden and system entries are listed too, so that a file left behind under an unusual name is
  // not overlooked.
  const auto folder = [] {
    return QDir(apppaths::appDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  };
  // Names like those of a restore's files that are not theirs: the user's own, left alone.
  const QStringList userFiles = {"VLS.dat.bak", "VLS.dat.Ab3dE9", "VLS.dat.previous", "VLS.dat.previous-AbcdEfg",
                                 "VLS.dat.restore-old", "VLS.dat.restore-Abcd12", "VLS.dat.restore-AbcdEf.txt"};
  // MovedAside has no file at VLS.dat, as if the restore stopped between its two renames.
  // LiveDoesNotOpen has a bad file there. NotLocked has the same bad file, but the start does not
  // hold the lock.
  enum Kind { MovedAside, LiveDoesNotOpen, NotLocked };
  for (Kind kind : {MovedAside, LiveDoesNotOpen, NotLocked}) {
    SCOPED_TRACE(int(kind));
    TestEnv env;
    const QString live = apppaths::dbPath();
    const QString copy = named(restoreCopyTemplate(live), "AbcdEf");
    const QString previous = named(previousFileTemplate(live), "XyzzyQ");
    // The previous file, a database with one user; the copy never put in place, with its journal.
    ASSERT_TRUE(env.openDatabase());
    env.addUser(QStringLiteral("Анна"));
    // The database is closed before its file is renamed, so the previous file is complete.
    gpDB.reset();
    ASSERT_TRUE(QFile::rename(live, previous));
    ASSERT_TRUE(testfiles::writeBytes(copy, "a checked copy"));
    ASSERT_TRUE(testfiles::writeBytes(copy + QStringLiteral("-journal"), "its journal"));
    // A restore's name ends in exactly six letters. These miss that by a digit, a seventh letter,
    // a short ending, a further extension or another prefix, so they must survive.
    for (const QString& name : userFiles) ASSERT_TRUE(testfiles::writeBytes(env.file(name), "the user's"));
    ::symlink(QFile::encodeName(env.file("VLS.dat.bak")).constData(),
              QFile::encodeName(named(restoreCopyTemplate(live), "LinkAb")).constData());
    if (kind != MovedAside) {
      ASSERT_TRUE(testfiles::writeBytes(live, "not a database"));
    }
    const QByteArray previousBytes = testfiles::fileBytes(previous);
    const QStringList before = folder();

    if (kind != NotLocked) {
      ASSERT_TRUE(gmLockDatabase());
    }
    initProperties();
    const bool opened = env.openDatabase();
    // What stays in the cases that hold the lock. LinkAb fits the pattern of a copy but is a
    // symbolic link, and so it is left alone.
    QStringList left = userFiles + QStringList{"VLS.dat", "VLS.dat.restore-LinkAb", "VLS.ini"};
    switch (kind) {
      case MovedAside:
        // The swap is undone: the previous file is the database again, and nothing else is left.
        EXPECT_TRUE(opened);
        EXPECT_EQ(testfiles::fileBytes(live), previousBytes);
        // The one user added above is back, so the file in use is the previous one and not a new
        // database.
        EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Users")).field(1).integerValue(), 1);
        left << "VLS.dat.lock";
        break;
      case LiveDoesNotOpen:
        // The file in place does not open: the previous one is kept, the copy goes.
        EXPECT_FALSE(opened);
        EXPECT_EQ(testfiles::fileBytes(live), QByteArray("not a database"));
        // Keeps just the file name from the full path, since folder() lists names.
        left << "VLS.dat.lock" << previous.section(QLatin1Char('/'), -1);
        break;
      case NotLocked:
        // Another copy may be restoring: nothing of a restore is touched.
        EXPECT_FALSE(opened);
        left = before;
        break;
    }
    // folder() lists by name, so the expected names must be in the same order.
    left.sort();
    EXPECT_EQ(folder(), left);
    gpDB.reset();
    gmUnlockDatabase();
  }
}

TEST(InitDB, FailedCommitIsShownAndRolledBack) {
  TestEnv env;
  ASSERT_TRUE(env.openDatabase());
  gpDB->execute(QStringLiteral("insert into Global_Config values('A','1','')"));
  // The table does not exist, so this statement fails after a good one in the same transaction.
  gpDB->execute(QStringLiteral("insert into NoSuchTable values(1)"));
  // gmCommit must refuse because of the earlier failure, although the first insert alone could be
  // committed.
  EXPECT_FALSE(gmCommit());
  EXPECT_EQ(env.services().texts(BoxKind::Error), QStringList{dbWriteErrorText()});
  // Two rows are those of a fresh file: the row 'A' went with the rollback, so no half of the
  // change is kept.
  EXPECT_EQ(gpDB->select(QStringLiteral("select count(*) from Global_Config")).field(1).integerValue(), 2);
}
