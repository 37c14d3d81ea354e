#pragma once
// The intimacy statistics window "Статистика сексуальной активности": the current calendar's
// intimacy days listed, with their number and their average per month and per week over all
// recorded time or over a typed period. It only reads.

#include <QVector>

#include "platform/windows.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class VDate;

class wStatSex : public SecondaryWindow {
  Q_OBJECT
 public:
  wStatSex();

  // The intimacy dates of the current calendar as total seconds, ascending; read at opening.
  QVector<double> pDD;

  QLabel* stSexList = nullptr;
  QListWidget* lbSex = nullptr;
  QLabel* stSexStatName = nullptr;
  QRadioButton* rbPeriod[2] = {nullptr, nullptr};  // (0) all time, (1) a period
  QLabel* stS = nullptr;
  QLineEdit* tfS = nullptr;
  QLabel* stPo = nullptr;
  QLineEdit* tfPo = nullptr;
  QPushButton* pbCalc = nullptr;
  QLabel* stNumName = nullptr;
  QLabel* stNum = nullptr;
  QLabel* stAverMonName = nullptr;
  QLabel* stAverMon = nullptr;
  QLabel* stAverWeekName = nullptr;
  QLabel* stAverWeek = nullptr;
  QPushButton* pbOK = nullptr;

  void mLoadSex();
  // Computes and shows the statistics of the selected mode.
  void mCalcSexStat();
  void rbPeriod_Action(int index);
  void pbCalc_Action() { mCalcSexStat(); }
  void pbOK_Action();

  // The three results for n days over a span from `start` to `end`: n, the average per month
  // and the average per week (months and weeks counted at least 1 each).
  struct Figures {
    int count = 0, perMonth = 0, perWeek = 0;
  };
  static Figures figures(int n, const VDate& start, const VDate& end);

 protected:
  void onOpen() override;

 private:
  void showFigures(const Figures& f);
  // The number of "Sex" records of the current calendar as mLoadSex read them.
  int sexRecords_ = 0;
  QButtonGroup* periodGroup_ = nullptr;
};
