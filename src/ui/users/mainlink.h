#pragma once
// What the users' windows do to the main window and the engine: the log-in opens and fills
// the main window, the log-out hides it, the calendars window refills its chooser.
// The main window's own accessor is the link in the program; tests may install another.

#include <QString>

class MainLink {
 public:
  virtual ~MainLink() = default;

  // Shows the main window in front; hides it (its information tab returns to its opening
  // read-outs); titles it "Велиста - " and the user's name. Nothing while it does not exist.
  virtual void showMain() = 0;
  virtual void hideMain() = 0;
  virtual void setMainTitle(const QString& userName) = 0;
  // Stores the main window's position for the current user (mSaveXY).
  virtual void saveXY() = 0;
  // The medication reminder timer tTablets.
  virtual void setReminderTimer(bool enabled) = 0;
  // Switches the forecast tab to "Сегодня" (rbTodMouse(0)), which refills it for today.
  virtual void selectForecastToday() = 0;
  // Refills the calendar chooser and selects its first row (mLoadCalens).
  virtual void loadCalens() = 0;
  // The engine on the current calendar: statistics, then ovulation days.
  virtual void calcDays() = 0;
  virtual void calcOvul() = 0;
};

// The link in use: the installed one, else the program's own (the main window and the engine).
MainLink* mainLink();
// Installs `link` (not owned); nullptr puts the program's own back.
void setMainLink(MainLink* link);
