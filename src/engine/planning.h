#pragma once
// Conception and birth planning over the cycle statistics (gpDD, gpDDO, gpAverCycle, gpAverOvul
// as the last gmCalcDays left them): the ovulation date of the cycle that holds a date, the
// birth forecast for a conception date, the best conception period around an ovulation date
// and the days of a zodiac sign in a year. Nothing here writes, stores or shows anything.
// Days are whole calendar days.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/vdate.h"

// The ovulation date of the cycle that holds `date` (only its calendar day counts). Before the
// last recorded start the date lies in a recorded cycle: its start plus the cycle's stored
// ovulation day (gpAverOvul when none is stored), replaced by the fallback day of the cycle's
// length when it is not before the next start. On or after the last start it lies in one of the
// cycles of gpAverCycle days that continue from it, found by division rather than by stepping;
// the first of them keeps the last cycle's stored day (rules::openCycleOvulDay), the later ones
// take rules::projectedOvulDay.
// nullopt when no start is recorded, the date lies before the first start, or it lies on or
// after the last start while gpAverCycle is below 1 (no cycle can be projected then).
std::optional<VDate> mGetOvul(const VDate& date);

// The days of zodiac sign `sign`, numbered as the planner lists the signs (1 "Рыбы" ..
// 11 "Козерог", 12 "Водолей"): `first` becomes the sign's first day in first's own year and `last`
// its last day in last's own year, the following one for "Козерог" (22 December to 20 January).
// Year, month and day are set together and the time of day is kept, so the result never depends
// on the day the dates held before. A sign outside 1..12 leaves both dates as they are.
void mGetZodDates(int sign, VDate& first, VDate& last);

// The sign names in the planner's order, sign 1 first.
QStringList plannerSignNames();

// The expected birth of a child conceived on a day: the ovulation date of the day's cycle and the
// birth date kDaysToBirth days after the later of the two.
struct BirthForecast {
  VDate conception;  // the day at midnight
  VDate ovulation;
  VDate birth;
};
// nullopt when mGetOvul has no date for the day.
std::optional<BirthForecast> birthForecast(const VDate& conception);

// The conception date of a birth date: kDaysToBirth calendar days earlier, at midnight.
VDate conceptionOfBirth(const VDate& birth);

enum class WishedSex { Boy, Girl };

// The best days to conceive a child of the wished sex, both ends included: for a boy the
// ovulation day and the five days after it, for a girl the eight days before the ovulation day.
struct ConceptionPeriod {
  VDate first;
  VDate last;
};
ConceptionPeriod conceptionPeriod(const VDate& ovulation, WishedSex sex);
// "dd.MM.yyyy - dd.MM.yyyy".
QString periodText(const ConceptionPeriod& period);
