// The printer set-up shared by every print action and the printed month grid, through the
// services double: dialogs answered, the printer pointed at a PDF file and read back.

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include "core/properties.h"
#include "platform/surface.h"
#include "render/printing.h"
#include "render/renderfixture.h"
#include "support/pdftools.h"

// Drives the print functions and reads back what they produced. SetUp installs a preparePrinter
// hook that points the printer at the file `pdf`; a test then calls gmPrint and examines that file
// with the PDF tools, or calls gmPrinterSetup and looks at the surface and set-up it hands back.
// The remembered set-up gpPS and the month counts gpMonHNum and gpMonVNum are globals that steer
// the result, so they are set before the call. LongHeader replaces the hook with one that also
// records the printable area, against which the printed words are checked.
class Printing : public RenderTest {
 protected:
  // gpPS is emptied so that a set-up remembered by an earlier test cannot decide this one's page.
  // The hook reads `pdf` when it runs, not when it is installed.
  void SetUp() override {
    RenderTest::SetUp();
    gpPS.clear();
    pdf = env.file(QStringLiteral("grid.pdf"));
    env.services().preparePrinter = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    };
  }
  QString pdf;
};

TEST_F(Printing, GridPrintsOnOnePageWithTheNames) {
  view.setAll(true);
  addRecord(QStringLiteral("Cycle"), QStringLiteral("2012-02-12"));
  addRecord(QStringLiteral("Temp"), QStringLiteral("2012-03-05"), QStringLiteral("366"));
  gmPrint();
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(env.services().boxes.isEmpty());
  // The titles are compared as an ordered list: page set-up is asked first, then print.
  EXPECT_EQ(env.services().dialogTitles, (QStringList{QStringLiteral("page setup"), QStringLiteral("print")}));
  const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  const QStringList expected = {QStringLiteral("Анна"), QStringLiteral("Календарь без имени"),
                                QStringLiteral("Ноябрь"), QStringLiteral("Март"), QStringLiteral("Июль"),
                                QStringLiteral("2011"), QStringLiteral("2012"), QStringLiteral("Пн"),
                                QStringLiteral("Вс")};
  for (const QString& s : expected) EXPECT_TRUE(text.contains(s)) << s.toStdString();
  // The user's name stands above the calendar's name, both above the first month's title.
  EXPECT_LT(text.indexOf(QStringLiteral("Анна")), text.indexOf(QStringLiteral("Календарь без имени")));
  EXPECT_LT(text.indexOf(QStringLiteral("Календарь без имени")), text.indexOf(QStringLiteral("Ноябрь")));
  // The newline in the pattern ends the number, so a count such as 12 does not pass for 1.
  EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

  // The name has no suffix because pdftoppm adds ".png" itself, and -singlefile keeps it from
  // adding a page number.
  const QString png = QDir(artifactDir()).filePath(QStringLiteral("print_grid"));
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                       QStringLiteral("-singlefile"), pdf, png});
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), 700);  // A4 at the screen's resolution
}

// Goes through three set-ups in turn: page set-up refused, page set-up confirmed but print
// refused, and a new one started from a stored text. The first leaves gpPS empty and does not
// reach the print dialog; the second leaves gpPS filled although nothing is printed.
TEST_F(Printing, CancelledDialogsPrintNothingAndKeepAConfirmedSetUp) {
  env.services().pageSetupAnswer = false;
  gmPrint();
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(gpPS.isEmpty());
  EXPECT_EQ(env.services().dialogTitles, QStringList{QStringLiteral("page setup")});

  env.services().pageSetupAnswer = true;
  env.services().printAnswer = false;
  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  EXPECT_FALSE(gmPrinterSetup(g, ps));
  EXPECT_EQ(g, nullptr);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(gpPS.isEmpty());
  EXPECT_TRUE(env.services().boxes.isEmpty());

  // The next set-up starts from the remembered one.
  PrinterSetup landscape;
  landscape.printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                                QMarginsF(7, 8, 9, 10), QPageLayout::Millimeter));
  gpPS = landscape.setupText();
  // Print is still refused here, so the result is false, yet `ps` is handed back and shows what
  // was read from gpPS.
  EXPECT_FALSE(gmPrinterSetup(g, ps));
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->printer().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(ps->printer().pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(ps->setupText(), gpPS);
  // A text that is no set-up is turned down with false.
  EXPECT_FALSE(ps->setSetupText(QStringLiteral("не набор")));
}

TEST_F(Printing, APrintThatCannotStartSaysSo) {
  // Replaces the hook of SetUp. The folder in the path does not exist, so the PDF cannot be opened
  // for writing; the ".pdf" suffix alone makes QPrinter choose the PDF format.
  env.services().preparePrinter = [this](QPrinter& printer) {
    printer.setOutputFileName(env.file(QStringLiteral("no such folder/grid.pdf")));
  };
  gmPrint();
  ASSERT_EQ(env.services().boxes.size(), 1);
  EXPECT_EQ(env.services().boxes[0].kind, BoxKind::Error);
  EXPECT_FALSE(env.services().boxes[0].text.isEmpty());

  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  // Both dialogs are answered as in a normal print, so the false result and the empty surface come
  // from the printer that cannot start.
  EXPECT_FALSE(gmPrinterSetup(g, ps));
  EXPECT_EQ(g, nullptr);
}

