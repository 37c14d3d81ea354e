#pragma once
// The cycle statistics window "Статистика по циклам": the engine's six figures of the current
// calendar, the list of its cycles with start, length and ovulation date, and the chart of
// cycle lengths, which it also prints on one page. It only reads; its size and position are
// kept for the run of the program in gpStatResX/Y/W/H.

#include "ui/reports/chartwindow.h"

class ChartCanvas;
class QLabel;
class QTableWidget;

class wStatCycle : public ChartWindow {
  Q_OBJECT
 public:
  wStatCycle();

  QTableWidget* lbCycStat = nullptr;
  QLabel* stNumName = nullptr;
  QLabel* stNum = nullptr;
  QLabel* stMinName = nullptr;
  QLabel* stMin = nullptr;
  QLabel* stMaxName = nullptr;
  QLabel* stMax = nullptr;
  QLabel* stAverName = nullptr;
  QLabel* stAver = nullptr;
  QLabel* stAverOvulName = nullptr;
  QLabel* stAverOvul = nullptr;
  QLabel* stNadName = nullptr;
  QLabel* stNad = nullptr;
  ChartCanvas* cCycle = nullptr;

  // Fills the cycle list from the engine's results.
  void mLoadCycles();
  // Paints the chart of cycle lengths onto g (the paper layout while pPrint is set).
  void mPaintGraph(Surface& g) override;

  static constexpr int kDesignW = 575;
  static constexpr int kDesignH = 575;

 protected:
  void onOpen() override;
  void onClose() override;
};
