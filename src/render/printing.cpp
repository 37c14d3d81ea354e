/*
 * Runs print jobs from the dialogs to the last page and lays out the month grid on paper.
 * gmPrint() and gmPrintOnePage() both start with gmPrinterSetup(), which loads gpPS into a
 * PrinterSetup, shows two dialogs and hands over a PrintSurface on the same QPrinter. The page is
 * painted on that surface, then end() closes the job and gives its result. Text is measured in the
 * surface's current font, so the font must be set first.
 */
#include "render/printing.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QVector>
#include <algorithm>
#include <exception>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/surface.h"
#include "render/monthpainter.h"
#include "render/renderview.h"

int gmScreenResolution() {
  const QScreen* s = QGuiApplication::primaryScreen();
  const int dpi = s ? qRound(s->logicalDotsPerInchY()) : 0;
  return dpi > 0 ? dpi : 96;
}

PrinterSetup::PrinterSetup() : printer_(std::make_shared<QPrinter>(QPrinter::ScreenResolution)) {
  printer_->setResolution(gmScreenResolution());
}

PrinterSetup::~PrinterSetup() = default;

// Numbers are written with a dot and two decimals whatever the locale, the form that
// setSetupText() matches.
QString PrinterSetup::setupText() const {
  const QPageLayout l = printer_->pageLayout();
  const QSizeF mm = l.pageSize().size(QPageSize::Millimeter);
  const QMarginsF m = l.margins(QPageLayout::Millimeter);
  return QStringLiteral("page=%1;size=%2x%3;orientation=%4;margins=%5,%6,%7,%8")
      .arg(int(l.pageSize().id()))
      .arg(mm.width(), 0, 'f', 2)
      .arg(mm.height(), 0, 'f', 2)
      .arg(l.orientation() == QPageLayout::Landscape ? 1 : 0)
      .arg(m.left(), 0, 'f', 2)
      .arg(m.top(), 0, 'f', 2)
      .arg(m.right(), 0, 'f', 2)
      .arg(m.bottom(), 0, 'f', 2);
}

