#include "platform/instancelock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The executable of a running process; empty when there is no such process.
QString executableOf(qint64 pid) {
  return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

// Whether the open file is still the one at `path` (a holder before us may have removed it).
bool isFileAt(int fd, const QByteArray& path) {
  struct stat held{}, named{};
  return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

QByteArray readAll(int fd) {
  QByteArray out;
  char buf[256];
  ssize_t n;
  while (out.size() < 4096 && (n = ::pread(fd, buf, sizeof buf, out.size())) > 0) out.append(buf, n);
  return out;
}

void writeRecord(int fd) {
  const QByteArray record = InstanceLock::ownerRecord(QCoreApplication::applicationPid(), QSysInfo::machineHostName());
  // The record only informs a reader; the lock holds without it.
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, record.constData(), size_t(record.size()), 0) > 0) ::fsync(fd);
}

}  // namespace

QByteArray InstanceLock::ownerRecord(qint64 pid, const QString& host) {
  return QByteArray::number(pid) + '\n' + host.toUtf8() + '\n';
}

bool InstanceLock::recordNamesLiveCopy(const QByteArray& record) {
  const QList<QByteArray> lines = record.split('\n');
  if (lines.size() < 2) return false;
  bool ok = false;
  const qint64 pid = lines[0].toLongLong(&ok);
  if (!ok || pid <= 0) return false;
  if (QString::fromUtf8(lines[1]) != QSysInfo::machineHostName()) return false;
  // Our own number in the record is a process before us whose number came round again.
  const qint64 self = QCoreApplication::applicationPid();
  if (pid == self) return false;
  const QString exe = executableOf(pid);
  return !exe.isEmpty() && exe == executableOf(self);
}

InstanceLock::Result InstanceLock::acquire(const QString& path) {
  release();
  const QByteArray name = QFile::encodeName(path);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK || errno == EINTR) {
        ::close(fd);
        return Result::HeldByOther;
      }
      // A file system without these locks: the owner's record decides.
      if (recordNamesLiveCopy(readAll(fd))) {
        ::close(fd);
        return Result::HeldByOther;
      }
    } else if (!isFileAt(fd, name)) {
      // Locked a file its holder removed on the way out: take the one now at the path.
      ::close(fd);
      continue;
    }
    // A file left by an earlier build may be readable by others: it is the owner's only.
    ::fchmod(fd, 0600);
    writeRecord(fd);
    fd_ = fd;
    path_ = path;
    return Result::Acquired;
  }
  return Result::Unavailable;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  // Removed while still locked, so that no other start can lock this file and then lose it.
  ::unlink(QFile::encodeName(path_).constData());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}
