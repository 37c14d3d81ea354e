// Working with an open database: implicit transactions, result sets, edits by rowid, sticky
// insert records and the statements kept prepared between runs.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QTemporaryDir>

#include <limits>
#include <vector>

#include "platform/db.h"
#include "platform/platformtest.h"
#include "support/qtprint.h"

using namespace platformtest;

namespace {

// Exercises an open Database from the first write to the statements it keeps. SetUp() creates an
// encrypted file with two tables and commits, so a test begins with no transaction open. A write
// opens a transaction by itself, commit() or rollback() ends it, and closing discards it; a failed
// write makes the next commit() fail, while a failed read does not. Result sets are copies that
// can be walked and edited by rowid. Tests that need to know what reached the file go through
// reopen() before reading, and prepared() shows which statements the connection holds.
const QString kKey = QStringLiteral("test key");

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = makeDb(tmp.filePath(QStringLiteral("VLS.dat")), kKey);
    ASSERT_TRUE(db->createFile()) << db->errorMessage().toStdString();
    ASSERT_TRUE(db->execute(QStringLiteral("create table t(a text,b integer,c boolean)")));
    // The not-null column gives the tests a write that prepares well and fails only when it runs.
    ASSERT_TRUE(db->execute(QStringLiteral("create table strict(a text not null)")));
    ASSERT_TRUE(db->commit());
  }

  // The select runs on the test's own connection, so it also counts rows not yet committed;
  // reopen() first to count what the file holds. The table name is pasted into the text, since SQL
  // takes no placeholder there.
  int count(const QString& table = QStringLiteral("t")) {
    return db->select(QStringLiteral("select count(*) from ") + table).field(1).integerValue();
  }
  // Nothing is committed here: an open transaction is lost with the close, and some tests rely on
  // that.
  void reopen() {
    db->close();
    ASSERT_TRUE(db->connect());
  }
  // The text is the same at each call, so repeated calls share one kept statement. Column c is not
  // named and stays null.
  bool insertRow(const QString& a, int b) {
    return db->execute(QStringLiteral("insert into t(a,b) values(?,?)"), {a, b});
  }
  // The statements prepared on the connection now.
  std::vector<sqlite3_stmt*> prepared() const {
    // Walks SQLite's own list for the connection instead of asking Database, so a statement that
    // was not finalized would be found. Needs an open connection.
    std::vector<sqlite3_stmt*> out;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db->handle(), nullptr); st; st = sqlite3_next_stmt(db->handle(), st))
      out.push_back(st);
    return out;
  }

  // Declared before db on purpose: members are destroyed in reverse order, so the database is
  // closed before its folder is removed.
  QTemporaryDir tmp;
  std::unique_ptr<Database> db;
};

// ---- Transactions -------------------------------------------------------------------------

TEST_F(DbTest, TheFirstWriteAfterACommitOpensATransaction) {
  EXPECT_FALSE(db->inTransaction());
  db->select(QStringLiteral("select * from t"));
  EXPECT_FALSE(db->inTransaction()) << "a read opens no transaction";
  ASSERT_TRUE(insertRow(QStringLiteral("one"), 1));
  EXPECT_TRUE(db->inTransaction());
  ASSERT_TRUE(insertRow(QStringLiteral("two"), 2));
  ASSERT_TRUE(db->commit());
  EXPECT_FALSE(db->inTransaction());
  EXPECT_TRUE(db->commit()) << "a commit with nothing open succeeds";
  ASSERT_TRUE(insertRow(QStringLiteral("three"), 3));
  EXPECT_TRUE(db->inTransaction());
  ASSERT_TRUE(db->commit());
  reopen();
  EXPECT_EQ(count(), 3);
}

