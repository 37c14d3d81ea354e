// The cycle statistics window: its figures and cycle list from the engine's results, its
// geometry kept for the run, its anchored controls and its closing.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/properties.h"
#include "platform/windows.h"
#include "ui/reports/chartcanvas.h"
#include "ui/reports/reportsfixture.h"
#include "ui/reports/statcycle.h"

namespace {

// Flattens the table to one string per row with cells joined by a bar, so a whole list compares in
// one expectation. A cell without an item becomes an empty string instead of a null dereference.
QStringList rows(const QTableWidget* t) {
  QStringList out;
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

}  // namespace

class StatCycle : public ReportsTest {
 protected:
  // Stores a cycle start for each date and sets the engine's results.
  void cycles(const QVector<VDate>& starts, const QVector<int>& ovul, int aver, int averOvul, int stored = -1) {
    // Any negative count means one record per start. A count given explicitly lets the database
    // and the engine's results disagree.
    const int n = stored < 0 ? int(starts.size()) : stored;
    // Past the end of the starts, value() falls back to 1 January 2020. With two starts and three
    // records, the third record gets that date.
    for (int i = 0; i < n; ++i) addRecord(QStringLiteral("Cycle"), starts.value(i, day("2020-01-01")).sqlDate());
    setCycles(starts, ovul, aver, averOvul);
  }
  // Events are processed after showing, so pending layout and paint work is done before a test
  // reads the window.
  wStatCycle* open() {
    wStatCycle* w = instance<wStatCycle>();
    w->showWindow();
    QCoreApplication::processEvents();
    return w;
  }
};

// Each case writes its own records and engine results, opens the window, compares the whole list
// and closes it again. The cases cover the choice of ovulation day and record counts that differ
// from the number of starts.
TEST_F(StatCycle, ListsEachCycleWithItsLengthAndOvulationDate) {
  struct Case {
    const char* name;
    QVector<VDate> starts;
    QVector<int> ovul;
    int aver, averOvul;
    int stored;  // cycle records in the database; -1: one per start
    QStringList expected;
  };
  // Expected rows read start, length, ovulation date. An own day is added to the start: 1 March
  // plus 16 gives 17 March; a 0 falls back to the average, 14, giving 15 March. Where the day does
  // not fit the cycle the date comes from the length: day 30 in a 25-day cycle gives 12 January,
  // 11 days in, and the 18-day cycle gives its middle, 9 days in. The last start has no successor,
  // so its length is the average.
  const Case cases[] = {
      {"none", {}, {}, 0, 0, -1, {}},
      {"one start: the average length, the average ovulation day",
       {day("2012-03-01")}, {0}, 28, 14, -1, {"01.03.2012|28|15.03.2012"}},
      {"one start with its own day", {day("2012-03-01")}, {16}, 28, 14, -1, {"01.03.2012|28|17.03.2012"}},
      {"two starts", {day("2012-03-01"), day("2012-03-29")}, {0, 0}, 28, 14, -1,
       {"01.03.2012|28|15.03.2012", "29.03.2012|28|12.04.2012"}},
      {"a day past the cycle's end, a short cycle, a day of its own",
       {day("2012-01-01"), day("2012-01-26"), day("2012-02-13"), day("2012-03-14")}, {30, 0, 16, 0}, 28, 20, -1,
       {"01.01.2012|25|12.01.2012", "26.01.2012|18|04.02.2012", "13.02.2012|30|29.02.2012",
        "14.03.2012|28|03.04.2012"}},
      {"the current cycle's day past the average length", {day("2012-03-01"), day("2012-03-29")}, {0, 31}, 19, 14,
       -1, {"01.03.2012|28|15.03.2012", "29.03.2012|19|08.04.2012"}},
      {"more records than the engine's starts", {day("2012-03-01"), day("2012-03-29")}, {0, 0}, 28, 14, 3,
       {"01.03.2012|28|15.03.2012", "29.03.2012|28|12.04.2012"}},
      {"fewer records than the engine's starts", {day("2012-03-01"), day("2012-03-29")}, {0, 0}, 28, 14, 1,
       {"01.03.2012|28|15.03.2012"}},
  };
  for (const Case& c : cases) {
    // The database outlives a case, so the previous records are removed first; otherwise they
    // would add to the number of stored cycles.
    gpDB->execute(QStringLiteral("delete from Users_Dates"));
    gpDB->commit();
    cycles(c.starts, c.ovul, c.aver, c.averOvul, c.stored);
    wStatCycle* w = open();
    EXPECT_EQ(rows(w->lbCycStat), c.expected) << c.name;
    w->pbOK_Action();
    flushDeletes();
  }
}

TEST_F(StatCycle, ShowsTheEnginesFiguresAndTheListAsDesigned) {
  cycles({day("2012-03-01"), day("2012-03-29")}, {0, 0}, 28, 14);
  // These are set after cycles(), which passes on an average ovulation day of 14; the window must
  // show the 13 assigned here. The figures differ from one another, so swapped labels would fail.
  gpNumCycles = 1;
  gpMinCycle = 27;
  gpMaxCycle = 29;
  gpNadProg = 87;
  gpAverOvul = 13;
  wStatCycle* w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Статистика по циклам"));
  EXPECT_TRUE(w->isModal());
  EXPECT_TRUE(gpQNoteOpen);
  const std::pair<QLabel*, QString> figures[] = {{w->stNum, "1"},  {w->stMin, "27"},  {w->stMax, "29"},
                                                 {w->stAver, "28"}, {w->stAverOvul, "13"}, {w->stNad, "87"}};
  for (const auto& [label, text] : figures) EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
  EXPECT_EQ(w->stNadName->text(), QStringLiteral("Надёжность прогноза, %:"));
  // QColor built from a QRgb ignores the alpha byte, so 0xFF0000 means opaque red. The average is
  // the highlighted figure, the count stays black.
  EXPECT_EQ(w->stAver->palette().color(QPalette::WindowText), QColor(QRgb(0xFF0000)));
  EXPECT_EQ(w->stNum->palette().color(QPalette::WindowText), QColor(QRgb(0x000000)));
  EXPECT_TRUE(w->stNum->font().bold());
  EXPECT_EQ(w->lbCycStat->horizontalHeaderItem(0)->text(), QStringLiteral("Дата начала"));
  EXPECT_EQ(w->lbCycStat->horizontalHeaderItem(2)->text(), QStringLiteral("Овуляция"));
  EXPECT_EQ(w->lbCycStat->columnWidth(1), 50);
  EXPECT_EQ(w->lbCycStat->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
  EXPECT_FALSE(w->lbCycStat->item(0, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(w->size(), QSize(575, 575));
  // The margins are 20 pixels: 20 + 535 leaves 20 of the 575 width, and the buttons end at 533 +
  // 22 = 555.
  EXPECT_EQ(w->cCycle->geometry(), QRect(20, 264, 535, 257));
  EXPECT_EQ(w->pbPrint->geometry(), QRect(20, 533, 80, 22));
  EXPECT_EQ(w->pbOK->geometry(), QRect(475, 533, 80, 22));
  EXPECT_TRUE(w->pbOK->isDefault());
  // In a dialog, a focused auto-default button takes over Return, so this one must not have the
  // property if Return is to close the window.
  EXPECT_FALSE(w->pbPrint->autoDefault());

  // Return presses "Закрыть".
  QTest::keyClick(w, Qt::Key_Return);
  flushDeletes();
  EXPECT_EQ(existing<wStatCycle>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);
}

TEST_F(StatCycle, KeepsItsGeometryForTheRunAndAnchorsItsControls) {
  cycles({day("2012-03-01")}, {0}, 28, 14);
  wStatCycle* w = open();
  w->resize(400, 300);
  EXPECT_EQ(w->size(), QSize(575, 575));  // the design size is the least
  const QRect kept(60, 70, 800, 700);
  w->setGeometry(kept);
  QCoreApplication::processEvents();
  // The window grows by 225 and 125 pixels, so the chart becomes 760 by 382. Controls that stretch
  // add these to their size, anchored ones to their position.
  const int dx = 800 - 575, dy = 700 - 575;
  EXPECT_EQ(w->cCycle->geometry(), QRect(20, 264, 535 + dx, 257 + dy));
  // The list stretches in width only; the extra height goes to the chart below it.
  EXPECT_EQ(w->lbCycStat->geometry(), QRect(20, 14, 250 + dx, 238));
  // The list grows; its columns keep their widths.
  const int widths[] = {100, 50, 100};
  for (int c = 0; c < 3; ++c) EXPECT_EQ(w->lbCycStat->columnWidth(c), widths[c]) << c;
  EXPECT_EQ(w->stNad->geometry(), QRect(545 + dx, 174, 30, 20));
  EXPECT_EQ(w->stNadName->geometry(), QRect(282 + dx, 174, 251, 20));
  EXPECT_EQ(w->pbPrint->geometry(), QRect(20, 533 + dy, 80, 22));
  EXPECT_EQ(w->pbOK->geometry(), QRect(475 + dx, 533 + dy, 80, 22));
  // The chart is painted at the canvas's new size.
  const QImage canvas = w->cCycle->grab().toImage();
  EXPECT_EQ(canvas.size(), QSize(535 + dx, 257 + dy));
  // The last pixel is the black border and the one diagonally inside it is the background fill,
  // which shows that the painting reaches the new corner.
  EXPECT_EQ(pixelRgb(canvas, canvas.width() - 1, canvas.height() - 1), 0x000000u);
  EXPECT_EQ(pixelRgb(canvas, canvas.width() - 2, canvas.height() - 2), gpMonColorBackFill.rgb);
  saveArtifact(w->grab().toImage(), QStringLiteral("wstatcycle_large.png"));

  QTest::keyClick(w, Qt::Key_Escape);
  flushDeletes();
  EXPECT_EQ(existing<wStatCycle>(), nullptr);
  // Closing writes the geometry to these globals, and the next opening reads it back, so they are
  // checked after the window is gone.
  EXPECT_EQ(QRect(gpStatResX, gpStatResY, gpStatResW, gpStatResH), kept);

  // Reopened at the same place and size, twice, without drifting.
  for (int i = 0; i < 2; ++i) {
    w = open();
    // geometry() leaves out the window frame. Mixing it with a position that includes the frame
    // would shift the window at each reopening, which a second round makes visible.
    EXPECT_EQ(w->geometry(), kept) << i;
    w->pbOK_Action();
    flushDeletes();
    EXPECT_EQ(QRect(gpStatResX, gpStatResY, gpStatResW, gpStatResH), kept) << i;
  }
}

TEST_F(StatCycle, LooksFinished) {
  QVector<VDate> starts;
  QVector<int> ovul;
  VDate d = day("2010-02-03");
  for (int i = 0; i < 30; ++i) {
    starts << d;
    // Every fourth cycle has no day of its own; the others cycle through 13, 14 and 15.
    ovul << (i % 4 == 0 ? 0 : 13 + i % 3);
    // The lengths run through 26 to 31 days, as i * 7 modulo 6 steps from 0 to 5; the minimum and
    // maximum set below match them.
    d = d.addDays(26 + (i * 7) % 6);
  }
  cycles(starts, ovul, 28, 14);
  // Thirty starts enclose 29 finished cycles, while the list also shows the current one and so has
  // 30 rows.
  gpNumCycles = 29;
  gpMinCycle = 26;
  gpMaxCycle = 31;
  gpNadProg = 80;
  wStatCycle* w = open();
  const QImage shot = w->grab().toImage();
  saveArtifact(shot, QStringLiteral("wstatcycle.png"));
  EXPECT_EQ(shot.size(), QSize(575, 575));
  EXPECT_EQ(w->lbCycStat->rowCount(), 30);
}
