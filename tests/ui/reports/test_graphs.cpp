// The graphs window: its cycle chooser, series switches, colour squares and line width, the
// state it keeps for the run, its refusal without cycles, its anchored controls and the page
// it prints.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "core/properties.h"
#include "platform/db.h"
#include "platform/surface.h"
#include "platform/windows.h"
#include "render/printing.h"
#include "ui/main/colorrect.h"
#include "ui/reports/chartcanvas.h"
#include "ui/reports/graphs.h"
#include "ui/reports/reportsfixture.h"

// Drives the real window on a fixed set of cycles and reads the outcome from three places: the
// widgets, the global settings that outlive the window, and the pixels or PDF words it produces.
// Tests usually set the cycles and records first, then open the window, choose a row and click. A
// window that has closed is looked up or reopened only after flushDeletes(), so that a second
// opening starts from the globals and not from the old widgets. Expected positions come from a 750
// x 350 layout, corrected by the width the captions need.
class Graphs : public ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    // The starts give closed cycles of 31 and 25 days and a last one without an end. The first
    // cycle has 14 stored as its ovulation day, counted from 0, so its marker belongs to 15 March.
    setCycles({day("2012-03-01"), day("2012-04-01"), day("2012-04-26")}, {14, 0, 0}, 28, 14);
  }
  // Pending events are processed before the window is handed back, so that geometry and grabs are
  // read after the layout has settled.
  wGraphs* open() {
    wGraphs* w = instance<wGraphs>();
    w->showWindow();
    QCoreApplication::processEvents();
    return w;
  }
  // How far the switches' captions make the right-hand column widen to the left: the widest
  // box's own size past its designed 167 pixels.
  static int columnWidening(const wGraphs* w) {
    // Caption widths depend on the installed font, so the geometry tests measure the widening
    // instead of fixing it: a widest hint of 180 gives 13, and one of 150 gives 0 because the
    // column does not shrink below its design.
    int widest = 0;
    for (QCheckBox* b : {w->cmBack, w->cmMens, w->cmSex, w->cmTemp, w->cmCervik, w->cmSimpto})
      widest = std::max(widest, b->sizeHint().width());
    return std::max(0, widest - 167);
  }
  static QStringList rows(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
};

