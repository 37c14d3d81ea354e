#pragma once
// The zodiac sign of a date.

#include <QString>

#include "vdate.h"

// The Russian name of the sign whose day-and-month range holds the date ("Водолей" from
// 21 January to 20 February, ...); only the day and the month are read. Empty when no range
// matches, which no valid date does.
QString gmZodiac(const VDate& date);
