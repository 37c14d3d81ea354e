#include "backup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include "dbinit.h"
#include "login.h"
#include "logout.h"
#include "mainlink.h"
#include "paths.h"
#include "properties.h"
#include "services.h"
#include "windows.h"
#include "wmain.h"

namespace {

std::optional<FileStep> gFailing;

bool stepFails(FileStep s) { return gFailing && *gFailing == s; }

const QString kDialogFilter = QStringLiteral("Базы данных календаря (*.dat);;Все файлы (*)");
constexpr qint64 kChunk = 1 << 20;

QString liveFile() { return gpDB->file(); }
QString liveFolder() { return QFileInfo(liveFile()).absolutePath(); }

// The same file, also when reached through another spelling or a link.
bool isLiveFile(const QString& path) {
  const QFileInfo chosen(path), live(liveFile());
  if (chosen.exists() && live.exists()) return chosen.canonicalFilePath() == live.canonicalFilePath();
  return QDir::cleanPath(chosen.absoluteFilePath()) == QDir::cleanPath(live.absoluteFilePath());
}

QWidget* dialogOwner() { return existing<wMain>(); }

// Column names of each table of the schema, from its create statements.
QHash<QString, QStringList> schemaColumns() {
  QHash<QString, QStringList> out;
  for (const QString& sql : schemaStatements()) {
    const qsizetype open = sql.indexOf(QLatin1Char('(')), close = sql.lastIndexOf(QLatin1Char(')'));
    const QString table = sql.left(open).section(QLatin1Char(' '), 2, 2).toLower();
    QStringList cols;
    for (const QString& col : sql.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
      cols << col.trimmed().section(QLatin1Char(' '), 0, 0).toLower();
    out.insert(table, cols);
  }
  return out;
}

bool copyBytes(QFile& in, QFileDevice& out) {
  QByteArray chunk;
  while (!(chunk = in.read(kChunk)).isEmpty())
    if (out.write(chunk) != chunk.size()) return false;
  return in.error() == QFileDevice::NoError && !stepFails(FileStep::WriteCopy);
}

bool renameOver(const QString& from, const QString& to) {
  // rename(2) replaces the target in one step: the target name never names a missing file.
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A name beside the live file that no file has yet.
QString freeAsideName() {
  const QString base = liveFile() + QStringLiteral(".bak");
  QString name = base;
  for (int n = 1; QFileInfo::exists(name); ++n) name = base + QString::number(n);
  return name;
}

// The log-in window in new-user mode with the restored users listed, then the log-out. The old
// user's window position is not stored: the restored file need not know that user.
void logOutToRestoredUsers() {
  wLogin* login = loginWindow();
  login->resetUserList();
  login->selectUserRow(0);
  login->pmUser->setFocus();
  login->appendStoredUsers();
  gmChUser(false);
}

}  // namespace

void setFailingFileStep(std::optional<FileStep> step) { gFailing = step; }

bool writeFileCopy(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!copyBytes(in, out)) {
    out.cancelWriting();
    out.commit();
    return false;
  }
  return out.commit();
}

bool isProgramDatabase(const QString& path, const QString& key) {
  Database probe;
  probe.setFile(path);
  probe.setKey(key);
  if (!probe.connect()) return false;
  const QHash<QString, QStringList> expected = schemaColumns();
  QSet<QString> tables;
  for (ResultSet r = probe.select(QStringLiteral("select type, name, sql from sqlite_master")); !r.eof(); r.next()) {
    const QString type = r.field(1).stringValue(), name = r.field(2).stringValue().toLower();
    if (type == QLatin1String("index")) continue;
    if (type != QLatin1String("table") || !expected.contains(name) ||
        r.field(3).stringValue().simplified().startsWith(QLatin1String("create virtual"), Qt::CaseInsensitive))
      return false;
    tables.insert(name);
  }
  if (tables.size() != expected.size()) return false;
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    QStringList cols;
    for (ResultSet r = probe.select(QStringLiteral("pragma table_info(\"%1\")").arg(it.key())); !r.eof(); r.next())
      cols << r.field(QStringLiteral("name")).stringValue().toLower();
    if (cols != it.value()) return false;
  }
  const ResultSet check = probe.select(QStringLiteral("pragma quick_check"));
  return check.isValid() && check.rowCount() == 1 && check.field(1).stringValue() == QLatin1String("ok");
}

