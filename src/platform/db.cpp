#include "platform/db.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/textforms.h"

namespace {

std::atomic<qint64> gStatements{0};
std::atomic<qint64> gGeneration{0};

QString lastMessage(sqlite3* db) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

// How a value is stored: Booleans and whole numbers as integers, floating numbers as reals,
// everything else as text; an invalid value as NULL.
enum class Storage { Null, Integer, Real, Text };

Storage storageOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Storage::Null;
  switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return Storage::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
      return Storage::Real;
    default:
      return Storage::Text;
  }
}

// The value as a query reads it back: qint64, double, QString or null.
QVariant storedForm(const QVariant& v) {
  switch (storageOf(v)) {
    case Storage::Null:
      return QVariant();
    case Storage::Integer:
      return QVariant(v.toLongLong());
    case Storage::Real:
      return QVariant(v.toDouble());
    case Storage::Text:
      break;
  }
  return QVariant(v.toString());
}

int bindValue(sqlite3_stmt* st, int idx, const QVariant& v) {
  switch (storageOf(v)) {
    case Storage::Null:
      return sqlite3_bind_null(st, idx);
    case Storage::Integer:
      return sqlite3_bind_int64(st, idx, v.toLongLong());
    case Storage::Real:
      return sqlite3_bind_double(st, idx, v.toDouble());
    case Storage::Text:
      break;
  }
  const QByteArray u = v.toString().toUtf8();
  return sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

int clampToInt(qint64 x) {
  if (x > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (x < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(x);
}

// A double as a 64-bit whole number, fraction dropped toward zero, clamped; NaN gives 0.
qint64 doubleToInt64(double d) {
  if (!(d == d)) return 0;
  if (d >= 9.2e18) return std::numeric_limits<qint64>::max();
  if (d <= -9.2e18) return std::numeric_limits<qint64>::min();
  return qint64(d);
}

// Stored UTF-8 text as it was written: a leading U+FEFF is a character of the text, where
// QString::fromUtf8 would drop it as a byte-order mark. Bytes that are not UTF-8 read as U+FFFD,
// and `exact` (when given) tells whether there were any.
QString storedText(const char* p, int n, bool* exact = nullptr) {
  QStringDecoder decode(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decode(QByteArrayView(p, n));
  if (exact) *exact = !decode.hasError();
  return text;
}

bool isPlainName(const QString& name) {
  if (name.isEmpty()) return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
  return true;
}

// A column of the current row; `exact` is set false when its text is not UTF-8.
QVariant columnValue(sqlite3_stmt* st, int col, bool& exact) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return QVariant(qint64(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, col));
    case SQLITE_NULL:
      return QVariant();
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      const int n = sqlite3_column_bytes(st, col);
      return QVariant(storedText(p, n, &exact));
    }
  }
}

// Case folding that knows Cyrillic, for searches the engine's own lower() cannot do.
void ruLower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const QByteArray out = storedText(p, sqlite3_value_bytes(argv[0])).toCaseFolded().toUtf8();
  sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
}

bool isReadOnlyStatement(sqlite3_stmt* st) { return sqlite3_stmt_readonly(st) != 0; }

// How many prepared statements a connection keeps between runs.
constexpr int kKeptStatements = 32;

// Only the statements that repeat are kept: selects and the writes of rows. Schema statements
// and pragmas are prepared for each run.
bool isKeptKind(const QString& sql) {
  static const QLatin1String kinds[] = {QLatin1String("select"), QLatin1String("insert"), QLatin1String("update"),
                                        QLatin1String("delete")};
  const QStringView text = QStringView(sql).trimmed();
  for (const QLatin1String& kind : kinds)
    if (text.size() > kind.size() && text.startsWith(kind, Qt::CaseInsensitive) &&
        !text[kind.size()].isLetterOrNumber())
      return true;
  return false;
}

}  // namespace

// ---- DbValue ----------------------------------------------------------------------------

QString DbValue::stringValue() const {
  const Storage kind = storageOf(v_);
  if (kind == Storage::Null) return QString();
  if (kind == Storage::Integer) return QString::number(v_.toLongLong());
  if (kind == Storage::Real) {
    const double d = v_.toDouble();
    // A whole real reads like an integer ("3", not "3.0"); the range test comes first so that
    // the cast never sees a value it cannot hold.
    if (d > -9e15 && d < 9e15 && d == double(qint64(d))) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
  }
  return v_.toString();
}

