// The user editor in edit mode, the log-out and the deletion of a user.
#include <functional>

#include <QFileInfo>
#include <QPrinter>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/menucommands.h"
#include "core/properties.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "store/passwordform.h"
#include "ui/main/wmain.h"
#include "ui/users/calens.h"
#include "ui/users/login.h"
#include "ui/users/logout.h"
#include "ui/users/newuser.h"
#include "ui/users/usersfixture.h"

namespace {

// The tests call this after a log-in, so the editor opens on the current user and not on a new
// account. Between closing it and calling again they run flushDeletes, so that the closed window
// is gone before the next one is asked for.
wNewUser* openEditor() {
  wNewUser* e = instance<wNewUser>();
  e->showWindow();
  return e;
}

}  // namespace

// One user goes through three saves: a refused one, one that must leave the stored password,
// question and answer as they were, and one that replaces all three.
TEST_F(UsersTest, EditorShowsNoSecretsAndEmptyFieldsKeepThem) {
  const int id = addUser(QStringLiteral("Анна"), QStringLiteral("старый"));
  // The answer is stored in its hashed form and in lower case; the later match with a capital
  // letter shows that case does not count.
  gpDB->execute(QStringLiteral("update Users set User_Quest=3, User_Answer=? where UserID=?"),
                {answerForm(QStringLiteral("платье")), id});
  gpDB->commit();
  logIn(1, QStringLiteral("старый"));
  ASSERT_TRUE(gpMainOpen);
  // gpSP holds the stored form of the current user's password. Comparing it later as text shows
  // that an untouched password is not even hashed anew.
  const QString before = gpSP;

  wNewUser* e = openEditor();
  EXPECT_EQ(e->windowTitle(), "Изменение данных  пользователя");
  EXPECT_EQ(e->pbOK->text(), "Готово");
  EXPECT_EQ(e->tfUser->text(), "Анна");
  // The question may be shown, but the password and the answer may not, so their fields must come
  // up empty.
  EXPECT_EQ(e->pmQuest->currentIndex(), 3);
  EXPECT_TRUE(e->tfPass->text().isEmpty());
  EXPECT_TRUE(e->tfPass1->text().isEmpty());
  EXPECT_TRUE(e->tfPassQuest->text().isEmpty());

  // Text in one password field only is refused.
  typeText(e->tfPass, QStringLiteral("новый"));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Пароли должны быть одинаковыми!"});
  EXPECT_TRUE(e->isVisible());

  // Blanks in the answer field count as no answer: question and answer stay as they were.
  e->tfPass->clear();
  // Question 5 is picked without a usable answer. Storing it alone would pair question 5 with the
  // answer to question 3, so the row has to keep 3.
  e->pmQuest->setCurrentIndex(5);
  typeText(e->tfPassQuest, QStringLiteral("   "));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  flushDeletes();
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Данные пользователя успешно изменены!"});
  // No where clause is needed, as the table holds this one user only.
  const ResultSet u = gpDB->select(QStringLiteral("select User_Pass, User_Quest, User_Answer from Users"));
  EXPECT_EQ(u.field(1).stringValue(), before);
  EXPECT_EQ(gpSP, before);
  EXPECT_EQ(u.field(2).integerValue(), 3);
  EXPECT_TRUE(matchAnswer(QStringLiteral("Платье"), u.field(3).stringValue()));

  // A typed password and answer replace the stored ones.
  e = openEditor();
  typeText(e->tfPass, QStringLiteral("новый"));
  typeText(e->tfPass1, QStringLiteral("новый"));
  e->pmQuest->setCurrentIndex(4);
  // The blanks around the digits must not matter: the stored form has to match the bare 12345.
  typeText(e->tfPassQuest, QStringLiteral(" 12345 "));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  flushDeletes();
  const ResultSet v = gpDB->select(QStringLiteral("select User_Pass, User_Quest, User_Answer from Users"));
  EXPECT_TRUE(matchPassword(QStringLiteral("новый"), v.field(1).stringValue()));
  // gpSP has to move along with the row. If it kept the old form, the program's copy and the
  // database would disagree after a password change.
  EXPECT_EQ(gpSP, v.field(1).stringValue());
  EXPECT_EQ(v.field(2).integerValue(), 4);
  EXPECT_TRUE(matchAnswer(QStringLiteral("12345"), v.field(3).stringValue()));
}

