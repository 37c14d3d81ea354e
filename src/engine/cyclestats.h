#pragma once
// The cycle statistics of the current calendar.

// Rebuilds the statistics globals (gpDD, gpDDO, gpAverCycle, gpNumCycles, gpMinCycle, gpMaxCycle,
// gpAverOvul, gpNadProg) from the "Cycle" records of the current user (gpCurUser) and calendar
// (engineView()->currentCalendar()), with one query. gpDD holds the starts ascending, as total
// seconds at midnight; gpDDO(i) the absolute value of the stored ovulation day of the start's
// day (its first record). Rows whose date does not parse are left out. Writes nothing to the
// database. Without a current calendar the calendar counts as having no starts.
void gmCalcDays();
