// The log-in window: its modes, a new user created from it, the log-in sequence and refusals.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/properties.h"
#include "platform/windows.h"
#include "store/passwordform.h"
#include "ui/main/wmain.h"
#include "ui/users/login.h"
#include "ui/users/logout.h"
#include "ui/users/newuser.h"
#include "ui/users/remember.h"
#include "ui/users/usersfixture.h"

// With no users stored, the list still has one row, the create row at index 0, so stored users
// begin at index 1. The caption of the OK button and the enabled state of the password field and
// the recovery button follow the selected row; going 0, 1, 0 checks the switch in both directions.
TEST_F(UsersTest, EmptyDatabaseOpensInCreateModeAndUserRowsSwitchToLogIn) {
  wLogin* w = login();
  w->show();
  ASSERT_EQ(w->pmUser->count(), 1);
  EXPECT_EQ(w->pmUser->itemText(0), "Новый пользователь...");
  EXPECT_EQ(w->pbOK->text(), "Создать");
  EXPECT_FALSE(w->tfPass->isEnabled());
  EXPECT_FALSE(w->pbRemember->isEnabled());
  EXPECT_FALSE(gpMainOpen);
  EXPECT_EQ(w->windowTitle(), "Вход в Велиста");

  // A user added later shows after a refill; choosing it switches the mode.
  addUser(QStringLiteral("Анна"));
  // The list was filled before this user was added, so it has to be refilled by hand before row 1
  // exists.
  w->appendStoredUsers();
  w->pmUser->setCurrentIndex(1);
  EXPECT_EQ(w->pbOK->text(), "Войти");
  EXPECT_TRUE(w->tfPass->isEnabled());
  EXPECT_TRUE(w->pbRemember->isEnabled());
  w->pmUser->setCurrentIndex(0);
  EXPECT_EQ(w->pbOK->text(), "Создать");
  EXPECT_FALSE(w->tfPass->isEnabled());
}

// Follows one new account through the whole chain: the editor opened from the create row, the rows
// written to the database, the refilled list, then the log-in and the state it leaves in the
// globals and the main window.
TEST_F(UsersTest, NewUserCreatedFromTheLogInWindowLogsIn) {
  wLogin* w = login();
  w->show();
  QTest::mouseClick(w->pbOK, Qt::LeftButton);
  wNewUser* editor = existing<wNewUser>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->windowTitle(), "Создание нового пользователя");
  EXPECT_EQ(editor->pbOK->text(), "Создать");
  EXPECT_FALSE(gpQNoteOpen);  // this window does not raise the dialog flag

  typeText(editor->tfUser, QStringLiteral("Анна"));
  typeText(editor->tfPass, QStringLiteral("пароль"));
  typeText(editor->tfPass1, QStringLiteral("пароль"));
  editor->pmQuest->setCurrentIndex(1);
  typeText(editor->tfPassQuest, QStringLiteral("Мурка"));
  QTest::mouseClick(editor->pbOK, Qt::LeftButton);
  // Lets the closed editor be destroyed before the lookup below expects none; the editor pointer
  // must not be used after this.
  flushDeletes();

  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Новый пользователь успешно создан!"});
  EXPECT_EQ(existing<wNewUser>(), nullptr);
  const ResultSet u = gpDB->select(QStringLiteral("select UserID, User_Name, User_Pass, User_Quest, User_Answer from Users"));
  ASSERT_EQ(u.rowCount(), 1);
  // Result fields are counted from 1, so field(1) is UserID and field(5) is User_Answer.
  EXPECT_EQ(u.field(1).integerValue(), 1);
  EXPECT_EQ(u.field(2).stringValue(), "Анна");
  EXPECT_TRUE(isPasswordForm(u.field(3).stringValue()));
  EXPECT_EQ(u.field(4).integerValue(), 1);
  // The answer was typed as "Мурка" and is matched here in lower case: case must not matter, even
  // though only a hashed form is stored.
  EXPECT_TRUE(matchAnswer(QStringLiteral("мурка"), u.field(5).stringValue()));
  // Creating a user also writes its settings, a first calendar and that calendar's legend. The
  // exact counts are pinned, so adding or dropping a default row means changing the number here.
  EXPECT_EQ(countRows("Users_Config", 1), 33);
  EXPECT_EQ(countRows("Users_Calendars", 1, 1), 1);
  EXPECT_EQ(countRows("Users_Legend", 1, 1), 14);

  // The list holds the new user, selected, ready for the password.
  ASSERT_EQ(w->pmUser->count(), 2);
  EXPECT_EQ(w->pmUser->currentIndex(), 1);
  // The item data carries the UserID. Row index and id are both 1 here only because this is the
  // first user.
  EXPECT_EQ(w->pmUser->itemData(1).toInt(), 1);
  EXPECT_EQ(w->pbOK->text(), "Войти");

  typeText(w->tfPass, QStringLiteral("пароль"));
  QTest::keyClick(w->tfPass, Qt::Key_Return);
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(main().windowTitle(), "Велиста - Анна");
  EXPECT_TRUE(gpMainOpen);
  EXPECT_EQ(gpCurUser, 1);
  EXPECT_EQ(gpCurUserText, "Анна");
  // After the log-in gpSP holds the stored form of the password, not the text that was typed.
  EXPECT_EQ(gpSP, u.field(3).stringValue());
  EXPECT_EQ(main().pmCalMon->currentText(), "Календарь без имени");
  // The two calculations may run more than once during a log-in, so only a minimum is checked; the
  // forecast must run exactly once.
  EXPECT_GE(link().calcDaysRuns, 1);
  EXPECT_GE(link().calcOvulRuns, 1);
  EXPECT_EQ(link().forecastToday, 1);
  EXPECT_FALSE(main().tTablets->isActive());  // no reminder time set
  // March 2026 in the centre cell of the grid as fitted to the window.
  EXPECT_EQ(gpCurPos.month(), 3);
  EXPECT_EQ(gpCurPos.year(), 2026);
  // Number of the centre cell, counted from 1 and rounded down: a 3 x 3 grid gives int(5.5) = 5, a
  // 4 x 3 grid gives 7. Being counted from 1, it lies k - 1 months after gpFirstMon.
  const int k = int(gpMonHNum * gpMonVNum / 2.0 + 1);
  EXPECT_EQ(gpFirstMon.addMonths(k - 1).month(), 3);
  EXPECT_EQ(gpFirstMon.addMonths(k - 1).year(), 2026);
  EXPECT_EQ(gpFirstMon.day(), 1);
}

