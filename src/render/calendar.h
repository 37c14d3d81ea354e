#pragma once
// Calendar arithmetic of the month grid: weekdays, month lengths, the month of a grid
// position, the month key, and the day-cell geometry that the day numbers, the background
// shapes, the pictograms and the hover outline all share.

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QPaintDevice;
class Surface;

// Weekday of a date, 1 = Monday to 7 = Sunday (Gregorian calendar).
int gmGetAnyDN(int day, int month, int year);
// Days in a month: gpNumDays(month), or gpNumDays(13) for February of a leap year.
int gmDaysInMonth(int month, int year);

struct MonthYear {
  int month = 1;  // 1..12
  int year = 1904;
  friend bool operator==(const MonthYear&, const MonthYear&) = default;
};
// The month shown at grid position p (1 = top left): gpFirstMon + (p - 1) months.
MonthYear gmPositionMonth(int p);
// The month key "YYYY-MM-".
QString gmMonthKey(int month, int year);

// Number of grid positions (gpMonHNum x gpMonVNum) and the active one (Int(N / 2) + 1).
int gmGridCount();
int gmActivePosition();

// The day-cell geometry of one month in its drawing box. The week rows start one pixel under
// the weekday header's separator line (header height hh = 2 x (weekday text height + 4)) and
// share the rest of the box in six equal rows; the columns are Int(W / 7) wide.
struct DayGrid {
  int x = 0, y = 0;  // the drawing box's origin
  int W = 0, H = 0;  // the drawing box's size
  int hh = 0;        // header height: the separator line lies hh below the box's top
  int top = 0;       // first week row, relative to the box's top (hh + 1)
  int cw = 0;        // column width
  int rh = 0;        // row height

  // The whole cell of column c (0 = Monday) and row r (0..5), in surface coordinates.
  QRect cell(int c, int r) const { return QRect(x + c * cw, y + top + r * rh, cw, rh); }
  // Background shapes: 2 pixels inside the cell.
  QRect shapeBox(int c, int r) const { return cell(c, r).adjusted(2, 2, -2, -2); }
  // Pictograms and the hover outline: 1 pixel inside the cell.
  QRect pictogramBox(int c, int r) const { return cell(c, r).adjusted(1, 1, -1, -1); }
};

// The grid of a drawing box on surface g: screen mode (w or h 0) takes the surface's size.
DayGrid gmDayGrid(Surface& g, int x, int y, int w, int h);
// The same for a paint device of the given size (the hover read-out of a month canvas).
DayGrid gmDayGrid(QPaintDevice* device, int x, int y, int W, int H);
// Header height 2 x (text height of the weekday font on the device + 4).
int gmWeekHeaderHeight(QPaintDevice* device);
// Text height of the day-number font at gpDayFonSize on the screen: centres the numbers.
int referenceTextHeight();

struct DayCell {
  int col = 0;  // 0 = Monday .. 6 = Sunday
  int row = 0;  // 0..5
};
// The cell of a day in its month's grid of seven columns starting on Monday.
DayCell gmDayCell(int day, int month, int year);
// True when the date belongs to the month shown at grid position p.
bool gmInPositionMonth(int p, int month, int year);

// The day of the month under a point of a month canvas at grid position p (strictly inside a
// cell's pictogram box), or nothing when the point is on no day of that month.
std::optional<int> gmDayAt(const DayGrid& grid, int p, QPoint point);
