#pragma once
// The day context menu of the calendar grid. Its captions are one set of constants: the menu is
// built from them and a chosen item is run by comparing its caption with them. The menu works
// on gpCurDay, the day the hover read-out last stored, and the ovulation item on gpNearCycle.

#include <QSet>
#include <QString>
#include <optional>
#include <span>

#include "platform/vdate.h"
#include "store/dayrecords.h"

// One kind of day record as the menu offers it.
struct DayKindItems {
  RecordKind kind;
  const char* add;       // item of a day without a record of the kind
  const char* edit;      // items of a day with one: edit, then delete
  const char* del;
  const char* addIcon;   // pictures of the picture catalogue
  const char* editIcon;
  const char* delIcon;
  const char* question;  // the delete question, before the quoted short date
};

// The seven kinds in the menu's order: Cycle, Mens, Sex, Temp, Cervik, Simpto, Note.
std::span<const DayKindItems> dayKindItems();
// "Изменить дату овуляции", offered on the ovulation day of a recorded cycle.
QString ovulationItemCaption();

namespace daymenu {

// The ovulation day of a cycle start as the menu takes it, in days after the start: the
// magnitude of its stored value; for 0 the average ovulation day, or the fallback of the
// average cycle when that average is not below it.
int ovulationOffset(const QString& value, int averCycle, int averOvul);

// The start (date and time as stored) of the first cycle start of the user's calendar, in
// stored order, whose ovulation day is exactly the moment `day`; nullopt when there is none.
std::optional<VDate> cycleOfOvulationDay(int userId, int calenId, const VDate& day);

// The Type codes of the records the user's calendar holds on the day; nullopt when the
// query failed.
std::optional<QSet<QString>> kindsOfDay(int userId, int calenId, const VDate& day);

// The delete question of a kind for a day: its text, the quoted short date and "?".
QString deleteQuestion(const DayKindItems& kind, const VDate& day);

}  // namespace daymenu
