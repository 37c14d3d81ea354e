#include "testenv.h"

#include <QDir>
#include <QSettings>

#include "dbinit.h"
#include "passwordform.h"
#include "paths.h"
#include "properties.h"
#include "userconfig.h"


TestEnv::TestEnv(bool withKey) : services_(std::make_unique<FakeServices>()) {
  apppaths::setAppDir(tmp_.path());
  if (withKey) {
    QSettings ini(file(QStringLiteral("VLS.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Database/Key"), testKey());
  }
  initProperties();
  fillStartupTables();
}

TestEnv::~TestEnv() {
  releaseProperties();
  gmUnlockDatabase();
  apppaths::setAppDir(QString());
}

bool TestEnv::openDatabase() { return gmInitDB(); }

int TestEnv::addUser(const QString& name, const QString& password) {
  const ResultSet rs = gpDB->select(QStringLiteral("select max(UserID) from Users"));
  const int id = rs.field(1).integerValue() + 1;
  gpDRDBU->integerColumn(QStringLiteral("UserID"), id);
  gpDRDBU->column(QStringLiteral("User_Name"), name);
  gpDRDBU->column(QStringLiteral("User_Pass"), passwordForm(password));
  gpDRDBU->integerColumn(QStringLiteral("User_Quest"), 0);
  gpDRDBU->column(QStringLiteral("User_Answer"), QString());
  gpDB->insert(*gpDRDBU);
  return gmCreateUserConfig(id) ? id : 0;
}

QString artifactDir() {
  QString d = qEnvironmentVariable("VLS_TEST_ARTIFACTS");
  if (d.isEmpty()) d = QDir::tempPath() + QStringLiteral("/vls-artifacts");
  QDir().mkpath(d);
  return d;
}
