#pragma once
// The forecast read-out of one day in the six value labels of the main window's forecast tab.

#include "platform/vdate.h"

// Fills the labels through engineView() for the calendar day of `day` (a time of day is
// dropped): day of the cycle, next cycle start, next ovulation, chance of conception (in its
// class colour), possible birth date and sex (in gpColBoy, gpColGirl or black; both "?" when
// the chance is "Нет"). Every label shows "?" (chance and sex in black) when no cycle holds
// the day: no start recorded, a day before the first start, or a day on or after the last
// start while gpAverCycle is 0 or less.
void gmFillDayProgn(const VDate& day);
