/*
 * Works out one day's forecast and writes it to the labels. The day is first placed in a cycle;
 * without one, the labels get question marks and the function ends. Otherwise the cycle's start
 * and ovulation date feed the chance, birth date and sex, which are then written out. The
 * statistics globals are read here, so gmCalcDays() has to run before.
 */
#include "engine/forecast.h"

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/engineview.h"
#include "engine/gender.h"
#include "engine/rules.h"

namespace {

constexpr Color kBlack(0x000000);

void setText(EngineView* v, ForecastLabel l, const QString& text) {
  if (v) v->setForecastText(l, text);
}
void setColor(EngineView* v, ForecastLabel l, Color c) {
  if (v) v->setForecastColor(l, c);
}

// The ovulation date that follows the day's own one: that of the next cycle.
VDate nextOvulation(const rules::DayCycle& c) {
  const int count = rules::startCount();
  if (c.kind == rules::DayCycle::Recorded) {
    const int i = c.index;
    // The following cycle has a recorded length only if start i + 2 exists. With 4 starts, i = 1
    // uses the length of cycle 2, while i = 2 leads into open cycle 3, which takes gpAverCycle.
    const int ovul = i + 2 < count
                         ? rules::recordedOvulDay(gpDDO.value(i + 1), rules::recordedLength(i + 1), gpAverOvul)
                         : rules::openCycleOvulDay(gpDDO.value(i + 1), gpAverCycle, gpAverOvul);
    return c.next.addDays(ovul);
  }
  return c.next.addDays(rules::projectedOvulDay(gpAverCycle, gpAverOvul));
}

}  // namespace

void gmFillDayProgn(const VDate& dayIn) {
  EngineView* v = engineView();
  const VDate day = dayIn.midnight();
  const QString unknown = QStringLiteral("?");
  const std::optional<rules::DayCycle> c = rules::cycleOfDay(day);
  if (!c) {
    for (ForecastLabel l : {ForecastLabel::CycleDay, ForecastLabel::NextCycle, ForecastLabel::NextOvul,
                            ForecastLabel::Veroyat, ForecastLabel::BirhDay, ForecastLabel::Gender})
      setText(v, l, unknown);
    setColor(v, ForecastLabel::Veroyat, kBlack);
    setColor(v, ForecastLabel::Gender, kBlack);
    return;
  }

  const VDate ovul = c->ovulation;
  // On the ovulation day itself the comparison is false, so the label already shows the following
  // cycle's date.
  const VDate next = day < ovul ? ovul : nextOvulation(*c);
  const rules::Chance chance = rules::chanceOfDay(day, c->start, ovul);
  const VDate birth = rules::possibleBirthDate(day, ovul);
  const QString sex = gmCalcGender(day, ovul);

  // The start counts as day 1, hence the + 1.
  setText(v, ForecastLabel::CycleDay, QString::number(qint64(engine::daysBetween(c->start, day)) + 1));
  setText(v, ForecastLabel::NextCycle, c->next.shortDate());
  setText(v, ForecastLabel::NextOvul, next.shortDate());
  setText(v, ForecastLabel::Veroyat, rules::chanceText(chance));
  setColor(v, ForecastLabel::Veroyat, rules::chanceColor(chance));
  if (chance == rules::Chance::None) {
    setText(v, ForecastLabel::BirhDay, unknown);
    setText(v, ForecastLabel::Gender, unknown);
    // The colour is reset as well, since the label may still have the boy or girl colour from an
    // earlier call.
    setColor(v, ForecastLabel::Gender, kBlack);
    return;
  }
  setText(v, ForecastLabel::BirhDay, birth.shortDate());
  if (sex == QLatin1String("boy")) {
    setText(v, ForecastLabel::Gender, QStringLiteral("Мальчик"));
    setColor(v, ForecastLabel::Gender, gpColBoy);
  } else if (sex == QLatin1String("girl")) {
    setText(v, ForecastLabel::Gender, QStringLiteral("Девочка"));
    setColor(v, ForecastLabel::Gender, gpColGirl);
  } else {
    setText(v, ForecastLabel::Gender, unknown);
    setColor(v, ForecastLabel::Gender, kBlack);
  }
}