TEST_F(DbTest, CloseWithoutCommitRollsBack) {
  ASSERT_TRUE(insertRow(QStringLiteral("kept"), 1));
  ASSERT_TRUE(db->commit());
  ASSERT_TRUE(insertRow(QStringLiteral("lost"), 2));
  // The update also touches the committed row, so the rollback has to restore its old text as well
  // as drop the new row.
  ASSERT_TRUE(db->execute(QStringLiteral("update t set a='changed'")));
  db->close();
  ASSERT_TRUE(db->connect());
  const ResultSet rs = db->select(QStringLiteral("select a from t"));
  ASSERT_EQ(rs.rowCount(), 1);
  EXPECT_EQ(rs.field(1).stringValue(), QStringLiteral("kept"));

  // The same when the connection goes away with its object.
  ASSERT_TRUE(insertRow(QStringLiteral("lost too"), 3));
  // Destroying the object must roll back just as close() does; the committed row is then read
  // through a new object.
  db.reset();
  db = makeDb(tmp.filePath(QStringLiteral("VLS.dat")), kKey);
  ASSERT_TRUE(db->connect());
  EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, AFailedWriteFailsTheCommitAndStoresNothingOfItsTransaction) {
  struct Case {
    const char* name;
    QString sql;
    QVariantList params;
  };
  // The cases fail at different stages. Three texts cannot be prepared, because of a missing
  // table, broken syntax or a missing column; the constraint case prepares and fails when its null
  // is stored.
  const Case cases[] = {
      {"missing table", QStringLiteral("insert into missing values(1)"), {}},
      {"syntax error", QStringLiteral("insert into t values(1,"), {}},
      {"constraint", QStringLiteral("insert into strict(a) values(?)"), {QVariant()}},
      {"missing column", QStringLiteral("update t set nothere=1"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row named "next" from the previous round stays, so the starting count goes 0, 1, 2, 3
    // over the four cases.
    const int before = count();
    ASSERT_TRUE(insertRow(QStringLiteral("before the failure"), 1));
    EXPECT_FALSE(db->execute(c.sql, c.params));
    EXPECT_TRUE(db->error());
    // A write after the failure is accepted, yet it must not be saved alone: the caller meant it
    // to go together with the lost ones, so commit() still refuses.
    ASSERT_TRUE(insertRow(QStringLiteral("after the failure"), 2));
    EXPECT_FALSE(db->commit());
    EXPECT_TRUE(db->error());
    EXPECT_FALSE(db->inTransaction());
    // Counted on a new connection, to judge by the file and not by what this connection might
    // still hold.
    reopen();
    EXPECT_EQ(count(), before);
    // The next transaction works as usual.
    ASSERT_TRUE(insertRow(QStringLiteral("next"), 3));
    EXPECT_TRUE(db->commit());
    EXPECT_EQ(count(), before + 1);
  }
}

TEST_F(DbTest, AFailedInsertRecordFailsTheCommit) {
  ASSERT_TRUE(insertRow(QStringLiteral("before"), 1));
  InsertRecord rec(QStringLiteral("missing"));
  rec.set(QStringLiteral("a"), 1);
  // An insert record takes another path than execute(), and its failure must spoil the commit in
  // the same way.
  EXPECT_FALSE(db->insert(rec));
  EXPECT_FALSE(db->commit());
  reopen();
  EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, RollbackDropsTheOpenTransaction) {
  ASSERT_TRUE(insertRow(QStringLiteral("gone"), 1));
  db->rollback();
  EXPECT_FALSE(db->inTransaction());
  // After the rollback there is nothing open, so this commit succeeds without storing anything.
  EXPECT_TRUE(db->commit());
  EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, AReadErrorDoesNotSpoilTheTransaction) {
  ASSERT_TRUE(insertRow(QStringLiteral("kept"), 1));
  EXPECT_FALSE(db->select(QStringLiteral("select * from missing")).isValid());
  // error() reports the failed select, but commit() goes by failed writes, so the row inserted
  // before it is still saved.
  EXPECT_TRUE(db->error());
  EXPECT_TRUE(db->commit());
  EXPECT_EQ(count(), 1);
}

TEST_F(DbTest, ValuesMustMatchThePlaceholders) {
  // A value too few would leave a placeholder null and one too many would be lost, so both are
  // refused, for writes and for reads.
  EXPECT_FALSE(db->execute(QStringLiteral("insert into t(a,b) values(?,?)"), {QStringLiteral("one")}));
  EXPECT_FALSE(db->execute(QStringLiteral("insert into t(a) values(?)"), {QStringLiteral("one"), 2}));
  EXPECT_FALSE(db->select(QStringLiteral("select * from t where a=?")).isValid());
  EXPECT_FALSE(db->select(QStringLiteral("select * from t where a=?"), {1, 2}).isValid());
  // The two refused writes count as failed ones even though no SQL ran for them.
  EXPECT_FALSE(db->commit());
  EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, OneStatementPerCall) {
  // A second statement in the text would be dropped silently: the call fails instead.
  EXPECT_FALSE(db->execute(QStringLiteral("insert into t(a) values('x'); delete from t")));
  EXPECT_FALSE(db->select(QStringLiteral("select 1; select 2")).isValid());
  // Clears the mark left by the refused execute(); without it the commit below would fail.
  db->rollback();
  // Blanks and a line break after the closing semicolon are not a second statement.
  EXPECT_TRUE(db->execute(QStringLiteral("insert into t(a) values('x');  \n")));
  EXPECT_TRUE(db->commit());
  EXPECT_EQ(count(), 1);
}

// ---- Result sets --------------------------------------------------------------------------

TEST_F(DbTest, ResultSetsAreCopiedWhenTheQueryRuns) {
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(insertRow(QStringLiteral("row %1").arg(i), i));
  ResultSet rs = db->select(QStringLiteral("select a,b from t order by b"));
  ASSERT_TRUE(rs.isValid());
  EXPECT_EQ(rs.rowCount(), 3);
  EXPECT_EQ(rs.columnCount(), 2);
  // Now on the second row. The table is emptied next, so "row 2" and 3 below can come only from
  // the copy.
  rs.next();
  // Other queries and writes while the rows are being read.
  ASSERT_TRUE(db->execute(QStringLiteral("delete from t")));
  ASSERT_TRUE(insertRow(QStringLiteral("new"), 9));
  const ResultSet other = db->select(QStringLiteral("select a,b from t"));
  EXPECT_EQ(other.rowCount(), 1);
  EXPECT_EQ(rs.field(QStringLiteral("a")).stringValue(), QStringLiteral("row 2"));
  rs.next();
  EXPECT_EQ(rs.field(2).integerValue(), 3);
  EXPECT_EQ(rs.rowCount(), 3);
}

TEST_F(DbTest, FieldsByPositionAndByName) {
  ASSERT_TRUE(db->execute(QStringLiteral("insert into t(a,b,c) values(?,?,?)"), {QStringLiteral("x"), 7, true}));
  ASSERT_TRUE(db->execute(QStringLiteral("insert into t(a,b,c) values(?,?,?)"), {QStringLiteral("y"), 8, false}));
  ResultSet rs = db->select(QStringLiteral("select rowid,a,b as Total,c from t order by rowid"));
  ASSERT_EQ(rs.columnCount(), 4);
  // Columns count from 1, so in this select 1 is rowid, 2 is a, 3 is Total and 4 is c. A column
  // with an alias is known by the alias.
  EXPECT_EQ(rs.columnName(1), QStringLiteral("rowid"));
  EXPECT_EQ(rs.columnName(3), QStringLiteral("Total"));
  EXPECT_EQ(rs.columnName(5), QString());
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("x"));
  EXPECT_EQ(rs.idxField(3).integerValue(), 7);
  // Names are matched without regard to case, for real column names and for aliases.
  EXPECT_EQ(rs.field(QStringLiteral("A")).stringValue(), QStringLiteral("x"));
  EXPECT_EQ(rs.field(QStringLiteral("total")).integerValue(), 7);
  EXPECT_EQ(rs.field(QStringLiteral("TOTAL")).integerValue(), 7);
  EXPECT_TRUE(rs.field(QStringLiteral("c")).booleanValue());
  // Out of range and unknown names give a null value.
  EXPECT_TRUE(rs.field(0).isNull());
  EXPECT_TRUE(rs.field(5).isNull());
  EXPECT_TRUE(rs.field(QStringLiteral("nothere")).isNull());
  EXPECT_EQ(rs.field(0).stringValue(), QString());

  // Navigation.
  EXPECT_FALSE(rs.eof());
  rs.next();
  // Rows count from 0, unlike columns, so the second row is position 1.
  EXPECT_EQ(rs.position(), 1);
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("y"));
  EXPECT_FALSE(rs.field(4).booleanValue());
  rs.next();
  EXPECT_TRUE(rs.eof());
  EXPECT_TRUE(rs.field(2).isNull());
  // Stepping on past the end keeps the set at its end, and moveFirst() still brings it back.
  rs.next();
  EXPECT_TRUE(rs.eof());
  rs.moveFirst();
  EXPECT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("x"));

  const ResultSet none = db->select(QStringLiteral("select a from t where b=?"), {99});
  // A query that finds nothing is valid and at its end at once; isValid() is false only for a
  // query that failed. Callers can tell the two apart.
  EXPECT_TRUE(none.isValid());
  EXPECT_EQ(none.rowCount(), 0);
  EXPECT_TRUE(none.eof());
  EXPECT_TRUE(none.field(1).isNull());
}

