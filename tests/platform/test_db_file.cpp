// The encrypted database file: creation, reopening with the key, and refusal of everything
// else without touching the file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/db.h"
#include "platform/platformtest.h"

using namespace platformtest;

namespace {

// Checks how an encrypted database file is created, opened and refused. The tests work in a
// temporary folder through makeDb(), which sets the file and key but opens nothing; createFile()
// or connect() follows. Refusals are judged from outside as well: file bytes, folder listings and
// permission bits are compared around the call. Where a second program is needed, openOther() and
// firstValue() speak to the SQLite library directly with this same key.
const QString kKey = QStringLiteral("Silver Meadows Lanterns");

class DbFileTest : public ::testing::Test {
 protected:
  QString path(const QString& name = QStringLiteral("VLS.dat")) const { return tmp.filePath(name); }

  // An encrypted file holding one committed row.
  void makeEncrypted(const QString& file, const QString& key = kKey) {
    // The row is committed before close(), because closing drops an open transaction. The file
    // must be absent or of zero length, as createFile() refuses one with content.
    auto db = makeDb(file, key);
    ASSERT_TRUE(db->createFile()) << db->errorMessage().toStdString();
    ASSERT_TRUE(db->execute(QStringLiteral("create table t(a text)")));
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t values(?)"), {QStringLiteral("x")}));
    ASSERT_TRUE(db->commit());
    db->close();
  }

  // The framework builds a new fixture for each test, so a test starts with an empty folder, which
  // is removed when the fixture goes.
  QTemporaryDir tmp;
};

TEST_F(DbFileTest, CreateWriteCommitReopenReadsBackVerbatim) {
  const QString cyrillic = QStringLiteral("Ёлка и ёжик: Январь, ЯНВАРЬ");
  // Passed as a bound value, this stays plain text; pasted into the statement it would end the
  // literal and drop the table.
  const QString hostile = QStringLiteral("'); drop table t; --");
  // A leading byte-order mark is part of the text, not a hint to the decoder.
  const QString bom(QChar(0xFEFF));
  // The last two texts consist of marks alone, so a decoder that swallowed a leading mark would
  // return them one character short.
  const QStringList texts{cyrillic, hostile, bom + QStringLiteral("Заметка"), bom, bom + bom};
  {
    auto db = makeDb(path(), kKey);
    ASSERT_TRUE(db->createFile()) << db->errorMessage().toStdString();
    EXPECT_TRUE(db->isConnected());
    ASSERT_TRUE(db->execute(QStringLiteral("create table t(a text,b integer)")));
    for (int i = 0; i < texts.size(); ++i)
      ASSERT_TRUE(db->execute(QStringLiteral("insert into t(a,b) values(?,?)"), {texts[i], i}));
    ASSERT_TRUE(db->commit());
    db->close();
    EXPECT_FALSE(db->isConnected());
  }
  // Read after close(), so the bytes are those of the finished file. Neither SQLite's usual header
  // nor the stored text may show in them.
  const QByteArray bytes = fileBytes(path());
  ASSERT_GT(bytes.size(), 0);
  EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
  EXPECT_FALSE(bytes.contains(cyrillic.toUtf8()));
  EXPECT_FALSE(bytes.contains("drop table"));

  auto db = makeDb(path(), kKey);
  ASSERT_TRUE(db->connect()) << db->errorMessage().toStdString();
  // SQLite's length() counts characters while QString::size() counts UTF-16 units. The two agree
  // here because no text has a character beyond U+FFFF; two byte-order marks give 2 on both sides.
  ResultSet rs = db->select(QStringLiteral("select a, length(a) from t order by b"));
  ASSERT_TRUE(rs.isValid());
  ASSERT_EQ(rs.rowCount(), texts.size());
  for (const QString& text : texts) {
    EXPECT_EQ(rs.field(1).stringValue(), text) << "row " << rs.position();
    EXPECT_EQ(rs.field(2).integerValue(), text.size()) << "stored whole, row " << rs.position();
    rs.next();
  }
}

TEST_F(DbFileTest, AFileOpensOnlyWithTheExactKeyItWasMadeWith) {
  // A folder with blanks and Cyrillic letters, keys with quotes, blanks and semicolons.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("Мои данные")));
  const QString file = path(QStringLiteral("Мои данные/VLS.dat"));
  const QString keys[] = {QStringLiteral("ключ с 'кавычкой\" и ; --"), QStringLiteral("x")};
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    // The second key needs a new file at the same path, and createFile() would refuse the one left
    // by the first.
    QFile::remove(file);
    makeEncrypted(file, key);
    EXPECT_TRUE(makeDb(file, key)->connect());
    // Three near misses: other case, a trailing blank, the last character cut. For the key "x"
    // they are "X", "x " and the empty key, so folding or trimming a key would show up here.
    for (const QString& near : {key.toUpper(), key + QLatin1Char(' '), key.left(key.size() - 1)})
      EXPECT_FALSE(makeDb(file, near)->connect()) << near.toStdString();
  }
}

