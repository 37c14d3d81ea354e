#pragma once
// What the engine reads and writes of the main window, and nothing more: the current calendar,
// the forecast mode, the Boy and Girl legend boxes and the six value labels of the forecast tab.
// The main window implements it and installs itself with setEngineView(); tests use a fake.

#include <QString>
#include <optional>

#include "platform/color.h"

// The value labels of the forecast tab.
enum class ForecastLabel {
  CycleDay,   // stCycleDay
  NextCycle,  // stNextCycle
  NextOvul,   // stNextOvul
  Veroyat,    // stVeroyat
  BirhDay,    // stBirhDay
  Gender,     // stGender
};

class EngineView {
 public:
  virtual ~EngineView() = default;

  // The row tag of the calendar chooser's selected row (pmCalMon); nullopt while none is selected.
  virtual std::optional<int> currentCalendar() const = 0;
  // The forecast tab follows today: radio button "Сегодня" (rbTodMouse(0)) is on.
  virtual bool forecastFollowsToday() const = 0;
  // The legend check boxes "Мальчик" (cmBoy) and "Девочка" (cmGirl) are ticked.
  virtual bool boyShown() const = 0;
  virtual bool girlShown() const = 0;

  // Text and text colour of one value label.
  virtual void setForecastText(ForecastLabel label, const QString& text) = 0;
  virtual void setForecastColor(ForecastLabel label, Color colour) = 0;
};

// The installed view, or nullptr. Without one there is no current calendar, the forecast does
// not follow today, both sex boxes count as unticked and label writes go nowhere.
EngineView* engineView();
// Installs the view (not owned); nullptr removes it.
void setEngineView(EngineView* view);
// The current calendar as the installed view gives it; nullopt without a view or a selection.
std::optional<int> engineCalendar();
