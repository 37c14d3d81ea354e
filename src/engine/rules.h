#pragma once
// The calendar's small cycle rules, stated once: the ovulation day of a recorded, open or
// projected cycle, the chance class of a day, the possible birth date, and which cycle holds
// a day. The first group takes its numbers as arguments; the second reads the statistics
// globals (gpDD, gpDDO, gpAverCycle, gpAverOvul) as the last gmCalcDays left them.
//
// Ovulation days count whole days after the cycle's start; an ovulation date is the start plus
// that many days. Day differences are whole calendar days.

#include <QString>
#include <optional>

#include "platform/color.h"
#include "platform/vdate.h"

namespace rules {

// ---- Pure rules -------------------------------------------------------------------------

// Fallback ovulation day of a cycle of `length` days: length - 14 above 20 days, else half the
// length rounded (18 -> 9, 20 -> 10, 21 -> 7, 28 -> 14).
int fallbackOvulDay(int length);

// A recorded cycle of `length` days: its stored ovulation day, or `averOvul` when none is stored
// (0); replaced by the fallback when it is not before the next start (>= length).
int recordedOvulDay(int stored, int length, int averOvul);

// The open cycle, as the day forecast takes it: its stored day, or `averOvul` when none; the
// fallback of `averCycle` replaces either whenever `averOvul` >= `averCycle` (the test is on the
// average, so a stored day past the open cycle's end stays while the average is shorter).
int openCycleOvulDay(int stored, int averCycle, int averOvul);

// A projected cycle: `averOvul`, or the fallback of `averCycle` when `averOvul` >= `averCycle`.
int projectedOvulDay(int averCycle, int averOvul);

// The month overlay's rule for a recorded cycle and for the open cycle (whose length is then
// `averCycle`): the stored day, or `averOvul` when none; the fallback of `length` when that day
// is not before `length`. It differs on purpose from openCycleOvulDay for the open cycle:
// averCycle 28, stored 30, averOvul 14 gives 14 here and 30 there; stored 12, averOvul 28
// gives 12 here and 14 there.
int overlayOvulDay(int stored, int length, int averOvul);

enum class Chance { None, Low, High, Highest };

// Chance class by the offset in days from the ovulation date of the day's own cycle:
// 0 highest; -6..-1 and 1..3 high; -8, -7, 4, 5 low; any other offset none.
Chance chanceByOffset(int offset);
// Chance class of a day of the cycle starting at `cycleStart` with ovulation date `ovulDate`:
// the cycle's first day is none whatever its offset.
Chance chanceOfDay(const VDate& day, const VDate& cycleStart, const VDate& ovulDate);
// "Высшая", "Высокая", "Низкая", "Нет".
QString chanceText(Chance c);
// gpColOvul, gpColHighVer, gpColLowVer, black.
Color chanceColor(Chance c);

// Days from conception to birth.
constexpr int kDaysToBirth = 266;
// The later of the day and the ovulation date, plus kDaysToBirth days (calendar days, at midnight).
VDate possibleBirthDate(const VDate& day, const VDate& ovulDate);

// ---- Rules over the statistics globals ----------------------------------------------------

// Number of recorded starts (elements of gpDD); the last one begins the open cycle.
int startCount();
// gpDD(i) as a date at midnight.
VDate startDate(int i);
// Length of recorded cycle i (i < startCount() - 1): days from gpDD(i) to gpDD(i+1), rounded.
int recordedLength(int i);

// Ovulation date of recorded cycle i (i < startCount() - 1), by recordedOvulDay.
VDate recordedOvulDate(int i);
// Ovulation date of the open cycle, as the day forecast takes it (openCycleOvulDay).
VDate openCycleOvulDate();
// Ovulation date of the projected cycle that starts on `start`.
VDate projectedOvulDate(const VDate& start);

// A cycle as the overlay walks it: start, end (the first day of the next cycle) and
// ovulation date.
struct CycleSpan {
  VDate start;
  VDate end;
  VDate ovulation;
};
// Recorded cycle i of the overlay's second walk: the end is the next start, or the start plus
// gpAverCycle days for the last (open) cycle; the ovulation by overlayOvulDay.
CycleSpan overlayRecordedCycle(int i);
// The projected cycle that starts on `start`: gpAverCycle days, ovulation by projectedOvulDay.
CycleSpan projectedCycle(const VDate& start);

// The cycle that holds a day, as the day forecast finds it.
struct DayCycle {
  enum Kind { Recorded, Open, Projected };
  Kind kind;
  int index;        // the start's index in gpDD (Recorded, Open); the last index for Projected
  VDate start;
  VDate next;       // the next cycle's start
  int ovulDay;      // days after the start
  VDate ovulation;  // start + ovulDay
};
// nullopt when no start is recorded, the day lies before the first start, or it lies on or
// after the last start while gpAverCycle is 0 or less. Only the calendar day of `day` counts.
std::optional<DayCycle> cycleOfDay(const VDate& day);

}  // namespace rules