TEST_F(DbFileTest, TheSameObjectConnectsAgainAfterClose) {
  makeEncrypted(path());
  auto db = makeDb(path(), kKey);
  // The file and key set by makeDb() must survive close(), since nothing sets them again before
  // the second round.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(db->connect());
    EXPECT_EQ(db->select(QStringLiteral("select count(*) from t")).field(1).integerValue(), 1);
    db->close();
  }
}

// Another program's connection to a file, through the library itself; a statement's first value.
sqlite3* openOther(const QString& file) {
  // Opened without the create flag, so a missing file is not made. The key must be given before
  // anything reads the file. The caller owns the connection and closes it.
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  const QByteArray key = kKey.toUtf8();
  sqlite3_key(db, key.constData(), key.size());
  return db;
}
// Gives an empty array when the statement does not prepare or yields no row. The text is copied
// before the finalize, because SQLite's pointer dies with the statement; finalizing a null
// statement does nothing.
QByteArray firstValue(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  QByteArray out;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return out;
}

TEST_F(DbFileTest, EveryOpenSetsTheRollbackJournalOrFails) {
  makeEncrypted(path());
  {
    auto db = makeDb(path(), kKey);
    ASSERT_TRUE(db->connect());
    // WAL mode is recorded in the file itself, so it is still in force for whoever opens the file
    // next.
    ASSERT_EQ(firstValue(db->handle(), "pragma journal_mode=wal"), "wal");
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t values('y')")));
    ASSERT_TRUE(db->commit());
  }
  // While another connection reads the file in WAL mode it cannot be turned back: it does not open.
  sqlite3* other = openOther(path());
  ASSERT_EQ(firstValue(other, "pragma journal_mode"), "wal");
  // A plain begin takes no lock by itself. The select after it starts the read, and that read is
  // held until the rollback below.
  ASSERT_EQ(sqlite3_exec(other, "begin; select count(*) from t", nullptr, nullptr, nullptr), SQLITE_OK);
  auto db = makeDb(path(), kKey);
  EXPECT_FALSE(db->connect());
  EXPECT_FALSE(db->isConnected());
  sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
  sqlite3_close_v2(other);

  // Alone, it opens with the rollback journal: the file holds every change, no WAL file appears.
  ASSERT_TRUE(db->connect());
  EXPECT_EQ(db->select(QStringLiteral("pragma journal_mode")).field(1).stringValue(), QStringLiteral("delete"));
  ASSERT_TRUE(db->execute(QStringLiteral("insert into t values('z')")));
  ASSERT_TRUE(db->commit());
  EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-wal")));
  // The rows are x from makeEncrypted(), y written in WAL mode and z written now.
  EXPECT_EQ(db->select(QStringLiteral("select count(*) from t")).field(1).integerValue(), 3);
  db->close();
  // Listed after close(), so a leftover journal, WAL or shared-memory file would appear beside the
  // database.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"VLS.dat"});
}

// Every file that is not ours under this key fails at connect() and stays as it was.
TEST_F(DbFileTest, ForeignFilesFailToConnectAndStayUnchanged) {
  makeEncrypted(path(QStringLiteral("other.dat")), QStringLiteral("another key"));
  ASSERT_TRUE(makePlainSqlite(path(QStringLiteral("plain.dat"))));
  ASSERT_TRUE(writeBytes(path(QStringLiteral("text.dat")), "Это не база данных.\nJust text.\n"));
  // The sixteen bytes of SQLite's header string, its closing zero included, followed by 200
  // letters: it starts like a database but has no valid content.
  ASSERT_TRUE(writeBytes(path(QStringLiteral("header.dat")), QByteArray("SQLite format 3") + QByteArray(1, '\0') +
                                                                 QByteArray(200, 'z')));
  ASSERT_TRUE(fileBytes(path(QStringLiteral("plain.dat"))).startsWith("SQLite format 3"));

  for (const char* name : {"other.dat", "plain.dat", "text.dat", "header.dat"}) {
    SCOPED_TRACE(name);
    const QString file = path(QString::fromLatin1(name));
    const QByteArray before = fileBytes(file);
    // The listing is compared too, because an attempt could leave the file alone and still drop a
    // journal next to it.
    const QStringList entriesBefore = QDir(tmp.path()).entryList(QDir::Files);
    auto db = makeDb(file, kKey);
    EXPECT_FALSE(db->connect());
    EXPECT_FALSE(db->isConnected());
    EXPECT_TRUE(db->error());
    EXPECT_FALSE(db->execute(QStringLiteral("create table y(a)")));
    // The object is destroyed before the comparison, so that anything its closing might write is
    // covered as well.
    db.reset();
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), entriesBefore);
  }
}

TEST_F(DbFileTest, EmptyKeyFailsAndWritesNothing) {
  makeEncrypted(path());
  const QByteArray before = fileBytes(path());
  // The file is a good one here, so the refusal comes from the key alone.
  auto db = makeDb(path(), QString());
  EXPECT_FALSE(db->connect());
  EXPECT_FALSE(db->isConnected());
  EXPECT_EQ(fileBytes(path()), before);

  // createFile() must refuse before it makes the file, or an empty new.dat would be left behind.
  auto fresh = makeDb(path(QStringLiteral("new.dat")), QString());
  EXPECT_FALSE(fresh->createFile());
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.dat"))));
}

