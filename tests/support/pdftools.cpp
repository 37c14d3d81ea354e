#include "support/pdftools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "support/testenv.h"

QString runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(30000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
  const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
  const auto m = re.match(runTool(QStringLiteral("pdfinfo"), {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QImage pdfPage(const QString& pdf, const QString& artifactName, int dpi) {
  const QString base = QDir(artifactDir()).filePath(artifactName);
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                       QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                       QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, base});
  return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
