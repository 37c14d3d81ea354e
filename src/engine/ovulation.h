#pragma once
// Detection of each recorded cycle's ovulation day from the temperature, mucus and cervix
// observations, written back into the cycle-start records.

// Expects gmCalcDays to have run for the current calendar just before: it walks gpDD, the last
// cycle's window ending gpAverCycle days after its start. For every cycle whose start record
// is not fixed by hand (a negative Value), stores the combined ovulation day (0 when no sign)
// as the record's Value; all of it in one transaction, committed once. Then runs gmCalcDays
// and, while the forecast tab follows today, gmFillDayProgn for the current moment.
// A failed write rolls the whole run back and shows the "Ошибка" box; the statistics and the
// forecast then follow the stored records.
void gmCalcOvul();

namespace ovulation {

// Whole days from the cycle start to each sign (mucus c, cervix m, temperature t); 0 = none.
// The combined ovulation day: agreeing offsets (at most 5 days apart) are averaged with the
// fraction dropped; otherwise the cervix sign leads, then the mucus sign.
int combine(int m, int c, int t);

}  // namespace ovulation
