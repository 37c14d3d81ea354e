/*
 * Paints one month, on screen or into a given box, from the calendar settings and the day records
 * in the database. mcOrigPaint works from back to front: background, title, weekday header,
 * forecast overlay, cycle starts, today's mark, pictograms, day numbers and the active frame. The
 * header step also stores the column offsets in gpXX, which gmDrawDays reads, so it has to come
 * first. Records are read once per paint by gmMonthRecords and then walked twice, once for the
 * cell fills and once for the pictograms.
 */
#include "render/monthpainter.h"

#include <cmath>
#include <limits>

#include "core/properties.h"
#include "engine/daymath.h"
#include "platform/surface.h"
#include "platform/textforms.h"
#include "render/calendar.h"
#include "render/dayshapes.h"
#include "render/overlay.h"
#include "render/renderview.h"

namespace {

constexpr Color kNeighbourGrey(0xC8C8C8);

// A stored number read as a whole number: its leading numeric part, fraction dropped,
// clamped to 32 bits; 0 when there is none.
int leadingWhole(const QString& text) {
  const auto v = textform::readNumber(text);
  if (!v) return 0;
  const double t = std::trunc(*v);
  // Converting a double outside the range of int is undefined in C++, so the ends are handled
  // before the cast: 1e12 gives 2147483647.
  if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(t);
}

}  // namespace

QVector<MonthRecord> gmMonthRecords(int month, int year) {
  QVector<MonthRecord> out;
  // Without a connection the month is still painted, only without records.
  if (!gpDB || !gpDB->isConnected()) return out;
  const int nm = month == 12 ? 1 : month + 1;
  const int ny = month == 12 ? year + 1 : year;
  // The range is half-open: December 2024 runs from 2024-12-01 up to but not including 2025-01-01,
  // so no month length is needed. Zero padding makes text order follow date order.
  const QString from = QStringLiteral("%1-%2-01").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
  const QString to = QStringLiteral("%1-%2-01").arg(ny, 4, 10, QLatin1Char('0')).arg(nm, 2, 10, QLatin1Char('0'));
  // The kinds that are painted, by date range (the kind-and-date index serves each kind),
  // in the order the rows were stored.
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Type, Date, Value from Users_Dates where UserID = ? and CalenID = ? and Type in "
                     "('Cycle', 'Note', 'Temp', 'Sex', 'Mens', 'Cervik', 'Simpto') and Date >= ? and Date < ? "
                     "order by rowid"),
      {gpCurUser, renderCalendarId(), from, to});
  if (!rs.isValid()) return out;
  out.reserve(rs.rowCount());
  ResultSet cur = rs;
  for (cur.moveFirst(); !cur.eof(); cur.next()) {
    // Fields are numbered from 1 in the order of the select: Type, Date, Value. A row whose date
    // cannot be read is skipped and the rest still show.
    const std::optional<VDate> date = engine::parseRecordDate(cur.field(2).stringValue());
    if (!date) continue;
    MonthRecord r;
    r.year = date->year();
    r.month = date->month();
    r.day = date->day();
    // The query compares the stored date while painting uses the parsed one, so the month is
    // checked again after parsing.
    if (r.month != month || r.year != year) continue;
    r.type = cur.field(1).stringValue();
    r.value = cur.field(3).stringValue();
    out.push_back(std::move(r));
  }
  return out;
}