TEST_F(Printing, PagesUseTheScreensResolution) {
  env.services().preparePrinter = [this](QPrinter& printer) {
    printer.setOutputFileName(pdf);
    // A resolution unlike the screen's, to show that the one set here does not survive the set-up.
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
  };
  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  ASSERT_TRUE(gmPrinterSetup(g, ps));
  EXPECT_EQ(ps->printer().resolution(), gmScreenResolution());
  // A4 is 210 mm wide and loses 10 mm at each side; at 96 dots per inch, 190 / 25.4 * 96 gives
  // 718. The check below allows 2 pixels for rounding.
  const int expectedW = qRound((210.0 - 20.0) / 25.4 * gmScreenResolution());
  EXPECT_NEAR(g->width(), expectedW, 2);
  EXPECT_EQ(g->width(), ps->pageWidth());
  EXPECT_EQ(g->height(), ps->pageHeight());
  // The month painter's fonts measure the same on the page as on the screen.
  g->surface().setFont(gpsDayFont, 0, false, false, false);
  // QFontMetrics without a paint device measures for the screen, which makes this a comparison of
  // page and screen.
  EXPECT_EQ(g->surface().textHeight(), QFontMetrics(g->surface().font()).ascent() +
                                           QFontMetrics(g->surface().font()).descent());
  EXPECT_TRUE(g->end());
}

TEST_F(Printing, PageGeometry) {
  // Without a line count the layout matches two header lines: 2 * 19 = 38 goes off the height, 734
  // - 38 = 696. The frame takes 6 units each way, so a cell is (576 - 6) / 3 = 190 by (696 - 6) /
  // 3 = 230.
  const PrintLayout l = gmPrintLayout(576, 734, 19);
  EXPECT_EQ(l.gridW, 576);
  EXPECT_EQ(l.gridH, 696);
  EXPECT_EQ(l.cw, 190);
  EXPECT_EQ(l.ch, 230);
  gpMonHNum = gpMonVNum = 1;
  const PrintLayout one = gmPrintLayout(576, 734, 19);
  EXPECT_EQ(one.cw, 570);
  EXPECT_EQ(one.ch, 690);

  // The painted page: cells 3 units inside the grid box, the double frame around it.
  gpMonHNum = 4;
  gpMonVNum = 2;
  QImage img(576, 734, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is saved and its pixels are read.
    QPainter p(&img);
    Surface g(p);
    gmPaintGridPage(g);
  }
  saveArtifact(img, QStringLiteral("print_page_4x2.png"));
  QFont header = Surface::makeFont(QString(), 16, true, true, false);
  // Measured for the image itself, so that `th` is the line height the painted header had; the
  // grid box then starts at 2 * th.
  const QFontMetrics fm(header, &img);
  const int th = fm.ascent() + fm.descent();
  const unsigned act = gpMonRectColAct.rgb;
  // The frame is two pixels thick: the outer two at the top left and bottom right carry its
  // colour, the third one inwards does not.
  EXPECT_EQ(pixelRgb(img, 0, 2 * th), act);
  EXPECT_EQ(pixelRgb(img, 1, 2 * th + 1), act);
  EXPECT_EQ(pixelRgb(img, 575, 733), act);
  EXPECT_EQ(pixelRgb(img, 574, 732), act);
  EXPECT_NE(pixelRgb(img, 2, 2 * th + 2), act);
  // The division drops the remainder: 570 / 4 is 142, which leaves 2 pixels spare at the right of
  // the last column.
  const int cw = (576 - 6) / 4, ch = (734 - 2 * th - 6) / 2;
  // Each cell's title bar begins one unit inside the cell; the first cell at (3, 2 th + 3).
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(pixelRgb(img, 3 + i * cw + 1, 2 * th + 3 + j * ch + 1), gpMonColorBack.rgb) << i << "," << j;
      EXPECT_EQ(pixelRgb(img, 3 + i * cw, 2 * th + 3 + j * ch), gpMonColorBackFill.rgb) << i << "," << j;
    }
}

// A header of long names: printed through the printer double to an A4 PDF and read back word by
// word. `names` are the texts made of Ш alone, joined in reading order.
class LongHeader : public Printing {
 protected:
  // Call it once per test, since `names` is added to and not cleared. A failed ASSERT in here
  // leaves this helper but not the calling test.
  void print(const QString& user, const QString& calendar) {
    gpCurUserText = user;
    view.calendarName = calendar;
    env.services().preparePrinter = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::A4));
      // Read after the page size is set, because the printable area depends on it. The PDF's words
      // are compared in points, the rendered page in pixels at the screen's resolution.
      printable = printer.pageLayout().paintRect(QPageLayout::Point);
      paint = printer.pageLayout().paintRectPixels(gmScreenResolution());
    };
    gmPrint();
    ASSERT_TRUE(QFile::exists(pdf));
    words = pdfWords(pdf);
    for (const PdfWord& w : words)
      if (!w.text.isEmpty() && w.text.count(QChar(0x0428)) == w.text.size()) names += w.text;
  }
  static QString sh(int n) { return QString(n, QChar(0x0428)); }

  QRectF printable;  // in points
  QRect paint;       // in the page's pixels
  QVector<PdfWord> words;
  QString names;
};

