#pragma once
// The graphs window "Графики всех отмеченных данных": the recorded data of one cycle of the
// current calendar as graphs over the days of that cycle, with a cycle chooser, a switch per
// series and for the background, colour squares telling the series apart, the line width and
// printing. The switches, the line width, the chosen cycle and the window's size and position
// are kept for the run of the program (sBack .. sSimpto, gpTolLine, gpCycleIndex, gpGraphRes*).

#include <array>

#include "ui/reports/chartwindow.h"
#include "ui/reports/graphpaint.h"

class ChartCanvas;
class ColorRect;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

class wGraphs : public ChartWindow {
  Q_OBJECT
 public:
  wGraphs();

  ChartCanvas* cGraphs = nullptr;
  QGroupBox* gbNavi = nullptr;
  QLabel* stSelCycle = nullptr;
  QComboBox* pmCycles = nullptr;
  QGroupBox* gbLegend = nullptr;
  ColorRect* rColBack = nullptr;
  ColorRect* rColMens = nullptr;
  ColorRect* rColSex = nullptr;
  ColorRect* rColTemp = nullptr;
  ColorRect* rColCervik = nullptr;
  ColorRect* rColSimpto = nullptr;
  QCheckBox* cmBack = nullptr;
  QCheckBox* cmMens = nullptr;
  QCheckBox* cmSex = nullptr;
  QCheckBox* cmTemp = nullptr;
  QCheckBox* cmCervik = nullptr;
  QCheckBox* cmSimpto = nullptr;
  QLabel* stTol = nullptr;
  QComboBox* pmTol = nullptr;

  void cmBack_Action();
  void cmMens_Action();
  void cmSex_Action();
  void cmTemp_Action();
  void cmCervik_Action();
  void cmSimpto_Action();
  void pmTol_Change();
  void pmCycles_Change();

  // The page of the chosen cycle onto g, as the window's state stands, with the records read
  // when the cycle was chosen.
  void mPaintGraph(Surface& g) override;
  // What the painters read of the window: its switches, the chosen row, pPrint, gpTolLine.
  graphs::PageState pageState() const;

  static constexpr int kDesignW = 750;
  static constexpr int kDesignH = 350;

 protected:
  void onOpen() override;
  void onClose() override;

 private:
  void copySwitch(QCheckBox* box, bool& global);
  // The series switches with the globals that keep them, in the order of the legend.
  struct KeptSwitch {
    QCheckBox* box;
    bool* global;
  };
  std::array<KeptSwitch, 6> switches_{};
  void fillCycles();
  void selectCycle();
  // The window opened with cycles to show; only then is its geometry kept on closing.
  bool opened_ = false;
  // The records of the chosen cycle, read by pmCycles_Change. The window is modal, so they
  // cannot change while it is open.
  graphs::CycleSeries series_;
};