TEST_F(DbTest, StoredValuesReadThroughTheTypedGetters) {
  struct Row {
    QVariant a, b, c;
  };
  // Text column a, integer column b, boolean column c, as other tools may have written them.
  const Row rows[] = {
      {QStringLiteral("332.5"), QStringLiteral("332.5"), 1},
      {QStringLiteral("-12.5"), QStringLiteral("-12"), 0},
      {QStringLiteral("12abc"), QStringLiteral("12abc"), QStringLiteral("true")},
      {QStringLiteral("&hFF7F00"), qint64(5000000000), QStringLiteral("TRUE")},
      {QStringLiteral("2012-03-08 09:30:00"), -7, QStringLiteral("False")},
      {QVariant(), QVariant(), QVariant()},
      {QStringLiteral("abc"), 2.75, 2},
      {QStringLiteral("x"), 1e300, 3.0},
  };
  for (const Row& r : rows)
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t(a,b,c) values(?,?,?)"), {r.a, r.b, r.c}));
  ResultSet rs = db->select(QStringLiteral("select a,b,c from t order by rowid"));
  ASSERT_EQ(rs.rowCount(), 8);

  // The whole number is cut towards zero, not rounded: 332.5 gives 332, and in the next row -12.5
  // gives -12.
  EXPECT_EQ(rs.field(1).integerValue(), 332);
  EXPECT_DOUBLE_EQ(rs.field(1).doubleValue(), 332.5);
  EXPECT_EQ(rs.field(2).integerValue(), 332);
  EXPECT_TRUE(rs.field(3).booleanValue());
  rs.next();
  EXPECT_EQ(rs.field(1).integerValue(), -12);
  EXPECT_EQ(rs.field(2).integerValue(), -12);
  EXPECT_FALSE(rs.field(3).booleanValue());
  rs.next();
  // Leading digits count and the rest is ignored, so "12abc" reads as 12 while its text comes back
  // unchanged.
  EXPECT_EQ(rs.field(1).integerValue(), 12);
  EXPECT_EQ(rs.field(2).integerValue(), 12);
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("12abc"));
  EXPECT_TRUE(rs.field(3).booleanValue());
  rs.next();
  // The text is a hexadecimal number after "&h", and its digits are those of the expected colour.
  EXPECT_EQ(rs.field(1).colorValue(), Color(0xFF7F00));
  // 5000000000 does not fit an int. It is held at the largest int instead of wrapping round;
  // int64Value() gives it in full.
  EXPECT_EQ(rs.field(2).integerValue(), std::numeric_limits<int>::max());
  EXPECT_EQ(rs.field(2).int64Value(), qint64(5000000000));
  EXPECT_TRUE(rs.field(3).booleanValue());
  rs.next();
  EXPECT_EQ(rs.field(1).dateValue(), VDate::fromFields(2012, 3, 8, 9, 30, 0));
  EXPECT_EQ(rs.field(2).integerValue(), -7);
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("-7"));
  // The words true and false are understood in any of the spellings stored here: "true", "TRUE"
  // and "False".
  EXPECT_FALSE(rs.field(3).booleanValue());
  rs.next();
  // A null gives the empty or zero value of each getter, so callers need isNull() to tell it from
  // a stored 0 or empty text.
  for (int col = 1; col <= 3; ++col) {
    EXPECT_TRUE(rs.field(col).isNull());
    EXPECT_EQ(rs.field(col).stringValue(), QString());
    EXPECT_EQ(rs.field(col).integerValue(), 0);
    EXPECT_FALSE(rs.field(col).booleanValue());
    EXPECT_TRUE(rs.field(col).dateValue().isNull());
  }
  rs.next();
  // Text without leading digits reads as 0, and as a default colour.
  EXPECT_EQ(rs.field(1).integerValue(), 0);
  EXPECT_EQ(rs.field(1).colorValue(), Color());
  EXPECT_EQ(rs.field(2).integerValue(), 2);
  EXPECT_DOUBLE_EQ(rs.field(2).doubleValue(), 2.75);
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("2.75"));
  // The stored value is 2: a number other than 0 counts as true, not just 1.
  EXPECT_TRUE(rs.field(3).booleanValue());
  rs.next();
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("1e+300"));
  // 1e300 is beyond both integer types, and each getter stops at the largest value of its own
  // type.
  EXPECT_EQ(rs.field(2).integerValue(), std::numeric_limits<int>::max());
  EXPECT_EQ(rs.field(2).int64Value(), std::numeric_limits<qint64>::max());
  // 3.0 has no fraction, so the column's numeric conversion stores it as the integer 3 and no
  // decimal part appears.
  EXPECT_EQ(rs.field(3).stringValue(), QStringLiteral("3"));
  EXPECT_TRUE(rs.field(3).booleanValue());
}

