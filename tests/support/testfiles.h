#pragma once
// Bytes and permission bits of files, for tests that look at what the program wrote.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace testfiles {

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The permission bits of a file (0600 for the owner's reading and writing only); -1 when missing.
inline int fileMode(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

}  // namespace testfiles