TEST_F(LongHeader, NamesWiderThanThePageBreakAndTheGridFollowsThem) {
  print(sh(50), sh(50));
  EXPECT_EQ(pdfPages(pdf), 1);
  EXPECT_EQ(wordsOutside(words, printable), QStringList());
  // The pieces of both broken names join to 100 letters, so no letter was lost or printed twice at
  // a break.
  EXPECT_EQ(names, sh(100));

  // The header's lines, then the month titles below the last of them.
  QVector<double> lineTops;
  double headerBottom = 0;
  for (const PdfWord& w : words) {
    if (w.text.startsWith(QChar(0x0428))) {
      // Words on one line share their top, so a new line is counted when the top lies more than
      // one unit below the last.
      if (lineTops.isEmpty() || w.box.top() > lineTops.last() + 1) lineTops << w.box.top();
      headerBottom = std::max(headerBottom, w.box.bottom());
    } else if (w.text == QStringLiteral("Ноябрь")) {
      EXPECT_GT(w.box.top(), headerBottom);
    }
  }
  ASSERT_GE(lineTops.size(), 4);  // each name takes two lines at least

  // The grid's double frame begins right under the header's lines.
  const QImage page = pdfPage(pdf, QStringLiteral("print_long_header"), gmScreenResolution());
  ASSERT_FALSE(page.isNull());
  const QFontMetrics fm(Surface::makeFont(QString(), 16, true, true, false), &page);
  // One text height per counted line, from the top of the printable area.
  const int top = paint.top() + int(lineTops.size()) * (fm.ascent() + fm.descent());
  const unsigned act = gpMonRectColAct.rgb;
  // 20 pixels in from the left keeps the sample on the horizontal edge, away from the corner; the
  // mask drops the alpha byte.
  EXPECT_EQ(page.pixel(paint.left() + 20, top) & 0xFFFFFFu, act);
  EXPECT_EQ(page.pixel(paint.left() + 20, top + 1) & 0xFFFFFFu, act);
  EXPECT_NE(page.pixel(paint.left() + 20, top - 1) & 0xFFFFFFu, act);
  EXPECT_EQ(page.pixel(paint.left() + 20, paint.bottom()) & 0xFFFFFFu, act);
}

TEST_F(LongHeader, AHeaderLongerThanAPageGoesOnOverTheNextWithTheGridBelowIt) {
  print(QStringLiteral("Анна"), sh(3000));
  ASSERT_GE(pdfPages(pdf), 2);
  EXPECT_EQ(wordsOutside(words, printable), QStringList());
  EXPECT_EQ(names, sh(3000));
  // Pages count from zero in PdfWord, so the last is the page count less one.
  const int last = pdfPages(pdf) - 1;
  double headerBottom = 0;
  int titles = 0;
  for (const PdfWord& w : words) {
    // Word boxes are relative to their own page, so only header lines on the grid's page can be
    // compared with the month title.
    if (w.text.startsWith(QChar(0x0428)) && w.page == last) headerBottom = std::max(headerBottom, w.box.bottom());
    if (w.text == QStringLiteral("Ноябрь")) {
      ++titles;
      EXPECT_EQ(w.page, last);
      EXPECT_GT(w.box.top(), headerBottom);
    }
  }
  // One title in the whole document shows that the grid is not repeated on the header's pages.
  EXPECT_EQ(titles, 1);
  const QString png = QDir(artifactDir()).filePath(QStringLiteral("print_longest_header"));
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), pdf, png});
}

TEST(PrintLayout, TheGridBoxFollowsTheHeadersLines) {
  const struct {
    int lines, top, gridH, ch;
  } cases[] = {{2, 38, 696, 230}, {3, 57, 677, 223}, {5, 95, 639, 211}, {0, 0, 734, 242}};
  // No fixture prepares the globals here, so the month counts are set by hand. For three lines the
  // top is 3 * 19 = 57, the box 734 - 57 = 677 high and a cell 671 / 3 = 223, remainder dropped;
  // with no header the box has the full 734.
  gpMonHNum = gpMonVNum = 3;
  for (const auto& c : cases) {
    const PrintLayout l = gmPrintLayout(576, 734, 19, c.lines);
    EXPECT_EQ(l.top, c.top) << c.lines;
    EXPECT_EQ(l.gridH, c.gridH) << c.lines;
    EXPECT_EQ(l.cw, 190) << c.lines;
    EXPECT_EQ(l.ch, c.ch) << c.lines;
  }
}
