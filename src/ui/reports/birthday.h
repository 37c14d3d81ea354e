#pragma once
// The birth-date forecast "Прогноз дня рождения": for a conception date (the calendar's latest
// intimacy day, one chosen from all of them, or a typed date) the expected birth date, the
// child's sex and the zodiac sign. It reads the cycle statistics and the intimacy records of
// the current calendar and writes nothing.

#include <QVector>

#include "platform/windows.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class wBirthDay : public SecondaryWindow {
  Q_OBJECT
 public:
  wBirthDay();

  // The three ways to give the conception date.
  enum Mode { LatestIntimacy = 0, ChosenIntimacy = 1, TypedDate = 2 };

  QPushButton* pbOK = nullptr;
  QLabel* stSelSex = nullptr;
  QRadioButton* rbSelSex[3] = {};
  QComboBox* pmSex = nullptr;  // every intimacy day, ascending
  QLineEdit* tfSex = nullptr;
  QFrame* Separator1 = nullptr;
  QPushButton* pbCalc = nullptr;
  QLabel* stZachat = nullptr;
  QLabel* stBirthDate = nullptr;
  QLabel* stGender = nullptr;
  QLabel* stZodiac = nullptr;
  QLabel* stZachText = nullptr;  // the conception date
  QLabel* stDateText = nullptr;  // the birth date
  QLabel* stGenText = nullptr;   // the child's sex
  QLabel* stZodText = nullptr;   // the zodiac sign of the birth date

  // The current calendar's intimacy days (total seconds at midnight), ascending, duplicates kept.
  QVector<double> pDD;

  void pbOK_Action();
  void rbSelSex_Action(int index);
  void pbCalc_Action();
  // Fills pDD and pmSex from the current calendar's "Sex" records.
  void mLoadSex();
  // The forecast for the conception date of the mode, into the four result labels.
  void mCalcBD(int mode);

  static QString designCaption0() { return QStringLiteral("Последняя близость:"); }

 protected:
  void onOpen() override;

 private:
  QButtonGroup* modes_ = nullptr;
};
