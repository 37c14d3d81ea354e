/*
 * Runs one fixed-size form for two jobs, chosen by gpMainOpen: it creates an account while the
 * flag is off and edits the current one while it is on. onOpen prepares the form, and pbOK_Action
 * checks the input before handing it to createUser or changeUser. The window is accepted only when
 * that call returns true, so a failed save leaves the typed text in place. Editing finds its row
 * by the session values gpCurUser and gpSP, and brings gpSP and gpCurUserText up to date only
 * after the commit.
 */
#include "ui/users/newuser.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/properties.h"
#include "platform/services.h"
#include "store/dbinit.h"
#include "store/passwordform.h"
#include "store/userconfig.h"
#include "ui/users/login.h"
#include "ui/users/mainlink.h"

namespace {

// What each field takes typed.
constexpr int kFieldLength = 50;

// Places a field in the form's right-hand column, so a caller gives only the row. The limit set
// here is a start value: onOpen may raise it for tfUser.
QLineEdit* field(QWidget* parent, const char* name, int y, bool masked) {
  auto* f = placeControl<QLineEdit>(parent, name, 230, y, 200, 22);
  f->setMaxLength(kFieldLength);
  if (masked) f->setEchoMode(QLineEdit::Password);
  return f;
}

}  // namespace

QString unreadableNameText() {
  return QStringLiteral("Имя пользователя хранится не в кодировке UTF-8 и не может быть сохранено без потерь: "
                        "замените знаки «\uFFFD».");
}

// The position in this list is what User_Quest stores, and the recovery window fills its chooser
// from here too. Moving or inserting an entry would give existing accounts another question, so a
// new one belongs at the end.
const QStringList& securityQuestions() {
  static const QStringList questions = {
      QStringLiteral("Любимое занятие"), QStringLiteral("Кличка кошки"),   QStringLiteral("Кличка собаки"),
      QStringLiteral("Любимая одежда"),  QStringLiteral("Номер телефона"), QStringLiteral("День рождения"),
  };
  return questions;
}