void gmBackupDB() {
  const QString target = services().saveFileName(dialogOwner(), QStringLiteral("Сохранение копии базы данных"),
                                                 liveFolder(), QStringLiteral("VLS.dat"), kDialogFilter);
  if (target.isEmpty()) return;
  // The file is whole only while no write is pending; the live file is never its own copy.
  if (isLiveFile(target) || gpDB->inTransaction() || !writeFileCopy(liveFile(), target)) {
    services().error(QStringLiteral("Ошибка при сохранении!"));
    return;
  }
  services().notice(QStringLiteral("Копия базы успешно сохранена!"));
}

void gmRestoreDB() {
  if (!services().ask(QStringLiteral("Вы уверены, что хотите восстановить все данные из другой базы?"))) return;
  const QString source = services().openFileName(dialogOwner(), QStringLiteral("Восстановление базы данных"),
                                                 saveDialogStart(liveFolder(), QStringLiteral("VLS.dat")),
                                                 kDialogFilter);
  if (source.isEmpty()) return;
  const QString live = liveFile();
  const auto failed = [] { services().error(QStringLiteral("Ошибка при восстановлении!")); };
  if (isLiveFile(source) || gpDB->inTransaction()) {
    failed();
    return;
  }

  // The copy is made beside the live file first, and that very copy is checked: what is put in
  // place is exactly what passed.
  const auto invalid = [] { services().error(QStringLiteral("Неверный файл базы данных!")); };
  QFile in(source);
  if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) {
    invalid();
    return;
  }
  QTemporaryFile copy(live + QStringLiteral(".XXXXXX"));
  if (!copy.open() || !copyBytes(in, copy) || !copy.flush() || ::fsync(copy.handle()) != 0) {
    failed();
    return;
  }
  copy.close();
  if (!isProgramDatabase(copy.fileName(), appsettings::databaseKey())) {
    invalid();
    return;
  }

  gpRSDB = ResultSet();
  gpDB->close();
  // The previous file keeps a second name until the copy is open: a hard link where the folder
  // allows one, else it is moved aside. A journal left beside the live file would be played into
  // the copy: then nothing is swapped.
  const QString aside = freeAsideName();
  const bool liveExists = QFileInfo::exists(live);
  bool linked = false, moved = false;
  if (liveExists && !QFileInfo::exists(live + QStringLiteral("-journal")) && !stepFails(FileStep::MoveAside)) {
    linked = ::link(QFile::encodeName(live).constData(), QFile::encodeName(aside).constData()) == 0;
    moved = !linked && renameOver(live, aside);
  }
  const bool ready = linked || moved || !liveExists;
  const bool inPlace = ready && !stepFails(FileStep::PutInPlace) && renameOver(copy.fileName(), live);
  if (inPlace && !stepFails(FileStep::Reconnect) && gpDB->connect()) {
    QFile::remove(aside);
    createDayIndexes();  // a copy made by an earlier version may lack it
    mainLink()->hideMain();
    services().notice(QStringLiteral("База данных успешно восстановлена!"));
    logOutToRestoredUsers();
    return;
  }

  // Back to the previous file, still logged in.
  gpDB->close();
  if (linked && !inPlace)
    QFile::remove(aside);
  else if (linked || moved)
    renameOver(aside, live);
  if (!gpDB->connect()) {
    invalid();
    quitProgramNow();
    return;
  }
  failed();
}
