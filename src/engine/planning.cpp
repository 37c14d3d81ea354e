#include "engine/planning.h"

#include "engine/rules.h"
#include "engine/zodiac.h"

std::optional<VDate> mGetOvul(const VDate& date) {
  // The cycle search of the day forecast: a closed form for projected cycles, and no cycle at all
  // while the average length is below one day.
  const std::optional<rules::DayCycle> c = rules::cycleOfDay(date);
  if (!c) return std::nullopt;
  return c->ovulation;
}

namespace {

// The planner numbers the signs from "Рыбы"; the sign table starts one earlier, at "Водолей".
const ZodiacSign* plannerSign(int sign) {
  if (sign < 1 || sign > kZodiacSignCount) return nullptr;
  return &zodiacSign(sign % kZodiacSignCount);
}

VDate withDay(const VDate& d, int year, int month, int day) {
  return VDate::fromFields(year, month, day, d.hour(), d.minute(), d.second());
}

}  // namespace

void mGetZodDates(int sign, VDate& first, VDate& last) {
  const ZodiacSign* s = plannerSign(sign);
  if (!s) return;
  // Only "Козерог" ends in a month before the one it starts in.
  const int lastYear = s->toMonth < s->fromMonth ? last.year() + 1 : last.year();
  first = withDay(first, first.year(), s->fromMonth, s->fromDay);
  last = withDay(last, lastYear, s->toMonth, s->toDay);
}

QStringList plannerSignNames() {
  QStringList names;
  for (int sign = 1; sign <= kZodiacSignCount; ++sign) names << QString::fromUtf8(plannerSign(sign)->name);
  return names;
}

std::optional<BirthForecast> birthForecast(const VDate& conception) {
  const VDate c = conception.midnight();
  const std::optional<VDate> v = mGetOvul(c);
  if (!v) return std::nullopt;
  return BirthForecast{c, *v, rules::possibleBirthDate(c, *v)};
}

VDate conceptionOfBirth(const VDate& birth) { return birth.midnight().addDays(-rules::kDaysToBirth); }

ConceptionPeriod conceptionPeriod(const VDate& ovulation, WishedSex sex) {
  const VDate o = ovulation.midnight();
  if (sex == WishedSex::Boy) return {o, o.addDays(5)};
  return {o.addDays(-8), o.addDays(-1)};
}

QString periodText(const ConceptionPeriod& period) {
  return period.first.shortDate() + QStringLiteral(" - ") + period.last.shortDate();
}
