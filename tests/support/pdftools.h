#pragma once
// Printed pages read back with the command-line PDF tools (pdfinfo, pdftoppm, pdftotext).

#include <QImage>
#include <QString>
#include <QStringList>

// The standard output of a tool run with `args`; empty when it does not finish within 30 s.
QString runTool(const QString& tool, const QStringList& args);
// The number of pages of a PDF.
int pdfPages(const QString& pdf);
// The one page of a PDF at `dpi`, without antialiasing, also left in the artifact folder.
QImage pdfPage(const QString& pdf, const QString& artifactName, int dpi = 96);