TEST_F(DbTest, TextThatIsNotUtf8ReadsWithReplacementsAndSaysSo) {
  struct Case {
    const char* stored;  // an SQL value as another program may have written it
    QString reads;
    bool exact;
  };
  // Bytes that cannot be decoded become U+FFFD and make the value inexact. In 61 ff 62 c0 the
  // letters a and b survive and the other two bytes are replaced, giving four characters. The blob
  // x'd182' is valid UTF-8 and reads exactly; a genuine U+FFFD in the data does too, so looking
  // for that character in the result would not be enough.
  const Case cases[] = {
      {"cast(x'61ff62c0' as text)", QStringLiteral("a\uFFFDb\uFFFD"), false},
      {"cast(x'61c3' as text)", QStringLiteral("a\uFFFD"), false},  // cut off inside a character
      {"cast(x'eda080' as text)", QStringLiteral("\uFFFD\uFFFD\uFFFD"), false},  // a surrogate's code
      {"x'61ff'", QStringLiteral("a\uFFFD"), false},
      {"x'd182'", QStringLiteral("т"), true},
      {"cast(x'efbbbf61' as text)", QStringLiteral("\uFEFFa"), true},
      {"'текст'", QStringLiteral("текст"), true},
      {"cast(x'efbfbd' as text)", QStringLiteral("\uFFFD"), true},  // a U+FFFD of its own
      {"''", QString(), true},
      {"12", QStringLiteral("12"), true},
      {"null", QString(), true},
  };
  // The values are pasted in as SQL expressions, because a QString bound as a parameter could not
  // carry broken bytes.
  for (const Case& c : cases)
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t(a,b) values(%1,1)").arg(QString::fromUtf8(c.stored))));
  ResultSet rs = db->select(QStringLiteral("select rowid,a,b from t order by rowid"));
  ASSERT_EQ(rs.rowCount(), int(std::size(cases)));
  for (const Case& c : cases) {
    EXPECT_EQ(rs.field(2).stringValue(), c.reads) << c.stored;
    EXPECT_EQ(rs.field(2).isExact(), c.exact) << c.stored;
    EXPECT_EQ(rs.field(QStringLiteral("a")).isExact(), c.exact) << c.stored;
    // The damage is reported for its own cell: rowid and b in the same row stay exact.
    EXPECT_TRUE(rs.field(1).isExact() && rs.field(3).isExact()) << c.stored;
    rs.next();
  }
  EXPECT_TRUE(rs.field(2).isExact());  // past the last row

  // A copy says the same; a cell written back through the result set then reads as written.
  rs.moveFirst();
  // The copy has to keep its own cells and flags, as it is compared again after rs has been
  // changed.
  const ResultSet copy = rs;
  EXPECT_FALSE(copy.field(2).isExact());
  // update() finds the row through the rowid in the select, and then replaces the copied cell and
  // its flag.
  rs.setField(QStringLiteral("a"), QStringLiteral("ab"));
  ASSERT_TRUE(rs.update());
  EXPECT_TRUE(rs.field(2).isExact());
  EXPECT_EQ(rs.field(2).stringValue(), QStringLiteral("ab"));
  rs.next();
  // The second row was not edited, so it still reports its replaced byte.
  EXPECT_FALSE(rs.field(2).isExact());
  EXPECT_FALSE(copy.field(2).isExact());
}

