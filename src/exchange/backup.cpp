#include "exchange/backup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/properties.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "store/dbinit.h"
#include "ui/main/wmain.h"
#include "ui/users/login.h"
#include "ui/users/logout.h"
#include "ui/users/mainlink.h"

namespace {

std::optional<FileStep> gFailing;
std::function<void(FileStep)> gObserver;

bool stepFails(FileStep s) {
  if (gObserver) gObserver(s);
  return gFailing && *gFailing == s;
}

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

// The ASCII letters in lower case, every other character as it is: SQLite folds case for those
// letters only, so to it the Kelvin sign is no "K".
QString asciiLower(QString s) {
  for (QChar& c : s)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
  return s;
}

// What SQLite reads as part of a name: ASCII letters and digits, "_", "$" and every character
// beyond ASCII (a no-break space included).
bool isNameChar(QChar c) {
  return c.unicode() >= 0x80 || c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// SQLite's blanks: ASCII ones only.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r')); }

// A create statement as SQLite's tokenizer reads it, as its words and signs, ASCII letters in lower
// case, without "if not exists" (SQLite does not keep it). A quoted name is one word without its
// quotes, blanks and all, and a quoted text one sign with its quotes: statements that differ only
// in blanks, the case of ASCII letters or the quoting of names read the same, and SQLite builds
// the same columns from them; every type and constraint counts.
QStringList declaration(const QString& sql) {
  static const QString opening = QStringLiteral("\"`['"), closing = QStringLiteral("\"`]'");
  QStringList words;
  QString word;
  const auto endWord = [&] {
    if (!word.isEmpty()) words << asciiLower(std::exchange(word, QString()));
  };
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (isNameChar(c)) {
      word += c;
      continue;
    }
    endWord();
    const qsizetype kind = opening.indexOf(c);
    if (kind < 0) {
      if (!isBlank(c)) words << QString(c);
      continue;
    }
    const QChar close = closing[kind];
    QString quoted;
    for (++i; i < sql.size(); ++i) {
      if (sql[i] != close) {
        quoted += sql[i];
      } else if (close != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == close) {
        quoted += close;  // a doubled quote stands for one
        ++i;
      } else {
        break;
      }
    }
    words << (c == QLatin1Char('\'') ? c + quoted + c : asciiLower(quoted));
  }
  endWord();
  if (words.mid(2, 3) == QStringList{QStringLiteral("if"), QStringLiteral("not"), QStringLiteral("exists")})
    words.remove(2, 3);
  return words;
}

QList<QStringList> declarations(const QStringList& statements) {
  QList<QStringList> out;
  for (const QString& sql : statements) out << declaration(sql);
  return out;
}

// The names of the program's tables, in lower case.
QStringList tableNames() {
  QStringList out;
  for (const QString& sql : schemaStatements()) out << declaration(sql).value(2);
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

// Six letters, the form of QTemporaryFile's unique part.
QString uniqueSuffix() {
  static const QLatin1String chars("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  QString out;
  for (int i = 0; i < 6; ++i) out += QChar(chars[QRandomGenerator::global()->bounded(int(chars.size()))]);
  return out;
}

// A name of the previous file's form beside the live file that no file has yet.
QString freeAsideName() {
  const QString templ = previousFileTemplate(liveFile());
  QString name;
  do name = QString(templ).replace(QLatin1String("XXXXXX"), uniqueSuffix());
  while (QFileInfo::exists(name) || QFileInfo(name).isSymLink());
  return name;
}

// A backup is written to a partial copy beside its target, named "<target>.vls-backup-" and six
// letters, and locked while it is written: a later backup to that folder removes the ones a
// crash left, and never one that a running backup holds.
const QString kPartMark = QStringLiteral(".vls-backup-");

// Whether the open file is still the one named `path`.
bool isFileAt(int fd, const QString& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The partial copies in `folder` that a backup cut short left: regular files of that name, the
// owner's only, that no process holds locked.
void removeStalePartFiles(const QString& folder) {
  static const QRegularExpression form(QStringLiteral("^.+") + QRegularExpression::escape(kPartMark) +
                                       QStringLiteral("[A-Za-z]{6}$"));
  for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!form.match(entry).hasMatch()) continue;
    const QString path = folder + QLatin1Char('/') + entry;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, path))
      ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
  }
}

// Creates the partial copy of `target`, the owner's only and locked; its descriptor, or -1.
int createPartFile(const QString& target, QString& name) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    name = target + kPartMark + uniqueSuffix();
    const int fd =
        ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    if (::fchmod(fd, 0600) == 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (isFileAt(fd, name)) return fd;  // else another backup took it for a leftover
      } else if (errno != EWOULDBLOCK) {
        return fd;  // a file system without these locks: the copy is written all the same
      }
    }
    ::close(fd);
  }
  return -1;
}

