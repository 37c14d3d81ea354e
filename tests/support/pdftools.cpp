/*
 * Runs the PDF tools as child processes and turns their output into values a test can compare.
 * runTool starts each tool and hands back its text; page counts and words are parsed from that
 * text, while a rendered page is read from the picture file the tool leaves behind.
 */
#include "support/pdftools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "support/testenv.h"

// A tool that can't be started also gives an empty text, which pdfPages turns into 0 and pdfWords
// into an empty list.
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
  // With -singlefile the tool adds no page number to the name, so the picture is exactly `base`
  // plus ".png".
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                       QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                       QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, base});
  return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QVector<PdfWord> pdfWords(const QString& pdf) {
  const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // Matches page starts and words in one pass, so each word gets the page whose marker came last.
  static const QRegularExpression re(QStringLiteral(
      "<page |<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">([^<]*)</word>"));
  QVector<PdfWord> words;
  // The first page marker raises this to 0.
  int page = -1;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0) == QLatin1String("<page ")) {
      ++page;
      continue;
    }
    words.push_back({m.captured(5),
                     QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                     qMax(0, page)});
  }
  return words;
}

QStringList wordsOutside(const QVector<PdfWord>& words, const QRectF& area) {
  const QRectF within = area.adjusted(-0.5, -0.5, 0.5, 0.5);
  QStringList out;
  for (const PdfWord& w : words)
    if (!within.contains(w.box))
      out << QStringLiteral("%1 on page %2 at %3..%4").arg(w.text).arg(w.page + 1).arg(w.box.left()).arg(w.box.right());
  return out;
}
