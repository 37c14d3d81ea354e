/*
 * Turns dates and grid positions into weekdays, month lengths and cell geometry, so that painting
 * and hit-testing share one layout. Positions count months on from gpFirstMon; the weekday of the
 * 1st then fixes where each day falls in seven columns. gmDayCell maps a day to its cell and
 * gmDayAt goes the other way. Two text heights are cached in unlocked function-local statics, so
 * calls must stay on one thread.
 */
#include "render/calendar.h"

#include <QFontMetrics>
#include <QPaintDevice>

#include "core/properties.h"
#include "platform/surface.h"

namespace {

// C++ division rounds towards zero; this rounds down, so that a month index before January borrows
// a year: floorDiv(-1, 12) is -1 and floorMod(-1, 12) is 11.
long long floorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

// Days from 1970-01-01 in the Gregorian calendar; the day may lie outside its month.
long long daysFromCivil(long long y, int m, long long d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day comes last. The day is merely added on, which lets it run over its month.
  y -= m <= 2;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct FontKey {
  QString name;
  int size = 0;
  bool bold = false, italic = false, underline = false;
  int dpi = 0;
  int devType = 0;
  bool operator==(const FontKey&) const = default;
};

// Text height of a font on a device, remembered for the last font and device asked.
int cachedHeight(FontKey key, QPaintDevice* device, FontKey& lastKey, int& lastValue) {
  // A negative lastValue marks an empty cache. With one entry, a change of font, resolution or
  // device type measures again.
  if (lastValue >= 0 && key == lastKey) return lastValue;
  const QFont f = Surface::makeFont(key.name, key.size, key.bold, key.italic, key.underline);
  const QFontMetrics fm = device ? QFontMetrics(f, device) : QFontMetrics(f);
  lastKey = std::move(key);
  lastValue = fm.ascent() + fm.descent();
  return lastValue;
}

}  // namespace

int gmGetAnyDN(int day, int month, int year) {
  const long long m0 = (long long)month - 1;
  const long long y = (long long)year + floorDiv(m0, 12);
  const int m = int(floorMod(m0, 12)) + 1;
  const long long days = daysFromCivil(y, m, day);
  // 1970-01-01 was a Thursday.
  return int(floorMod(days + 3, 7)) + 1;
}

int gmDaysInMonth(int month, int year) {
  const long long m0 = (long long)month - 1;
  const int y = int((long long)year + floorDiv(m0, 12));
  const int m = int(floorMod(m0, 12)) + 1;
  const bool leapFeb = m == 2 && VDate::isLeapYear(y);
  const int idx = leapFeb ? 13 : m;
  // The table wins where it has a positive entry; a short table or an unset entry falls back to
  // the calendar's own length.
  if (idx < gpNumDays.size() && gpNumDays[idx] > 0) return gpNumDays[idx];
  return VDate::daysInMonth(y, m);
}

MonthYear gmPositionMonth(int p) {
  // With a first month of November, position 3 gives t = 13, which becomes month 1 of the next
  // year.
  const long long t = (long long)gpFirstMon.month() + p - 1;
  MonthYear r;
  r.month = int(floorMod(t - 1, 12)) + 1;
  r.year = int(gpFirstMon.year() + floorDiv(t - 1, 12));
  return r;
}

QString gmMonthKey(int month, int year) {
  return QStringLiteral("%1-%2-").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

int gmGridCount() { return qMax(1, gpMonHNum) * qMax(1, gpMonVNum); }

int gmActivePosition() { return gmGridCount() / 2 + 1; }

int gmWeekHeaderHeight(QPaintDevice* device) {
  static FontKey lastKey;
  static int lastValue = -1;
  FontKey key{gpsWeekFont, gpWeekFonSize, gpbWeekBold, gpbWeekItal, gpbWeekUnder,
              device ? device->logicalDpiY() : 0, device ? device->devType() : 0};
  const int tv = cachedHeight(std::move(key), device, lastKey, lastValue);
  return 2 * (tv + 4);
}

int referenceTextHeight() {
  static FontKey lastKey;
  static int lastValue = -1;
  FontKey key{gpsDayFont, gpDayFonSize, gpbDayBold, gpbDayItal, gpbDayUnder, 0, 0};
  return cachedHeight(std::move(key), nullptr, lastKey, lastValue);
}

DayGrid gmDayGrid(QPaintDevice* device, int x, int y, int W, int H) {
  DayGrid g;
  g.x = x;
  g.y = y;
  g.W = W;
  g.H = H;
  g.hh = gmWeekHeaderHeight(device);
  g.top = g.hh + 1;
  g.cw = W / 7;
  // The division's remainder stays unused at the bottom. A box too low for its header gives zero
  // or less, so users of rh check it first.
  g.rh = (H - g.hh - 1) / 6;
  return g;
}

DayGrid gmDayGrid(Surface& g, int x, int y, int w, int h) {
  const bool screen = w == 0 || h == 0;
  return gmDayGrid(g.device(), x, y, screen ? g.width() : w, screen ? g.height() : h);
}

DayCell gmDayCell(int day, int month, int year) {
  // When the 1st is a Wednesday (3), day 15 gives t = 17, hence column 2 and row 2.
  const long long t = (long long)gmGetAnyDN(1, month, year) + day - 1;
  DayCell c;
  c.col = int(floorMod(t - 1, 7));
  c.row = int(floorDiv(t - 1, 7));
  return c;
}

bool gmInPositionMonth(int p, int month, int year) {
  const MonthYear my = gmPositionMonth(p);
  return my.month == month && my.year == year;
}

std::optional<int> gmDayAt(const DayGrid& grid, int p, QPoint point) {
  if (grid.rh <= 0 || grid.cw <= 0) return std::nullopt;
  const int px = point.x() - grid.x;
  const int py = point.y() - grid.y;
  int col = -1;
  for (int j = 0; j < 7; ++j) {
    // Both bounds are exclusive: with cw = 20 the first column takes offsets 2 to 18 and the
    // second starts at 22, so the borders hit no day.
    const int x1 = grid.cw * j + 1, x2 = grid.cw * (j + 1) - 1;
    if (x1 < px && px < x2) {
      col = j;
      break;
    }
  }
  int row = -1;
  for (int i = 0; i < 6; ++i) {
    const int y1 = grid.top + grid.rh * i + 1, y2 = grid.top + grid.rh * (i + 1) - 1;
    if (y1 < py && py < y2) {
      row = i;
      break;
    }
  }
  if (col < 0 || row < 0) return std::nullopt;
  const MonthYear my = gmPositionMonth(p);
  // The inverse of gmDayCell: row 2, column 2 with the 1st on a Wednesday gives 14 + 2 + 2 - 3 =
  // 15. Cells before the 1st come out below 1.
  const int d = 7 * row + col + 2 - gmGetAnyDN(1, my.month, my.year);
  if (d < 1 || d > gmDaysInMonth(my.month, my.year)) return std::nullopt;
  return d;
}
