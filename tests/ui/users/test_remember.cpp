// Password recovery by the security question.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/properties.h"
#include "platform/windows.h"
#include "store/passwordform.h"
#include "ui/main/wmain.h"
#include "ui/users/login.h"
#include "ui/users/remember.h"
#include "ui/users/usersfixture.h"

namespace {

struct RememberTest : UsersTest {
  // An account with question 1 and the answer "Мурка" (hashed, or plain text of an earlier version).
  void SetUp() override {
    UsersTest::SetUp();
    addUser(QStringLiteral("Анна"), QStringLiteral("старый"));
    addUser(QStringLiteral("Вера"), QStringLiteral("другой"));
  }
  wRemember* open(const QString& storedAnswer) {
    gpDB->execute(QStringLiteral("update Users set User_Quest=1, User_Answer=? where UserID=1"), {storedAnswer});
    gpDB->commit();
    wLogin* w = login();
    w->show();
    w->selectUserRow(1);
    QTest::mouseClick(w->pbRemember, Qt::LeftButton);
    wRemember* r = existing<wRemember>();
    if (r) {
      EXPECT_EQ(r->windowTitle(), "Восстановление пароля");
    }
    return r;
  }
  void answer(wRemember* r, int question, const QString& text) {
    r->pmQuest->setCurrentIndex(question);
    r->tfPassQuest->clear();
    typeText(r->tfPassQuest, text);
    QTest::mouseClick(r->pbOK, Qt::LeftButton);
  }
  static QString storedPass(int id) {
    return gpDB->select(QStringLiteral("select User_Pass from Users where UserID=?"), {id}).field(1).stringValue();
  }
};

}  // namespace

TEST_F(RememberTest, WrongAnswersAreRefusedAndRightOnesInAnyCaseAccepted) {
  struct Case {
    int question;
    const char* typed;
    bool right;
  };
  const Case cases[] = {
      {1, "  мУРКА  ", true}, {1, "Мурка", true}, {0, "Мурка", false},
      {1, "Мур ка", false},   {1, "Барсик", false}, {1, "   ", false},
  };
  for (const bool plainStored : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (plainStored ? " plain" : " hashed"));
      fake().boxes.clear();
      wRemember* r = open(plainStored ? QStringLiteral("Мурка") : answerForm(QStringLiteral("Мурка")));
      ASSERT_NE(r, nullptr);
      EXPECT_FALSE(gpQNoteOpen);  // this window does not raise the dialog flag
      EXPECT_FALSE(r->tfPass->isEnabled());
      answer(r, c.question, QString::fromUtf8(c.typed));
      EXPECT_EQ(r->tfPassQuest->text(), QString::fromUtf8(c.typed).trimmed());
      EXPECT_EQ(r->answered(), c.right);
      EXPECT_EQ(r->tfPass->isEnabled(), c.right);
      EXPECT_EQ(r->tfPassQuest->isEnabled(), !c.right);
      if (!c.right) {
        EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Неверный ответ!"});
        EXPECT_TRUE(r->isVisible());
      }
      // Cancel writes nothing, even after a right answer.
      QTest::mouseClick(r->pbCancel, Qt::LeftButton);
      flushDeletes();
      EXPECT_TRUE(matchPassword(QStringLiteral("старый"), storedPass(1)));
    }
  }
}

TEST_F(RememberTest, NewPasswordIsStoredForTheAccountThatAnswered) {
  wRemember* r = open(QStringLiteral("Мурка"));  // plain text of an earlier version
  ASSERT_NE(r, nullptr);
  answer(r, 1, QStringLiteral(" мурка"));
  ASSERT_TRUE(r->answered());

  typeText(r->tfPass, QStringLiteral("новый"));
  typeText(r->tfPass1, QStringLiteral("новыи"));
  QTest::mouseClick(r->pbOK, Qt::LeftButton);
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Пароли должны быть одинаковыми!"});
  EXPECT_TRUE(r->isVisible());

  // The list's selection moving meanwhile does not send the password elsewhere.
  login()->pmUser->setCurrentIndex(2);
  r->tfPass1->clear();
  typeText(r->tfPass1, QStringLiteral("новый"));
  QTest::mouseClick(r->pbOK, Qt::LeftButton);
  flushDeletes();
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Данные пользователя успешно изменены!"});
  EXPECT_EQ(existing<wRemember>(), nullptr);
  EXPECT_TRUE(matchPassword(QStringLiteral("новый"), storedPass(1)));
  EXPECT_TRUE(matchPassword(QStringLiteral("другой"), storedPass(2)));
  // The plain-text answer is stored in the password form from now on.
  const QString answerNow =
      gpDB->select(QStringLiteral("select User_Answer from Users where UserID=1")).field(1).stringValue();
  EXPECT_TRUE(isPasswordForm(answerNow));
  EXPECT_TRUE(matchAnswer(QStringLiteral("МУРКА"), answerNow));

  // The old password no longer logs in; the new one does.
  logIn(1, QStringLiteral("старый"));
  EXPECT_FALSE(gpMainOpen);
  logIn(1, QStringLiteral("новый"));
  EXPECT_TRUE(gpMainOpen);
}
