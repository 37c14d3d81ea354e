#pragma once
// The child's sex forecast for a day of a cycle.

#include <QString>

#include "platform/vdate.h"

// "boy", "girl" or "?" for a child conceived on `day` in the cycle whose ovulation date is
// `ovulDate` (only the calendar days count). "?" at once, with no query, while neither legend
// box Boy nor Girl is ticked and no secondary window is open (gpQNoteOpen). Otherwise the
// intimacy days ("Sex" records) of the current user and calendar from one calendar month
// before the ovulation date up to it, both days included, are counted: with more than four of
// them the boundary moves back from the ovulation date by (count + 1) / 4 whole days. A day
// before the boundary gives "girl", the boundary and later days "boy".
// The calendar's intimacy days are read with one query and kept until the user, the calendar
// or any stored data changes.
QString gmCalcGender(const VDate& day, const VDate& ovulDate);
