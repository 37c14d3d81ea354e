#pragma once
// What the record windows need of the rest of the program: whose records they edit (the
// logged-in user and the main window's current calendar), the engine's recalculation and the
// repaint of the calendar grid. The program's own host reaches the globals, the engine and the
// main window; tests install one that counts.

#include <QString>
#include <optional>
#include <vector>

#include "store/dayrecords.h"

class RecordHost {
 public:
  virtual ~RecordHost() = default;

  // gpCurUser, and the calendar chooser's current calendar (nullopt while none is selected).
  virtual int currentUser() const = 0;
  virtual std::optional<int> currentCalendar() const = 0;
  // The current calendar's name as the chooser shows it (the note print-out's header).
  virtual QString currentCalendarName() const;
  // gmCalcDays and gmCalcOvul.
  virtual void calcDays() = 0;
  virtual void calcOvul() = 0;
  // The main window's grid redraw (nothing while there is no main window).
  virtual void refreshGrid() = 0;
};

// The current user's and calendar's rows of a kind; nullopt while there is no current calendar.
std::optional<RecordScope> currentScope(RecordKind kind);
// Those rows as a list reads them (dayrecords::list), in date order. While there is no current
// calendar there are none; when they cannot be read, the error box is shown and nullopt returned.
std::optional<std::vector<DayRecord>> readRecords(RecordKind kind);

// The host in use: the installed one, else the program's own.
RecordHost* recordHost();
// Installs `host` (not owned); nullptr puts the program's own back.
void setRecordHost(RecordHost* host);
// The program's own host, for a test host that passes calls on.
RecordHost* programRecordHost();
