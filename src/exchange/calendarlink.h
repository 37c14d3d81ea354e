#pragma once
// The calendar that the import and the synchronisation write into, and the recomputation that
// ends every change they make to its day records.

#include <optional>

// The current calendar of the logged-in user (the main window's chooser); nullopt when none.
std::optional<int> currentCalendarId();

// The cycle statistics and ovulation days of the current calendar computed again, then the
// main window's grid repainted whole.
void recomputeCalendar();