TEST_F(DbFileTest, ConnectToAMissingFileFailsAndCreatesNothing) {
  auto db = makeDb(path(), kKey);
  EXPECT_FALSE(db->connect());
  EXPECT_FALSE(QFileInfo::exists(path()));
  // The path exists this time, but it names a folder.
  auto folder = makeDb(tmp.path(), kKey);
  EXPECT_FALSE(folder->connect());
}

TEST_F(DbFileTest, CreateFileRefusesAnExistingFileButTakesAZeroLengthOne) {
  makeEncrypted(path());
  const QByteArray before = fileBytes(path());
  auto db = makeDb(path(), kKey);
  EXPECT_FALSE(db->createFile());
  EXPECT_FALSE(db->isConnected());
  EXPECT_EQ(fileBytes(path()), before);

  ASSERT_TRUE(writeBytes(path(QStringLiteral("empty.dat")), QByteArray()));
  // Opened up to 0644 on purpose: the 0600 found after createFile() then shows that the
  // permissions of an existing empty file are narrowed too.
  ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("empty.dat"))).constData(), 0644), 0);
  auto empty = makeDb(path(QStringLiteral("empty.dat")), kKey);
  ASSERT_TRUE(empty->createFile()) << empty->errorMessage().toStdString();
  // Nothing is written before the first commit, so a start cut short leaves no half-made
  // file; the file is the owner's only from the start.
  EXPECT_EQ(fileBytes(path(QStringLiteral("empty.dat"))).size(), 0);
  EXPECT_EQ(fileMode(path(QStringLiteral("empty.dat"))), 0600);
  ASSERT_TRUE(empty->execute(QStringLiteral("create table T(x)")));
  ASSERT_TRUE(empty->commit());
  empty->close();
  // The new file is encrypted from its first byte on and opens only with its key.
  const QByteArray bytes = fileBytes(path(QStringLiteral("empty.dat")));
  EXPECT_GT(bytes.size(), 0);
  EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
  EXPECT_TRUE(makeDb(path(QStringLiteral("empty.dat")), kKey)->connect());
  EXPECT_FALSE(makeDb(path(QStringLiteral("empty.dat")), QStringLiteral("wrong"))->connect());

  // A new file and its journal are the owner's only, whatever the process's file mask.
  const mode_t mask = ::umask(0);
  auto fresh = makeDb(path(QStringLiteral("fresh.dat")), kKey);
  const bool created = fresh->createFile();
  ::umask(mask);
  ASSERT_TRUE(created);
  EXPECT_EQ(fileMode(path(QStringLiteral("fresh.dat"))), 0600);
  ASSERT_TRUE(fresh->execute(QStringLiteral("create table T(x)")));
  // Looked at before the commit, since the rollback journal exists during the transaction and is
  // deleted when it ends.
  EXPECT_EQ(fileMode(path(QStringLiteral("fresh.dat-journal"))), 0600);
  ASSERT_TRUE(fresh->commit());
  EXPECT_EQ(fileMode(path(QStringLiteral("fresh.dat"))), 0600);
}

TEST_F(DbFileTest, CreateFileFailsWhereNoFileCanBeMade) {
  // No user, root included, can create a file below a regular file.
  ASSERT_TRUE(writeBytes(path(QStringLiteral("plainfile")), "x"));
  QStringList targets{path(QStringLiteral("plainfile")) + QStringLiteral("/VLS.dat"),
                      path(QStringLiteral("missing/folder/VLS.dat"))};
  // Root may write into a read-only folder, so this target would succeed there and is left out.
  if (geteuid() != 0) {
    // Only a regular user is stopped by the folder's permissions.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("ro")));
    QFile::setPermissions(path(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    targets << path(QStringLiteral("ro/VLS.dat"));
  }
  for (const QString& target : targets) {
    SCOPED_TRACE(target.toStdString());
    auto db = makeDb(target, kKey);
    EXPECT_FALSE(db->createFile());
    EXPECT_FALSE(db->isConnected());
    EXPECT_TRUE(db->error());
    EXPECT_FALSE(QFileInfo::exists(target));
  }
  // Write permission is restored before the temporary folder is removed. Under root the folder was
  // not made; the call then fails and its result is ignored.
  QFile::setPermissions(path(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
}

TEST_F(DbFileTest, NothingRunsWithoutAConnection) {
  // Neither a file nor a key is set, so the calls below have to fail by themselves without
  // touching a connection.
  Database db;
  EXPECT_FALSE(db.execute(QStringLiteral("create table t(a)")));
  EXPECT_TRUE(db.error());
  EXPECT_FALSE(db.select(QStringLiteral("select 1")).isValid());
  InsertRecord rec(QStringLiteral("t"));
  rec.set(QStringLiteral("a"), 1);
  EXPECT_FALSE(db.insert(rec));
  EXPECT_FALSE(db.commit());
  EXPECT_FALSE(db.inTransaction());
  // Closing an object that was not opened must be harmless, and so must its destruction right
  // after.
  db.close();
}

}  // namespace