// A new name reaches the main window's title during the save, while the log-in list is refilled
// only at log-out. gpNeedUserRefr carries that debt from the one to the other.
TEST_F(UsersTest, RenameShowsInTheTitleAtOnceAndInTheListAfterLogOut) {
  addUser(QStringLiteral("Анна"));
  addUser(QStringLiteral("Вера"));
  // Row 0 of the list is the entry for creating an account, so row 2 is the second user.
  logIn(2, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);

  wNewUser* e = openEditor();
  e->tfUser->clear();
  typeText(e->tfUser, QStringLiteral("Верочка"));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  flushDeletes();
  EXPECT_EQ(main().windowTitle(), "Велиста - Верочка");
  EXPECT_EQ(gpCurUserText, "Верочка");

  // Opening the editor again and saving the same name must not forget the pending refresh.
  e = openEditor();
  // Nothing was edited this time. The flag is still owed from the first save, and a save without a
  // rename must not lower it.
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  flushDeletes();
  EXPECT_TRUE(gpNeedUserRefr);

  // An x of 123 is a value to look for: the log-out has to write it to the leaving user's wMain_X.
  main().move(123, 77);
  gmChUser();
  wLogin* w = login();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(main().isVisible());
  EXPECT_FALSE(gpMainOpen);
  // Three rows are the creating entry and two users.
  ASSERT_EQ(w->pmUser->count(), 3);
  EXPECT_EQ(w->pmUser->itemText(2), "Верочка");
  // The user who left stays selected, which is why the button offers to log in and typing the
  // password alone is enough further down.
  EXPECT_EQ(w->pmUser->currentIndex(), 2);
  EXPECT_EQ(w->pbOK->text(), "Войти");
  EXPECT_TRUE(w->tfPass->text().isEmpty());
  // The position of the user who left was stored.
  const ResultSet x = gpDB->select(
      QStringLiteral("select value from Users_Config where UserID=2 and parameter='wMain_X'"));
  EXPECT_EQ(x.field(1).stringValue(), "123");

  // The same user logs in again with only the password.
  typeText(w->tfPass, QStringLiteral("1"));
  QTest::keyClick(w->tfPass, Qt::Key_Return);
  EXPECT_TRUE(gpMainOpen);
  EXPECT_EQ(main().windowTitle(), "Велиста - Верочка");
}

// Two refusals in one editor: first the name check, then the check that the row is still the one
// the user logged in to.
TEST_F(UsersTest, EditorRefusesAnEmptyNameAndAReplacedRow) {
  addUser(QStringLiteral("Анна"));
  logIn(1, QStringLiteral("1"));
  wNewUser* e = openEditor();
  e->tfUser->clear();
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  EXPECT_EQ(fake().texts(BoxKind::Error), QStringList{"Имя пользователя не может быть пустым!"});

  // The row's password changed behind the editor's back.
  const QStringList before = dump("Users");
  // This writes past the editor, so gpSP still holds the form of the old password while the row
  // holds another.
  gpDB->execute(QStringLiteral("update Users set User_Pass=?"), {passwordForm(QStringLiteral("2"))});
  gpDB->commit();
  const QStringList changed = dump("Users");
  // A valid name gets the save past the empty-name check, leaving the changed password as the only
  // ground for refusal.
  typeText(e->tfUser, QStringLiteral("Другая"));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  // The list still holds the empty-name error from before, so only its last entry belongs to this
  // click.
  EXPECT_EQ(fake().texts(BoxKind::Error).last(), "Обнаружена подмена базы!");
  EXPECT_TRUE(e->isVisible());
  // Comparing with the dump taken after the outside change shows that the refused save wrote
  // neither the name nor a password.
  EXPECT_EQ(dump("Users"), changed);
  // This guards the check above: if dump did not show the password change, equal dumps would prove
  // nothing.
  EXPECT_NE(changed, before);
}

