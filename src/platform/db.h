#pragma once
// The encrypted database: one SQLCipher file opened with a text key, result sets copied out
// when a query runs, sticky insert records, and implicit transactions ended by commit().
// Nothing here throws; every operation reports success through its result and lastError().
// A select, insert, update or delete stays prepared for the next run of the same text.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>

#include "platform/color.h"
#include "platform/vdate.h"

struct sqlite3;
struct sqlite3_stmt;

// One value of a result set. Conversions follow the program's stored text forms:
// an empty or NULL value reads as 0, whole numbers take the leading digits.
class DbValue {
 public:
  DbValue() = default;
  explicit DbValue(QVariant v, bool exact = true) : v_(std::move(v)), exact_(exact) {}

  bool isNull() const { return v_.isNull(); }
  // False for a stored text whose bytes are not UTF-8: it reads with U+FFFD in place of each
  // bad sequence, so writing that reading back would change what is stored.
  bool isExact() const { return exact_; }
  // What writing `text` in place of this stored value does to it. Write: the text is the
  // writer's own and is stored as it is. Keep: it is this value's own reading of bytes that are
  // not UTF-8, so nothing changed and the bytes stay as they lie (writing the reading would
  // replace them). Refuse: it differs from that reading but still holds a U+FFFD, which may
  // stand for those bytes: written, they would be lost without the writer knowing.
  enum class Rewrite { Write, Keep, Refuse };
  Rewrite rewriteBy(const QString& text) const;
  // Only a text that holds U+FFFD can be anything but Write, whatever the stored value: a writer
  // may skip reading the stored value for any other.
  static bool mayKeepStored(const QString& text) { return text.contains(QChar::ReplacementCharacter); }
  QString stringValue() const;
  int integerValue() const;         // leading whole number, clamped to 32 bits; 0 when none
  qint64 int64Value() const;
  double doubleValue() const;       // leading number; 0 when none
  bool booleanValue() const;        // non-zero number or "true" in any case
  Color colorValue() const;         // "&hRRGGBB" text form; black when it does not read
  VDate dateValue() const;          // SQL date or date-time text; a null date when it does not parse
  const QVariant& variant() const { return v_; }

 private:
  QVariant v_;
  bool exact_ = true;
};

class Database;

// All rows of one select, copied when the query ran. A row can be edited and written back:
// the select must name `rowid` among its columns (select rowid,* from ...); the update goes
// to the table that column came from.
class ResultSet {
 public:
  ResultSet() = default;

  bool isValid() const { return valid_; }     // the query ran
  int rowCount() const { return rowCount_; }
  int columnCount() const { return columns_.size(); }
  QString columnName(int pos1) const;

  bool eof() const { return cur_ >= rowCount_; }
  int position() const { return cur_; }       // 0-based current row
  void next() { if (cur_ < rowCount_) ++cur_; }
  void moveFirst() { cur_ = 0; }
  void moveTo(int row0) { cur_ = row0; }

  // Column of the current row by 1-based position or by name (case-insensitive).
  // Out of range or past the last row gives a null value.
  DbValue field(int pos1) const;
  DbValue field(const QString& name) const;
  DbValue idxField(int pos1) const { return field(pos1); }

  // Editing the current row: edit(), setField(...) for each changed column, update(). The
  // update goes to the row's rowid; a failure (no rowid column, no current row) counts as a
  // failed write. The copy then holds the new values as a new select would read them.
  void edit();
  void setField(const QString& name, const QVariant& value);
  bool update();

 private:
  friend class Database;
  int columnIndex(const QString& name) const;
  // Whether the current position is one of the rows (moveTo() may set any position).
  bool onRow() const { return cur_ >= 0 && cur_ < rowCount_; }

  bool valid_ = false;
  Database* db_ = nullptr;
  QStringList columns_;
  QStringList tables_;                         // origin table of each column, may be empty
  QVector<QVariant> cells_;                    // row after row, columnCount() values each
  QVector<qsizetype> inexact_;                 // ascending indices of cells whose text was not UTF-8
  int rowCount_ = 0;
  int cur_ = 0;
  int rowidCol_ = -1;
  bool editing_ = false;
  QHash<QString, QVariant> pending_;
};

// One reusable insert record per table. A column keeps the value last set until it is set
// again, so consecutive inserts may share columns; a column never set is stored as NULL.
// Column names match without regard to letter case, as in SQL.
class InsertRecord {
 public:
  explicit InsertRecord(QString table = QString()) : table_(std::move(table)) {}
  const QString& table() const { return table_; }

