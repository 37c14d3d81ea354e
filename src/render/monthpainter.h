#pragma once
// The month painter: one month of the calendar grid on a drawing surface, on screen (a month
// canvas's paint) or into a cell of a printed page.

#include <QString>
#include <QVector>

class Surface;

// Paints the month of grid position p. Screen mode (w or h 0): the month fills the whole
// surface and the active frame is drawn; print mode: it fills (x, y, w, h). Sets gpXX.
void mcOrigPaint(int p, Surface& g, int x, int y, int w, int h);

// The day numbers of a month under a header of height hh, in the columns gpXX; the
// neighbouring months' days in grey on the first and the last grid position.
void gmDrawDays(Surface& g, int month, int year, int hh, int p, int x, int y, int w, int h);

// The current calendar's day records of one month that the painter draws: one query over the
// month's date range, in the order the records were stored; rows whose date does not parse
// are left out.
struct MonthRecord {
  QString type;
  int day = 0, month = 0, year = 0;
  QString value;
};
QVector<MonthRecord> gmMonthRecords(int month, int year);
