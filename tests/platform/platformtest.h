#pragma once
// Small helpers shared by the platform tests: file bytes, a plain SQLite file made by another
// process (this binary must never link plain SQLite), and an encrypted file with one table.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <memory>

#include "platform/db.h"
#include "support/testfiles.h"

namespace platformtest {

using testfiles::fileBytes;
using testfiles::fileMode;
using testfiles::writeBytes;

// Makes a plain (unencrypted) SQLite file with python3's sqlite3 module.
inline bool makePlainSqlite(const QString& path) {
  QString python = qEnvironmentVariable("VLS_PYTHON3");
  if (python.isEmpty()) python = QStringLiteral("/usr/bin/python3");
  QProcess p;
  p.start(python, {QStringLiteral("-c"),
                   QStringLiteral("import sqlite3,sys\n"
                                  "c=sqlite3.connect(sys.argv[1])\n"
                                  "c.execute('create table Global_Config(parameter text,value text,value1 timestamp)')\n"
                                  "c.execute(\"insert into Global_Config values('Splash','true','')\")\n"
                                  "c.commit()\n"),
                   path});
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline std::unique_ptr<Database> makeDb(const QString& path, const QString& key) {
  auto db = std::make_unique<Database>();
  db->setFile(path);
  db->setKey(key);
  return db;
}

}  // namespace platformtest