  void column(const QString& name, const QString& value) { set(name, value); }
  void integerColumn(const QString& name, qint64 value) { set(name, value); }
  void booleanColumn(const QString& name, bool value) { set(name, value ? 1 : 0); }
  void set(const QString& name, const QVariant& value);
  void clear() {
    names_.clear();
    values_.clear();
    sql_.clear();
  }

  const QStringList& names() const { return names_; }
  const QVector<QVariant>& values() const { return values_; }

 private:
  friend class Database;
  QString table_;
  QStringList names_;
  QVector<QVariant> values_;
  // The insert text last built for these names, and the table it names; empty when none.
  QString sql_;
  QString sqlTable_;
};

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void setFile(const QString& path) { path_ = path; }
  const QString& file() const { return path_; }
  void setKey(const QString& key) { key_ = key; }

  // Opens an existing file and verifies the key with a read at once. A wrong key, a plain
  // SQLite file or a file that is not a database fails, and nothing is written to it.
  bool connect();
  // Creates a new encrypted file (or takes over an empty one), readable by its owner only;
  // refuses when the library offers no encryption, so a plain file is never written. The file
  // is left open and holds nothing until the first commit.
  bool createFile();
  bool isConnected() const { return db_ != nullptr; }
  // Closes the connection; an open transaction is rolled back.
  void close();

  // One statement, values bound in order to its ? placeholders (exactly one value for each).
  // A write opens a transaction when none is open. A call that fails (the text does not
  // prepare, holds a second statement, the values do not match, or the write fails) rolls the
  // whole transaction back, and the next commit() reports it.
  bool execute(const QString& sql, const QVariantList& params = {});
  // A query whose rows are copied out at once. An invalid result set when it fails, with the
  // same checks of the text and the values as execute(); a failed read spoils no transaction.
  ResultSet select(const QString& sql, const QVariantList& params = {});
  // Inserts the record's set columns into its table; a failure counts as a failed write.
  bool insert(InsertRecord& record);
  bool insert(const QString& table, InsertRecord& record);

  // Ends the open transaction. False when the commit fails or when a write since the last
  // commit failed; the transaction is then rolled back.
  bool commit();
  void rollback();
  bool inTransaction() const;

  // The rowid of the last row inserted through this connection, and the number of rows the
  // last insert, update or delete changed.
  qint64 lastInsertRowid() const;
  int changes() const;

  bool error() const { return errorCode_ != 0; }
  int errorCode() const { return errorCode_; }
  const QString& errorMessage() const { return errorMessage_; }

  // Statements run by every connection of this process; tests read it to count queries.
  static qint64 statementCount();
  static void resetStatementCount();
  // Changes whenever a connection of this process opens, closes, writes, commits or rolls back,
  // so that a cache of query results can tell that the data may have changed.
  static qint64 dataGeneration();

  sqlite3* handle() const { return db_; }

 private:
  friend class ResultSet;
  bool openWithKey(int flags);
  bool beginIfNeeded();
  // Prepares one statement, or takes the one kept for the same text, and binds one value to
  // each of its placeholders; nullptr with the error set when the text does not prepare, holds
  // more than one statement or the values do not match the placeholders. Every statement it
  // gives goes back through finish().
  sqlite3_stmt* prepareBound(const QString& sql, const QVariantList& params);
  // Ends a run: the statement is reset at once (so it holds no lock) and its values unbound,
  // then kept for the next run of its text, or finalised when `keep` is false (after a failed
  // step) or it is not the kept one.
  void finish(const QString& sql, sqlite3_stmt* st, bool keep = true);
  void finalizeKept();
  // Records a failed write: the open transaction is rolled back and the next commit fails.
  void failWrite(int code, const QString& message);
  void setError(int code, const QString& message);
  void clearError();
  void registerFunctions();

  sqlite3* db_ = nullptr;
  QString path_;
  QString key_;
  int errorCode_ = 0;
  QString errorMessage_;
  bool writeFailed_ = false;  // a write since the last commit failed

  // Prepared statements by their text, the least recently used given up beyond a few dozen.
  struct Kept {
    sqlite3_stmt* st = nullptr;
    quint64 lastUse = 0;
    bool busy = false;  // running now; a run of the same text inside it prepares its own
  };
  QHash<QString, Kept> kept_;
  quint64 runs_ = 0;
};
