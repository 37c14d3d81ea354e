/*
 * Finds the cycle a day falls in and derives its ovulation date, chance class and possible birth
 * date. The functions on plain numbers hold the rules; those reading gpDD, gpDDO, gpAverCycle and
 * gpAverOvul supply the numbers and add the resulting day count to a start. gpDD and gpDDO are
 * read by the same index, so both must come from the same gmCalcDays run.
 */
#include "engine/rules.h"

#include <algorithm>

#include "core/properties.h"
#include "engine/daymath.h"
#include "platform/textforms.h"

namespace rules {

int fallbackOvulDay(int length) {
  if (length > 20) return length - 14;
  // Dividing by 2.0 keeps the half of an odd length for the rounding; integer division would
  // already turn 19 into 9.
  return int(roundHalfAway(length / 2.0));
}

int recordedOvulDay(int stored, int length, int averOvul) {
  const int o = stored != 0 ? stored : averOvul;
  // Equality counts as too late, since day `length` is the next cycle's first day: length 25 with
  // day 25 gives 11.
  return o >= length ? fallbackOvulDay(length) : o;
}

int openCycleOvulDay(int stored, int averCycle, int averOvul) {
  const int o = stored != 0 ? stored : averOvul;
  return averOvul >= averCycle ? fallbackOvulDay(averCycle) : o;
}

int projectedOvulDay(int averCycle, int averOvul) {
  return averOvul >= averCycle ? fallbackOvulDay(averCycle) : averOvul;
}

int overlayOvulDay(int stored, int length, int averOvul) {
  const int k = stored != 0 ? stored : averOvul;
  return k >= length ? fallbackOvulDay(length) : k;
}

Chance chanceByOffset(int offset) {
  if (offset == 0) return Chance::Highest;
  if ((offset >= -6 && offset <= -1) || (offset >= 1 && offset <= 3)) return Chance::High;
  if (offset == -8 || offset == -7 || offset == 4 || offset == 5) return Chance::Low;
  return Chance::None;
}

Chance chanceOfDay(const VDate& day, const VDate& cycleStart, const VDate& ovulDate) {
  // Tested before the offset, which could otherwise give the first day a chance: with ovulation on
  // day 7 its offset is -7, which is Low.
  if (day.midnight() == cycleStart.midnight()) return Chance::None;
  return chanceByOffset(engine::daysBetween(ovulDate, day));
}

QString chanceText(Chance c) {
  switch (c) {
    case Chance::Highest: return QStringLiteral("Высшая");
    case Chance::High: return QStringLiteral("Высокая");
    case Chance::Low: return QStringLiteral("Низкая");
    case Chance::None: break;
  }
  return QStringLiteral("Нет");
}

Color chanceColor(Chance c) {
  switch (c) {
    case Chance::Highest: return gpColOvul;
    case Chance::High: return gpColHighVer;
    case Chance::Low: return gpColLowVer;
    case Chance::None: break;
  }
  return Color(0x000000);
}

VDate possibleBirthDate(const VDate& day, const VDate& ovulDate) {
  return std::max(day.midnight(), ovulDate.midnight()).addDays(kDaysToBirth);
}

int startCount() { return int(gpDD.size()); }

VDate startDate(int i) { return engine::dayOf(gpDD.value(i)); }

int recordedLength(int i) { return engine::roundedDays(gpDD.value(i), gpDD.value(i + 1)); }

VDate recordedOvulDate(int i) {
  return startDate(i).addDays(recordedOvulDay(gpDDO.value(i), recordedLength(i), gpAverOvul));
}

VDate openCycleOvulDate() {
  // Needs at least one recorded start; with none the index would be -1.
  const int last = startCount() - 1;
  return startDate(last).addDays(openCycleOvulDay(gpDDO.value(last), gpAverCycle, gpAverOvul));
}

VDate projectedOvulDate(const VDate& start) {
  return start.midnight().addDays(projectedOvulDay(gpAverCycle, gpAverOvul));
}

CycleSpan overlayRecordedCycle(int i) {
  CycleSpan c;
  c.start = startDate(i);
  c.end = i + 1 < startCount() ? startDate(i + 1) : c.start.addDays(gpAverCycle);
  // For the open cycle this is gpAverCycle, so one rule serves both cases.
  const int length = engine::daysBetween(c.start, c.end);
  c.ovulation = c.start.addDays(overlayOvulDay(gpDDO.value(i), length, gpAverOvul));
  return c;
}

CycleSpan projectedCycle(const VDate& start) {
  CycleSpan c;
  c.start = start.midnight();
  c.end = c.start.addDays(gpAverCycle);
  c.ovulation = projectedOvulDate(c.start);
  return c;
}

std::optional<DayCycle> cycleOfDay(const VDate& dayIn) {
  const int n = startCount();
  if (n == 0) return std::nullopt;
  const VDate day = dayIn.midnight();
  if (day < startDate(0)) return std::nullopt;
  const int last = n - 1;
  const VDate lastStart = startDate(last);
  DayCycle c;
  if (day < lastStart) {
    // The one i with gpDD(i) <= day < gpDD(i+1).
    const auto it = std::upper_bound(gpDD.cbegin(), gpDD.cend(), day.totalSeconds());
    // upper_bound stops at the first start after the day, so a day equal to a start belongs to the
    // cycle it begins.
    const int i = int(it - gpDD.cbegin()) - 1;
    c.kind = DayCycle::Recorded;
    c.index = i;
    c.start = startDate(i);
    c.next = startDate(i + 1);
    c.ovulDay = recordedOvulDay(gpDDO.value(i), recordedLength(i), gpAverOvul);
  } else {
    const int a = gpAverCycle;
    // Guards the division below; days in recorded cycles are answered without a usable average.
    if (a <= 0) return std::nullopt;
    // Whole steps of gpAverCycle days from the last start up to the day.
    const qint64 steps = qint64(engine::daysBetween(lastStart, day)) / a;
    // With a = 28 and a day 60 days after the last start, steps is 2, the start lies at +56 and
    // the next at +84.
    c.index = last;
    c.start = lastStart.addDays(int(steps * a));  // steps * a <= days to the day
    c.next = c.start.addDays(a);
    if (steps == 0) {
      c.kind = DayCycle::Open;
      c.ovulDay = openCycleOvulDay(gpDDO.value(last), a, gpAverOvul);
    } else {
      c.kind = DayCycle::Projected;
      c.ovulDay = projectedOvulDay(a, gpAverOvul);
    }
  }
  // The date can fall on or after c.next in the open cycle, whose stored day is not checked
  // against its length.
  c.ovulation = c.start.addDays(c.ovulDay);
  return c;
}

}  // namespace rules
