#include "ui/users/login.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/menucommands.h"
#include "core/pictures.h"
#include "core/properties.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "store/dbinit.h"
#include "store/passwordform.h"
#include "store/userload.h"
#include "ui/main/mainmenu.h"
#include "ui/users/mainlink.h"
#include "ui/users/newuser.h"
#include "ui/users/remember.h"

namespace {

// The Users row of one account: (rowid, name, stored password, answer).
struct Account {
  qint64 rowid = 0;
  QString name;
  QString pass;
  QString answer;
};

// The account of a user; nullopt when its row is gone or, after the error box, when the row
// cannot be read (`failed` then true).
std::optional<Account> readAccount(int userId, bool& failed) {
  const ResultSet rs = gpDB->select(
      QStringLiteral("select rowid, User_Name, User_Pass, User_Answer from Users where UserID=? order by rowid limit 1"),
      {userId});
  failed = !rs.isValid();
  if (failed) showReadError(QStringLiteral("данные пользователя"));
  if (rs.rowCount() == 0) return std::nullopt;
  return Account{rs.field(1).int64Value(), rs.field(2).stringValue(), rs.field(3).stringValue(),
                 rs.field(4).stringValue()};
}

}  // namespace

void quitProgramNow() { QCoreApplication::exit(0); }

wLogin* loginWindow() { return instance<wLogin>(); }