DbValue::Rewrite DbValue::rewriteBy(const QString& text) const {
  if (exact_ || !mayKeepStored(text)) return Rewrite::Write;
  return text == stringValue() ? Rewrite::Keep : Rewrite::Refuse;
}

int DbValue::integerValue() const {
  switch (storageOf(v_)) {
    case Storage::Null:
      return 0;
    case Storage::Integer:
      return clampToInt(v_.toLongLong());
    case Storage::Real:
      return clampToInt(doubleToInt64(v_.toDouble()));
    case Storage::Text:
      break;
  }
  return textform::whole(v_.toString());
}

qint64 DbValue::int64Value() const {
  switch (storageOf(v_)) {
    case Storage::Null:
      return 0;
    case Storage::Integer:
      return v_.toLongLong();
    case Storage::Real:
      return doubleToInt64(v_.toDouble());
    case Storage::Text:
      break;
  }
  return textform::whole(v_.toString());
}

double DbValue::doubleValue() const {
  switch (storageOf(v_)) {
    case Storage::Null:
      return 0;
    case Storage::Integer:
    case Storage::Real:
      return v_.toDouble();
    case Storage::Text:
      break;
  }
  return textform::readNumber(v_.toString()).value_or(0.0);
}

bool DbValue::booleanValue() const {
  switch (storageOf(v_)) {
    case Storage::Null:
      return false;
    case Storage::Integer:
      return v_.toLongLong() != 0;
    case Storage::Real:
      return v_.toDouble() != 0;
    case Storage::Text:
      break;
  }
  const QString s = v_.toString().trimmed();
  if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  const auto n = textform::readNumber(s);
  return n.has_value() && *n != 0;
}

Color DbValue::colorValue() const {
  return textform::readColor(stringValue()).value_or(Color());
}

VDate DbValue::dateValue() const {
  return VDate::parseSql(stringValue()).value_or(VDate());
}

// ---- ResultSet --------------------------------------------------------------------------

QString ResultSet::columnName(int pos1) const {
  return (pos1 >= 1 && pos1 <= columns_.size()) ? columns_[pos1 - 1] : QString();
}

int ResultSet::columnIndex(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

DbValue ResultSet::field(int pos1) const {
  if (!onRow() || pos1 < 1 || pos1 > columns_.size()) return DbValue();
  const qsizetype i = qsizetype(cur_) * columns_.size() + pos1 - 1;
  return DbValue(cells_[i], inexact_.isEmpty() || !std::binary_search(inexact_.cbegin(), inexact_.cend(), i));
}

DbValue ResultSet::field(const QString& name) const {
  const int i = columnIndex(name);
  return i < 0 ? DbValue() : field(i + 1);
}

void ResultSet::edit() {
  editing_ = true;
  pending_.clear();
}

void ResultSet::setField(const QString& name, const QVariant& value) {
  if (!editing_) edit();
  pending_.insert(name, value);
}

bool ResultSet::update() {
  const bool wasEditing = editing_;
  editing_ = false;
  const auto pending = pending_;
  pending_.clear();
  if (!wasEditing || pending.isEmpty()) return true;
  if (!db_) return false;
  // A failed update is a failed write: it fails the transaction like any other.
  if (!db_->isConnected() || !onRow() || rowidCol_ < 0) {
    db_->failWrite(SQLITE_MISUSE, QStringLiteral("the row cannot be updated"));
    return false;
  }
  const QString table = tables_.value(rowidCol_);
  if (table.isEmpty()) {
    db_->failWrite(SQLITE_MISUSE, QStringLiteral("the row's table is unknown"));
    return false;
  }
  QStringList sets;
  QVariantList params;
  for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
    // Column names come from the caller's code, never from input; only plain names pass.
    if (!isPlainName(it.key())) {
      db_->failWrite(SQLITE_MISUSE, QStringLiteral("bad column name"));
      return false;
    }
    sets << QStringLiteral("\"%1\"=?").arg(it.key());
    params << it.value();
  }
  params << cells_[qsizetype(cur_) * columns_.size() + rowidCol_];
  const QString sql = QStringLiteral("update \"%1\" set %2 where rowid=?").arg(table, sets.join(','));
  if (!db_->execute(sql, params)) return false;
  // Keep the copy in step with the table, in the form a new select would give.
  for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
    const int i = columnIndex(it.key());
    if (i < 0) continue;
    const qsizetype cell = qsizetype(cur_) * columns_.size() + i;
    cells_[cell] = storedForm(it.value());
    inexact_.removeOne(cell);
  }
  return true;
}

