/*
 * Draws the page of one cycle: value scales at the left, day columns with their dates, the
 * ovulation marker and, on top of these, the curves. The painter sets the text size, turns the
 * selected row into a Cycle, measures a Frame and places the shown scales from left to right.
 * Their count then fixes where the day columns begin. Frame and Columns both go on to the curve
 * drawing, so scales, grid and curves agree on their coordinates. Colours and cycle lists are read
 * from the engine's globals at painting time, while the records come from the caller or are loaded
 * just before.
 */
#include "ui/reports/graphpaint.h"

#include <QStringList>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/rules.h"
#include "platform/surface.h"
#include "ui/reports/chartcanvas.h"
#include "ui/reports/graphseries.h"

namespace graphs {

namespace {

using chart::truncated;

constexpr Color kBlack(0x000000);
constexpr Color kScaleGrid(0xDFDFDF);
constexpr Color kDayGrid(0xEFEFEF);

QString dayTitle() { return QStringLiteral("Дни циклов"); }

// The levels of a kind's scale and the share of the height kept free above its top level.
struct Scale {
  // Levels above the day axis; 0 stands for a kind without a stepped scale.
  int levels;
  // A divisor of the surface height: 13 keeps a thirteenth of the height free.
  int reserve;
};
Scale scaleOf(int kind) {
  switch (kind) {
    case kMens: return {5, 13};
    case kTemp: return {15, 19};
    case kCervik: return {3, 10};
    case kSimpto: return {3, 8};
    default: return {0, 0};
  }
}

}  // namespace

// One and a half text lines stay free above and below, and the day title's width at the right.
// With H = 350 and TH = 12, bottom is 332 and top is 18.
Frame Frame::of(int W, int H, int TH, double dayTitleWidth) {
  Frame f;
  f.W = W;
  f.H = H;
  f.TH = TH;
  f.bottom = truncated(H - 1.5 * TH);
  f.top = truncated(1.5 * TH);
  f.right = truncated(W - dayTitleWidth);
  return f;
}

// Text height and title width depend on the surface's current font, so the page's text size must
// be set before this call.
Frame Frame::measure(const Surface& g) { return of(g.width(), g.height(), g.textHeight(), g.textWidth(dayTitle())); }

// Truncating to whole pixels keeps the levels evenly spaced and the top one within the reserve.
// With H = 350, bottom 332 and top 18, kMens gets (314 - 26.9) / 5 = 57 pixels, so level 5 lies at
// y = 47. The early return keeps a kind without levels from dividing by zero.
int Frame::levelStep(int kind) const {
  const Scale s = scaleOf(kind);
  if (s.levels == 0) return 0;
  return truncated(((bottom - top) - double(H) / s.reserve) / s.levels);
}

// Intimacy has to be answered first: its step is 0, which would put its points on the day axis.
double Frame::levelY(int kind, double level) const {
  if (kind == kSex) return intimacyY();
  return bottom - double(levelStep(kind)) * level;
}

Columns columnsOf(const Frame& f, int shownSeries, int length) {
  Columns c;
  c.length = length;
  // Without any scale the days begin where they would with one, since the general formula would
  // give 0. For W = 518, three scales give 34.5 + 17.3, truncated to 51.
  c.left = shownSeries == 0 ? truncated(f.W / 30.0) : truncated((shownSeries - 1) * f.W / 30.0 + f.W / 30.0);
  if (length >= 1) {
    // The 10 pixels leave room for the last day's dot, and truncation keeps the columns from
    // running past the axis. With right = 458, left = 51 and 28 days, step is 397 / 28 = 14 and x0
    // is 58.
    c.step = truncated(double(f.right - c.left - 10) / length);
    c.x0 = truncated(c.left + c.step / 2.0);
  }
  return c;
}

std::optional<Cycle> cycleOfRow(int row, int rowCount) {
  const int n = int(gpDD.size());
  // A row past the end of the engine's list is no selection at all.
  if (row < 0 || row >= rowCount || row >= n) return std::nullopt;
  Cycle c;
  c.index = row;
  c.start = rules::startDate(row);
  // The second test keeps startDate(row + 1) inside the engine's list when the chooser has more
  // rows than the list.
  const bool last = row == rowCount - 1 || row + 1 >= n;
  // The end is exclusive: it is the first day that no longer belongs to the cycle.
  c.end = last ? c.start.addDays(gpAverCycle) : rules::startDate(row + 1);
  c.length = engine::daysBetween(c.start, c.end);
  return c;
}

QString kindTitle(int kind) {
  switch (kind) {
    case kMens: return QStringLiteral("Обильность");
    case kSex: return QStringLiteral("Близость");
    case kTemp: return QStringLiteral("Температура");
    case kCervik: return QStringLiteral("Цервик.");
    case kSimpto: return QStringLiteral("Симптотерм.");
    default: return QString();
  }
}

Color kindColour(int kind) {
  switch (kind) {
    case kMens: return gpColMens;
    case kSex: return gpColSex;
    case kTemp: return gpColBazal;
    case kCervik: return gpColCervik;
    case kSimpto: return gpColSimpto;
    default: return kBlack;
  }
}

QString titleLine(const std::array<bool, kKindCount>& shown) {
  QStringList titles;
  for (int kind = 1; kind <= kKindCount; ++kind)
    if (shown[kind - 1]) titles << kindTitle(kind);
  return titles.join(QStringLiteral(", "));
}

// The result is compared with the zero-based day index, so 14 marks the column numbered 15. A
// result outside the cycle's days leaves the page without a marker.
int ovulationDay(const Cycle& c) { return rules::recordedOvulDay(gpDDO.value(c.index), c.length, gpAverOvul); }

// Level 0 is the day axis itself, so marks start at level 1. Heights come from levelY, which the
// curves use too, so a point lies on the grid line of its level.
void mDrawOsi(Surface& g, const Frame& f, int column, int kind, bool print) {
  const double p = f.columnPos(column);
  const int ax = truncated(p);
  g.setPenWidth(1);
  g.setForeColor(kBlack);
  chart::axisUp(g, p, f.bottom, f.top);

  const Color colour = kindColour(kind);
  const double turn = print ? 0.0 : chart::kReadUpwards;
  // One level: its grid line across the page and its disc on the axis.
  auto level = [&](int y) {
    // The grid line goes first so that the disc covers its left end.
    g.setForeColor(kScaleGrid);
    g.drawLine(ax, y, f.right, y);
    g.setForeColor(colour);
    g.fillOval(truncated(p - 5), y - 5, 10, 10);
  };
  auto number = [&](int i, int y, int raise) {
    // Starting 2.2 text widths left of the axis leaves a gap of 1.2 widths between number and
    // axis, whatever the number of digits.
    const QString text = QString::number(i);
    g.drawText(text, truncated(p - 2.2 * g.textWidth(text)), y + raise);
  };

  switch (kind) {
    case kMens:
    case kSimpto: {
      const int levels = scaleOf(kind).levels;
      for (int i = 1; i <= levels; ++i) {
        const int y = truncated(f.levelY(kind, i));
        level(y);
        number(i, y, kind == kMens ? 3 : 5);
      }
      break;
    }
    case kSex: {
      const int y = f.intimacyY();
      level(y);
      const QString text = QStringLiteral("Близость");
      if (print)
        g.drawTextShape(text, truncated(p - f.TH / 2.5 + 5), truncated(f.bottom / 4.5 - 8), chart::kTextSize, colour, 0);
      else
        g.drawTextShape(text, truncated(p - f.TH / 2.5), y, chart::kTextSize, colour, turn);
      break;
    }
    case kTemp:
    case kCervik: {
      // One caption per level of kCervik in scaleOf; more levels there would index past this
      // array.
      static const char* const kMucus[3] = {"Сухое", "Прозр. и текучие", "Тягучие"};
      const int levels = scaleOf(kind).levels;
      const double shift = kind == kTemp ? f.TH / 2.5 : f.TH / 2.6;
      const double printShift = kind == kTemp ? -5 : 8;
      for (int i = 1; i <= levels; ++i) {
        const int y = truncated(f.levelY(kind, i));
        level(y);
        // Level 1 reads 36.1 and level 15 reads 37.5, in step with levelOf, which turns a stored
        // 366 into level 6, the line labelled 36.6.
        const QString text = kind == kTemp ? QString::number(36.0 + i / 10.0, 'f', 1) : QString::fromUtf8(kMucus[i - 1]);
        if (print)
          g.drawTextShape(text, truncated(p - shift + printShift), y - 8, chart::kTextSize, colour, 0);
        else
          g.drawTextShape(text, truncated(p - shift), y, chart::kTextSize, colour, turn);
      }
      break;
    }
    default:
      break;
  }
  g.setForeColor(colour);
}

// Reads the records at each call. Series that are not shown stay empty, which is harmless because
// the painter skips them.
void mPaintGraph(Surface& g, const PageState& s) {
  CycleSeries series;
  if (const std::optional<Cycle> cycle = cycleOfRow(s.row, s.rowCount))
    for (int kind = 1; kind <= kKindCount; ++kind)
      if (s.shown[kind - 1]) series[kind - 1] = loadSeries(kind, *cycle);
  mPaintGraph(g, s, series);
}

void mPaintGraph(Surface& g, const PageState& s, const CycleSeries& series) {
  const int W = g.width(), H = g.height();
  // Must precede Frame::measure, which takes its measures from this text size.
  g.setTextPixelSize(chart::kTextSize);
  g.setPenWidth(1);
  const int labelSize = s.print ? 8 : 9;
  const double labelTurn = s.print ? 0.0 : chart::kReadUpwards;

  if (s.back) {
    g.setForeColor(gpMonColorBackFill);
    g.fillRect(0, 0, W, H);
  }
  g.setForeColor(kBlack);
  // The border is drawn before the cycle is looked up, so a page without a cycle is an empty
  // frame.
  g.drawRect(0, 0, W, H);
  const std::optional<Cycle> cycle = cycleOfRow(s.row, s.rowCount);
  if (!cycle) return;

  const Frame f = Frame::measure(g);
  chart::axisRight(g, truncated(W / 30.0), f.bottom, f.right);
  const int L = cycle->length;

  // The scales, left to right in kind order, and the title line of the shown series.
  int n = 0;
  // Only shown kinds advance n, so hidden ones leave no gap; with kMens and kTemp shown, kTemp
  // stands in column 2.
  for (int kind = 1; kind <= kKindCount; ++kind)
    if (s.shown[kind - 1]) mDrawOsi(g, f, ++n, kind, s.print);
  g.setForeColor(kBlack);
  const QString axisTitle = dayTitle();
  g.drawText(axisTitle, truncated(W - g.textWidth(axisTitle) - 5), truncated(H - f.TH / 2.0));
  g.drawText(titleLine(s.shown), 5, f.TH);

  const Columns cols = columnsOf(f, n, L);
  const int ovul = ovulationDay(*cycle);

  // Counts the days other than the ovulation day, so the staggered rows of printed dates continue
  // without a gap across it.
  int m = 0;
  for (int i = 0; i < L; ++i) {
    const int x = cols.x(i), c = cols.c(i);
    const bool isOvul = i == ovul;
    const Color ink = isOvul ? gpColOvul : gpColToday;
    // Both branches must leave the foreground equal to ink, because the dot and the day number
    // below are drawn with it.
    if (isOvul) {
      g.setForeColor(gpColOvul);
      chart::axisUp(g, c, f.bottom, f.top + 10);
      const QString text = QStringLiteral("Овуляция");
      g.drawText(text, truncated(c - g.textWidth(text) / 2), truncated(f.top + f.TH / 2.0));
    } else {
      ++m;
      g.setForeColor(kDayGrid);
      g.drawLine(c, f.bottom, c, f.top);
      g.setForeColor(gpColToday);
    }
    g.fillOval(x, f.bottom - 5, 10, 10);
    g.drawText(QString::number(i + 1), x, f.bottom + f.TH + 2);

    // Printed, the ovulation day's date stands above the three rows of the others.
    const int shift = !s.print ? -7 : isOvul ? -15 : chart::printedRowShift(m);
    chart::dateLabel(g, cycle->start.addDays(i).shortDate(), x + f.TH / 2.0 - 2, f.bottom, shift, labelSize, ink,
                     labelTurn);
  }

  // The curves come last so that they lie over the grid lines and day dots; a later kind covers an
  // earlier one.
  for (int kind = 1; kind <= kKindCount; ++kind)
    if (s.shown[kind - 1]) mDrawGraph(g, kind, series[kind - 1], f, cols, s.lineWidth);
}

}  // namespace graphs
