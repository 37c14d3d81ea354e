#pragma once
// The hover read-out of the calendar grid: what the "Инфо" tab shows for the day under the
// pointer (its note, basal temperature, cervical mucus and cervix examination), read with one
// query and kept while the pointer stays on that day and the stored data do not change.

#include <QPointer>
#include <QString>
#include <optional>

#include "platform/vdate.h"

class MonthCanvas;

// The "Инфо" tab's texts for one day.
struct DayReadout {
  QString note;  // the day's first note, empty without one
  QString temp;  // "Температура,ºC = 36.6", or the unknown form
  QString cerv;  // the mucus text, or "?"
  QString simp;  // the cervix sentence, or "?"
};

namespace dayhover {

// "Температура,ºC =  ?": the temperature line of a day without a temperature.
QString unknownTemperature();
// The temperature line of a stored value in tenths of a degree: 366 gives "Температура,ºC = 36.6".
QString temperatureText(const QString& value);
// The mucus text of a stored code: 0 dry, 1 clear and runny, anything else very stretchy.
QString mucusText(const QString& value);
// The sentence of a stored cervix examination "firmness;moisture;position;opening", as
// "Шейка матки мягкая, мокрая, высоко, раскрыта".
QString cervixSentence(const QString& value);

// The read-out of a day of the user's calendar, from one query of the day's note, temperature,
// mucus and cervix rows (the first row of each kind, by rowid). Nullopt when the query failed.
std::optional<DayReadout> readDay(int userId, int calenId, const VDate& day);

// The no-day mark of gpCurDay (a date in 1899), and the test every reader applies to it.
VDate noDay();
inline bool isNoDay(const VDate& d) { return d.year() <= 1899; }

}  // namespace dayhover

// What the hover last read and drew: the read-out of one day, valid while the user, the
// calendar and the stored data stay as they were, and the canvas holding the outline.
struct HoverMemory {
  bool valid = false;
  VDate day;
  int userId = 0;
  int calenId = 0;
  qint64 generation = 0;
  DayReadout readout;
  QPointer<MonthCanvas> outlined;
};