wNewUser::wNewUser() : SecondaryWindow(false) {
  setObjectName(QStringLiteral("wNewUser"));
  setWindowTitle(QStringLiteral("Создание нового пользователя"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(450, 186);

  stName = placeControl<QLabel>(this, "stName", 20, 14, 198, 20);
  stName->setText(QStringLiteral("Имя пользователя:"));
  tfUser = field(this, "tfUser", 13, false);
  stPass = placeControl<QLabel>(this, "stPass", 20, 46, 198, 20);
  stPass->setText(QStringLiteral("Пароль:"));
  tfPass = field(this, "tfPass", 46, true);
  stPass1 = placeControl<QLabel>(this, "stPass1", 20, 78, 198, 20);
  stPass1->setText(QStringLiteral("Повторите пароль:"));
  tfPass1 = field(this, "tfPass1", 78, true);

  pmQuest = placeControl<QComboBox>(this, "pmQuest", 20, 110, 198, 22);
  pmQuest->addItems(securityQuestions());
  pmQuest->setCurrentIndex(0);
  pmQuest->setToolTip(QStringLiteral("Для восстановления пароля"));
  tfPassQuest = field(this, "tfPassQuest", 110, false);

  StaticText1 = placeControl<QLabel>(this, "StaticText1", 20, 139, 198, 47);
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText1->setAttribute(Qt::WA_TranslucentBackground);
  // A footnote smaller than the other texts, so that its three lines fit the label.
  QFont small = StaticText1->font();
  small.setPixelSize(10);
  StaticText1->setFont(small);
  StaticText1->setText(
      QStringLiteral("*Ответ на вопрос нужен для возможности восстановления пароля, можно оставить пустым."));

  pbOK = placeControl<QPushButton>(this, "pbOK", 230, 144, 80, 22);
  pbOK->setText(QStringLiteral("Создать"));
  pbOK->setDefault(true);
  pbCancel = placeControl<QPushButton>(this, "pbCancel", 350, 144, 80, 22);
  pbCancel->setText(QStringLiteral("Отмена"));
  // An auto-default button takes over the default role while it has the focus; switching that off
  // keeps the role with pbOK.
  pbCancel->setAutoDefault(false);

  setTabOrder(tfUser, tfPass);
  setTabOrder(tfPass, tfPass1);
  setTabOrder(tfPass1, pmQuest);
  setTabOrder(pmQuest, tfPassQuest);
  setTabOrder(tfPassQuest, pbOK);
  setTabOrder(pbOK, pbCancel);

  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
}

// Chooses the mode by the same flag that pbOK_Action tests, so the captions and the later save
// agree.
void wNewUser::onOpen() {
  if (!gpMainOpen) {
    setWindowTitle(QStringLiteral("Создание нового пользователя"));
    pbOK->setText(QStringLiteral("Создать"));
    pmQuest->setCurrentIndex(0);
    return;
  }
  // The password and answer fields stay empty: stored secrets are never shown.
  const ResultSet rs = gpDB->select(
      QStringLiteral("select User_Name, User_Quest from Users where UserID=? order by rowid limit 1"), {gpCurUser});
  if (!rs.isValid()) {
    // Nothing to edit: the window does not come up.
    showReadError(QStringLiteral("данные пользователя"));
    reject();
    return;
  }
  setWindowTitle(QStringLiteral("Изменение данных  пользователя"));
  // A longer name stored by another program is shown whole, not cut at the field's limit.
  const QString name = rs.field(1).stringValue();
  // The limit has to be raised before setText, because QLineEdit cuts a text that exceeds it. A
  // stored name of 60 characters raises the limit to 60; one of 10 leaves it at 50.
  tfUser->setMaxLength(std::max(kFieldLength, int(name.size())));
  tfUser->setText(name);
  const int quest = rs.field(2).integerValue();
  // An index outside the list, such as 7 with six questions, shows the first one. This fallback
  // does not reach the database by itself: changeUser writes the index only together with a new
  // answer.
  pmQuest->setCurrentIndex(quest >= 0 && quest < pmQuest->count() ? quest : 0);
  pbOK->setText(QStringLiteral("Готово"));
}

void wNewUser::pbCancel_Action() { reject(); }

void wNewUser::pbOK_Action() {
  const QString name = tfUser->text();
  const QString pass = tfPass->text();
  const QString pass1 = tfPass1->text();
  const QString answer = tfPassQuest->text();

  // Once a name changed, the log-in list needs rebuilding at the next change of user, even
  // if a later save in this run gives the same name again.
  if (name != gpCurUserText) gpNeedUserRefr = true;

  if (name.isEmpty()) {
    services().error(QStringLiteral("Имя пользователя не может быть пустым!"), tfUser);
    return;
  }
  // Two empty fields are equal and pass. When editing, that means the password stays as it is;
  // when creating, the empty text goes through passwordForm like any other.
  if (pass != pass1) {
    services().error(QStringLiteral("Пароли должны быть одинаковыми!"), tfPass1);
    return;
  }
  const bool saved = gpMainOpen ? changeUser(name, pass, answer) : createUser(name, pass, answer);
  if (saved) accept();
}

bool wNewUser::createUser(const QString& name, const QString& pass, const QString& answer) {
  const ResultSet rs = gpDB->select(QStringLiteral("select max(UserID) from Users"));
  // An aggregate query returns one row even over an empty table, so only a failed read has to be
  // handled here.
  if (!rs.isValid()) {
    showReadError(QStringLiteral("список пользователей"));
    return false;
  }
  // One above the highest number in use: after 1, 2 and 5 comes 6, and the gap is not filled.
  const int userId = rs.field(1).integerValue() + 1;

  const QString storedPass = passwordForm(pass);
  // An answer of blanks only counts as no answer.
  const QString storedAnswer = answerForm(answer);
  // An empty stored answer has two meanings, which the normalised text tells apart. Typed blanks
  // normalise to nothing and are accepted as no answer; a real answer that comes back empty means
  // the conversion failed. Both forms are checked before the insert, so a failure here has changed
  // nothing.
  if (storedPass.isEmpty() || (storedAnswer.isEmpty() && !normaliseAnswer(answer).isEmpty())) {
    services().error(dbWriteErrorText());
    return false;
  }

  // The account row, its settings, first calendar and legend are stored together or not at all.
  gpDRDBU->integerColumn(QStringLiteral("UserID"), userId);
  gpDRDBU->column(QStringLiteral("User_Name"), name);
  gpDRDBU->column(QStringLiteral("User_Pass"), storedPass);
  gpDRDBU->integerColumn(QStringLiteral("User_Quest"), pmQuest->currentIndex());
  gpDRDBU->column(QStringLiteral("User_Answer"), storedAnswer);
  if (!gpDB->insert(*gpDRDBU)) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
    return false;
  }
  if (!gmCreateUserConfig(userId)) {
    services().error(dbWriteErrorText());
    return false;
  }

  services().notice(QStringLiteral("Новый пользователь успешно создан!"));
  wLogin* login = loginWindow();
  login->appendUser(name, userId);
  // The account just appended is taken to be the last row, so the log-in window is left with it
  // selected.
  login->selectUserRow(login->pmUser->count() - 1);
  return true;
}

bool wNewUser::changeUser(const QString& name, const QString& pass, const QString& answer) {
  // The password form is part of the condition: the row is found only while the database still
  // holds what this session knows as gpSP. No match is reported separately from a failed read.
  gpRSDB = gpDB->select(QStringLiteral("select rowid, User_Name, User_Pass, User_Quest, User_Answer from Users "
                                       "where UserID=? and User_Pass=? order by rowid limit 1"),
                        {gpCurUser, gpSP});
  if (!gpRSDB.isValid()) {
    showReadError(QStringLiteral("данные пользователя"));
    return false;
  }
  if (gpRSDB.rowCount() == 0) {
    services().error(QStringLiteral("Обнаружена подмена базы!"), tfUser);
    return false;
  }
  // A stored name that is not UTF-8 shows with U+FFFD: left as shown it keeps its bytes, and
  // while a U+FFFD of it is left in an edited name the save is refused.
  const DbValue::Rewrite nameWrite = gpRSDB.field(QStringLiteral("User_Name")).rewriteBy(name);
  if (nameWrite == DbValue::Rewrite::Refuse) {
    services().error(unreadableNameText(), tfUser);
    return false;
  }

  // Starts as the current form, so that the assignment to gpSP at the end is right whether or not
  // a new password was typed.
  QString newPass = gpSP;
  if (!pass.isEmpty()) {
    newPass = passwordForm(pass);
    if (newPass.isEmpty()) {
      services().error(dbWriteErrorText());
      return false;
    }
  }
  gpRSDB.edit();
  if (nameWrite == DbValue::Rewrite::Write) gpRSDB.setField(QStringLiteral("User_Name"), name);
  if (!pass.isEmpty()) gpRSDB.setField(QStringLiteral("User_Pass"), newPass);
  // An empty answer, blanks only included, leaves the stored question and answer alone.
  if (!normaliseAnswer(answer).isEmpty()) {
    const QString storedAnswer = answerForm(answer);
    if (storedAnswer.isEmpty()) {
      services().error(dbWriteErrorText());
      return false;
    }
    // Question and answer are written as a pair, because recovery requires both to match. A
    // question changed without typing an answer is therefore not saved.
    gpRSDB.setField(QStringLiteral("User_Quest"), pmQuest->currentIndex());
    gpRSDB.setField(QStringLiteral("User_Answer"), storedAnswer);
  }
  if (!gpRSDB.update()) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
    return false;
  }
  if (!gmCommit()) return false;

  services().notice(QStringLiteral("Данные пользователя успешно изменены!"));
  // The session values follow the database only once the commit has succeeded. gpSP matters most:
  // with the old form left in it, the next changeUser would find no row.
  gpCurUserText = name;
  gpSP = newPass;
  mainLink()->setMainTitle(name);
  return true;
}
