/*
 * Recovers a password in two steps behind one OK button. The first press runs testAnswer, which
 * compares the question and answer with the selected account and, if they match, records its
 * number in userId_ and unlocks the password fields. From then on answered() is true and OK runs
 * storePassword, which writes the new password, commits, closes the window and returns the focus
 * to the log-in. A wrong answer or a failed write leaves the window open in its current step.
 */
#include "ui/users/remember.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/properties.h"
#include "platform/services.h"
#include "store/dbinit.h"
#include "store/passwordform.h"
#include "ui/users/login.h"
#include "ui/users/newuser.h"

namespace {


}  // namespace

wRemember::wRemember() : SecondaryWindow(false) {
  setObjectName(QStringLiteral("wRemember"));
  setWindowTitle(QStringLiteral("Восстановление пароля"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  // The window is taller than the question row alone: it holds the new password's two fields.
  setFixedSize(450, 188);

  stQuest = placeControl<QLabel>(this, "stQuest", 20, 14, 410, 20);
  stQuest->setText(QStringLiteral("Впишите ответ на контрольный вопрос:"));
  pmQuest = placeControl<QComboBox>(this, "pmQuest", 20, 46, 198, 22);
  pmQuest->addItems(securityQuestions());
  pmQuest->setCurrentIndex(0);
  tfPassQuest = placeControl<QLineEdit>(this, "tfPassQuest", 230, 46, 200, 22);
  tfPassQuest->setMaxLength(50);

  stPass = placeControl<QLabel>(this, "stPass", 20, 82, 198, 20);
  stPass->setText(QStringLiteral("Пароль:"));
  tfPass = placeControl<QLineEdit>(this, "tfPass", 230, 82, 200, 22);
  stPass1 = placeControl<QLabel>(this, "stPass1", 20, 114, 198, 20);
  stPass1->setText(QStringLiteral("Повторите пароль:"));
  tfPass1 = placeControl<QLineEdit>(this, "tfPass1", 230, 114, 200, 22);
  // Locked until testAnswer accepts the answer and enables them together with their labels.
  for (QLineEdit* f : {tfPass, tfPass1}) {
    f->setEchoMode(QLineEdit::Password);
    f->setMaxLength(50);
    f->setEnabled(false);
  }
  stPass->setEnabled(false);
  stPass1->setEnabled(false);

  pbOK = placeControl<QPushButton>(this, "pbOK", 20, 150, 80, 22);
  pbOK->setText(QStringLiteral("Готово"));
  pbOK->setDefault(true);
  pbCancel = placeControl<QPushButton>(this, "pbCancel", 350, 150, 80, 22);
  pbCancel->setText(QStringLiteral("Отмена"));
  pbCancel->setAutoDefault(false);

  // The order starts at the answer, with the question chooser last. Tab skips disabled fields, so
  // in the first step it goes from the answer straight to pbOK.
  setTabOrder(tfPassQuest, tfPass);
  setTabOrder(tfPass, tfPass1);
  setTabOrder(tfPass1, pbOK);
  setTabOrder(pbOK, pbCancel);
  setTabOrder(pbCancel, pmQuest);

  // Connected only after the list is filled: adding the first item moves the index from -1 to 0,
  // and the handler uses tfPassQuest, which does not exist at that point.
  connect(pmQuest, &QComboBox::currentIndexChanged, this, [this] { pmQuest_Change(); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
}

void wRemember::onOpen() { tfPassQuest->setFocus(); }

void wRemember::pmQuest_Change() { tfPassQuest->setFocus(); }

void wRemember::pbCancel_Action() { reject(); }

// userId_ is set in testAnswer and not reset, so the step never goes back within one window.
void wRemember::pbOK_Action() {
  if (answered())
    storePassword();
  else
    testAnswer();
}

void wRemember::testAnswer() {
  // Without a selected account no query runs and no read error is shown; the attempt ends as a
  // wrong answer.
  const auto id = loginWindow()->selectedUserId();
  const ResultSet rs =
      id ? gpDB->select(QStringLiteral("select User_Quest, User_Answer from Users where UserID=? order by rowid limit 1"),
                        {*id})
         : ResultSet();
  if (id && !rs.isValid()) {
    showReadError(QStringLiteral("данные пользователя"));
    return;
  }
  const QString typed = tfPassQuest->text().trimmed();
  tfPassQuest->setText(typed);

  const QString stored = rs.field(2).stringValue();
  // An answer of blanks only is no answer and never right.
  const bool right = rs.rowCount() > 0 && !normaliseAnswer(typed).isEmpty() &&
                     pmQuest->currentIndex() == rs.field(1).integerValue() && matchAnswer(typed, stored);
  // One message covers a wrong question, a wrong or blank answer and a missing account, so it does
  // not tell which part failed. The step stays the same and the user can try again.
  if (!right) {
    services().error(QStringLiteral("Неверный ответ!"), tfPassQuest);
    return;
  }
  // The new password goes to the account that answered, whatever the list shows later.
  userId_ = *id;
  // A plain-text answer of an earlier version is stored hashed with the new password.
  answerToStore_ = isPasswordForm(stored) ? QString() : answerForm(typed);

  // The question and answer are frozen because userId_ and answerToStore_ have already been taken
  // from them.
  pmQuest->setEnabled(false);
  tfPassQuest->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(stPass), static_cast<QWidget*>(tfPass), static_cast<QWidget*>(stPass1),
                     static_cast<QWidget*>(tfPass1)})
    w->setEnabled(true);
  tfPass->setFocus();
}

void wRemember::storePassword() {
  if (tfPass->text() != tfPass1->text()) {
    services().error(QStringLiteral("Пароли должны быть одинаковыми!"), tfPass1);
    return;
  }
  const QString hashed = passwordForm(tfPass->text());
  // An empty form means the conversion failed. Neither update then runs, and the failure shares
  // the rollback and message below.
  bool ok = !hashed.isEmpty();
  // With nothing to convert, the answer column is left out of the update; writing the empty text
  // would erase the stored answer.
  if (ok && answerToStore_.isEmpty())
    ok = gpDB->execute(QStringLiteral("update Users set User_Pass=? where UserID=?"), {hashed, userId_});
  else if (ok)
    ok = gpDB->execute(QStringLiteral("update Users set User_Pass=?, User_Answer=? where UserID=?"),
                       {hashed, answerToStore_, userId_});
  if (!ok) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
    return;
  }
  // Success is announced only after the commit. If that fails, the window stays open with both
  // passwords still typed.
  if (!gmCommit()) return;

  services().notice(QStringLiteral("Данные пользователя успешно изменены!"));
  accept();
  loginWindow()->tfPass->setFocus();
}