TEST_F(DbTest, UpdateByRowidChangesExactlyTheSelectedRow) {
  // The three rows are alike in every column, so an update that searched by values would change
  // them together; the rowid alone tells them apart.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(db->execute(QStringLiteral("insert into t(a,b,c) values('same',5,0)")));
  ASSERT_TRUE(db->commit());
  // The rowid must be named, since * does not include it.
  ResultSet rs = db->select(QStringLiteral("select rowid,* from t order by rowid"));
  ASSERT_EQ(rs.rowCount(), 3);
  rs.next();
  const qint64 chosen = rs.field(QStringLiteral("rowid")).int64Value();
  rs.edit();
  rs.setField(QStringLiteral("a"), QStringLiteral("changed"));
  rs.setField(QStringLiteral("c"), true);
  ASSERT_TRUE(rs.update()) << db->errorMessage().toStdString();
  // The copy follows the change and reads like a fresh select would.
  EXPECT_EQ(rs.field(QStringLiteral("a")).stringValue(), QStringLiteral("changed"));
  EXPECT_TRUE(rs.field(QStringLiteral("c")).booleanValue());
  // The copy holds what the column stores for true, the integer 1, and not a separate kind of
  // value.
  EXPECT_EQ(rs.field(QStringLiteral("c")).integerValue(), 1);
  ASSERT_TRUE(db->commit());

  reopen();
  const ResultSet after = db->select(QStringLiteral("select rowid,a,b,c from t order by rowid"));
  // Moving through a set changes its position, so a non-const copy does the walking.
  ResultSet walk = after;
  for (; !walk.eof(); walk.next()) {
    const bool isChosen = walk.field(1).int64Value() == chosen;
    EXPECT_EQ(walk.field(2).stringValue(), isChosen ? QStringLiteral("changed") : QStringLiteral("same"));
    EXPECT_EQ(walk.field(3).integerValue(), 5);
    EXPECT_EQ(walk.field(4).integerValue(), isChosen ? 1 : 0);
  }
}

TEST_F(DbTest, LastInsertRowidAndChangedRows) {
  ASSERT_TRUE(insertRow(QStringLiteral("x"), 1));
  // To be read before the next insert, which replaces it.
  const qint64 first = db->lastInsertRowid();
  ASSERT_TRUE(insertRow(QStringLiteral("x"), 2));
  const qint64 second = db->lastInsertRowid();
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(db->select(QStringLiteral("select b from t where rowid=?"), {second}).field(1).integerValue(), 2);
  ASSERT_TRUE(db->execute(QStringLiteral("update t set b=9 where a='x'")));
  // Both rows hold "x", so two are counted, although the last insert had changed one.
  EXPECT_EQ(db->changes(), 2);
  // No row has this rowid. The statement succeeds all the same, and the count must be its own 0,
  // not the 2 left by the update.
  ASSERT_TRUE(db->execute(QStringLiteral("delete from t where rowid=?"), {second + 100}));
  EXPECT_EQ(db->changes(), 0) << "a statement that matched nothing changed nothing";
  ASSERT_TRUE(db->commit());
}

TEST_F(DbTest, UpdateWithoutARowidFailsCleanly) {
  ASSERT_TRUE(insertRow(QStringLiteral("same"), 1));
  ASSERT_TRUE(db->commit());
  // Without the rowid among the columns, update() has no way to say which row is meant.
  ResultSet rs = db->select(QStringLiteral("select a,b from t"));
  rs.edit();
  rs.setField(QStringLiteral("a"), QStringLiteral("changed"));
  EXPECT_FALSE(rs.update());
  EXPECT_TRUE(db->error());
  // Like any failed write it fails the transaction.
  ASSERT_TRUE(insertRow(QStringLiteral("other"), 2));
  EXPECT_FALSE(db->commit());
  EXPECT_EQ(count(), 1);

  // Past the last row there is nothing to update either.
  ResultSet end = db->select(QStringLiteral("select rowid,a from t"));
  // The table holds one row, so a single step leaves the set past its end.
  end.next();
  end.setField(QStringLiteral("a"), QStringLiteral("changed"));
  EXPECT_FALSE(end.update());

  // A column name that is not a plain name is refused before any SQL runs.
  ResultSet bad = db->select(QStringLiteral("select rowid,a from t"));
  // Column names cannot be bound as values and become part of the SQL text. This one would close
  // its quotes and set b as well.
  bad.setField(QStringLiteral("a\"=1,b"), 2);
  EXPECT_FALSE(bad.update());

  // An update with nothing set changes nothing and succeeds.
  ResultSet idle = db->select(QStringLiteral("select rowid,a from t"));
  idle.edit();
  EXPECT_TRUE(idle.update());

  // The refused updates above count as failed writes; the rollback clears them before the row is
  // checked.
  db->rollback();
  EXPECT_EQ(db->select(QStringLiteral("select a from t")).field(1).stringValue(), QStringLiteral("same"));
}

TEST_F(DbTest, UpdateOffTheRowsIsRefusedAndLeavesEveryRowAlone) {
  const QStringList texts{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
  for (int i = 0; i < texts.size(); ++i) ASSERT_TRUE(insertRow(texts[i], i));
  ASSERT_TRUE(db->commit());
  // Takes the set by value, so walking it does not move the caller's position.
  const auto rowsRead = [&](ResultSet rs) {
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.next()) out << rs.field(QStringLiteral("a")).stringValue();
    return out;
  };
  // Before the first row and past the last one.
  for (const int position : {-1, -2, -3, -4, std::numeric_limits<int>::min(), 3, 4, std::numeric_limits<int>::max()}) {
    ResultSet rs = db->select(QStringLiteral("select rowid,a from t order by rowid"));
    ASSERT_EQ(rs.rowCount(), 3);
    rs.moveTo(position);
    EXPECT_TRUE(rs.field(QStringLiteral("a")).isNull()) << position;
    rs.edit();
    rs.setField(QStringLiteral("a"), QStringLiteral("changed"));
    EXPECT_FALSE(rs.update()) << position;
    EXPECT_TRUE(db->error()) << position;
    EXPECT_EQ(rowsRead(rs), texts) << "the copy keeps its rows, at " << position;
    // Drops the failed update, so the next position starts with a clean transaction and the table
    // can be read afresh.
    db->rollback();
    EXPECT_EQ(rowsRead(db->select(QStringLiteral("select a from t order by rowid"))), texts) << position;
  }
}