TEST_F(UsersTest, GridViewAndReminderFollowTheUser) {
  const int id = addUser(QStringLiteral("Анна"));
  ASSERT_TRUE(setSetting(id, "Tablets", "2026-01-01 09:30:00"));
  // A window large enough that the grid keeps every count asked for.
  ASSERT_TRUE(setSetting(id, "wMain_W", "3000"));
  ASSERT_TRUE(setSetting(id, "wMain_H", "2400"));
  // The expected first month is January 2026 less (centre cell - 1) months. For 4 x 3 the centre
  // is cell 7, so six months back gives July 2025; for 9 x 9 it is cell 41, and forty months back
  // gives September 2022.
  struct Case {
    int across, down, firstMonth, firstYear;
  };
  // January with 3 x 3: September of the year before; 9 x 9 puts the month in cell 41.
  for (const Case& c : {Case{3, 3, 9, 2025}, Case{1, 1, 1, 2026}, Case{4, 3, 7, 2025}, Case{9, 9, 9, 2022}}) {
    SCOPED_TRACE(c.across * 10 + c.down);
    fake().setNow(QDateTime(QDate(2026, 1, 20), QTime(12, 0)));
    ASSERT_TRUE(setSetting(id, "Calens_H", QString::number(c.across)));
    ASSERT_TRUE(setSetting(id, "Calens_V", QString::number(c.down)));
    // Raised on purpose: without it the check below that the log-in lowers the flag could pass
    // with nothing having been reset.
    gpTabsShown = true;
    logIn(1, QStringLiteral("1"));
    ASSERT_TRUE(gpMainOpen);
    // If the window had cut the grid down, the expected months would no longer apply, so the test
    // stops here.
    ASSERT_EQ(gpMonHNum, c.across);
    ASSERT_EQ(gpMonVNum, c.down);
    EXPECT_EQ(gpFirstMon.month(), c.firstMonth);
    EXPECT_EQ(gpFirstMon.year(), c.firstYear);
    EXPECT_EQ(gpCurPos.month(), 1);
    EXPECT_TRUE(main().tTablets->isActive());
    EXPECT_FALSE(gpTabsShown);
    // Logging out must stop the reminder timer, and it also lets the next pass log in again with
    // other grid settings.
    gmChUser();
    EXPECT_FALSE(main().tTablets->isActive());
  }
}

TEST_F(UsersTest, WrongPasswordIsRefusedAndChangesNothing) {
  addUser(QStringLiteral("Анна"), QStringLiteral("верный"));
  // Both tables are dumped beforehand, so that anything a refused log-in writes shows up as a
  // difference.
  const QStringList before = dump("Users") + dump("Users_Config");
  logIn(1, QStringLiteral("неверный"));
  ASSERT_EQ(fake().boxes.size(), 1);
  EXPECT_EQ(fake().boxes[0].kind, BoxKind::Error);
  EXPECT_EQ(fake().boxes[0].title, "Ошибка");
  EXPECT_EQ(fake().boxes[0].text, "Неверный пароль!");
  EXPECT_EQ(login()->tfPass->text(), "неверный");
  EXPECT_TRUE(login()->isVisible());
  // The refusal has to come before the main window is even created, not merely before it is shown.
  EXPECT_EQ(existing<wMain>(), nullptr);
  EXPECT_FALSE(gpMainOpen);
  EXPECT_EQ(gpCurUser, 0);
  EXPECT_EQ(dump("Users") + dump("Users_Config"), before);
}

