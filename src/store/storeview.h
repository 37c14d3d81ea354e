#pragma once
// What the settings and legend loaders set on the main window, and nothing more.
// The main window implements it; tests use a fake.

#include <QString>
#include <functional>
#include <optional>

#include "platform/color.h"

class StoreView {
 public:
  virtual ~StoreView() = default;

  virtual void setToolbarVisible(bool visible) = 0;
  virtual void setMinHeight(int height) = 0;
  // The tool bar shown or hidden, and the least window height that goes with it.
  void applyToolbar(bool visible);
  // Size and position, set one at a time in the loader's order; a size change runs the
  // window's resize handling at once.
  virtual void setWindowWidth(int w) = 0;
  virtual void setWindowHeight(int h) = 0;
  virtual void setWindowLeft(int x) = 0;
  virtual void setWindowTop(int y) = 0;
  // Fits the grid to the window (mNormalWH).
  virtual void normalWH() = 0;

  // The calendar chooser (pmCalMon). Selecting a row while another or none was selected
  // runs the calendar switch before returning.
  virtual void chooserClear() = 0;
  virtual void chooserAdd(const QString& text) = 0;
  virtual void chooserSetTag(int row, int calenId) = 0;
  virtual void chooserSelect(int row) = 0;
  // The tag of the selected row: the current calendar; nullopt while none is selected.
  virtual std::optional<int> currentCalendar() const = 0;

  // The legend panel: a check box's value (setting it may run its action), a swatch canvas
  // repainted, a swatch rectangle's fill colour.
  virtual void setLegendShown(const QString& legName, bool shown) = 0;
  virtual void repaintLegendSwatch(const QString& legName) = 0;
  virtual void setLegendRectColor(const QString& legName, Color c) = 0;
};

// The main window as the loaders see it; the first use creates the window.
StoreView* storeView();
// Installs how the main window is reached (the main window's accessor, or a test's fake).
void setStoreViewProvider(std::function<StoreView*()> provider);