TEST_F(DbTest, StatementCountCountsQueries) {
  // The counter is static, shared by the Database objects of the process, and already holds the
  // statements of SetUp().
  Database::resetStatementCount();
  EXPECT_EQ(Database::statementCount(), 0);
  for (int i = 0; i < 3; ++i) db->select(QStringLiteral("select * from t"));
  EXPECT_EQ(Database::statementCount(), 3);
  ASSERT_TRUE(insertRow(QStringLiteral("x"), 1));
  // The first write also begins a transaction, which is counted too, so the total grows by more
  // than the insert alone.
  EXPECT_GT(Database::statementCount(), 3);
  Database::resetStatementCount();
  EXPECT_EQ(Database::statementCount(), 0);
}

TEST_F(DbTest, CyrillicCaseFoldingFunction) {
  ASSERT_TRUE(insertRow(QStringLiteral("Январь"), 1));
  ASSERT_TRUE(insertRow(QStringLiteral("ЁЛКА"), 2));
  // SQLite's own like ignores case for ASCII letters only. With both sides folded, the pattern
  // becomes "янв%" and meets "январь".
  EXPECT_EQ(db->select(QStringLiteral("select b from t where ru_lower(a) like ru_lower(?)"), {QStringLiteral("ЯНВ%")})
                .field(1)
                .integerValue(),
            1);
  EXPECT_EQ(db->select(QStringLiteral("select ru_lower(a) from t where b=2")).field(1).stringValue(),
            QStringLiteral("ёлка"));
}

// ---- Insert records -----------------------------------------------------------------------

TEST_F(DbTest, InsertRecordColumnsStaySetBetweenInserts) {
  InsertRecord rec(QStringLiteral("t"));
  rec.column(QStringLiteral("a"), QStringLiteral("first"));
  rec.integerColumn(QStringLiteral("b"), 42);
  ASSERT_TRUE(db->insert(rec));
  // Only a is set again; b keeps its 42 from the first insert.
  rec.column(QStringLiteral("a"), QStringLiteral("second"));
  ASSERT_TRUE(db->insert(rec));
  // Column names are not case-sensitive in SQL: a differently spelled name sets the same column.
  rec.integerColumn(QStringLiteral("B"), 43);
  ASSERT_TRUE(db->insert(rec));
  ASSERT_TRUE(db->commit());

  reopen();
  ResultSet rs = db->select(QStringLiteral("select a,b,c from t order by rowid"));
  ASSERT_EQ(rs.rowCount(), 3);
  EXPECT_EQ(rs.field(1).stringValue(), QStringLiteral("first"));
  EXPECT_EQ(rs.field(2).integerValue(), 42);
  EXPECT_TRUE(rs.field(3).isNull()) << "a column never set is NULL";
  rs.next();
  EXPECT_EQ(rs.field(1).stringValue(), QStringLiteral("second"));
  EXPECT_EQ(rs.field(2).integerValue(), 42);
  EXPECT_TRUE(rs.field(3).isNull());
  rs.next();
  EXPECT_EQ(rs.field(2).integerValue(), 43);
}

TEST_F(DbTest, InsertRecordIntoANamedTableAndItsChecks) {
  // A record made without a table needs the insert() that takes the table's name.
  InsertRecord rec;
  rec.booleanColumn(QStringLiteral("c"), true);
  // An empty QString that is not null: it must arrive as empty text, because a null would lose the
  // difference between "blank" and "not set".
  rec.column(QStringLiteral("a"), QString(""));
  ASSERT_TRUE(db->insert(QStringLiteral("t"), rec));
  const ResultSet rs = db->select(QStringLiteral("select a,c,typeof(a),typeof(c) from t"));
  EXPECT_FALSE(rs.field(1).isNull()) << "an empty text is stored as text";
  EXPECT_EQ(rs.field(3).stringValue(), QStringLiteral("text"));
  EXPECT_EQ(rs.field(4).stringValue(), QStringLiteral("integer"));
  EXPECT_EQ(rs.field(2).integerValue(), 1);
  ASSERT_TRUE(db->commit());

  InsertRecord empty(QStringLiteral("t"));
  // A record without columns gives no usable insert and is refused.
  EXPECT_FALSE(db->insert(empty));
  InsertRecord badName(QStringLiteral("t"));
  // The name would go into the SQL text, where it could end the column list and start a statement
  // of its own.
  badName.set(QStringLiteral("a) values(1); drop table t; --"), 1);
  EXPECT_FALSE(db->insert(badName));
  // Clears both refused inserts; the row committed before them remains.
  db->rollback();
  EXPECT_EQ(count(), 1);

  rec.clear();
  EXPECT_TRUE(rec.names().isEmpty());
}

// ---- Kept statements ----------------------------------------------------------------------