TEST_F(Graphs, OffersEachCycleAndOpensOnTheLast) {
  wGraphs* w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Графики всех отмеченных данных"));
  EXPECT_TRUE(gpQNoteOpen);
  // A closed cycle ends on the day before the next start, so the start on 1 April closes the first
  // row on 31 March; the last row has no next start and stays open.
  EXPECT_EQ(rows(w->pmCycles), (QStringList{"01.03.2012 - 31.03.2012", "01.04.2012 - 25.04.2012",
                                            "26.04.2012 - ..."}));
  EXPECT_EQ(w->pmCycles->currentIndex(), 2);
  EXPECT_EQ(gpCycleIndex, 2);  // the last row's index, no longer -1
  EXPECT_EQ(w->pmTol->currentText(), QStringLiteral("2"));
  EXPECT_EQ(w->cmSimpto->text(), QStringLiteral("Симптотерм. данные*"));
  EXPECT_EQ(w->cmSimpto->toolTip(), QStringLiteral("График строится только по данным раскрытия шейки матки"));
  EXPECT_EQ(w->rColMens->toolTip(), QStringLiteral("Кликните для изменения"));
  // The switches' captions are 11 points, larger than the system text beside them, and fit.
  for (QCheckBox* b : {w->cmBack, w->cmMens, w->cmSex, w->cmTemp, w->cmCervik, w->cmSimpto}) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_EQ(b->font().pointSize(), 11);
    EXPECT_GT(b->font().pointSizeF(), w->stTol->font().pointSizeF());
    EXPECT_GE(b->width(), b->sizeHint().width());
    EXPECT_TRUE(w->gbLegend->contentsRect().contains(b->geometry()));
  }
  // The widening e is taken from the canvas and given to the legend: the legend's left edge moves
  // to 530 - e while its right edge stays at 530 + 209 = 739. The line width box keeps to the
  // right, so its position has no e.
  const int e = columnWidening(w);
  EXPECT_EQ(w->cGraphs->geometry(), QRect(0, 0, 518 - e, 350));
  EXPECT_EQ(w->gbLegend->geometry(), QRect(530 - e, 107, 209 + e, 202));
  EXPECT_EQ(w->cmCervik->geometry(), QRect(33, 115, 167 + e, 20));
  EXPECT_EQ(w->pmTol->mapTo(w, QPoint(0, 0)), QPoint(680, 276));
  EXPECT_TRUE(w->gbNavi->font().bold());
  EXPECT_FALSE(w->cmMens->font().bold());
  const std::pair<ColorRect*, Color> squares[] = {{w->rColBack, gpMonColorBackFill}, {w->rColMens, gpColMens},
                                                     {w->rColSex, gpColSex},            {w->rColTemp, gpColBazal},
                                                     {w->rColCervik, gpColCervik},      {w->rColSimpto, gpColSimpto}};
  for (const auto& [square, colour] : squares) {
    // The corner pixel belongs to the square's black border; the one at 10, 10 lies inside it and
    // shows the colour of the series.
    const QImage img = square->grab().toImage();
    EXPECT_EQ(pixelRgb(img, 0, 0), 0x000000u);
    EXPECT_EQ(pixelRgb(img, 10, 10), colour.rgb) << square->objectName().toStdString();
  }
  for (QCheckBox* b : {w->cmBack, w->cmMens, w->cmSex, w->cmTemp, w->cmCervik, w->cmSimpto}) EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(w->pbOK->isDefault());
  EXPECT_FALSE(w->pbPrint->autoDefault());
  QTest::keyClick(w, Qt::Key_Escape);
  flushDeletes();
  EXPECT_EQ(existing<wGraphs>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);

  // A single start: one open row.
  setCycles({day("2012-04-26")}, {0}, 28, 14);
  // The index left by the first opening was 2, which a list of one row cannot hold, so the row
  // falls back to 0.
  w = open();
  EXPECT_EQ(rows(w->pmCycles), QStringList{"26.04.2012 - ..."});
  EXPECT_EQ(w->pmCycles->currentIndex(), 0);
}

TEST_F(Graphs, KeepsItsChoicesAndGeometryForTheRun) {
  wGraphs* w = open();
  chooseRow(w->pmCycles, 0);
  EXPECT_EQ(gpCycleIndex, 0);
  QTest::mouseClick(w->cmMens, Qt::LeftButton);
  QTest::mouseClick(w->cmBack, Qt::LeftButton);
  EXPECT_FALSE(sMens);
  EXPECT_FALSE(sBack);
  // Rows count from 0 and widths from 1, so row 2 stands for a width of 3.
  chooseRow(w->pmTol, 2);
  EXPECT_EQ(gpTolLine, 3);
  // Larger than the window's minimum of 750 x 350, so the size is taken as given and can be
  // compared exactly after reopening.
  const QRect kept(80, 60, 900, 500);
  w->setGeometry(kept);
  w->pbOK_Action();
  flushDeletes();
  EXPECT_EQ(QRect(gpGraphResX, gpGraphResY, gpGraphResW, gpGraphResH), kept);

  w = open();
  EXPECT_EQ(w->geometry(), kept);
  EXPECT_EQ(w->pmCycles->currentIndex(), 0);
  EXPECT_FALSE(w->cmMens->isChecked());
  EXPECT_FALSE(w->cmBack->isChecked());
  EXPECT_TRUE(w->cmTemp->isChecked());
  EXPECT_EQ(w->pmTol->currentText(), QStringLiteral("3"));
  EXPECT_EQ(w->cmSimpto->text(), QStringLiteral("Симптотерм. данные*"));  // one asterisk at every opening
  // The page state is what the painter receives; its switches stand in the order Mens, Sex, Temp,
  // Cervik, Simpto, so only the first is off here.
  const graphs::PageState s = w->pageState();
  EXPECT_FALSE(s.back);
  EXPECT_EQ(s.shown, (std::array<bool, 5>{false, true, true, true, true}));
  EXPECT_EQ(s.row, 0);
  EXPECT_EQ(s.rowCount, 3);
  EXPECT_EQ(s.lineWidth, 3);
  w->pbOK_Action();
  flushDeletes();

  // Fewer cycles than the kept index: the last one.
  setCycles({day("2012-03-01")}, {0}, 28, 14);
  gpCycleIndex = 2;
  w = open();
  EXPECT_EQ(w->pmCycles->currentIndex(), 0);
  EXPECT_EQ(gpCycleIndex, 0);
  w->pbOK_Action();
  flushDeletes();

  // A new start after an opening at the last cycle: the same index, now the last but one.
  setCycles({day("2012-03-01"), day("2012-03-29")}, {0, 0}, 28, 14);
  w = open();
  EXPECT_EQ(w->pmCycles->currentIndex(), 0);
}

