#include "render/printing.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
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

PrintLayout gmPrintLayout(int pageW, int pageH, int th) {
  PrintLayout l;
  l.th = th;
  l.gridW = pageW;
  l.gridH = pageH - 2 * th;
  l.cw = (l.gridW - 6) / qMax(1, gpMonHNum);
  l.ch = (l.gridH - 6) / qMax(1, gpMonVNum);
  return l;
}

void gmPaintGridPage(Surface& g) {
  g.setTextSize(16);
  g.setBold(true);
  g.setItalic(true);
  const QString name = renderView() ? renderView()->currentCalendarName() : QString();
  const int th = g.textHeight();
  // Two lines, each one text height high, inside the band of two text heights.
  g.drawText(gpCurUserText, 0, g.textAscent());
  g.drawText(name, 0, g.textAscent() + th);

  const PrintLayout l = gmPrintLayout(g.width(), g.height(), th);
  if (l.cw > 0 && l.ch > 0) {
    int p = 1;
    for (int j = 1; j <= qMax(1, gpMonVNum); ++j) {
      for (int i = 1; i <= qMax(1, gpMonHNum); ++i, ++p) {
        // A month that fails to paint leaves what it drew; the page goes on.
        try {
          mcOrigPaint(p, g, (i - 1) * l.cw + 3, 2 * th + (j - 1) * l.ch + 3, l.cw, l.ch);
        } catch (const std::exception&) {
        } catch (...) {
        }
      }
    }
  }
  g.setForeColor(gpMonRectColAct);
  g.drawRect(0, 2 * th, l.gridW, l.gridH);
  g.drawRect(1, 2 * th + 1, l.gridW - 2, l.gridH - 2);
}

void gmPrint() { gmPrintOnePage(gmPaintGridPage); }

bool gmPrintOnePage(const std::function<void(Surface&)>& paintPage) {
  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  if (!gmPrinterSetup(g, ps)) return false;
  paintPage(g->surface());
  return g->end();
}
