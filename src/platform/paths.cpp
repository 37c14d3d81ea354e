#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>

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

namespace {

struct IniLine {
  enum Kind { Other, Section, Entry } kind = Other;
  QString section;  // of a section line: its name
  QStringView value;
};

// What one line (without its line break) is: a section heading, the entry `name`, or other.
IniLine readLine(QStringView line, const QString& name) {
  qsizetype start = 0;
  while (start < line.size() && (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t'))) ++start;
  const QStringView rest = line.mid(start);
  if (rest.startsWith(QLatin1Char(';')) || rest.startsWith(QLatin1Char('#'))) return {};
  if (rest.startsWith(QLatin1Char('['))) {
    const QStringView trimmed = rest.trimmed();
    if (!trimmed.endsWith(QLatin1Char(']'))) return {};
    return {IniLine::Section, trimmed.mid(1, trimmed.size() - 2).trimmed().toString(), {}};
  }
  // The value is every character after "Name=" to the end of its line: no comment, quote or
  // list rules, no trimming, so a key may hold ";", ",", quotes and blanks.
  if (rest.size() > name.size() && rest.startsWith(name) && rest[name.size()] == QLatin1Char('='))
    return {IniLine::Entry, QString(), rest.mid(name.size() + 1)};
  return {};
}

// The lines of an INI text, each without its break (LF or CR LF); a leading BOM is dropped.
QStringList iniLines(const QByteArray& text) {
  QStringList lines = QString::fromUtf8(text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text).split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return lines;
}

// "Section/Name" split; a key without a slash names a line before the first section.
std::pair<QString, QString> splitKey(const QString& key) {
  const qsizetype slash = key.indexOf(QLatin1Char('/'));
  if (slash < 0) return {QString(), key};
  return {key.left(slash), key.mid(slash + 1)};
}

}  // namespace

std::optional<QString> iniValue(const QByteArray& text, const QString& key) {
  const auto [section, name] = splitKey(key);
  QString current;
  for (const QString& line : iniLines(text)) {
    const IniLine l = readLine(line, name);
    if (l.kind == IniLine::Section)
      current = l.section;
    else if (l.kind == IniLine::Entry && current == section)
      return l.value.toString();
  }
  return std::nullopt;
}

std::optional<QByteArray> withIniValue(const QByteArray& text, const QString& key, const QString& value) {
  if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) return std::nullopt;
  const auto [section, name] = splitKey(key);
  QStringList lines = iniLines(text);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  const QString entry = name + QLatin1Char('=') + value;
  QString current;
  qsizetype endOfSection = section.isEmpty() ? 0 : -1;  // where a missing line would go
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const IniLine l = readLine(lines[i], name);
    if (l.kind == IniLine::Section) {
      current = l.section;
      if (current == section) endOfSection = i + 1;
      continue;
    }
    if (current != section) continue;
    if (l.kind == IniLine::Entry) {
      lines[i] = entry;
      return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    }
    if (!lines[i].trimmed().isEmpty()) endOfSection = i + 1;
  }
  if (endOfSection < 0) {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
    lines << QLatin1Char('[') + section + QLatin1Char(']');
    endOfSection = lines.size();
  }
  lines.insert(endOfSection, entry);
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool setValue(const QString& key, const QString& value) {
  QFile ini(apppaths::iniPath());
  QByteArray text;
  if (ini.exists()) {
    if (!ini.open(QIODevice::ReadOnly)) return false;
    text = ini.readAll();
    ini.close();
  }
  const auto changed = withIniValue(text, key, value);
  if (!changed) return false;
  // The file holds the database key: readable by its owner only.
  if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return ini.write(*changed) == changed->size() && ini.flush();
}

QString value(const QString& key, const QString& fallback) {
  QFile ini(apppaths::iniPath());
  if (!ini.open(QIODevice::ReadOnly)) return fallback;
  return iniValue(ini.readAll(), key).value_or(fallback);
}

QString databaseKey() { return value(QStringLiteral("Database/Key")); }

QString homeUrl() { return value(QStringLiteral("Web/Home")); }

}  // namespace appsettings