void gmDrawDays(Surface& g, int month, int year, int hh, int p, int x, int y, int w, int h) {
  const bool screen = w == 0 || h == 0;
  const int H = screen ? g.height() : h;
  const int X = x, Y = y;
  g.setFont(gpsDayFont, gpDayFonSize, gpbDayBold, gpbDayItal, gpbDayUnder);
  const int f = gmGetAnyDN(1, month, year);
  const int n = gmDaysInMonth(month, year);
  // The same division as in gmDayGrid; the two must change together, or the numbers drift away
  // from their cells.
  const int rh = (H - hh - 1) / 6;
  const int t0 = referenceTextHeight();
  // The distance from a row's bottom up to the text baseline. With rh = 40 and t0 = 16 it is 12 +
  // 4 = 16.
  const int lift = int((rh - t0) / 2.0 + t0 / 4.0);
  int baseline = Y + hh + 1 + rh - lift;
  // Numbers start at the same offset as the weekday name above them; an offset not yet stored
  // counts as 0.
  auto column = [&](int c) { return X + (c - 1 < gpXX.size() ? gpXX[c - 1] : 0); };

  // Only the first grid position shows the end of the month before, as elsewhere the neighbour has
  // its own canvas. With the 1st on a Wednesday (f = 3) and 31 days before it, columns 1 and 2 get
  // 30 and 31.
  if (p == 1 && f > 1) {
    g.setForeColor(kNeighbourGrey);
    const int prev = month == 1 ? 12 : month - 1;
    const int len = gmDaysInMonth(prev, year);
    for (int c = 1; c <= f - 1; ++c) g.drawText(QString::number(len - f + 1 + c), column(c), baseline);
  }

  int c = f;
  for (int i = 1; i <= n; ++i) {
    const QString text = i < 10 ? QStringLiteral(" %1").arg(i) : QString::number(i);
    // The remainder is 0 on Sundays, hence the change to 7: with f = 3, day 5 gives 7 % 7. A
    // Monday starts a new row, except on the 1st, whose row is already set.
    c = (f + i - 1) % 7;
    if (c == 0) c = 7;
    if (c == 1 && i != 1) baseline += rh;
    g.setForeColor(c >= 6 ? gpDayHCFont : gpDayCFont);
    g.drawText(text, column(c), baseline);
  }

  // Here c still holds the weekday of the month's last day, so the next month's first days fill
  // the rest of that row, at the last grid position only.
  if (p == gmGridCount() && c != 7) {
    g.setForeColor(kNeighbourGrey);
    for (int k = c + 1, d = 1; k <= 7; ++k, ++d) g.drawText(QStringLiteral(" %1").arg(d), column(k), baseline);
  }
}

