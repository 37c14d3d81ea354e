#pragma once
// The log-in window "Вход в Велиста": the list of users, the password, the new-user and
// password-question buttons and the log-in sequence that opens the main window for one user.
// One instance for the whole run: the log-in hides it and the log-out shows it again.

#include <QMainWindow>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

class wLogin : public QMainWindow {
  Q_OBJECT
 public:
  wLogin();

  // Open handler, run once by instance<wLogin>(): fills the user list and sets the mode.
  void eventOpen();

  // Controls.
  QLabel* ImageWell1 = nullptr;
  QLabel* stName = nullptr;
  QComboBox* pmUser = nullptr;   // row 0 "Новый пользователь..." (no tag), then users tagged by UserID
  QLabel* stPass = nullptr;
  QLineEdit* tfPass = nullptr;
  QPushButton* pbRemember = nullptr;
  QCheckBox* cbReset = nullptr;
  QPushButton* pbOK = nullptr;
  QPushButton* pbCancel = nullptr;
  QMenuBar* mLogin = nullptr;

  // Handlers.
  void pmUser_Change();
  void pbOK_Action();
  void pbCancel_Action();
  void pbRemember_Action();
  void cbReset_Action();

  // The UserID in the tag of the selected row; nullopt for row 0.
  std::optional<int> selectedUserId() const;
  // Selects a row of the user list from code and runs its change handler once.
  void selectUserRow(int row);
  // Empties the user list down to its first row "Новый пользователь...".
  void resetUserList();
  // Appends one row per stored user (text User_Name, tag UserID) in stored order. When the
  // users cannot be read, shows the error and appends nothing; false then.
  bool appendStoredUsers();
  // The list rebuilt from the stored users (the first row kept); left as it was when they
  // cannot be read (after the error box).
  bool refillUserList();
  // Appends one user row.
  void appendUser(const QString& name, int userId);

  static QString newUserRowText() { return QStringLiteral("Новый пользователь..."); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool addStoredUsers(bool replace);
  // Caption of pbOK and the state of tfPass and pbRemember for the selected row.
  void applyMode();
  // The log-in sequence for the selected user.
  void logIn();
  void buildMenuBar();
};

// The log-in window (created, with its open handler run, by the first use).
wLogin* loginWindow();

// Quits the program at once, without close events to the windows.
void quitProgramNow();
