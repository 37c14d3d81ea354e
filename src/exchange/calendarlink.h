#pragma once
// The calendar that the import and the synchronisation write into, and the recomputation that
// ends every change they make to its day records.

#include <optional>

// The cycle statistics and ovulation days of the current calendar computed again, then the
// main window's grid repainted whole.
void recomputeCalendar();
