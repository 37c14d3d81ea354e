#pragma once
// The record windows of cycle starts, menstruation, intimacy days and temperatures, each a
// RecordWindow made from its kind's description, and the registration of the entry operations
// of every record window that has them (these four, the mucus and cervix lists, the notes) for
// the calendar's day actions.

#include "ui/records/recordkind.h"
#include "ui/records/recordwindow.h"

// "Базальные температуры": one temperature per day, in tenths of a degree ("Temp").
class wTemp : public RecordWindow {
 public:
  wTemp();
};

// "Менструация": menstruation days with their abundance 1 to 5, shown as pips ("Mens").
class wMens : public RecordWindow {
 public:
  wMens();
};

// "Дни близости": intimacy days, a date and nothing else ("Sex").
class wSex : public RecordWindow {
 public:
  wSex();
};

// "Список циклов": cycle starts ("Cycle"); the engine writes each start's ovulation day into it.
// A new start is followed at once by the recalculation, a deletion by the statistics.
class wCycle : public RecordWindow {
 public:
  wCycle();
};

// The descriptions of the four kinds.
RecordKindSpec tempKind();
RecordKindSpec mensKind();
RecordKindSpec sexKind();
RecordKindSpec cycleKind();

// Fills the day actions' table of entry operations.
void registerRecordEntries();