TEST_F(DbTest, ARepeatedStatementIsPreparedOnceAndCountedAtEveryRun) {
  Database::resetStatementCount();
  InsertRecord rec(QStringLiteral("t"));
  std::vector<sqlite3_stmt*> kept;
  for (int i = 0; i < 20; ++i) {
    rec.column(QStringLiteral("a"), QStringLiteral("row %1").arg(i));
    rec.integerColumn(QStringLiteral("b"), i);
    ASSERT_TRUE(db->insert(rec)) << i;
    ASSERT_TRUE(insertRow(QStringLiteral("plain %1").arg(i), 100 + i)) << i;
    const std::vector<sqlite3_stmt*> now = prepared();
    // The two texts are the record's insert and the one in insertRow(). The begin that opened the
    // transaction is not among the kept ones.
    ASSERT_EQ(now.size(), 2u) << "one statement for each text, " << i;
    // The first round's pointers are the reference. Equal pointers later show that the same
    // statements were run again, not prepared anew.
    if (i == 0) kept = now;
    EXPECT_EQ(now, kept) << i;
    // Between runs a kept statement is reset: it holds no lock and no transaction open.
    for (sqlite3_stmt* st : now) EXPECT_FALSE(sqlite3_stmt_busy(st));
  }
  // One begin for the whole transaction, then 20 rounds of two inserts: 41. Keeping a statement
  // saves preparing it, but its runs are still counted.
  EXPECT_EQ(Database::statementCount(), 1 + 40) << "begin, then every run";
  ASSERT_TRUE(db->commit());
  // The plain rows start at 100, so this condition leaves the 20 rows inserted through the record.
  ResultSet rs = db->select(QStringLiteral("select a,b from t where b<100 order by b"));
  ASSERT_EQ(rs.rowCount(), 20);
  for (int i = 0; i < 20; rs.next(), ++i) {
    EXPECT_EQ(rs.field(1).stringValue(), QStringLiteral("row %1").arg(i));
    EXPECT_EQ(rs.field(2).integerValue(), i);
  }
  // The plain rows were stored with b = 100 + i, so 119 is "plain 19" and, below, 105 is "plain
  // 5".
  EXPECT_EQ(db->select(QStringLiteral("select a from t where b=?"), {119}).field(1).stringValue(),
            QStringLiteral("plain 19"));
  // A value bound in one run is not left for the next: the same select with other values.
  EXPECT_EQ(db->select(QStringLiteral("select a from t where b=?"), {105}).field(1).stringValue(),
            QStringLiteral("plain 5"));
  EXPECT_EQ(db->select(QStringLiteral("select a from t where b=?"), {999}).rowCount(), 0);
}

TEST_F(DbTest, AKeptSelectSeesEveryWriteCommitAndRollback) {
  const QString countSql = QStringLiteral("select count(*) from t");
  // The text is the same throughout, so one kept statement has to give a new answer at each run.
  const auto counted = [&] { return db->select(countSql).field(1).integerValue(); };
  EXPECT_EQ(counted(), 0);
  ASSERT_TRUE(insertRow(QStringLiteral("one"), 1));
  EXPECT_EQ(counted(), 1) << "inside the transaction";
  ASSERT_TRUE(db->commit());
  EXPECT_EQ(counted(), 1);
  ASSERT_TRUE(insertRow(QStringLiteral("two"), 2));
  EXPECT_EQ(counted(), 2);
  db->rollback();
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(counted(), 1) << "after the rollback";
  ASSERT_TRUE(insertRow(QStringLiteral("three"), 3));
  ASSERT_TRUE(db->commit());
  // The new connection prepares the text again and finds the two committed rows, "one" and
  // "three".
  reopen();
  EXPECT_EQ(counted(), 2);
}

TEST_F(DbTest, AKeptStatementLeavesNoLockForAnotherConnection) {
  ASSERT_TRUE(insertRow(QStringLiteral("one"), 1));
  ASSERT_TRUE(db->commit());
  const QString readSql = QStringLiteral("select a from t order by rowid");
  // A select that was left unfinished would go on holding a read lock, and with a rollback journal
  // another connection could not commit.
  ASSERT_EQ(db->select(readSql).rowCount(), 1);
  ASSERT_TRUE(insertRow(QStringLiteral("two"), 2));
  ASSERT_TRUE(db->commit());
  // The other connection commits while this one keeps its statements: it finds no reader.
  auto other = makeDb(tmp.filePath(QStringLiteral("VLS.dat")), kKey);
  ASSERT_TRUE(other->connect());
  ASSERT_TRUE(other->execute(QStringLiteral("insert into t(a,b) values(?,?)"), {QStringLiteral("other"), 3}));
  ASSERT_TRUE(other->commit()) << other->errorMessage().toStdString();
  // Its own two rows and the other connection's one: the kept select reads the file again instead
  // of repeating its first answer.
  EXPECT_EQ(db->select(readSql).rowCount(), 3);
  // And this one writes while the other keeps its statements.
  ASSERT_EQ(other->select(readSql).rowCount(), 3);
  ASSERT_TRUE(insertRow(QStringLiteral("four"), 4));
  ASSERT_TRUE(db->commit()) << db->errorMessage().toStdString();
  EXPECT_EQ(other->select(readSql).rowCount(), 4);
}

