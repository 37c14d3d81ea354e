#pragma once
// The user editor: creates an account while nobody is logged in, and changes the logged-in
// user's name, password and security question otherwise. Stored passwords and answers are
// never shown: empty fields leave them as they are.

#include <QStringList>

#include "platform/windows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The six security questions by their stored index User_Quest.
const QStringList& securityQuestions();
// The error box of a changed name refused because the stored name is not UTF-8 and the new one
// still holds the U+FFFD that stand for its unreadable bytes.
QString unreadableNameText();

class wNewUser : public SecondaryWindow {
  Q_OBJECT
 public:
  wNewUser();

  QLabel* stName = nullptr;
  QLineEdit* tfUser = nullptr;
  QLabel* stPass = nullptr;
  QLineEdit* tfPass = nullptr;
  QLabel* stPass1 = nullptr;
  QLineEdit* tfPass1 = nullptr;
  QComboBox* pmQuest = nullptr;
  QLineEdit* tfPassQuest = nullptr;
  QLabel* StaticText1 = nullptr;
  QPushButton* pbOK = nullptr;
  QPushButton* pbCancel = nullptr;

  void pbOK_Action();
  void pbCancel_Action();

 protected:
  void onOpen() override;

 private:
  bool createUser(const QString& name, const QString& pass, const QString& answer);
  bool changeUser(const QString& name, const QString& pass, const QString& answer);
};
