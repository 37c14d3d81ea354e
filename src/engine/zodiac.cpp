/*
 * Looks up zodiac signs in a fixed table, by position or by date.
 */
#include "engine/zodiac.h"

namespace {

// Tested in this order; both ends included.
const ZodiacSign kSigns[kZodiacSignCount] = {
    {21, 1, 20, 2, "Водолей"},  {21, 2, 20, 3, "Рыбы"},     {21, 3, 20, 4, "Овен"},
    {21, 4, 20, 5, "Телец"},    {21, 5, 21, 6, "Близнецы"}, {22, 6, 22, 7, "Рак"},
    {23, 7, 23, 8, "Лев"},      {24, 8, 23, 9, "Дева"},     {24, 9, 23, 10, "Весы"},
    {24, 10, 22, 11, "Скорпион"}, {23, 11, 21, 12, "Стрелец"}, {22, 12, 20, 1, "Козерог"},
};

}  // namespace

// The index is not checked and must lie in 0..11.
const ZodiacSign& zodiacSign(int index) { return kSigns[index]; }

QString gmZodiac(const VDate& date) {
  const int d = date.day(), m = date.month();
  // Each range spans two adjacent months, so testing each end within its own month also covers the
  // turn of the year.
  for (const ZodiacSign& r : kSigns)
    if ((m == r.fromMonth && d >= r.fromDay) || (m == r.toMonth && d <= r.toDay)) return QString::fromUtf8(r.name);
  return QString();
}