void mcOrigPaint(int p, Surface& g, int x, int y, int w, int h) {
  const bool print = w != 0 && h != 0;
  const int X = x, Y = y;
  const int W = print ? w : g.width();
  const int H = print ? h : g.height();
  const MonthYear my = gmPositionMonth(p);

  // Background and title bar.
  g.setForeColor(gpMonColorBackFill);
  g.fillRect(X, Y, W, H);
  g.setFont(gpsCurMonFont, gpMonFonSize, gpbCurMonBold, gpbCurMonItal, gpbCurMonUnder);
  const int th = g.textHeight();
  g.setForeColor(gpMonColorBack);
  // The title bar lies 1 pixel inside the box and is 4 pixels higher than the title's text.
  g.fillRect(X + 1, Y + 1, W - 2, th + 4);
  const QString title = gpMonNames.value(my.month - 1) + QStringLiteral("  ") + QString::number(my.year);
  g.setForeColor(gpMonColorFont);
  const double tw = g.textWidth(title);
  g.drawText(title, int(X + (W - tw) / 2), int(Y + th - gpMonFonSize / 12.0));

  // Weekday header and the column offsets.
  g.setFont(gpsWeekFont, gpWeekFonSize, gpbWeekBold, gpbWeekItal, gpbWeekUnder);
  const int tv = g.textHeight();
  // The same formula as gmWeekHeaderHeight, which places the shapes and pictograms; a change to
  // one needs the other.
  const int hh = 2 * (tv + 4);
  const int b = int(hh - tv / 4.0);
  QString all;
  for (int i = 0; i < 7; ++i) all += gpWeekDays.value(i);
  // The space left by the seven names is shared out evenly. With W = 280 and names 20 wide, sp is
  // 20 and the offsets run 10, 50, 90 and so on to 250.
  const int sp = int((W - g.textWidth(all)) / 7);
  if (gpXX.size() < 7) gpXX.resize(8);
  g.setForeColor(gpWeekCFont);
  int offset = 0;
  // Each middle name starts after the one before plus sp. The last is measured from the right edge
  // instead, so rounding along the way does not shift it.
  for (int i = 0; i < 7; ++i) {
    const QString name = gpWeekDays.value(i);
    if (i == 0)
      offset = int(sp / 2.0);
    else if (i < 6)
      offset = int(offset + g.textWidth(gpWeekDays.value(i - 1)) + sp);
    else
      offset = int(W - g.textWidth(name) - sp / 2.0);
    // The weekend colour is set at Saturday and stays in force for Sunday.
    if (i == 5) g.setForeColor(gpWeekHCFont);
    g.drawText(name, X + offset, Y + b);
    gpXX[i] = offset;
  }
  g.setForeColor(gpMonColorBack);
  g.drawLine(X + 2, Y + hh, X + W - 2, Y + hh);

  // Forecast overlay: before the day query, since the sex forecast may query.
  const QString key = gmMonthKey(my.month, my.year);
  // x, y, w and h are passed on unchanged, not as W and H, so that zeros still mean screen mode
  // further down.
  gmCalcMonFon(p, g, key, x, y, w, h);

  // The month's day records: cycle starts, today, then the pictograms.
  const QVector<MonthRecord> records = gmMonthRecords(my.month, my.year);
  // Cycle starts fill the whole cell, so they get a pass of their own before the pictograms; in a
  // single pass a later fill could cover a pictogram already drawn.
  for (const MonthRecord& r : records) {
    if (r.type == QLatin1String("Cycle") && legendChecked(LegendBox::MesBeg))
      gmDrawDayFon(p, g, r.day, r.month, r.year, gpColMesBeg, 0, x, y, w, h);
  }
  const VDate today = VDate::today();
  if (today.month() == my.month && today.year() == my.year && legendChecked(LegendBox::Today))
    gmDrawDayFon(p, g, today.day(), today.month(), today.year(), gpColToday, 10, x, y, w, h);

  // Each record type has a place of its own, so different marks on one day do not share an anchor.
  // A type switched off in the legend is skipped.
  for (const MonthRecord& r : records) {
    int place = -1, kind = 0, value = 0;
    if (r.type == QLatin1String("Note")) {
      if (!legendChecked(LegendBox::Note)) continue;
      place = kPlaceBottomRight;
      kind = kPicNote;
    } else if (r.type == QLatin1String("Temp")) {
      if (!legendChecked(LegendBox::Bazal)) continue;
      place = kPlaceTopRight;
      kind = kPicThermometer;
    } else if (r.type == QLatin1String("Sex")) {
      if (!legendChecked(LegendBox::Sex)) continue;
      place = kPlaceBottomCentre;
      kind = kPicIntimacy;
    } else if (r.type == QLatin1String("Mens")) {
      if (!legendChecked(LegendBox::Menstr)) continue;
      place = kPlaceTopCentre;
      kind = kPicDrops;
      // Text without a leading number reads as 0, which still draws a single drop.
      value = leadingWhole(r.value);
    } else if (r.type == QLatin1String("Cervik")) {
      if (!legendChecked(LegendBox::Cervik)) continue;
      place = kPlaceMiddleLeft;
      kind = kPicMucus;
    } else if (r.type == QLatin1String("Simpto")) {
      if (!legendChecked(LegendBox::Simpto)) continue;
      place = kPlaceMiddleRight;
      kind = kPicCervix;
      // The ring's value is the fourth field between semicolons: "1;0;2;3" gives 3. With fewer
      // fields it is 0, which draws the thickest ring.
      const QStringList fields = r.value.split(QLatin1Char(';'));
      value = fields.size() >= 4 ? leadingWhole(fields[3]) : 0;
    } else {
      continue;
    }
    gmDrawDayPics(p, g, r.day, r.month, r.year, place, kind, value, x, y, w, h);
  }

  // The numbers come after the shapes and pictograms so that they stay readable on top.
  gmDrawDays(g, my.month, my.year, hh, p, x, y, w, h);

  // The active month's frame, on screen only.
  if (!print && p == gpActiveIndex) {
    // The frame becomes part of the canvas's kept image, so a change of gpMouseIn or gpActiveIndex
    // shows only once the month is painted again.
    g.setForeColor(gpMouseIn ? gpMonRectColAct : gpMonRectColOff);
    g.drawRect(X, Y, W, H);
  }
}
