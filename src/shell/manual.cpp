#include "shell/manual.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/paths.h"
#include "platform/services.h"

QString missingManualText(const QString& path) {
  const QString shown = path.contains(QLatin1Char(' ')) ? QLatin1Char('"') + path + QLatin1Char('"') : path;
  return QStringLiteral("Не могу открыть файл помощи!\n\r") + shown;
}

void gmHelp() {
  const QString path = apppaths::nativePath(apppaths::manualPath());
  if (!QFileInfo(path).isFile()) {
    services().error(missingManualText(path));
    return;
  }
  // The path goes to the opener as a URL, never through a command shell.
  services().openUrl(QUrl::fromLocalFile(path));
}
