#pragma once
// The import window "Импорт данных из файла версии 2.7": the path of an older version's export
// file (typed or chosen), what to do with days that already hold such a record, and "Готово",
// which adds the file's cycle starts and notes to the current calendar in one transaction.

#include "platform/windows.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class wImport : public SecondaryWindow {
  Q_OBJECT
 public:
  wImport();

  QPushButton* pbCancel = nullptr;
  QPushButton* pbOK = nullptr;
  QLineEdit* tfName = nullptr;
  QToolButton* bbOpen = nullptr;
  QRadioButton* rbRewr[2] = {nullptr, nullptr};  // 0 "Перезаписать", 1 "Оставить текущие"
  QButtonGroup* rbRewrGroup = nullptr;
  QLabel* stName = nullptr;
  QLabel* stRewrite = nullptr;
  QFrame* Separator1 = nullptr;
  QLabel* StaticText1 = nullptr;

  void pbCancel_Action() { done(Rejected); }
  void bbOpen_Action();
  void pbOK_Action();

 protected:
  void onOpen() override;

 private:
  void refuse(const QString& message);
};
