#pragma once
// The program's folder and the files in it, and the values of "VLS.ini".
// Tests point the folder elsewhere; nothing then touches the real one.

#include <QString>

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

// Database/Key of "VLS.ini"; empty when absent. Never logged or shown.
QString databaseKey();
// Web/Home: the vendor's address (scheme and host, no trailing slash); empty when absent.
QString homeUrl();
// Any value of "VLS.ini", for later settings.
QString value(const QString& key, const QString& fallback = QString());

}  // namespace appsettings