// Each case plants raw bytes as the name, edits the field as a user would and saves. A text that
// ends as it was shown keeps its bytes; a changed one is stored as UTF-8, unless the unreadable
// letter is still in it, which is refused.
TEST_F(UsersTest, AStoredNameThatIsNotUtf8KeepsItsBytesUnlessItIsRetyped) {
  // "Ан", FF, "а", as another program may have stored it; it shows as "Ан\uFFFDа".
  const QString bytes = QStringLiteral("D090D0BDFFD0B0");
  // SQLite's hex() gives capital digits, so the expected text is put in capitals too.
  const auto hexOf = [](const char* name) { return QString::fromUtf8(name).toUtf8().toHex().toUpper(); };
  // The argument is pasted into the select, so an expression such as hex(User_Name) works as well
  // as a column name.
  const auto stored = [](const char* column) {
    return gpDB->select(QStringLiteral("select %1 from Users where UserID=1").arg(QLatin1String(column)))
        .field(1)
        .stringValue();
  };
  const auto key = [](wNewUser* e, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(e->tfUser, Qt::Key(k), m);
  };
  // A name longer than the field takes: the same and 56 "я" (60 characters).
  const QString longBytes = bytes + QStringLiteral("D18F").repeated(56);
  // One run of the editor. An empty errors list means that the save must succeed; otherwise the
  // editor must stay open and the row must stay untouched.
  struct Case {
    const char* name;
    QString stored;  // hex of the stored name before
    std::function<void(wNewUser*)> edit;
    bool newPassword;
    QStringList errors;
    QString left;  // hex of the stored name afterwards
  };
  const auto none = [](wNewUser*) {};
  const Case cases[] = {
      {"left as shown", bytes, none, false, {}, bytes},
      {"left as shown, the password changed", bytes,
       [](wNewUser* e) {
         // Only the password changes here. The save has to write the row and still leave the
         // unreadable name's bytes alone.
         typeText(e->tfPass, QStringLiteral("новый"));
         typeText(e->tfPass1, QStringLiteral("новый"));
       },
       true, {}, bytes},
      {"longer than the field, left as shown", longBytes, none, false, {}, longBytes},
      {"longer than the field, a letter typed at its end", longBytes,
       [&](wNewUser* e) {
         // The 60 characters already exceed what the field takes, so the typed letter does not get
         // in and the text still counts as left as shown.
         key(e, Qt::Key_End);
         typeText(e->tfUser, QStringLiteral("ю"));
       },
       false, {}, longBytes},
      {"longer than the field and UTF-8, left as shown", hexOf("Анна") + QStringLiteral("D18F").repeated(56), none,
       false, {}, hexOf("Анна") + QStringLiteral("D18F").repeated(56)},
      {"a letter added and undone", bytes,
       [&](wNewUser* e) {
         key(e, Qt::Key_End);
         typeText(e->tfUser, QStringLiteral("я"));
         // Undo brings back the very text that was shown, so the save must not treat the name as
         // edited.
         key(e, Qt::Key_Z, Qt::ControlModifier);
       },
       false, {}, bytes},
      {"a letter added, undone and redone", bytes,
       [&](wNewUser* e) {
         key(e, Qt::Key_End);
         typeText(e->tfUser, QStringLiteral("я"));
         key(e, Qt::Key_Z, Qt::ControlModifier);
         // Redo puts the letter back. The text now differs from the shown one and still holds the
         // replacement character, so it cannot be stored.
         key(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       },
       false, {unreadableNameText()}, bytes},
      {"a letter added beside the unreadable one", bytes,
       [&](wNewUser* e) {
         key(e, Qt::Key_End);
         typeText(e->tfUser, QStringLiteral("я"));
       },
       false, {unreadableNameText()}, bytes},
      {"the unreadable letter deleted", bytes,
       [&](wNewUser* e) {
         key(e, Qt::Key_Home);
         // Three steps from the start pass two good letters and the replacement character, so the
         // Backspace removes just that one. What remains is readable and may be stored.
         for (int i = 0; i < 3; ++i) key(e, Qt::Key_Right);
         key(e, Qt::Key_Backspace);
       },
       false, {}, hexOf("Ана")},
      {"retyped whole", bytes,
       [&](wNewUser* e) {
         // With everything selected, the first typed letter replaces the whole text, the
         // unreadable one included.
         key(e, Qt::Key_A, Qt::ControlModifier);
         typeText(e->tfUser, QStringLiteral("Анна"));
       },
       false, {}, hexOf("Анна")},
  };
  addUser(QStringLiteral("Анна"));
  logIn(1, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bound QString would be stored as valid UTF-8. The cast of a blob literal is what gets a
    // lone FF byte into a text column.
    ASSERT_TRUE(gpDB->execute(QStringLiteral("update Users set User_Name=cast(x'%1' as text)").arg(c.stored)));
    ASSERT_TRUE(gpDB->commit());
    // Read anew for each case, because the password changed by the second case stays in the row
    // for those after it.
    const QString pass = stored("User_Pass");
    fake().boxes.clear();

    wNewUser* e = openEditor();
    // The field must show just what the database layer returns for the bytes, since that text
    // decides whether the name was edited.
    ASSERT_EQ(e->tfUser->text(), stored("User_Name"));
    e->tfUser->setFocus();
    c.edit(e);
    QTest::mouseClick(e->pbOK, Qt::LeftButton);
    flushDeletes();
    EXPECT_EQ(fake().texts(BoxKind::Error), c.errors);
    EXPECT_EQ(stored("hex(User_Name)"), c.left);
    // A refusal as well as a success must end its transaction, or the next case would start inside
    // it.
    EXPECT_FALSE(gpDB->inTransaction());
    if (!c.errors.isEmpty()) {
      // Refused: the editor stays open on the typed name, with the focus, and nothing is written.
      ASSERT_EQ(existing<wNewUser>(), e);
      EXPECT_TRUE(e->tfUser->hasFocus());
      EXPECT_EQ(stored("User_Pass"), pass);
      // The refused editor is still open and has to go, or the next case would find it with this
      // case's text.
      QTest::mouseClick(e->pbCancel, Qt::LeftButton);
      flushDeletes();
      continue;
    }
    EXPECT_EQ(existing<wNewUser>(), nullptr);
    EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Данные пользователя успешно изменены!"});
    // The stored form must differ exactly when the case typed a password. An unwanted new hash of
    // the old password would fail here too.
    EXPECT_EQ(stored("User_Pass") != pass, c.newPassword);
    EXPECT_EQ(gpSP, stored("User_Pass"));
    // The title shows the name as it now reads.
    EXPECT_EQ(gpCurUserText, stored("User_Name"));
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Велиста - ") + stored("User_Name"));
  }
}

// With false, gmChUser logs out without saving the window's position. The move before it makes
// sure that a save would show up as a changed row.
TEST_F(UsersTest, LogOutAtTheEndOfARestoreStoresNoPosition) {
  addUser(QStringLiteral("Анна"));
  logIn(1, QStringLiteral("1"));
  const QStringList before = dump("Users_Config");
  main().move(321, 45);
  gmChUser(false);
  EXPECT_FALSE(gpMainOpen);
  EXPECT_TRUE(login()->isVisible());
  EXPECT_EQ(dump("Users_Config"), before);
}

namespace {
// Every table holding rows of users, for counting them.
const char* const kUserTables[] = {"Users", "Users_Config", "Users_Calendars", "Users_Dates", "Users_Legend"};

// A second calendar and a few day records in both, as a user would have.
void addDays(int userId) {
  // addUser has already made calendar 1, so this one takes number 2, and the loop below gives each
  // of the two a day.
  gpDB->execute(QStringLiteral("insert into Users_Calendars (UserID, CalenID, Calen_Name) values (?, 2, 'Второй')"),
                {userId});
  for (int calen : {1, 2})
    gpDB->execute(QStringLiteral("insert into Users_Dates (UserID, CalenID, Date, Type, Value) "
                                 "values (?, ?, '2026-03-01 00:00:00', 'Cycle', '0')"),
                  {userId, calen});
  gpDB->commit();
}
}  // namespace

// Both users get rows in all five tables, and the second one is deleted. His rows must be gone
// from each table while the first user's rows stay the same to the letter.
TEST_F(UsersTest, DeletingTheCurrentUserRemovesEveryRowOfThatUserOnly) {
  addUser(QStringLiteral("Анна"));
  addUser(QStringLiteral("Вера"));
  addDays(1);
  addDays(2);
  QStringList others;
  // Keeps the rows whose first column is 1. The bar in the pattern stops a number such as 10 from
  // matching.
  for (const char* t : kUserTables) others << dump(QString::fromLatin1(t)).filter(QRegularExpression("^1\\|"));

  logIn(2, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);

  // Cancel changes nothing.
  fake().askAnswers = {false};
  gmDelCurUser();
  EXPECT_TRUE(gpMainOpen);
  // Besides testing Cancel, this shows that user 2 has rows in every table, without which the zero
  // counts after the deletion would mean nothing.
  for (const char* t : kUserTables) EXPECT_GT(countRows(QString::fromLatin1(t), 2), 0) << t;

  fake().askAnswers = {true};
  gmDelCurUser();
  EXPECT_EQ(fake().questions.last(), "Вы уверены, что хотите удалить текущего пользователя и все его данные?");
  EXPECT_EQ(fake().texts(BoxKind::Notice), QStringList{"Пользователен успешно удалён!"});
  for (const char* t : kUserTables) EXPECT_EQ(countRows(QString::fromLatin1(t), 2), 0) << t;
  QStringList after;
  for (const char* t : kUserTables) after << dump(QString::fromLatin1(t)).filter(QRegularExpression("^1\\|"));
  EXPECT_EQ(after, others);

  wLogin* w = login();
  EXPECT_FALSE(gpMainOpen);
  EXPECT_FALSE(main().isVisible());
  EXPECT_TRUE(w->isVisible());
  // The creating entry and the one user left. With the selected user gone the list falls back to
  // row 0, so the button creates and the password field is off.
  ASSERT_EQ(w->pmUser->count(), 2);
  EXPECT_EQ(w->pmUser->itemText(1), "Анна");
  EXPECT_EQ(w->pmUser->currentIndex(), 0);
  EXPECT_EQ(w->pbOK->text(), "Создать");
  EXPECT_FALSE(w->tfPass->isEnabled());

  // The next account gets the deleted newest one's number; an answer of blanks is no answer.
  QTest::mouseClick(w->pbOK, Qt::LeftButton);
  wNewUser* e = existing<wNewUser>();
  ASSERT_NE(e, nullptr);
  // Blanks around a name are kept as typed, unlike those around an answer.
  typeText(e->tfUser, QStringLiteral(" Вера "));
  e->pmQuest->setCurrentIndex(2);
  typeText(e->tfPassQuest, QStringLiteral("   "));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  flushDeletes();
  const ResultSet u = gpDB->select(
      QStringLiteral("select User_Name, User_Quest, User_Answer, User_Pass from Users where UserID=2"));
  ASSERT_EQ(u.rowCount(), 1);
  EXPECT_EQ(u.field(1).stringValue(), " Вера ");
  EXPECT_EQ(u.field(2).integerValue(), 2);
  EXPECT_TRUE(u.field(3).stringValue().isEmpty());
  EXPECT_TRUE(matchPassword(QString(), u.field(4).stringValue()));
  EXPECT_EQ(w->pmUser->itemText(2), " Вера ");
  // The list carries the UserID beside the name, and the number freed by the deletion is 2 again.
  EXPECT_EQ(w->pmUser->itemData(2).toInt(), 2);
}

// Both changes run against a database that lacks one table. Each has to undo the steps that had
// already worked, show one error and no success notice.
TEST_F(UsersTest, FailedChangesShowAnErrorInsteadOfTheSuccessAndStoreNothing) {
  addUser(QStringLiteral("Анна"));
  logIn(1, QStringLiteral("1"));
  // Without a legend table the last step of each change fails.
  gpDB->execute(QStringLiteral("alter table Users_Legend rename to Users_Legend_gone"));
  gpDB->commit();

  // Deleting the user: rolled back, still logged in.
  const QStringList users = dump("Users") + dump("Users_Config") + dump("Users_Calendars");
  fake().askAnswers = {true};
  gmDelCurUser();
  EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
  EXPECT_EQ(fake().texts(BoxKind::Error).size(), 1);
  EXPECT_EQ(dump("Users") + dump("Users_Config") + dump("Users_Calendars"), users);
  EXPECT_TRUE(gpMainOpen);

  // Creating a user: nothing of the new account is stored and the editor stays open.
  gmChUser();
  wLogin* w = login();
  // Row 0 makes the button open the editor for creating an account.
  w->selectUserRow(0);
  QTest::mouseClick(w->pbOK, Qt::LeftButton);
  wNewUser* e = existing<wNewUser>();
  ASSERT_NE(e, nullptr);
  typeText(e->tfUser, QStringLiteral("Вера"));
  QTest::mouseClick(e->pbOK, Qt::LeftButton);
  EXPECT_TRUE(fake().texts(BoxKind::Notice).isEmpty());
  // The boxes are not cleared in between: one error is from the deletion and one from the
  // creation.
  EXPECT_EQ(fake().texts(BoxKind::Error).size(), 2);
  EXPECT_EQ(countRows("Users", 2), 0);
  EXPECT_EQ(countRows("Users_Config", 2), 0);
  EXPECT_EQ(countRows("Users_Calendars", 2), 0);
  EXPECT_EQ(w->pmUser->count(), 2);
  EXPECT_TRUE(e->isVisible());
}

// Triggers the real menu actions, found by object name, and checks what each leaves behind, so a
// command registered under the wrong name shows up here.
TEST_F(UsersTest, MainMenuItemsReachTheUsersWindowsAndRoutines) {
  addUser(QStringLiteral("Анна"));
  MenuCommands table;
  registerMenuCommands(table);
  logIn(1, QStringLiteral("1"));
  ASSERT_TRUE(gpMainOpen);
  auto trigger = [this](const char* item) { main().findChild<QAction*>(QString::fromLatin1(item))->trigger(); };

  trigger("mEditUser");
  ASSERT_NE(existing<wNewUser>(), nullptr);
  EXPECT_EQ(existing<wNewUser>()->windowTitle(), "Изменение данных  пользователя");
  // Each window is closed before the next command, so that none is left open when the log-out
  // comes.
  existing<wNewUser>()->reject();
  trigger("mCalens");
  ASSERT_NE(existing<wCalens>(), nullptr);
  existing<wCalens>()->reject();
  flushDeletes();

  trigger("mChUser");
  EXPECT_FALSE(gpMainOpen);
  EXPECT_TRUE(login()->isVisible());

  // The log-out ended the session, and deleting needs a current user again.
  logIn(1, QStringLiteral("1"));
  fake().askAnswers = {true};
  trigger("mDelUser");
  EXPECT_FALSE(gpMainOpen);
  EXPECT_EQ(countRows("Users", 1), 0);
}

// Runs the command once without a user and once with one. The fake services stand in for the
// dialogs and send the printer's output to a file.
TEST_F(UsersTest, PrintItemPrintsTheCalendarOfTheLoggedInUser) {
  addUser(QStringLiteral("Анна"));
  MenuCommands table;
  registerMenuCommands(table);
  // Nobody logged in: the command does nothing.
  table.runCommand(QStringLiteral("mPrint"));
  EXPECT_TRUE(fake().dialogTitles.isEmpty());

  logIn(1, QStringLiteral("1"));
  const QString pdf = env().file(QStringLiteral("grid.pdf"));
  fake().preparePrinter = [pdf](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
  };
  main().findChild<QAction*>(QStringLiteral("mPrint"))->trigger();
  EXPECT_EQ(fake().dialogTitles, (QStringList{"page setup", "print"}));
  // A missing file has size 0, so this catches a print that never ran as well as one that wrote
  // next to nothing.
  EXPECT_GT(QFileInfo(pdf).size(), 1000);
}
