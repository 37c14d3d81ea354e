#pragma once
// The ovulation-day editor "Изменение даты овуляции", opened from the day menu: for the cycle
// starting on gpNearCycle, whose ovulation day is gpCurDay, the user lets the engine find the
// ovulation day or fixes it by hand at a typed date. The choice is stored in the cycle-start
// record's Value: a negative value -k fixes the day k days after the start by hand (the engine
// leaves it alone); 0 or a positive value is the engine's to rewrite. Closing it, however it
// closes, recomputes the statistics and the ovulation days and repaints the grid.

#include <optional>

#include "platform/windows.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class wEditOvul : public SecondaryWindow {
  Q_OBJECT
 public:
  wEditOvul();

  QLabel* stOvDateText = nullptr;
  QLabel* stCurOvul = nullptr;   // the cycle's ovulation day as the calendar shows it
  QLabel* stCycleText = nullptr;
  QLabel* stCurCycle = nullptr;  // the cycle's start
  QLabel* stSelOvul = nullptr;
  QRadioButton* rbSelOvul[2] = {};  // 0 "Автоматически", 1 "Вручную:"
  QLineEdit* tfNewOvul = nullptr;   // the day typed in the manual mode
  QPushButton* pbOK = nullptr;
  QPushButton* pbCancel = nullptr;

  // Mode 0 disables the date field; mode 1 enables it and gives it the focus.
  void rbSelOvul_Action(int index);
  // Stores the choice, commits and closes; or reports a wrong date and stays open.
  void pbOK_Action();
  void pbCancel_Action();

 protected:
  void onOpen() override;
  void onClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The cycle-start record of gpNearCycle's day: its rowid and stored value.
  struct CycleRecord {
    qint64 rowid = 0;
    int value = 0;
  };
  std::optional<CycleRecord> lookUpCycle() const;

  QButtonGroup* modes_ = nullptr;
};
