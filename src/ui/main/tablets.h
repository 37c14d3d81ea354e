#pragma once
// The daily medication reminder: once a day, at the first tick of the main window's timer
// tTablets (every 10 s) at or after the reminder time gpTabTime, the pop-up wTablets reminds
// the user to take a pill. gpTabsShown says that the day's reminder has been shown; the log-in
// and a changed reminder time clear it, and so does the first tick of a new day, whether or
// not a tick fell within the minute 00:00 (the machine may have slept over midnight).

#include "platform/vdate.h"
#include "platform/windows.h"

class QLabel;
class QPushButton;

// "Напоминание": the warning picture and "Не забудьте сегодня принять таблетку!" with an OK
// button. It raises the dialog-open flag while it is up and puts back the value it found, so
// that a record window open beneath it stays counted as open.
class wTablets : public SecondaryWindow {
  Q_OBJECT
 public:
  wTablets();

  QLabel* Canvas1 = nullptr;  // the picture warning64
  QLabel* stTabWarn = nullptr;
  QPushButton* pbOK = nullptr;

 protected:
  void onOpen() override;
  void onClose() override;

 private:
  bool flagBefore_ = false;
};

// What a tick does.
enum class ReminderStep {
  None,   // nothing
  Clear,  // a new day: the shown flag was cleared (this tick shows nothing)
  Show,   // the pop-up is due: the flag is set, then the pop-up shown
};

// One tick at `now` for the reminder time `tabTime` (only its hour and minute count; total
// seconds 0: no reminder). `shown` and `shownOn` are the flag and the day it was last set on
// by a tick (null: not known, taken as today unless the tick falls within 00:00).
ReminderStep reminderTick(const VDate& tabTime, const VDate& now, bool& shown, VDate& shownOn);

// The timer's action: a tick at the services layer's clock; shows the pop-up when it is due.
// The day the flag was set on is the tick's own.
void tTablets_Action();
