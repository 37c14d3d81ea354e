#pragma once
// What the two printing report windows (cycle statistics, graphs) share: the print flag, the
// buttons "Печать..." and "Закрыть", one page printed through the shared printer set-up, and
// their size and position kept in four globals for the run of the program.

#include "platform/windows.h"

class Anchors;
class QPushButton;
class Surface;

class ChartWindow : public SecondaryWindow {
  Q_OBJECT
 public:
  // True only while the page is painted for the printer.
  bool pPrint = false;

  QPushButton* pbPrint = nullptr;
  QPushButton* pbOK = nullptr;  // the default and the cancel button

  // Paints the window's chart or page onto g (the paper layout while pPrint is set).
  virtual void mPaintGraph(Surface& g) = 0;
  // Prints the page, when both printer dialogs are confirmed.
  void pbPrint_Action();
  void pbOK_Action();

 protected:
  // The globals that keep the left, top, width and height (a width of 0: none kept yet).
  struct KeptGeometry {
    int* x;
    int* y;
    int* w;
    int* h;
  };
  ChartWindow(KeptGeometry kept, QSize designSize);

  // The two buttons at their design places, "Печать..." anchored by `printEdges`, "Закрыть"
  // to the right and bottom.
  void makeButtons(QRect print, int printEdges, QRect ok);
  // Puts the window where it last closed, if it has closed before in this run.
  void restoreGeometry();
  // Keeps where the window stands now.
  void keepGeometry();

  Anchors* anchors_ = nullptr;

 private:
  KeptGeometry kept_;
};
