#include "store/dbinit.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "core/properties.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/textforms.h"

namespace {

InstanceLock gLock;

QString withPath(const char* message) {
  return QString::fromUtf8(message) + QLatin1Char('\r') + apppaths::nativePath(apppaths::dbPath());
}

void showOpenFailure() { services().error(withPath("Не могу открыть файл базы данных!")); }
// Without a key nothing can be opened, and no file is ever made with an empty one.
void showMissingKey() {
  services().error(withPath("Не могу открыть файл базы данных!") +
                   QStringLiteral("\rВ файле VLS.ini не задан ключ базы данных (строка Key= в разделе [Database])."));
}
void showCreateFailure() { services().error(withPath("Не могу создать файл базы данных!")); }

// Reads one all-user setting as a Boolean; nullopt when the table cannot be read.
std::optional<bool> readGlobalBool(const QString& key, bool fallback) {
  const ResultSet rs = gpDB->select(QStringLiteral("select value from Global_Config where parameter=? order by rowid"),
                                    {key});
  if (!rs.isValid()) return std::nullopt;
  if (rs.rowCount() == 0) return fallback;
  return textform::readBool(rs.field(1).stringValue());
}

// The schema and the two settings rows, in one transaction with the file's first page, so
// that a start cut short leaves a file with no table or none at all.
bool createSchema() {
  for (const QString& sql : schemaStatements())
    if (!gpDB->execute(sql)) return false;
  gpDRDB->column(QStringLiteral("parameter"), QStringLiteral("Splash"));
  gpDRDB->column(QStringLiteral("value"), QStringLiteral("true"));
  gpDRDB->column(QStringLiteral("value1"), QString(""));
  if (!gpDB->insert(*gpDRDB)) return false;
  gpDRDB->column(QStringLiteral("parameter"), QStringLiteral("Tray"));
  gpDRDB->column(QStringLiteral("value"), QStringLiteral("false"));
  if (!gpDB->insert(*gpDRDB)) return false;
  return gpDB->commit();
}

// The files beside the database that a restore names from `templ`, newest first; with
// `withJournals` also the journal files SQLite may have made beside such a copy. Only regular
// files whose whole name has that form count, so nothing of the user's is taken for one.
QFileInfoList restoreLeftovers(const QString& templ, bool withJournals) {
  const QFileInfo name(templ);
  QString form = QRegularExpression::escape(name.fileName());
  form.replace(QLatin1String("XXXXXX"), QLatin1String("[A-Za-z]{6}"));
  if (withJournals) form += QLatin1String("(-journal|-wal|-shm)?");
  const QRegularExpression pattern(QLatin1Char('^') + form + QLatin1Char('$'));
  QFileInfoList out;
  for (const QFileInfo& f : QDir(name.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time))
    if (f.isFile() && !f.isSymLink() && pattern.match(f.fileName()).hasMatch()) out << f;
  return out;
}

// Before the open: a copy never put in place is removed, and when the database file is missing
// because a restore had moved it aside, it is put back. False when it cannot be: then no new
// file may take its place.
bool settleRestoreLeftovers(const QString& path) {
  for (const QFileInfo& f : restoreLeftovers(restoreCopyTemplate(path), true)) QFile::remove(f.filePath());
  if (QFileInfo::exists(path)) return true;
  const QFileInfoList previous = restoreLeftovers(previousFileTemplate(path), false);
  return previous.isEmpty() || QFile::rename(previous.first().filePath(), path);
}

// After the open: the file in place is the one in use, so a previous one kept aside is not needed.
void removePreviousFiles(const QString& path) {
  for (const QFileInfo& f : restoreLeftovers(previousFileTemplate(path), false)) QFile::remove(f.filePath());
}

}  // namespace

QString restoreCopyTemplate(const QString& dbFile) { return dbFile + QStringLiteral(".restore-XXXXXX"); }
QString previousFileTemplate(const QString& dbFile) { return dbFile + QStringLiteral(".previous-XXXXXX"); }

// An index that holds every column of Users_Dates, so that a calendar's records, or one kind
// of them in date order, are read from it alone, without a scan of the whole table. The table
// itself is left as it is. A file that cannot take it (read-only) is used without it.
void createDayIndexes() {
  bool made = true;
  for (const QString& sql : dayIndexStatements()) made = made && gpDB->execute(sql);
  if (made && gpDB->commit()) return;
  gpDB->rollback();
}

const QStringList& dayIndexStatements() {
  static const QStringList statements = {
      QStringLiteral("create index if not exists Users_Dates_Kind on Users_Dates(UserID,CalenID,Type,Date,Value)"),
  };
  return statements;
}

