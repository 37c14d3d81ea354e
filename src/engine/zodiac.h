#pragma once
// The zodiac sign of a date.

#include <QString>

#include "platform/vdate.h"

// A sign and its range of days, both ends included; the range of "Козерог" runs over the
// turn of the year (22 December to 20 January).
struct ZodiacSign {
  int fromDay, fromMonth, toDay, toMonth;
  const char* name;  // UTF-8
};

// The twelve signs in the order gmZodiac tests them: index 0 is "Водолей" (21.01-20.02),
// 1 "Рыбы", ..., 11 "Козерог" (22.12-20.01). The ranges cover the year without gap or overlap.
constexpr int kZodiacSignCount = 12;
const ZodiacSign& zodiacSign(int index);

// The Russian name of the sign whose day-and-month range holds the date ("Водолей" from
// 21 January to 20 February, ...); only the day and the month are read. Empty when no range
// matches, which no valid date does.
QString gmZodiac(const VDate& date);
