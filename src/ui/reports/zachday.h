#pragma once
// The conception planner (titled "Прогноз дня рождения" like the birth-date forecast): the best
// periods to conceive a child of the wished sex for a wished birth date, or for a zodiac sign
// in a wished year. It works back 266 days from the birth to the conception date and builds
// the period around the ovulation date of the cycle that holds it. It reads the cycle
// statistics and writes nothing.

#include "platform/windows.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class wZachDay : public SecondaryWindow {
  Q_OBJECT
 public:
  wZachDay();

  enum Mode { ByBirthDate = 0, BySign = 1 };

  QLabel* stSelSex = nullptr;
  QRadioButton* rbSelSex[2] = {};
  QLineEdit* tfBD = nullptr;       // the wished birth date
  QComboBox* pmGender = nullptr;   // "Мальчик", "Девочка"
  QComboBox* pmZodiac = nullptr;   // the signs from "Рыбы" to "Водолей"
  QLineEdit* tfYear = nullptr;     // the wished year, 1901 to 2050
  QComboBox* pmGenderZ = nullptr;
  QPushButton* pbCalc = nullptr;
  QFrame* Separator1 = nullptr;
  QLabel* stZDText = nullptr;
  QLabel* stZach1 = nullptr;       // the first period
  QLabel* stZach2 = nullptr;       // the second period of a sign, or empty
  QPushButton* pbOK = nullptr;

  static constexpr int kFirstYear = 1901;
  static constexpr int kLastYear = 2050;

  void pbOK_Action();
  void rbSelSex_Action(int index);
  void pbCalc_Action();
  // The periods for the inputs of the mode, into stZach1 and stZach2.
  void mCalcBD(int mode);

 protected:
  void onOpen() override;

 private:
  void calcByBirthDate();
  void calcBySign();
  // Both result labels "?".
  void clearResults();

  QButtonGroup* modes_ = nullptr;
};
