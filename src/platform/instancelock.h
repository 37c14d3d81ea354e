#pragma once
// A lock file that lets one copy of the program at a time use a folder. The lock is an
// advisory lock of the kernel on the open file (flock), so it ends with its process however
// that process ends: a file left behind by a crash, an empty or unreadable file, or a file
// written on another machine never blocks a start. The file names the owner's host and process
// for a reader, and where the file system offers no such lock that record decides instead: the
// owner counts as live only when it is a running copy of this program on this machine.

#include <QString>

class InstanceLock {
 public:
  enum class Result {
    Acquired,     // this process holds the lock
    HeldByOther,  // a live copy of the program holds it
    Unavailable,  // the lock file cannot be made or opened (a read-only folder)
  };

  InstanceLock() = default;
  ~InstanceLock() { release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result acquire(const QString& path);
  // Removes the lock file and ends the lock; nothing when not held.
  void release();
  bool isHeld() const { return fd_ >= 0; }

  // The record written into the file: the process id and the host name, one per line.
  static QByteArray ownerRecord(qint64 pid, const QString& host);
  // Whether a record names a running copy of this program on this machine.
  static bool recordNamesLiveCopy(const QByteArray& record);

 private:
  int fd_ = -1;
  QString path_;
};