TEST_F(Graphs, WithoutCyclesSaysSoAndKeepsTheGeometryChosenBefore) {
  // Four distinct values that differ from the window's own size: a refused opening that stored its
  // geometry would overwrite them and show up in the last check.
  gpGraphResX = 33;
  gpGraphResY = 44;
  gpGraphResW = 800;
  gpGraphResH = 400;
  setCycles({}, {}, 0, 0);
  wGraphs* w = instance<wGraphs>();
  w->showWindow();
  // Stops the test here if no box came up, since the next lines read the first entry.
  ASSERT_EQ(fake().boxes.size(), 1);
  EXPECT_EQ(fake().boxes[0].kind, BoxKind::Error);
  EXPECT_EQ(fake().boxes[0].text, QStringLiteral("Не отмечено ни одного цикла!"));
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(gpQNoteOpen);
  flushDeletes();
  EXPECT_EQ(existing<wGraphs>(), nullptr);
  EXPECT_EQ(QRect(gpGraphResX, gpGraphResY, gpGraphResW, gpGraphResH), QRect(33, 44, 800, 400));
}

TEST_F(Graphs, TheSwitchesRepaintTheGraphAndTheControlsFollowTheEdges) {
  addRecord(QStringLiteral("Mens"), QStringLiteral("2012-03-01"), QStringLiteral("4"));
  addRecord(QStringLiteral("Temp"), QStringLiteral("2012-03-06"), QStringLiteral("366"));
  wGraphs* w = open();
  // The records lie in March, in the first cycle, while the window opens on the last one.
  chooseRow(w->pmCycles, 0);
  // Each call grabs the canvas anew, so a count shows the effect of the clicks made just before
  // it.
  auto inked = [w](Color c) { return countColour(w->cGraphs->grab().toImage(), w->cGraphs->rect(), c.rgb); };
  EXPECT_GT(inked(gpColMens), 0);
  QTest::mouseClick(w->cmMens, Qt::LeftButton);
  EXPECT_EQ(inked(gpColMens), 0);
  EXPECT_GT(inked(gpColBazal), 0);
  // The Mens switch is left out because it is already off; another click would turn it on again.
  for (QCheckBox* b : {w->cmBack, w->cmSex, w->cmTemp, w->cmCervik, w->cmSimpto}) QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(sBack || sMens || sSex || sTemp || sCervik || sSimpto);
  EXPECT_EQ(inked(gpColBazal), 0);
  EXPECT_EQ(inked(gpMonColorBackFill), 0);
  EXPECT_GT(inked(gpColOvul), 0);  // the day columns and the marker stay

  // A size below the minimum is raised to 750 x 350 in both directions.
  w->resize(600, 300);
  EXPECT_EQ(w->size(), QSize(750, 350));
  w->resize(1000, 500);
  QCoreApplication::processEvents();
  // The growth over the minimum size: 1000 - 750 and 500 - 350. The canvas takes both, the legend
  // moves by dx and grows by dy, the cycle box only moves sideways, and the buttons follow the
  // lower right corner.
  const int dx = 250, dy = 150, e = columnWidening(w);
  EXPECT_EQ(w->cGraphs->geometry(), QRect(0, 0, 518 - e + dx, 350 + dy));
  EXPECT_EQ(w->gbNavi->geometry(), QRect(530 - e + dx, 9, 209 + e, 86));
  EXPECT_EQ(w->gbLegend->geometry(), QRect(530 - e + dx, 107, 209 + e, 202 + dy));
  EXPECT_EQ(w->pmTol->mapTo(w, QPoint(0, 0)), QPoint(680 + dx, 276));
  EXPECT_EQ(w->pbPrint->geometry(), QRect(530 - e + dx, 321 + dy, 80, 22));
  EXPECT_EQ(w->pbOK->geometry(), QRect(659 + dx, 321 + dy, 80, 22));
  EXPECT_EQ(w->cGraphs->grab().toImage().size(), QSize(518 - e + dx, 350 + dy));
}