// The file a save to `path` replaces: a link is followed to the file it names.
QString finalTarget(const QString& path) {
  QFileInfo f(path);
  for (int depth = 0; depth < 128 && f.isSymLink(); ++depth) f.setFile(f.symLinkTarget());
  return f.isSymLink() ? path : f.filePath();
}

// The write-ahead log that SQLite reads with `file`, "-wal" beside it: beside the name chosen or
// beside the file a link leads to, as SQLite versions differ there. Empty when there is none or it
// holds nothing; nullopt when each name has a log of its own, as no one can tell which is its.
std::optional<QString> writeAheadLogOf(const QString& file) {
  QStringList found;
  for (const QString& name : {file, finalTarget(file)}) {
    const QFileInfo log(name + QStringLiteral("-wal"));
    if (log.isFile() && log.size() > 0 && !found.contains(log.canonicalFilePath())) found << log.canonicalFilePath();
  }
  if (found.size() > 1) return std::nullopt;
  return found.value(0);
}

// Copies `from` to `to`, a new file for the owner only; nothing is left of it when that fails.
bool copyToNewFile(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray name = QFile::encodeName(to);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  QFile out;
  const bool done = out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && copyBytes(in, out) && out.flush();
  out.close();
  ::close(fd);
  if (!done) ::unlink(name.constData());
  return done;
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
void setFileStepObserver(std::function<void(FileStep)> observer) { gObserver = std::move(observer); }

bool writeFileCopy(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QString target = finalTarget(to);
  removeStalePartFiles(QFileInfo(target).absolutePath());
  QString part;
  const int fd = createPartFile(target, part);
  if (fd < 0) return false;
  QFile out;
  // Put in place while still locked, so that no other backup takes it for a leftover.
  const bool done = out.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) && copyBytes(in, out) &&
                    out.flush() && ::fsync(fd) == 0 && renameOver(part, target);
  out.close();
  if (!done) ::unlink(QFile::encodeName(part).constData());
  ::close(fd);
  return done;
}

bool isProgramDatabase(const QString& path, const QString& key) {
  Database probe;
  probe.setFile(path);
  probe.setKey(key);
  // The open also turns a file in WAL mode, with its log, into one complete file; one that cannot
  // be turned fails.
  if (!probe.connect()) return false;
  static const QList<QStringList> tables = declarations(schemaStatements());
  static const QList<QStringList> indexes = declarations(dayIndexStatements());
  qsizetype found = 0;
  for (ResultSet r = probe.select(QStringLiteral("select type, sql from sqlite_master")); !r.eof(); r.next()) {
    const QString type = r.field(1).stringValue();
    const QStringList declared = declaration(r.field(2).stringValue());
    if (type == QLatin1String("table") && tables.contains(declared))
      ++found;  // names are unique, so each table counts once
    else if (type != QLatin1String("index") || !indexes.contains(declared))
      return false;
  }
  if (found != tables.size()) return false;
  // The integrity check also reads each index against its table: an index stored otherwise than
  // it is declared passes a quick check, and the reads that use it find nothing.
  const ResultSet check = probe.select(QStringLiteral("pragma integrity_check"));
  if (!check.isValid() || check.rowCount() != 1 || check.field(1).stringValue() != QLatin1String("ok")) return false;
  // Every row of every table read once: a table stored otherwise than it is declared (a
  // declaration rewritten in place) passes the integrity check and fails at its first read.
  const QStringList names = tableNames();
  for (const QString& name : names)
    if (!probe.execute(QStringLiteral("select * from main.\"%1\" not indexed").arg(name))) return false;
  return true;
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
  // place is exactly what passed. What another tool's connection left in the chosen file's
  // write-ahead log is part of it: the log is copied beside the copy, whose check writes it in.
  const auto invalid = [] { services().error(QStringLiteral("Неверный файл базы данных!")); };
  QFile in(source);
  const std::optional<QString> chosenLog = writeAheadLogOf(source);
  if (!QFileInfo(source).isFile() || !chosenLog || !in.open(QIODevice::ReadOnly)) {
    invalid();
    return;
  }
  QTemporaryFile copy(restoreCopyTemplate(live));
  if (!copy.open() || !copyBytes(in, copy) || !copy.flush() || ::fsync(copy.handle()) != 0) {
    failed();
    return;
  }
  copy.close();
  if (!chosenLog->isEmpty() && !copyToNewFile(*chosenLog, copy.fileName() + QStringLiteral("-wal"))) {
    failed();
    return;
  }
  const bool valid = isProgramDatabase(copy.fileName(), appsettings::databaseKey());
  for (const char* suffix : {"-wal", "-shm"}) QFile::remove(copy.fileName() + QLatin1String(suffix));
  if (!valid) {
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
