/*
 * Sets up a temporary program folder with its globals and takes them down again. The constructor
 * redirects the application folder before it stores the key, so the setting lands in the temporary
 * one. openDatabase has to succeed before users are added or tables read or damaged, since that
 * work goes through gpDB.
 */
#include "support/testenv.h"

#include <QDir>
#include <QFile>

#include "core/properties.h"
#include "fixture/fixture.h"
#include "platform/paths.h"
#include "store/dbinit.h"
#include "store/userconfig.h"


TestEnv::TestEnv(bool withKey) : services_(std::make_unique<FakeServices>()) {
  apppaths::setAppDir(tmp_.path());
  if (withKey) {
    appsettings::setValue(QStringLiteral("Database/Key"), testKey());
  }
  initProperties();
  fillStartupTables();
}

// The body runs before the members are destroyed, so the globals are released while the folder and
// the services still exist.
TestEnv::~TestEnv() {
  releaseProperties();
  gmUnlockDatabase();
  apppaths::setAppDir(QString());
}

bool TestEnv::openDatabase() { return gmInitDB(); }

int TestEnv::addUser(const QString& name, const QString& password) { return fixture::addUser(name, password); }

QStringList TestEnv::storedBytes(const QString& table) {
  const ResultSet columns = gpDB->select(QStringLiteral("select * from \"%1\" limit 0").arg(table));
  QStringList parts;
  // Builds one expression per column, so a text "a" reads as "text:61".
  for (int c = 1; c <= columns.columnCount(); ++c)
    parts << QStringLiteral("typeof(\"%1\")||':'||hex(\"%1\")").arg(columns.columnName(c));
  QStringList out;
  if (parts.isEmpty()) return out;
  const ResultSet rs =
      gpDB->select(QStringLiteral("select %1 from \"%2\" order by rowid").arg(parts.join(QLatin1Char(',')), table));
  for (ResultSet r = rs; !r.eof(); r.next()) {
    QStringList row;
    for (int c = 1; c <= r.columnCount(); ++c) row << r.field(c).stringValue();
    out << row.join(QLatin1Char('|'));
  }
  return out;
}

bool TestEnv::damageTable(const QString& table) {
  const int page = gpDB->select(QStringLiteral("select rootpage from sqlite_master where type='table' and name=?"),
                                {table})
                       .field(1)
                       .integerValue();
  const int pageSize = gpDB->select(QStringLiteral("pragma page_size")).field(1).integerValue();
  if (page < 2 || pageSize <= 0) return false;
  // Closed first, so that the new connection reads the damaged page from the file.
  gpDB->close();
  QFile f(apppaths::dbPath());
  // Pages count from 1: page 3 of 4096 bytes is hit at 2 * 4096 + 64 = 8256.
  if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * pageSize + 64)) return false;
  const bool written = f.write(QByteArray(64, '\x5A')) == 64;
  f.close();
  return written && gpDB->connect();
}

QString artifactDir() {
  QString d = qEnvironmentVariable("VLS_TEST_ARTIFACTS");
  if (d.isEmpty()) d = QDir::tempPath() + QStringLiteral("/vls-artifacts");
  QDir().mkpath(d);
  return d;
}