TEST_F(DbTest, AStatementThatFailedRunsAgainWithOtherValues) {
  const QString sql = QStringLiteral("insert into strict(a) values(?)");
  ASSERT_TRUE(db->execute(sql, {QStringLiteral("first")}));
  ASSERT_TRUE(db->commit());
  ASSERT_TRUE(db->execute(sql, {QStringLiteral("lost")}));
  // The statement is already kept from the runs before, so it has to be reset after the failure to
  // be usable again.
  EXPECT_FALSE(db->execute(sql, {QVariant()})) << "not null";
  EXPECT_FALSE(db->inTransaction()) << "the failed write rolled its transaction back";
  // No transaction is open any more, but the commit still has to report that "lost" was not saved.
  // It also ends the failed state.
  EXPECT_FALSE(db->commit());
  // One placeholder and two values: refused on a kept statement just as on a new one.
  EXPECT_FALSE(db->execute(sql, {1, 2})) << "values that do not match";
  EXPECT_FALSE(db->commit());
  ASSERT_TRUE(db->execute(sql, {QStringLiteral("second")}));
  ASSERT_TRUE(db->commit());
  reopen();
  // Both values in one field: "lost" must be missing, and the run after the two failures must have
  // stored its row.
  const ResultSet rs = db->select(QStringLiteral("select group_concat(a,',') from strict"));
  EXPECT_EQ(rs.field(1).stringValue(), QStringLiteral("first,second"));
}

TEST_F(DbTest, KeptStatementsFollowAChangeOfTheTables) {
  ASSERT_TRUE(insertRow(QStringLiteral("one"), 1));
  const QString all = QStringLiteral("select * from t");
  InsertRecord rec(QStringLiteral("t"));
  rec.column(QStringLiteral("a"), QStringLiteral("by record"));
  ASSERT_TRUE(db->insert(rec));
  // This run leaves the select kept with three columns. SQLite prepares a statement again when the
  // tables have changed, so the column count must come from the new run and not be remembered.
  ASSERT_EQ(db->select(all).columnCount(), 3);
  ASSERT_TRUE(db->commit());

  // A column added: the same select gives it.
  ASSERT_TRUE(db->execute(QStringLiteral("alter table t add column d text")));
  ASSERT_TRUE(db->execute(QStringLiteral("update t set d='new'")));
  ResultSet rs = db->select(all);
  ASSERT_TRUE(rs.isValid()) << db->errorMessage().toStdString();
  ASSERT_EQ(rs.columnCount(), 4);
  EXPECT_EQ(rs.columnName(4), QStringLiteral("d"));
  EXPECT_EQ(rs.field(QStringLiteral("d")).stringValue(), QStringLiteral("new"));
  ASSERT_TRUE(db->commit());

  // The table gone: the kept texts fail like any text naming a missing table, and spoil the
  // transaction as before; made again with other columns, they run on it.
  ASSERT_TRUE(db->execute(QStringLiteral("drop table t")));
  ASSERT_TRUE(db->commit());
  EXPECT_FALSE(db->select(all).isValid());
  EXPECT_FALSE(db->insert(rec));
  // The failed insert is what spoils this commit; a failed select by itself would not.
  EXPECT_FALSE(db->commit());
  ASSERT_TRUE(db->execute(QStringLiteral("create table t(x integer,a text)")));
  // The record still holds its value for a, and its kept text fits the new table, which has a
  // column of that name.
  ASSERT_TRUE(db->insert(rec)) << db->errorMessage().toStdString();
  ASSERT_TRUE(db->commit());
  rs = db->select(all);
  ASSERT_EQ(rs.columnCount(), 2);
  // In the new table x comes first, so names kept from the old columns would show here.
  EXPECT_EQ(rs.columnName(1), QStringLiteral("x"));
  EXPECT_EQ(rs.field(QStringLiteral("a")).stringValue(), QStringLiteral("by record"));
  EXPECT_TRUE(rs.field(QStringLiteral("x")).isNull());
}

TEST_F(DbTest, KeptStatementsEndWithTheConnection) {
  ASSERT_TRUE(insertRow(QStringLiteral("one"), 1));
  ASSERT_TRUE(db->commit());
  ASSERT_EQ(count(), 1);
  // Makes sure there are kept statements to give up, or the check after the reopen would prove
  // nothing.
  ASSERT_FALSE(prepared().empty());
  // Closed with statements kept and a write open: the write is rolled back, and the same texts
  // run on the reopened file.
  ASSERT_TRUE(insertRow(QStringLiteral("lost"), 2));
  reopen();
  // Statements belong to the connection they were prepared on, so none may be carried over to the
  // new one.
  EXPECT_TRUE(prepared().empty());
  EXPECT_EQ(count(), 1);
  ASSERT_TRUE(insertRow(QStringLiteral("two"), 3));
  ASSERT_TRUE(db->commit());
  EXPECT_EQ(count(), 2);
  // The counts and the insert above were kept again. SQLite will not fully close a connection
  // while it has unfinalized statements, so they have to go first.
  db->close();
  EXPECT_FALSE(db->isConnected());
}

TEST_F(DbTest, ManyTextsKeepOnlyTheRecentStatements) {
  // The number in the text makes a hundred different statements. SQLite names such a column after
  // its expression, so columnName() shows that the right one ran even though t is empty.
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(db->select(QStringLiteral("select %1 from t").arg(i)).columnName(1), QString::number(i)) << i;
  // An upper bound on what may stay prepared after 100 texts, so that a long session with changing
  // texts does not pile up statements.
  EXPECT_LE(prepared().size(), 40u);
  // The texts given up prepare again.
  EXPECT_EQ(db->select(QStringLiteral("select 0 from t")).columnName(1), QStringLiteral("0"));
  EXPECT_EQ(db->select(QStringLiteral("select 99 from t")).columnName(1), QStringLiteral("99"));
}

}  // namespace
