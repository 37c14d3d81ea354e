#pragma once
// The printer set-up that every print action of the program uses, the printing of the month
// grid, and the breaking of printed text at the printable width.
//
// A print action asks gmPrinterSetup() for a printer surface; when it answers true, it draws
// its page(s) on g->surface() (g->newPage() begins another page) and ends the job with
// g->end() or by releasing g. Pages are painted at the screen's logical resolution, so the
// pixel sizes of the screen hold on paper.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QPainter;
class Surface;

// The printer set-up (page size, orientation, margins) and the printer it goes with.
class PrinterSetup {
 public:
  PrinterSetup();
  ~PrinterSetup();
  QPrinter& printer() { return *printer_; }
  const std::shared_ptr<QPrinter>& sharedPrinter() const { return printer_; }

  // The set-up as text, and back; false when the text does not describe a set-up.
  QString setupText() const;
  bool setSetupText(const QString& text);
  // The printable page in the surface's units.
  int pageWidth() const;
  int pageHeight() const;

 private:
  std::shared_ptr<QPrinter> printer_;
};

// The drawing surface of a print job.
class PrintSurface {
 public:
  // Starts painting on the printer; isActive() is false when it could not start.
  explicit PrintSurface(std::shared_ptr<QPrinter> printer);
  ~PrintSurface();
  PrintSurface(const PrintSurface&) = delete;
  PrintSurface& operator=(const PrintSurface&) = delete;

  bool isActive() const;
  Surface& surface() { return *surface_; }
  int width() const;
  int height() const;
  bool newPage();
  // Ends the job: the pages go to the printer. False, after an "Ошибка" box, when printing
  // failed. Further calls do nothing and return the first result.
  bool end();

 private:
  std::shared_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<Surface> surface_;
  bool ended_ = false;
  bool result_ = true;
};

// The shared printer set-up: page set-up dialog (seeded with gpPS, which a confirmed set-up
// replaces), then the printer dialog. True when g holds an active printer surface; a print
// that cannot start shows an "Ошибка" box and answers false.
bool gmPrinterSetup(std::unique_ptr<PrintSurface>& g, std::unique_ptr<PrinterSetup>& ps);

// Prints the month grid as shown, under a header with the user's and the calendar's names; one
// page, unless the names take more than half of it.
void gmPrint();

// The logical resolution of the main screen, at which pages are printed.
int gmScreenResolution();

// The print page's layout for a page of pageW x pageH units under `headerLines` lines of
// header text height th (the user's name and the calendar's name: two when each fits a line).
struct PrintLayout {
  int th = 0;           // header text height
  int top = 0;          // top of the grid box: the header band is headerLines x th
  int gridW = 0;        // grid box: (0, top, gridW, gridH)
  int gridH = 0;
  int cw = 0, ch = 0;   // cell size
};
PrintLayout gmPrintLayout(int pageW, int pageH, int th, int headerLines = 2);
// Paints the grid print on a surface of the page's size: the header, each name broken into
// lines of the printable width, then the cells below it. A header too long for its page goes on
// over the next pages (`newPage`; without one, the lines below the page are not drawn), and the
// grid keeps at least half a page: it begins the next page when less is left under the header.
void gmPaintGridPage(Surface& g, const std::function<bool()>& newPage = nullptr);

// How wide a text prints in a surface's current font: its advance and the ink of a last letter
// that reaches beyond it. Valid while the surface's device is.
using TextWidth = std::function<double(const QString&)>;
TextWidth printedTextWidth(const Surface& g);
// One line of text in pieces that each print within `width`, a piece ending after the last
// letter that fits; a letter keeps its accents, and a piece holds at least one letter. The line
// comes back whole when it fits, or when there is no width or no measure.
QStringList breakToWidth(const QString& line, int width, const TextWidth& textWidth);

// One page through the shared printer set-up: `paintPage` paints it on the printer's surface.
// False when either dialog was cancelled or the print could not start or finish.
bool gmPrintOnePage(const std::function<void(Surface&)>& paintPage);