TEST_F(UsersTest, PlainTextSecretsAreStoredHashedAtTheFirstLogIn) {
  // Passwords and security answers as an earlier version stored them (nullptr: already in the
  // password form, as this version stores them).
  struct Case {
    const char* pass;
    const char* answer;
  } cases[] = {{"secret", "Мурка"}, {nullptr, " Мурка "}, {"", ""}, {"secret", "   "}, {"secret", nullptr}, {nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pass ? c.pass : "(hashed)") + " / " + (c.answer ? c.answer : "(hashed)"));
    // Each case starts with a single user, so the unfiltered select further down can read only
    // that user's row.
    gpDB->execute(QStringLiteral("delete from Users"));
    const QString typed = c.pass ? QString::fromUtf8(c.pass) : QStringLiteral("1");
    const int id = addUser(QStringLiteral("Старая"), typed);
    // Puts the plain text in place of the password addUser stored; cases with a null password keep
    // the stored one.
    if (c.pass) gpDB->execute(QStringLiteral("update Users set User_Pass=? where UserID=?"), {typed, id});
    const QString answer = QString::fromUtf8(c.answer ? c.answer : "кличка");
    gpDB->execute(QStringLiteral("update Users set User_Answer=? where UserID=?"),
                  {c.answer ? answer : answerForm(answer), id});
    gpDB->commit();
    const QStringList before = dump("Users");
    // The listed row still belongs to the user deleted above, so the list is emptied and filled
    // again before the next log-in.
    login()->resetUserList();
    login()->appendStoredUsers();

    // The added letter makes the password wrong in every case, the empty one included: "" becomes
    // "x".
    logIn(1, typed + QStringLiteral("x"));  // wrong: nothing rewritten
    EXPECT_EQ(dump("Users"), before);

    logIn(1, typed);
    ASSERT_TRUE(gpMainOpen);
    const ResultSet rs = gpDB->select(QStringLiteral("select User_Pass, User_Answer from Users"));
    const QString pass = rs.field(1).stringValue();
    const QString storedAnswer = rs.field(2).stringValue();
    EXPECT_TRUE(isPasswordForm(pass));
    EXPECT_EQ(gpSP, pass);
    // An answer of blanks only normalises to nothing and must be stored as empty. Hashing it would
    // make it look like a real answer.
    if (normaliseAnswer(answer).isEmpty()) {
      EXPECT_EQ(storedAnswer, QString());
    } else {
      EXPECT_TRUE(isPasswordForm(storedAnswer)) << storedAnswer.toStdString();
      // Cases whose answer was already hashed use "кличка", which "мурка" cannot match, so they
      // are exempt from the match.
      EXPECT_TRUE(matchAnswer(QStringLiteral("мурка"), storedAnswer) || !c.answer);
      EXPECT_FALSE(storedAnswer.contains(answer.trimmed(), Qt::CaseInsensitive));
    }
    if (!c.pass && !c.answer) {
      EXPECT_EQ(dump("Users"), before) << "nothing to rewrite";
    }

    gmChUser();
    logIn(1, typed);  // now through the hash
    EXPECT_TRUE(gpMainOpen);
    gmChUser();
  }
}

// The tick belongs to the log-in window and not to one log-in: it must survive a log-out and keep
// gpResetWindow raised until it is clicked again.
TEST_F(UsersTest, ResetBoxHoldsForEveryLogInUntilUnticked) {
  addUser(QStringLiteral("Анна"));
  wLogin* w = login();
  w->show();
  QTest::mouseClick(w->cbReset, Qt::LeftButton);
  EXPECT_TRUE(gpResetWindow);
  logIn(1, QStringLiteral("1"));
  EXPECT_EQ(main().pos(), QPoint(100, 200));
  gmChUser();
  EXPECT_TRUE(w->cbReset->isChecked());
  QTest::mouseClick(w->cbReset, Qt::LeftButton);
  EXPECT_FALSE(gpResetWindow);
}

TEST_F(UsersTest, NoSecurityAnswerGivesTheNoticeInsteadOfTheRecovery) {
  // An empty answer, and one of blanks only from an earlier version, both count as none.
  for (const QString& answer : {QString(), QStringLiteral("   ")}) {
    fake().boxes.clear();
    gpDB->execute(QStringLiteral("delete from Users"));
    const int id = addUser(QStringLiteral("Анна"));
    gpDB->execute(QStringLiteral("update Users set User_Answer=? where UserID=?"), {answer, id});
    gpDB->commit();
    wLogin* w = login();
    w->resetUserList();
    w->appendStoredUsers();
    w->show();
    // Recovery is disabled while the create row is selected, so a user row has to be chosen before
    // the click can have any effect.
    w->selectUserRow(1);
    QTest::mouseClick(w->pbRemember, Qt::LeftButton);
    ASSERT_EQ(fake().boxes.size(), 1);
    EXPECT_EQ(fake().boxes[0].kind, BoxKind::Notice);
    EXPECT_EQ(fake().boxes[0].text,
              "Не задан контрольный вопрос для пользователя Анна!\rВосстановить пароль невозможно!");
    EXPECT_EQ(existing<wRemember>(), nullptr);
  }
}