wLogin::wLogin() : QMainWindow(nullptr) {
  setObjectName(QStringLiteral("wLogin"));
  setWindowTitle(QStringLiteral("Вход в Велиста"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  buildMenuBar();

  auto* area = new QWidget(this);
  area->setFixedSize(534, 140);
  setCentralWidget(area);

  ImageWell1 = placeControl<QLabel>(area, "ImageWell1", 0, 0, 140, 140);
  ImageWell1->setAlignment(Qt::AlignCenter);
  ImageWell1->setPixmap(picture(QStringLiteral("logo128ru")));

  stName = placeControl<QLabel>(area, "stName", 152, 14, 150, 20);
  stName->setText(QStringLiteral("Имя пользователя:"));

  pmUser = placeControl<QComboBox>(area, "pmUser", 314, 13, 200, 22);
  pmUser->addItem(newUserRowText());
  pmUser->setCurrentIndex(0);

  stPass = placeControl<QLabel>(area, "stPass", 152, 46, 150, 20);
  stPass->setText(QStringLiteral("Пароль:"));

  tfPass = placeControl<QLineEdit>(area, "tfPass", 314, 46, 200, 22);
  tfPass->setEchoMode(QLineEdit::Password);
  tfPass->setMaxLength(50);

  pbRemember = placeControl<QPushButton>(area, "pbRemember", 152, 98, 80, 22);
  pbRemember->setText(QStringLiteral("Забыл(а)"));
  pbRemember->setAutoDefault(false);

  cbReset = placeControl<QCheckBox>(area, "cbReset", 260, 99, 15, 20);
  cbReset->setToolTip(
      QStringLiteral("Отметьте, если хотите сбросить настройки положения и размеров главного окна"));

  pbOK = placeControl<QPushButton>(area, "pbOK", 314, 98, 80, 22);
  pbOK->setText(QStringLiteral("Войти"));
  pbOK->setDefault(true);

  pbCancel = placeControl<QPushButton>(area, "pbCancel", 434, 98, 80, 22);
  pbCancel->setText(QStringLiteral("Отмена"));
  pbCancel->setAutoDefault(false);

  // Labels and the logo take no focus: the order runs through the buttons, the list and the field.
  setTabOrder(pbOK, pbCancel);
  setTabOrder(pbCancel, pmUser);
  setTabOrder(pmUser, tfPass);
  setTabOrder(tfPass, pbRemember);
  setTabOrder(pbRemember, cbReset);

  connect(pmUser, &QComboBox::currentIndexChanged, this, [this] { pmUser_Change(); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(pbCancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
  connect(pbRemember, &QPushButton::clicked, this, [this] { pbRemember_Action(); });
  connect(cbReset, &QCheckBox::clicked, this, [this] { cbReset_Action(); });

  // Not resizable; centred on the main screen.
  adjustSize();
  setFixedSize(sizeHint());
  const QSize screen = services().mainScreenSize();
  move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void wLogin::buildMenuBar() {
  // Only what needs no user: quitting and the help menu. Each item runs the application's
  // command of its name, as the same item of the main menu bar does.
  static const QVector<MainMenu> menus = {
      {"mFile", {QStringLiteral("mExit")}},
      {"mSpravka", {QStringLiteral("mHelp"), QStringLiteral("mUpdate"), QStringLiteral("mHome"),
                    QStringLiteral("UntitledSeparator"), QStringLiteral("mAbout")}},
  };
  mLogin = ::buildMenuBar(QStringLiteral("mLogin"), menus, this);
  setMenuBar(mLogin);
}

void wLogin::eventOpen() {
  gpMainOpen = false;
  pmUser->setFocus();
  appendStoredUsers();
  applyMode();
}

std::optional<int> wLogin::selectedUserId() const {
  const int row = pmUser->currentIndex();
  if (row <= 0) return std::nullopt;
  const QVariant tag = pmUser->itemData(row);
  if (!tag.isValid()) return std::nullopt;
  return tag.toInt();
}

void wLogin::selectUserRow(int row) {
  {
    const QSignalBlocker block(pmUser);
    pmUser->setCurrentIndex(row);
  }
  pmUser_Change();
}

void wLogin::resetUserList() {
  const QSignalBlocker block(pmUser);
  pmUser->clear();
  pmUser->addItem(newUserRowText());
}

bool wLogin::appendStoredUsers() { return addStoredUsers(false); }

bool wLogin::refillUserList() { return addStoredUsers(true); }

bool wLogin::addStoredUsers(bool replace) {
  if (!gpDB) return true;  // no database open: no users to list
  const ResultSet rs = gpDB->select(QStringLiteral("select User_Name, UserID from Users order by rowid"));
  // A table that cannot be read is not an empty one: the user is told, and the list stays.
  if (!rs.isValid()) {
    showReadError(QStringLiteral("список пользователей"));
    return false;
  }
  if (replace) resetUserList();
  const QSignalBlocker block(pmUser);
  for (ResultSet r = rs; !r.eof(); r.next()) pmUser->addItem(r.field(1).stringValue(), r.field(2).integerValue());
  return true;
}

void wLogin::appendUser(const QString& name, int userId) {
  const QSignalBlocker block(pmUser);
  pmUser->addItem(name, userId);
}

void wLogin::applyMode() {
  const bool user = pmUser->currentIndex() > 0;
  pbOK->setText(user ? QStringLiteral("Войти") : QStringLiteral("Создать"));
  tfPass->setEnabled(user);
  pbRemember->setEnabled(user);
}

void wLogin::pmUser_Change() {
  applyMode();
  tfPass->setFocus();
}

void wLogin::pbOK_Action() {
  if (pmUser->currentIndex() <= 0) {
    // gpMainOpen is False while this window is in use: the editor opens for a new user.
    instance<wNewUser>()->showWindow();
    return;
  }
  logIn();
}

void wLogin::pbCancel_Action() { quitProgramNow(); }

void wLogin::cbReset_Action() { gpResetWindow = cbReset->isChecked(); }

void wLogin::pbRemember_Action() {
  const auto id = selectedUserId();
  if (!id) return;
  bool failed = false;
  const auto account = readAccount(*id, failed);
  if (!account) return;
  // An answer of blanks only is no answer: nothing could be asked for it.
  if (normaliseAnswer(account->answer).isEmpty()) {
    services().notice(QStringLiteral("Не задан контрольный вопрос для пользователя ") + account->name +
                      QStringLiteral("!\rВосстановить пароль невозможно!"));
    return;
  }
  instance<wRemember>()->showWindow();
}

void wLogin::logIn() {
  // 1. The moment of the log-in, for the view of the grid at the end.
  const VDate now = VDate::now();

  // 2, 3. The chosen user's row.
  const auto id = selectedUserId();
  if (!id) return;
  bool failed = false;
  const auto account = readAccount(*id, failed);
  if (failed) return;
  if (!account) {
    services().error(QStringLiteral("Неверный пароль!"), tfPass);
    return;
  }
  gpSP = account->pass;
  gpCurUserText = account->name;
  const QString userName = account->name;

  // 4. The password; a plain-text one of an earlier version is stored hashed from now on.
  const QString typed = tfPass->text();
  if (!matchPassword(typed, account->pass)) {
    services().error(QStringLiteral("Неверный пароль!"), tfPass);
    return;
  }
  // Plain-text secrets of an earlier version (password and security answer) are stored in the
  // password form from now on, both in one transaction. When that fails the row keeps its old
  // values, and gpSP keeps matching them.
  const bool plainPass = !isPasswordForm(account->pass);
  const bool plainAnswer = !account->answer.isEmpty() && !isPasswordForm(account->answer);
  if (plainPass || plainAnswer) {
    const QString pass = plainPass ? passwordForm(typed) : account->pass;
    // An answer of blanks only is no answer: it is stored empty.
    const QString answer = plainAnswer ? answerForm(account->answer) : account->answer;
    // A hash that could not be made (empty) stops the rewrite; a blank answer is rightly empty.
    const bool answerFailed = plainAnswer && answer.isEmpty() && !normaliseAnswer(account->answer).isEmpty();
    if (!pass.isEmpty() && !answerFailed && gpDB->execute(QStringLiteral("update Users set User_Pass=?, User_Answer=? where rowid=?"),
                                {pass, answer, account->rowid})) {
      if (gmCommit()) gpSP = pass;
    } else {
      gpDB->rollback();
      services().error(dbWriteErrorText());
    }
  }

  // 5 to 9. The user's settings, calendars, legend and cycle data.
  gpCurUser = *id;
  if (!gmOpenUserConfig()) {
    // Without the user's calendars there is nothing to show: the log-in window stays.
    gpCurUser = 0;
    tfPass->setFocus();
    return;
  }
  gmOpenUserLegend();
  MainLink* link = mainLink();
  link->calcDays();
  link->calcOvul();

  // 10 to 13. The main window in place of this one.
  link->showMain();
  gpMainOpen = true;
  link->setMainTitle(userName);
  hide();

  // 14. The forecast tab follows today.
  link->selectForecastToday();

  // 15. The reminder runs only when a time is set, and may show again today for this user.
  link->setReminderTimer(gpTabTime.totalSeconds() > 0);
  gpTabsShown = false;

  // 16. The current month in the centre cell of the grid.
  gpFirstMon.setMonth(now.month());
  gpFirstMon.setYear(now.year());
  gpCurPos.setMonth(now.month());
  gpCurPos.setYear(now.year());
  const int k = int(double(gpMonHNum) * double(gpMonVNum) / 2.0 + 1.0);
  gpFirstMon.setMonth(gpCurPos.month() - k + 1);
}

void wLogin::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (pbOK->isEnabled()) pbOK->click();
      event->accept();
      return;
    case Qt::Key_Escape:
      pbCancel->click();
      event->accept();
      return;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

void wLogin::closeEvent(QCloseEvent* event) {
  // The close box quits: with nobody logged in there is nothing else the user could reach.
  event->accept();
  quitProgramNow();
}
