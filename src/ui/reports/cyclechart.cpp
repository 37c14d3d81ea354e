#include "ui/reports/cyclechart.h"

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/rules.h"
#include "platform/surface.h"
#include "ui/reports/chartcanvas.h"

namespace {

using chart::truncated;

constexpr Color kBlack(0x000000);
constexpr Color kGrid(0xDFDFDF);
constexpr int kFirstLength = 17;
constexpr int kLastLength = 41;
constexpr int kMostMarkedStarts = 51;

// The length of cycle j (1-based, starting at gpDD(j - 1)); the last one is the current cycle.
int cycleLength(int j, int n) {
  return j < n ? rules::recordedLength(j - 1) : gpAverCycle;
}

void dot(Surface& g, int x, int y) { g.fillOval(x, y - 3, 6, 6); }

}  // namespace

QString cycleChartDateTitle() { return QStringLiteral("Дата начала"); }

CycleChartGeometry cycleChartGeometry(int W, int H, int TH, double titleWidth, int n) {
  CycleChartGeometry c;
  c.w30 = W / 30.0;
  c.x0 = truncated(c.w30);
  c.bottom = truncated(H - 1.5 * TH);
  c.top = truncated(1.5 * TH);
  c.right = truncated(W - titleWidth / 4);
  // 41 lies 25 day steps above the date axis: dividing by 25 keeps it at least 20 below the
  // axis's tip, however tall the surface (the design's canvas gets the same step either way).
  c.day = truncated((c.bottom - c.top - 20) / 25.0);
  c.step = truncated((W - c.w30 - 10) / (n + 1));
  return c;
}

int firstMarkedStart(int n) { return n <= kMostMarkedStarts ? 0 : n - kMostMarkedStarts; }

void paintCycleChart(Surface& g, bool print) {
  const int W = g.width(), H = g.height();
  g.setTextPixelSize(chart::kTextSize);
  g.setPenWidth(1);
  const int TH = g.textHeight();
  const QString dateTitle = cycleChartDateTitle();
  const double dateTitleW = g.textWidth(dateTitle);
  const int n = int(gpDD.size());
  const CycleChartGeometry c = cycleChartGeometry(W, H, TH, dateTitleW, n);
  const int labelSize = print ? 8 : 10;
  const double labelTurn = print ? 0.0 : chart::kReadUpwards;

  // Background (on paper as well) and frame.
  g.setForeColor(gpMonColorBackFill);
  g.fillRect(0, 0, W, H);
  g.setForeColor(kBlack);
  g.drawRect(0, 0, W, H);

  // The length axis and the date axis with their arrow heads.
  chart::axisUp(g, c.w30, c.bottom, c.top);
  chart::axisRight(g, c.x0, c.bottom, c.right);

  // The length scale: grid line, dot on the axis and number left of it, per length.
  for (int len = kFirstLength; len <= kLastLength; ++len) {
    const int y = c.y(len);
    g.setForeColor(kGrid);
    g.drawLine(c.x0, y, c.right, y);
    g.setForeColor(gpColToday);
    dot(g, truncated(c.w30 - 3), y);
    // Left of the axis, but never over the frame: a wide face would push "41" past the edge.
    const QString number = QString::number(len);
    g.drawText(number, qMax(1, truncated(c.w30 - 1.5 * g.textWidth(number))), y + 3);
  }

  g.setForeColor(kBlack);
  g.drawText(dateTitle, truncated(W - dateTitleW - 5), truncated(H - TH / 3.0));
  g.drawText(QStringLiteral("Длина"), 5, TH);
  if (n == 0) return;

  // The start marks: grid line, dot on the date axis and the start's date.
  int m = 0;
  for (int i = firstMarkedStart(n); i < n; ++i) {
    ++m;
    const int x = c.x(i);
    g.setForeColor(kGrid);
    g.drawLine(x + 3, c.bottom, x + 3, c.top);
    g.setForeColor(gpColToday);
    dot(g, x, c.bottom);
    const QString date = engine::dayOf(gpDD[i]).shortDate();
    if (print)
      chart::dateLabel(g, date, x + TH / 2.0 - 2, c.bottom, chart::printedRowShift(m), labelSize, gpColToday, labelTurn);
    else
      chart::dateLabel(g, date, x + TH / 2.0 - 4, c.bottom, -7, labelSize, gpColToday, labelTurn);
  }

  // The line of lengths. A point's dot is drawn by the cycle after it, so every line that
  // meets at a point lies under its dot.
  g.setForeColor(gpColMesBeg);
  const double halfStep = c.step / 2.0;
  int prevX = 0, prevY = 0;
  for (int j = 1; j <= n; ++j) {
    const int x = c.x(j - 1);
    const int y = c.y(cycleLength(j, n));
    const int px = x + 3;
    if (j == 1) {
      g.drawLineShape(x - halfStep + 1, c.bottom, px, y, gpColMesBeg, 1);
    } else {
      g.drawLineShape(prevX + 3, prevY, px, y, gpColMesBeg, 1);
      dot(g, prevX, prevY);
    }
    if (j == n) {
      // n == 1 is the only cycle ("begin-end"); otherwise the last of several ("inter-end").
      g.drawLineShape(px, y, x + halfStep + (n == 1 ? 5 : 3), c.bottom, gpColMesBeg, 1);
      dot(g, x, y);
    }
    prevX = x;
    prevY = y;
  }
}