// ---- InsertRecord -----------------------------------------------------------------------

void InsertRecord::set(const QString& name, const QVariant& value) {
  // Column names are not case-sensitive in SQL; a second spelling must not add a second column
  // (the engine would silently keep the first one's value).
  for (int i = 0; i < names_.size(); ++i) {
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
      values_[i] = value;
      return;
    }
  }
  names_ << name;
  values_ << value;
  sql_.clear();
}

// ---- Database ---------------------------------------------------------------------------

Database::Database() = default;

Database::~Database() { close(); }

qint64 Database::statementCount() { return gStatements.load(); }
void Database::resetStatementCount() { gStatements.store(0); }
qint64 Database::dataGeneration() { return gGeneration.load(); }

void Database::setError(int code, const QString& message) {
  errorCode_ = code;
  errorMessage_ = message;
}

void Database::clearError() {
  errorCode_ = 0;
  errorMessage_.clear();
}

void Database::registerFunctions() {
  sqlite3_create_function_v2(db_, "ru_lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &ruLower,
                             nullptr, nullptr, nullptr);
}

bool Database::openWithKey(int flags) {
  close();
  clearError();
  if (key_.isEmpty()) {
    setError(SQLITE_AUTH, QStringLiteral("no database key"));
    return false;
  }
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(path_);
  int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    setError(rc, lastMessage(db));
    sqlite3_close_v2(db);
    return false;
  }
  // The key is handed over as bytes, never spliced into SQL text.
  const QByteArray key = key_.toUtf8();
  rc = sqlite3_key(db, key.constData(), key.size());
  if (rc != SQLITE_OK) {
    setError(rc, lastMessage(db));
    sqlite3_close_v2(db);
    return false;
  }
  // Refuse a library without encryption: it would read and write plain files.
  bool encrypted = false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "pragma cipher_version", -1, &st, nullptr) == SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) {
      const auto* v = sqlite3_column_text(st, 0);
      encrypted = v && *v;
    }
  }
  sqlite3_finalize(st);
  if (!encrypted) {
    setError(SQLITE_MISUSE, QStringLiteral("the database library offers no encryption"));
    sqlite3_close_v2(db);
    return false;
  }
  // A wrong key or a file that is not a database shows only at the first read of page 1.
  st = nullptr;
  rc = sqlite3_prepare_v2(db, "select count(*) from sqlite_master", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
  sqlite3_finalize(st);
  if (rc != SQLITE_OK) {
    setError(rc, lastMessage(db));
    sqlite3_close_v2(db);
    return false;
  }
  // The rollback journal keeps the database in one complete file; a file in WAL mode is turned
  // back, and one that cannot be is not used.
  QByteArray mode;
  st = nullptr;
  if (sqlite3_prepare_v2(db, "pragma journal_mode=delete", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    mode = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (mode != "delete") {
    setError(SQLITE_CANTOPEN, QStringLiteral("the rollback journal cannot be set"));
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  db_ = db;
  ++gGeneration;
  writeFailed_ = false;
  registerFunctions();
  return true;
}

bool Database::connect() {
  if (!QFileInfo(path_).isFile()) {
    setError(SQLITE_CANTOPEN, QStringLiteral("no such file"));
    return false;
  }
  return openWithKey(SQLITE_OPEN_READWRITE);
}

bool Database::createFile() {
  if (QFileInfo::exists(path_) && QFileInfo(path_).size() > 0) {
    setError(SQLITE_CANTOPEN, QStringLiteral("the file exists"));
    return false;
  }
  if (key_.isEmpty()) {
    setError(SQLITE_AUTH, QStringLiteral("no database key"));
    return false;
  }
  // The file is made (or an empty one taken over) for its owner only before SQLite opens it;
  // SQLite gives its journal the same mode.
  const QByteArray name = QFile::encodeName(path_);
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    setError(SQLITE_CANTOPEN, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  const bool owned = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!owned) {
    setError(SQLITE_CANTOPEN, QStringLiteral("the file's mode cannot be set"));
    return false;
  }
  // Nothing is written yet: the first page goes to the file with the first commit, in one
  // transaction with whatever the caller stores first (the schema).
  return openWithKey(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Database::finalizeKept() {
  for (const Kept& k : std::as_const(kept_)) sqlite3_finalize(k.st);
  kept_.clear();
}

void Database::close() {
  if (!db_) return;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
  finalizeKept();
  sqlite3_stmt* st = nullptr;
  while ((st = sqlite3_next_stmt(db_, nullptr)) != nullptr) sqlite3_finalize(st);
  sqlite3_close_v2(db_);
  db_ = nullptr;
  ++gGeneration;
  writeFailed_ = false;
}

qint64 Database::lastInsertRowid() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Database::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

bool Database::beginIfNeeded() {
  if (!sqlite3_get_autocommit(db_)) return true;
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, "begin", nullptr, nullptr, &err);
  sqlite3_free(err);
  ++gStatements;
  if (rc != SQLITE_OK) {
    setError(rc, lastMessage(db_));
    return false;
  }
  return true;
}

void Database::failWrite(int code, const QString& message) {
  setError(code, message);
  // A failed write spoils the whole transaction: roll it back now, so that the next commit
  // cannot make half of a change durable, and let that commit report the failure.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
  writeFailed_ = true;
}

sqlite3_stmt* Database::prepareBound(const QString& sql, const QVariantList& params) {
  sqlite3_stmt* st = nullptr;
  const auto found = kept_.find(sql);
  if (found != kept_.end() && !found->busy) {
    st = found->st;
    found->busy = true;
    found->lastUse = ++runs_;
  } else {
    const QByteArray text = sql.toUtf8();
    const char* const end = text.constData() + text.size();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, &tail);
    if (rc != SQLITE_OK || !st) {
      setError(rc == SQLITE_OK ? SQLITE_MISUSE : rc,
               rc == SQLITE_OK ? QStringLiteral("no statement") : lastMessage(db_));
      sqlite3_finalize(st);
      return nullptr;
    }
    // Only the first statement of a text runs: refuse a text with more rather than drop the rest.
    if (tail && tail < end) {
      sqlite3_stmt* extra = nullptr;
      const int rcTail = sqlite3_prepare_v2(db_, tail, int(end - tail), &extra, nullptr);
      const bool more = rcTail != SQLITE_OK || extra;
      sqlite3_finalize(extra);
      if (more) {
        setError(SQLITE_MISUSE, QStringLiteral("more than one statement"));
        sqlite3_finalize(st);
        return nullptr;
      }
    }
    if (found == kept_.end() && isKeptKind(sql)) {
      if (kept_.size() >= kKeptStatements) {
        // Give up the least recently used idle statement.
        auto oldest = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
          if (!it->busy && (oldest == kept_.end() || it->lastUse < oldest->lastUse)) oldest = it;
        if (oldest != kept_.end()) {
          sqlite3_finalize(oldest->st);
          kept_.erase(oldest);
        }
      }
      kept_.insert(sql, Kept{st, ++runs_, true});
    }
  }
  if (sqlite3_bind_parameter_count(st) != params.size()) {
    setError(SQLITE_RANGE, QStringLiteral("%1 values for %2 placeholders")
                               .arg(params.size())
                               .arg(sqlite3_bind_parameter_count(st)));
    finish(sql, st);
    return nullptr;
  }
  for (int i = 0; i < params.size(); ++i) {
    const int rcBind = bindValue(st, i + 1, params[i]);
    if (rcBind != SQLITE_OK) {
      setError(rcBind, lastMessage(db_));
      finish(sql, st);
      return nullptr;
    }
  }
  return st;
}

void Database::finish(const QString& sql, sqlite3_stmt* st, bool keep) {
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  const auto it = kept_.find(sql);
  if (it != kept_.end() && it->st == st) {
    if (keep) {
      it->busy = false;
      return;
    }
    kept_.erase(it);
  }
  sqlite3_finalize(st);
}

bool Database::execute(const QString& sql, const QVariantList& params) {
  clearError();
  if (!db_) {
    setError(SQLITE_MISUSE, QStringLiteral("not connected"));
    return false;
  }
  sqlite3_stmt* st = prepareBound(sql, params);
  if (!st) {
    // A statement that does not even prepare is a failed write as well.
    failWrite(errorCode_, errorMessage_);
    return false;
  }
  const bool write = !isReadOnlyStatement(st);
  if (write && !beginIfNeeded()) {
    finish(sql, st);
    failWrite(errorCode_, errorMessage_);
    return false;
  }
  ++gStatements;
  if (write) ++gGeneration;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const QString message = lastMessage(db_);
    // A statement that failed is not kept: the next run prepares the text afresh.
    finish(sql, st, false);
    if (write)
      failWrite(rc, message);
    else
      setError(rc, message);
    return false;
  }
  finish(sql, st);
  return true;
}

ResultSet Database::select(const QString& sql, const QVariantList& params) {
  clearError();
  ResultSet rs;
  rs.db_ = this;
  if (!db_) {
    setError(SQLITE_MISUSE, QStringLiteral("not connected"));
    return rs;
  }
  sqlite3_stmt* st = prepareBound(sql, params);
  if (!st) return rs;
  ++gStatements;
  int rc = sqlite3_step(st);
  // The columns are read after the first step: a kept statement whose tables changed since its
  // last run is prepared again by that step, and may then give other columns.
  const int n = sqlite3_column_count(st);
  for (int c = 0; c < n; ++c) {
    rs.columns_ << QString::fromUtf8(sqlite3_column_name(st, c));
    const char* t = sqlite3_column_table_name(st, c);
    rs.tables_ << (t ? QString::fromUtf8(t) : QString());
    if (rs.rowidCol_ < 0 && rs.columns_.last().compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
      rs.rowidCol_ = c;
  }
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
    for (int c = 0; c < n; ++c) {
      bool exact = true;
      rs.cells_.append(columnValue(st, c, exact));
      if (!exact) rs.inexact_.append(rs.cells_.size() - 1);
    }
    ++rs.rowCount_;
  }
  if (rc != SQLITE_DONE) {
    setError(rc, lastMessage(db_));
    finish(sql, st, false);
    rs.cells_.clear();
    rs.inexact_.clear();
    rs.rowCount_ = 0;
    return rs;
  }
  finish(sql, st);
  rs.valid_ = true;
  return rs;
}

bool Database::insert(const QString& table, InsertRecord& record) {
  clearError();
  if (!db_) {
    setError(SQLITE_MISUSE, QStringLiteral("not connected"));
    return false;
  }
  if (record.names().isEmpty()) {
    failWrite(SQLITE_MISUSE, QStringLiteral("empty insert record"));
    return false;
  }
  // The text is built once for a set of names and table, so that its statement stays prepared.
  if (record.sql_.isEmpty() || record.sqlTable_ != table) {
    // Table and column names come from the caller's code, never from input; only plain names pass.
    for (const QString& name : record.names() + QStringList{table})
      if (!isPlainName(name)) {
        failWrite(SQLITE_MISUSE, QStringLiteral("bad name in insert record"));
        return false;
      }
    QStringList cols, marks;
    for (const QString& name : record.names()) {
      cols << QStringLiteral("\"%1\"").arg(name);
      marks << QStringLiteral("?");
    }
    record.sql_ = QStringLiteral("insert into \"%1\"(%2) values(%3)").arg(table, cols.join(','), marks.join(','));
    record.sqlTable_ = table;
  }
  return execute(record.sql_, record.values());
}

bool Database::insert(InsertRecord& record) { return insert(record.table(), record); }

bool Database::commit() {
  clearError();
  if (!db_) {
    setError(SQLITE_MISUSE, QStringLiteral("not connected"));
    return false;
  }
  if (writeFailed_) {
    writeFailed_ = false;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    setError(SQLITE_ABORT, QStringLiteral("a change since the last commit failed"));
    return false;
  }
  if (sqlite3_get_autocommit(db_)) return true;
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, "commit", nullptr, nullptr, &err);
  sqlite3_free(err);
  ++gStatements;
  ++gGeneration;
  if (rc != SQLITE_OK) {
    setError(rc, lastMessage(db_));
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

void Database::rollback() {
  writeFailed_ = false;
  ++gGeneration;
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
}
