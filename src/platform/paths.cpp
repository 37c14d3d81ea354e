#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString gAppDir;
}

namespace apppaths {

QString appDir() {
  if (!gAppDir.isEmpty()) return gAppDir;
  const QString env = qEnvironmentVariable("VLS_APP_DIR");
  if (!env.isEmpty()) return QDir(env).absolutePath();
  return QCoreApplication::applicationDirPath();
}

void setAppDir(const QString& dir) { gAppDir = dir.isEmpty() ? QString() : QDir(dir).absolutePath(); }

QString resourceDir() { return appDir() + QStringLiteral("/Resources"); }
QString dbPath() { return appDir() + QStringLiteral("/VLS.dat"); }
QString manualPath() { return appDir() + QStringLiteral("/VLS.pdf"); }
QString iniPath() { return appDir() + QStringLiteral("/VLS.ini"); }
QString lockPath() { return appDir() + QStringLiteral("/VLS.dat.lock"); }

QString nativePath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

}  // namespace apppaths

namespace appsettings {

QString value(const QString& key, const QString& fallback) {
  const QSettings ini(apppaths::iniPath(), QSettings::IniFormat);
  const QVariant v = ini.value(key, fallback);
  // An unquoted value with commas reads as a list: give it back as the text it was.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
  return v.toString();
}

QString databaseKey() { return value(QStringLiteral("Database/Key")); }

QString homeUrl() { return value(QStringLiteral("Web/Home")); }

}  // namespace appsettings