const QStringList& schemaStatements() {
  static const QStringList statements = {
      QStringLiteral("create table Global_Config(parameter text,value text,value1 timestamp)"),
      QStringLiteral("create table Users(UserID integer,User_Name text,User_Pass text,User_Quest integer,User_Answer text)"),
      QStringLiteral("create table Users_Config(UserID integer,parameter text,value text)"),
      QStringLiteral("create table Users_Calendars(UserID integer,CalenID integer,Calen_Name text)"),
      QStringLiteral("create table Users_Dates(UserID integer,CalenID integer,Date timestamp,Type text,Value text)"),
      QStringLiteral("create table Users_Legend(UserID integer,CalenID integer,Leg_Name text,Leg_Color text,Leg_Check boolean)"),
  };
  return statements;
}

bool gmInitDB() {
  gpRSDB = ResultSet();
  gpDB = std::make_unique<Database>();
  gpDRDB = std::make_unique<InsertRecord>(QStringLiteral("Global_Config"));
  gpDRDBU = std::make_unique<InsertRecord>(QStringLiteral("Users"));
  gpDRDBUConf = std::make_unique<InsertRecord>(QStringLiteral("Users_Config"));
  gpDRDBUCals = std::make_unique<InsertRecord>(QStringLiteral("Users_Calendars"));
  gpDRDBULeg = std::make_unique<InsertRecord>(QStringLiteral("Users_Legend"));
  gpDRDBUDates = std::make_unique<InsertRecord>(QStringLiteral("Users_Dates"));

  const QString path = apppaths::dbPath();
  // Only the holder of the lock may touch a restore's files: no running copy is then swapping.
  const bool settle = gLock.isHeld();
  if (settle && !settleRestoreLeftovers(path)) {
    showOpenFailure();
    return false;
  }
  gpDB->setFile(path);
  const QString key = appsettings::databaseKey();
  if (key.isEmpty()) {
    showMissingKey();
    return false;
  }
  gpDB->setKey(key);

  const QFileInfo info(path);
  // A zero-length file holds no data (an interrupted first start): it counts as absent.
  if (info.exists() && !(info.isFile() && info.size() == 0)) {
    if (!gpDB->connect()) {
      showOpenFailure();
      return false;
    }
    // A file that opens with the key but holds no table at all holds no user data either (a first
    // start ended before its schema was stored): it gets the schema now. A file with any table
    // is never written here.
    const ResultSet objects = gpDB->select(QStringLiteral("select count(*) from sqlite_master"));
    if (objects.isValid() && objects.field(1).integerValue() == 0) {
      if (!createSchema()) {
        gpDB->rollback();
        gpDB->close();
        showCreateFailure();
        return false;
      }
      createDayIndexes();
      return true;
    }
    const auto splash = readGlobalBool(QStringLiteral("Splash"), true);
    const auto tray = splash ? readGlobalBool(QStringLiteral("Tray"), false) : std::nullopt;
    if (!splash || !tray) {
      gpDB->close();
      showOpenFailure();
      return false;
    }
    gpShowSplash = *splash;
    gpTray = *tray;
    if (settle) removePreviousFiles(path);
    createDayIndexes();
    return true;
  }

  // A new file: the schema and its rows are made in one checked transaction; when that
  // fails, the file this run created is removed so that the next start begins afresh.
  const bool existedEmpty = info.exists();
  if (!gpDB->createFile() || !createSchema()) {
    gpDB->close();
    if (QFileInfo::exists(path) || existedEmpty) QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    showCreateFailure();
    return false;
  }
  createDayIndexes();
  return true;
}

bool gmLockDatabase() {
  switch (gLock.acquire(apppaths::lockPath())) {
    case InstanceLock::Result::Acquired:
      return true;
    case InstanceLock::Result::HeldByOther:
      services().error(QStringLiteral("Программа уже запущена!"));
      return false;
    case InstanceLock::Result::Unavailable:
      // The folder cannot hold a lock (read-only): go on; opening the database reports the rest.
      return true;
  }
  return true;
}

void gmUnlockDatabase() { gLock.release(); }

QString dbWriteErrorText() { return QStringLiteral("Не удалось сохранить изменения в базе данных!"); }

QString dbReadErrorText(const QString& what) {
  QString cause;
  switch (gpDB ? gpDB->errorCode() & 0xFF : 0) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:  // a page that does not decrypt
      cause = QStringLiteral("Файл базы данных повреждён.");
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      cause = QStringLiteral("База данных занята другой программой.");
      break;
    case SQLITE_IOERR:
      cause = QStringLiteral("Ошибка чтения файла базы данных.");
      break;
    case SQLITE_NOMEM:
      cause = QStringLiteral("Недостаточно памяти.");
      break;
    default:
      cause = QStringLiteral("Код ошибки базы данных: %1.").arg(gpDB ? gpDB->errorCode() : 0);
      break;
  }
  return QStringLiteral("Не удалось прочитать ") + what + QStringLiteral("!\r") + cause;
}

void showReadError(const QString& what) { services().error(dbReadErrorText(what)); }

bool gmCommit() {
  if (gpDB && gpDB->commit()) return true;
  services().error(dbWriteErrorText());
  return false;
}