TEST_F(Graphs, LooksFinished) {
  const char* temps[] = {"364", "363", "365", "364", "362", "363", "364", "365", "364", "363", "362", "361", "360",
                         "366", "368", "369", "370", "369", "371", "370", "369", "370", "368", "367"};
  for (int i = 0; i < 24; ++i)
    addRecord(QStringLiteral("Temp"), day("2012-03-01").addDays(i).sqlDate(), QString::fromLatin1(temps[i]));
  // Gives the levels 4, 3, 3, 2, 1 on the first five days, a curve with a level stretch in it.
  for (int i = 0; i < 5; ++i)
    addRecord(QStringLiteral("Mens"), day("2012-03-01").addDays(i).sqlDate(), QString::number(i < 2 ? 4 - i : 5 - i));
  // Indexes 12 and 13 are neighbours and form one run; the other days stand alone.
  for (int i : {3, 9, 12, 13, 20}) addRecord(QStringLiteral("Sex"), day("2012-03-01").addDays(i).sqlDate());
  for (int i = 6; i < 22; ++i)
    addRecord(QStringLiteral("Cervik"), day("2012-03-01").addDays(i).sqlDate(), QString::number(i < 10 ? 0 : i < 16 ? 2 : 1));
  // Only the fourth field varies, 1, then 3, then 2, and that field sets the level of the curve.
  // Every second day is recorded, so no two points join.
  for (int i = 8; i < 20; i += 2)
    addRecord(QStringLiteral("Simpto"), day("2012-03-01").addDays(i).sqlDate(),
              QStringLiteral("1;1;1;%1").arg(i < 12 ? 1 : i < 16 ? 3 : 2));
  wGraphs* w = open();
  chooseRow(w->pmCycles, 0);
  saveArtifact(w->grab().toImage(), QStringLiteral("wgraphs.png"));
  // One and a half times the minimum size in each direction.
  w->resize(1125, 525);
  QCoreApplication::processEvents();
  saveArtifact(w->grab().toImage(), QStringLiteral("wgraphs_large.png"));

  // The printed page: one page, upright dates in three rows, the ovulation date highest.
  const QString pdf = printToPdf(QStringLiteral("graph.pdf"));
  QTest::mouseClick(w->pbPrint, Qt::LeftButton);
  EXPECT_FALSE(w->pPrint);
  ASSERT_EQ(pdfPages(pdf), 1);
  const QImage page = pdfPage(pdf, QStringLiteral("graph_print"), gmScreenResolution());
  ASSERT_FALSE(page.isNull());
  QVector<PdfWord> dates;
  QStringList words;
  for (const PdfWord& word : pdfWords(pdf)) {
    words << word.text;
    // Ten characters with two points, as in 15.03.2012, keep the dates apart from title words that
    // merely end in a point.
    if (word.text.size() == 10 && word.text.count(QLatin1Char('.')) == 2) dates << word;
  }
  for (const char* text : {"Дни", "циклов", "Овуляция", "Обильность,", "Симптотерм.", "Близость"})
    EXPECT_TRUE(words.contains(QString::fromUtf8(text))) << text;
  // One date for each day of the 31-day cycle; the indexes used below rely on this count.
  ASSERT_EQ(dates.size(), 31);
  // Sorting by the left edge puts the dates in day order, so index i is day i + 1 of March.
  std::sort(dates.begin(), dates.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
  // Ten screen pixels expressed in PDF points: at 96 dpi, 10 * 72 / 96 = 7.5.
  const double row = 10 * 72.0 / gmScreenResolution();
  // A date turned on its side would be taller than wide.
  for (int i = 0; i < 31; ++i) EXPECT_GT(dates[i].box.width(), 2 * dates[i].box.height()) << i;
  // Day 15 (index 14) is the ovulation day: 10 above the first row; the others -5, +5, +15 in turn.
  EXPECT_EQ(dates[14].text, QStringLiteral("15.03.2012"));
  EXPECT_NEAR(dates[0].box.bottom() - dates[14].box.bottom(), row, 0.8);
  EXPECT_NEAR(dates[1].box.bottom() - dates[0].box.bottom(), row, 0.8);
  EXPECT_NEAR(dates[2].box.bottom() - dates[1].box.bottom(), row, 0.8);
  // The ovulation day takes no turn in the rows, so index 15 is number 14 among the others,
  // counted from 0; 14 % 3 = 2 puts it in the third row, two rows below the first date.
  EXPECT_NEAR(dates[15].box.bottom() - dates[0].box.bottom(), 2 * row, 0.8);  // day 16 is the 15th other day
}

TEST_F(Graphs, PaintsTheRecordsReadWhenTheCycleIsChosen) {
  addRecord(QStringLiteral("Mens"), QStringLiteral("2012-03-01"), QStringLiteral("4"));
  addRecord(QStringLiteral("Temp"), QStringLiteral("2012-03-06"), QStringLiteral("366"));
  addRecord(QStringLiteral("Sex"), QStringLiteral("2012-03-09"));
  addRecord(QStringLiteral("Cervik"), QStringLiteral("2012-03-12"), QStringLiteral("1"));
  addRecord(QStringLiteral("Simpto"), QStringLiteral("2012-03-14"), QStringLiteral("1;1;1;2"));
  wGraphs* w = open();
  chooseRow(w->pmCycles, 0);
  // Counted after the cycle is chosen, as that is when the records are read; from here on the
  // number must not move.
  const qint64 before = Database::statementCount();
  const QImage shown = w->cGraphs->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Off and on again brings back the same page, now painted twice from the records already held.
  QTest::mouseClick(w->cmTemp, Qt::LeftButton);
  QTest::mouseClick(w->cmTemp, Qt::LeftButton);
  EXPECT_EQ(w->cGraphs->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
  EXPECT_EQ(Database::statementCount(), before);  // no query at a paint or a switch

  // The same page as one that reads the records as it paints.
  QImage read(shown.size(), QImage::Format_RGB32);
  // A new QImage has undefined pixels, which would make the comparison unreliable wherever the
  // painter draws nothing.
  read.fill(Qt::white);
  {
    // The inner block ends the painter before the image is compared.
    QPainter p(&read);
    Surface g(p);
    graphs::mPaintGraph(g, w->pageState());
  }
  EXPECT_EQ(read, shown);
  // Two equally empty pages would also match; ink of the Simpto curve or scale shows that there
  // was something to compare.
  EXPECT_GT(countColour(shown, shown.rect(), gpColSimpto.rgb), 0);
}

TEST_F(Graphs, CancelledPrintDialogPrintsNothing) {
  wGraphs* w = open();
  const QString pdf = printToPdf(QStringLiteral("graph.pdf"));
  // Only the second dialog is refused, so both titles are recorded, yet no file is written and the
  // printing flag is down again.
  fake().printAnswer = false;
  QTest::mouseClick(w->pbPrint, Qt::LeftButton);
  EXPECT_EQ(fake().dialogTitles, (QStringList{QStringLiteral("page setup"), QStringLiteral("print")}));
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_FALSE(w->pPrint);
}
