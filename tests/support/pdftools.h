#pragma once
// Printed pages read back with the command-line PDF tools (pdfinfo, pdftoppm, pdftotext).

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

// The standard output of a tool run with `args`; empty when it does not finish within 30 s.
QString runTool(const QString& tool, const QStringList& args);
// The number of pages of a PDF.
int pdfPages(const QString& pdf);
// The one page of a PDF at `dpi`, without antialiasing, also left in the artifact folder.
QImage pdfPage(const QString& pdf, const QString& artifactName, int dpi = 96);

// The words of a PDF with their boxes, in points from the top left of their page (pdftotext
// -bbox), page by page in reading order; `page` counts from 0.
struct PdfWord {
  QString text;
  QRectF box;
  int page = 0;
};
QVector<PdfWord> pdfWords(const QString& pdf);
// The words whose box is not inside `area` (in points, half a point of slack), each as its
// text, page and horizontal extent.
QStringList wordsOutside(const QVector<PdfWord>& words, const QRectF& area);
