#include "testenv.h"

#include <QDir>

#include "dbinit.h"
#include "fixture.h"
#include "paths.h"
#include "properties.h"
#include "userconfig.h"


TestEnv::TestEnv(bool withKey) : services_(std::make_unique<FakeServices>()) {
  apppaths::setAppDir(tmp_.path());
  if (withKey) {
    appsettings::setValue(QStringLiteral("Database/Key"), testKey());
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

int TestEnv::addUser(const QString& name, const QString& password) { return fixture::addUser(name, password); }

QString artifactDir() {
  QString d = qEnvironmentVariable("VLS_TEST_ARTIFACTS");
  if (d.isEmpty()) d = QDir::tempPath() + QStringLiteral("/vls-artifacts");
  QDir().mkpath(d);
  return d;
}