bool PrinterSetup::setSetupText(const QString& text) {
  static const QRegularExpression re(QStringLiteral(
      "^page=(\\d+);size=([\\d.]+)x([\\d.]+);orientation=([01]);margins=([\\d.]+),([\\d.]+),([\\d.]+),([\\d.]+)$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return false;
  const int id = m.captured(1).toInt();
  const QSizeF mm(m.captured(2).toDouble(), m.captured(3).toDouble());
  // The millimetres count only for a custom size, id 0 or an id outside the enum's range;
  // otherwise the id alone decides.
  QPageSize size = id > 0 && id < int(QPageSize::LastPageSize) && id != int(QPageSize::Custom)
                       ? QPageSize(QPageSize::PageSizeId(id))
                       : QPageSize(mm, QPageSize::Millimeter);
  if (!size.isValid()) return false;
  const QMarginsF margins(m.captured(5).toDouble(), m.captured(6).toDouble(), m.captured(7).toDouble(),
                          m.captured(8).toDouble());
  const QPageLayout layout(size, m.captured(4) == QLatin1String("1") ? QPageLayout::Landscape : QPageLayout::Portrait,
                           margins, QPageLayout::Millimeter);
  return printer_->setPageLayout(layout);
}

int PrinterSetup::pageWidth() const { return printer_->pageLayout().paintRectPixels(printer_->resolution()).width(); }

int PrinterSetup::pageHeight() const {
  return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

PrintSurface::PrintSurface(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer)) {
  painter_ = std::make_unique<QPainter>();
  if (painter_->begin(printer_.get())) {
    surface_ = std::make_unique<Surface>(*painter_);
  } else {
    // A job that never began counts as ended and failed, so end() and the destructor show no
    // message for it. surface_ stays null here, so isActive() must be asked before surface().
    ended_ = true;
    result_ = false;
  }
}

PrintSurface::~PrintSurface() { end(); }

bool PrintSurface::isActive() const { return surface_ && painter_->isActive(); }

int PrintSurface::width() const { return surface_ ? surface_->width() : 0; }

int PrintSurface::height() const { return surface_ ? surface_->height() : 0; }

bool PrintSurface::newPage() { return isActive() && printer_->newPage(); }

bool PrintSurface::end() {
  if (ended_) return result_;
  ended_ = true;
  // The surface draws through the painter, so it is released before the painter ends.
  surface_.reset();
  const bool ok = painter_->end();
  result_ = ok && printer_->printerState() != QPrinter::Error;
  if (!result_) services().error(QStringLiteral("Не удалось напечатать страницу."));
  return result_;
}

bool gmPrinterSetup(std::unique_ptr<PrintSurface>& g, std::unique_ptr<PrinterSetup>& ps) {
  ps = std::make_unique<PrinterSetup>();
  if (!gpPS.isEmpty()) ps->setSetupText(gpPS);
  if (!services().pageSetupDialog(nullptr, ps->printer())) return false;
  // Stored before the print dialog, so a confirmed page set-up is kept even when printing is then
  // cancelled.
  gpPS = ps->setupText();
  if (!services().printDialog(nullptr, ps->printer())) return false;
  // The dialogs may have chosen another resolution; pages keep the screen's.
  ps->printer().setResolution(gmScreenResolution());
  auto surface = std::make_unique<PrintSurface>(ps->sharedPrinter());
  if (!surface->isActive()) {
    services().error(QStringLiteral("Не удалось начать печать: принтер или файл недоступен."));
    return false;
  }
  g = std::move(surface);
  return true;
}

PrintLayout gmPrintLayout(int pageW, int pageH, int th, int headerLines) {
  PrintLayout l;
  l.th = th;
  l.top = headerLines * th;
  l.gridW = pageW;
  l.gridH = pageH - l.top;
  // The 6 units are a margin of 3 on either side inside the frame. A page 1000 wide with 3 columns
  // gives (1000 - 6) / 3 = 331 per cell, and the spare unit stays at the right.
  l.cw = (l.gridW - 6) / qMax(1, gpMonHNum);
  l.ch = (l.gridH - 6) / qMax(1, gpMonVNum);
  return l;
}

void gmPaintGridPage(Surface& g, const std::function<bool()>& newPage) {
  g.setTextSize(16);
  g.setBold(true);
  g.setItalic(true);
  const QString name = renderView() ? renderView()->currentCalendarName() : QString();
  const int th = g.textHeight();
  const TextWidth width = printedTextWidth(g);
  // An empty name still comes back as one line, so the header has at least two.
  const QStringList header = breakToWidth(gpCurUserText, g.width(), width) + breakToWidth(name, g.width(), width);
  const auto nextPage = [&newPage] { return newPage && newPage(); };
  // The header's lines, each one text height high, from the top of the page down; one that
  // would pass the bottom begins the next page.
  int lines = 0;
  for (const QString& line : header) {
    // With height 100 and th 30, three lines fit and the fourth would need 120, so it begins a
    // page. If no page can be begun, painting stops, grid included.
    if (lines > 0 && (lines + 1) * th > g.height()) {
      if (!nextPage()) return;
      lines = 0;
    }
    g.drawText(line, 0, g.textAscent() + lines * th);
    ++lines;
  }
  // The grid keeps at least half a page.
  if (2 * (g.height() - lines * th) < g.height()) {
    if (!nextPage()) return;
    lines = 0;
  }

  const PrintLayout l = gmPrintLayout(g.width(), g.height(), th, lines);
  // A cell size of 0 would switch mcOrigPaint() to screen mode and fill the whole page, so a page
  // too small for cells gets just the frame.
  if (l.cw > 0 && l.ch > 0) {
    int p = 1;
    for (int j = 1; j <= qMax(1, gpMonVNum); ++j) {
      for (int i = 1; i <= qMax(1, gpMonHNum); ++i, ++p) {
        // A month that fails to paint leaves what it drew; the page goes on.
        try {
          mcOrigPaint(p, g, (i - 1) * l.cw + 3, l.top + (j - 1) * l.ch + 3, l.cw, l.ch);
        } catch (const std::exception&) {
        } catch (...) {
        }
      }
    }
  }
  // Drawn after the months, so that the frame lies on top of them.
  g.setForeColor(gpMonRectColAct);
  g.drawRect(0, l.top, l.gridW, l.gridH);
  g.drawRect(1, l.top + 1, l.gridW - 2, l.gridH - 2);
}

TextWidth printedTextWidth(const Surface& g) {
  const QFontMetricsF metrics(g.font(), g.device());
  return [metrics](const QString& s) {
    // A negative right bearing is ink past the advance: advance 50 and bearing -2 measure 52. Half
    // of a surrogate pair has no bearing of its own, so it adds nothing.
    const double overhang =
        s.isEmpty() || s.back().isSurrogate() ? 0.0 : -std::min(0.0, metrics.rightBearing(s.back()));
    return metrics.horizontalAdvance(s) + overhang;
  };
}

QStringList breakToWidth(const QString& line, int width, const TextWidth& textWidth) {
  if (width <= 0 || !textWidth || textWidth(line) <= width) return {line};
  // The ends of the letters: a piece never parts a letter from its accents.
  QVector<qsizetype> ends;
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, line);
  for (qsizetype b = f.toNextBoundary(); b > 0; b = f.toNextBoundary()) ends << b;
  QStringList pieces;
  qsizetype start = 0;  // where the piece begins
  qsizetype first = 0;  // its first letter's end
  while (first < ends.size()) {
    const auto fits = [&](qsizetype e) { return textWidth(line.mid(start, ends[e] - start)) <= width; };
    // The longest run of letters that fits (the first one always): found by doubling steps, then
    // by halving, so a long line costs a few measures of a piece each.
    qsizetype lo = first, step = 1;
    // Say 6 of 10 letters fit. From lo 0 the steps 1 and 2 reach lo 3, and step 4 fails at index
    // 7, so hi is 6. Halving tries 5, which fits, then 6, which does not, and the piece ends at
    // index 5.
    for (; lo + step < ends.size() && fits(lo + step); step *= 2) lo += step;
    qsizetype hi = std::min(lo + step, ends.size()) - 1;  // ends[lo] fits; those past hi do not
    while (lo < hi) {
      // Rounded up, because with hi one above lo a rounded-down mid would equal lo and the loop
      // would never end.
      const qsizetype mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    pieces << line.mid(start, ends[lo] - start);
    start = ends[lo];
    // lo is never below first, so each round moves on by a letter or more, even when none fits the
    // width.
    first = lo + 1;
  }
  return pieces;
}

void gmPrint() {
  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  if (!gmPrinterSetup(g, ps)) return;
  gmPaintGridPage(g->surface(), [&g] { return g->newPage(); });
  // A failure here has already been shown by end(), so its result is not used.
  g->end();
}

bool gmPrintOnePage(const std::function<void(Surface&)>& paintPage) {
  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  if (!gmPrinterSetup(g, ps)) return false;
  paintPage(g->surface());
  return g->end();
}
