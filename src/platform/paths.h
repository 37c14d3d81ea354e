#pragma once
// The program's folder and the files in it, and the values of "VLS.ini".
// Tests point the folder elsewhere; nothing then touches the real one.

#include <QByteArray>
#include <QString>
#include <optional>

namespace apppaths {

// The folder holding the executable, unless setAppDir() or VLS_APP_DIR chose another.
QString appDir();
void setAppDir(const QString& dir);  // empty: back to the default
QString resourceDir();  // appDir/Resources
QString dbPath();       // appDir/VLS.dat
QString manualPath();   // appDir/VLS.pdf
QString iniPath();      // appDir/VLS.ini
QString lockPath();     // appDir/VLS.dat.lock
// A path as the platform writes it (native separators, absolute).
QString nativePath(const QString& path);

}  // namespace apppaths

namespace appsettings {

// A value of "VLS.ini" is exactly the characters after "Name=" on its line, up to the line
// break, in the section [Section] of the key "Section/Name". Lines starting with ";" or "#"
// are comments and leading blanks of a line are skipped; nothing else of the line is touched.

// Database/Key; empty when absent. Never logged or shown.
QString databaseKey();
// Web/Home: the vendor's address (scheme and host, no trailing slash); empty when absent.
QString homeUrl();
// Any value of "VLS.ini", for later settings; `fallback` when the file or the line is missing.
QString value(const QString& key, const QString& fallback = QString());
// The value of `key` in the text of an INI file (UTF-8); nullopt when no line holds it.
std::optional<QString> iniValue(const QByteArray& text, const QString& key);

// For tools and tests that prepare a program folder: `text` with the line of `key` replaced
// (or added at the end of its section, or with a new section); nullopt for a value that holds
// a line break. Every other line stays as it was.
std::optional<QByteArray> withIniValue(const QByteArray& text, const QString& key, const QString& value);
// Writes one value into "VLS.ini" (created for its owner only); false when it cannot.
bool setValue(const QString& key, const QString& value);

}  // namespace appsettings
