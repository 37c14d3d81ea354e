#pragma once
// Password recovery by security question: a right answer to the account's own question lets
// the user choose a new password for the account selected in the log-in list.

#include "platform/windows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class wRemember : public SecondaryWindow {
  Q_OBJECT
 public:
  wRemember();

  QLabel* stQuest = nullptr;
  QComboBox* pmQuest = nullptr;
  QLineEdit* tfPassQuest = nullptr;
  QLabel* stPass = nullptr;
  QLineEdit* tfPass = nullptr;    // the new password, usable after a right answer
  QLabel* stPass1 = nullptr;
  QLineEdit* tfPass1 = nullptr;   // its repetition
  QPushButton* pbOK = nullptr;
  QPushButton* pbCancel = nullptr;

  void pmQuest_Change();
  void pbOK_Action();
  void pbCancel_Action();

  // The answer was right: the new-password step.
  bool answered() const { return userId_ > 0; }

 protected:
  void onOpen() override;

 private:
  void testAnswer();
  void storePassword();

  int userId_ = 0;          // the account whose answer was right
  QString answerToStore_;   // its answer in the password form when it was stored as plain text
};
