#pragma once
// What the calendar painters read of the main window: the legend check boxes, the current
// calendar and the grid canvas. The main window installs itself with setRenderView(); tests
// install a StaticRenderView, so a month can be painted with no main window at all.

#include <QString>
#include <array>

#include "engine/engineview.h"

class GridCanvas;

// The legend check boxes, one per legend entry (cmToday, cmMesBeg, ...).
enum class LegendBox {
  Today,
  MesBeg,
  MesNext,
  Ovul,
  HighVer,
  LowVer,
  Menstr,
  Bazal,
  Note,
  Boy,
  Girl,
  Sex,
  Cervik,
  Simpto,
};
constexpr int kLegendBoxCount = 14;

class RenderView {
 public:
  virtual ~RenderView() = default;
  // Whether the legend check box is ticked (read afresh before every mark).
  virtual bool legendChecked(LegendBox box) const = 0;
  // The current calendar: the CalenID of the calendar chooser's selected row, and its text.
  virtual int currentCalendarId() const = 0;
  virtual QString currentCalendarName() const = 0;
  // The grid canvas (wMain.cBack); nullptr when there is none.
  virtual GridCanvas* gridCanvas() const = 0;
};

// Installs the view (not owned); nullptr removes it. Without a view nothing is ticked, the
// calendar is 0 and there is no grid canvas.
void setRenderView(RenderView* view);
RenderView* renderView();

// Shorthands through the installed view.
bool legendChecked(LegendBox box);
int renderCalendarId();

// A view that holds plain values: for tests, benchmarks and tools.
class StaticRenderView : public RenderView {
 public:
  StaticRenderView() { checked.fill(false); }
  bool legendChecked(LegendBox box) const override { return checked[size_t(box)]; }
  int currentCalendarId() const override { return calendarId; }
  QString currentCalendarName() const override { return calendarName; }
  GridCanvas* gridCanvas() const override { return grid; }

  void setAll(bool on) { checked.fill(on); }
  void set(LegendBox box, bool on) { checked[size_t(box)] = on; }

  std::array<bool, kLegendBoxCount> checked;
  int calendarId = 1;
  QString calendarName;
  GridCanvas* grid = nullptr;
};

// The painters' and the engine's views in one, holding plain values: the engine sees the same
// calendar and Boy/Girl boxes, never follows today and drops its read-outs.
class StaticViews : public StaticRenderView, public EngineView {
 public:
  std::optional<int> currentCalendar() const override { return calendarId; }
  bool forecastFollowsToday() const override { return false; }
  bool boyShown() const override { return checked[size_t(LegendBox::Boy)]; }
  bool girlShown() const override { return checked[size_t(LegendBox::Girl)]; }
  void setForecastText(ForecastLabel, const QString&) override {}
  void setForecastColor(ForecastLabel, Color) override {}
};
