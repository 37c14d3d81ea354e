// The calendars window: add, rename, delete, and the chooser refilled when it closes.
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "core/properties.h"
#include "platform/windows.h"
#include "store/legend.h"
#include "ui/main/wmain.h"
#include "ui/users/calens.h"
#include "ui/users/login.h"
#include "ui/users/usersfixture.h"

namespace {

// Two users with calendars of the same number let the tests catch a change that reaches the wrong
// user. rows(), stored() and chooser() read the window's list, the table and the main window's
// chooser in one form, "number:name", so that they can be compared directly. Tests open the
// window, act on its buttons, keys or name editor, and then compare these three.
struct CalensTest : UsersTest {
  // Anna (1) with calendars 1, 2, 3 and a day record in each; Vera (2) with calendar 2 too.
  void SetUp() override {
    UsersTest::SetUp();
    addUser(QStringLiteral("Анна"));
    addUser(QStringLiteral("Вера"));
    // Additions start at number 2, because calendar 1, the nameless one, already comes with the
    // user. Everything is in the database before the log-in below, so the main window starts with
    // the full set.
    addCalendar(1, 2, "Второй");
    addCalendar(1, 3, "Третий");
    addCalendar(2, 2, "Верин");
    logIn(1, QStringLiteral("1"));
    ASSERT_TRUE(gpMainOpen);
  }
  // Writes the calendar, its legend and one day record, so that a later delete has something to
  // remove from all three tables.
  static void addCalendar(int user, int calen, const char* name) {
    gpDB->execute(QStringLiteral("insert into Users_Calendars (UserID, CalenID, Calen_Name) values (?, ?, ?)"),
                  {user, calen, QString::fromUtf8(name)});
    gmCreateUserLegend(user, calen);
    gpDB->execute(QStringLiteral("insert into Users_Dates (UserID, CalenID, Date, Type, Value) "
                                 "values (?, ?, '2026-03-01 00:00:00', 'Note', 'x')"),
                  {user, calen});
    // Several tests check that no transaction is left open, so the fixture must not leave its own
    // behind.
    gpDB->commit();
  }
  wCalens* open() {
    wCalens* w = instance<wCalens>();
    w->showWindow();
    return w;
  }
  // The number comes from the item's data and not from its row, as the two part ways once a
  // calendar is deleted.
  static QStringList rows(wCalens* w) {
    QStringList out;
    for (int i = 0; i < w->lbCal->count(); ++i)
      out << QStringLiteral("%1:%2").arg(w->lbCal->item(i)->data(wCalens::kTagRole).toInt()).arg(w->lbCal->item(i)->text());
    return out;
  }
  // Ordered by rowid, that is as inserted, so last() is the calendar added most recently. Fields
  // of a result row are counted from 1.
  static QStringList stored(int user) {
    QStringList out;
    ResultSet rs = gpDB->select(
        QStringLiteral("select CalenID, Calen_Name from Users_Calendars where UserID=? order by rowid"), {user});
    for (; !rs.eof(); rs.next()) out << QStringLiteral("%1:%2").arg(rs.field(1).integerValue()).arg(rs.field(2).stringValue());
    return out;
  }
  QStringList chooser() {
    QStringList out;
    for (int i = 0; i < main().pmCalMon->count(); ++i)
      out << QStringLiteral("%1:%2").arg(main().pmCalMon->itemData(i).toInt()).arg(main().pmCalMon->itemText(i));
    return out;
  }
  // The answer must be in place before the click, because the question is asked while the click is
  // handled. Assigning the list also drops answers left from an earlier step.
  void deleteRow(wCalens* w, int row, bool confirm) {
    w->lbCal->setCurrentRow(row);
    fake().askAnswers = {confirm};
    QTest::mouseClick(w->bbDel, Qt::LeftButton);
  }
};

}  // namespace

TEST_F(CalensTest, OpensWithTheUsersCalendarsAndTheDialogFlag) {
  wCalens* w = open();
  EXPECT_EQ(w->windowTitle(), "Редактирование календарей");
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(rows(w), (QStringList{"1:Календарь без имени", "2:Второй", "3:Третий"}));
  EXPECT_EQ(w->lbCal->currentRow(), 0);
  QTest::mouseClick(w->pbOK, Qt::LeftButton);
  flushDeletes();
  EXPECT_FALSE(gpQNoteOpen);
}

TEST_F(CalensTest, NewNumberIsOneMoreThanTheUsersHighest) {
  wCalens* w = open();
  // With 3 gone the highest number is 2, so the new calendar becomes 3 again.
  deleteRow(w, 2, true);  // calendar 3
  QTest::mouseClick(w->bbAdd, Qt::LeftButton);
  EXPECT_EQ(stored(1).last(), "3:Календарь без имени");
  // Now 2 goes while 3 stays, so the next number is 4: the gap is not filled. Counting the
  // calendars instead would give 3, a number already taken.
  deleteRow(w, 1, true);  // calendar 2
  QTest::mouseClick(w->bbAdd, Qt::LeftButton);
  EXPECT_EQ(stored(1), (QStringList{"1:Календарь без имени", "3:Календарь без имени", "4:Календарь без имени"}));
  EXPECT_EQ(rows(w), stored(1));
  // A new calendar has its fresh legend and no day records, committed before anything is typed.
  EXPECT_FALSE(gpDB->inTransaction());
  // The new calendar 4 of user 1 gets the 14 rows of a fresh legend.
  EXPECT_EQ(countRows("Users_Legend", 1, 4), 14);
  EXPECT_EQ(countRows("Users_Dates", 1, 4), 0);
  EXPECT_EQ(countRows("Users_Dates", 1, 3), 0);  // the old calendar 3's records went with it
  // The new row is selected and open for its name.
  EXPECT_EQ(w->lbCal->currentRow(), 2);
  // The cast also shows that the editor is a line edit, which the other tests rely on when they
  // type into it.
  EXPECT_NE(qobject_cast<QLineEdit*>(w->nameEditor()), nullptr);
}

TEST_F(CalensTest, DeleteTakesTheCalendarsRecordsAndLegendAndNothingOfOthers) {
  // Dumped rows begin with the user's number and a bar, so the pattern keeps Vera's rows. They are
  // taken before any delete, for comparison at the end.
  const QStringList vera = dump("Users_Legend").filter(QRegularExpression("^2\\|")) +
                           dump("Users_Dates").filter(QRegularExpression("^2\\|"));
  wCalens* w = open();
  deleteRow(w, 1, false);  // cancelled
  EXPECT_EQ(fake().questions.last(), "Вы уверены, что хотите удалить календарь \"Второй\"?");
  EXPECT_EQ(stored(1).size(), 3);
  // After the refusal the day record must still be there, not just the calendar's name.
  EXPECT_EQ(countRows("Users_Dates", 1, 2), 1);

  deleteRow(w, 1, true);
  EXPECT_EQ(rows(w), (QStringList{"1:Календарь без имени", "3:Третий"}));
  EXPECT_EQ(stored(1), rows(w));
  EXPECT_EQ(countRows("Users_Dates", 1, 2), 0);
  EXPECT_EQ(countRows("Users_Legend", 1, 2), 0);
  // Vera has a calendar 2 as well, so a delete by calendar number without the user would take her
  // rows and show up here.
  EXPECT_EQ(dump("Users_Legend").filter(QRegularExpression("^2\\|")) +
                dump("Users_Dates").filter(QRegularExpression("^2\\|")),
            vera);

  // The delete key does the same; the last calendar cannot go, by button or by key.
  w->lbCal->setCurrentRow(1);
  // Row 1 now holds calendar 3, so confirming this delete leaves Anna with calendar 1 alone.
  fake().askAnswers = {true};
  QTest::keyClick(w->lbCal, Qt::Key_Delete);
  EXPECT_EQ(stored(1), QStringList{"1:Календарь без имени"});
  // Cleared so that the list of errors below holds just the messages of the next two attempts, one
  // for the button and one for the key.
  fake().boxes.clear();
  QTest::mouseClick(w->bbDel, Qt::LeftButton);
  QTest::keyClick(w->lbCal, Qt::Key_Delete);
  EXPECT_EQ(fake().texts(BoxKind::Error),
            (QStringList{"Должен быть хотя бы один календарь!", "Должен быть хотя бы один календарь!"}));
  EXPECT_EQ(stored(1), QStringList{"1:Календарь без имени"});
}

TEST_F(CalensTest, AfterADeleteTheRowInItsPlaceIsSelected) {
  wCalens* w = open();
  // Answers yes to both deletes in the loop.
  fake().defaultAsk = true;
  struct Step {
    int row;             // the row deleted
    const char* left;    // the rows that stay
    int selected;        // the row selected afterwards
  } steps[] = {{0, "2:Второй,3:Третий", 0}, {1, "2:Второй", 0}};
  w->lbCal->setCurrentRow(0);
  // Deleting row 0 moves the second calendar up into row 0, which is then selected. Deleting row
  // 1, the last, leaves nothing in its place, so the selection goes to the row above, 0.
  for (const Step& s : steps) {
    w->lbCal->setCurrentRow(s.row);
    QTest::mouseClick(w->bbDel, Qt::LeftButton);
    EXPECT_EQ(rows(w).join(QLatin1Char(',')), QString::fromUtf8(s.left));
    ASSERT_NE(w->lbCal->currentItem(), nullptr);
    // In a Qt list the current row and the selected row are separate, and a current row can be
    // unselected. Both are checked, as the commands depend on the selection.
    EXPECT_TRUE(w->lbCal->currentItem()->isSelected()) << s.row;
    EXPECT_EQ(w->lbCal->currentRow(), s.selected);
  }
  // The selection is real: rename works at once, without "Не выбран календарь!".
  QTest::mouseClick(w->bbRen, Qt::LeftButton);
  EXPECT_NE(w->nameEditor(), nullptr);
  EXPECT_TRUE(fake().texts(BoxKind::Error).isEmpty());
}

TEST_F(CalensTest, DestroyedWithANameBeingTypedItStoresNothingAndRunsNothingOnItself) {
  // As the end of the program deletes it (with the main window that owns it).
  wCalens* w = open();
  w->lbCal->setCurrentRow(1);
  QTest::mouseClick(w->bbRen, Qt::LeftButton);
  auto* editor = qobject_cast<QLineEdit*>(w->nameEditor());
  ASSERT_NE(editor, nullptr);
  // The window is active and the name has the focus, as when the user is typing.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  editor->setFocus();
  // Losing the focus is what commonly ends an edit in a list and hands over its text. The name
  // must therefore really have the focus when the window is destroyed, or that path would go
  // untested.
  ASSERT_EQ(QApplication::focusWidget(), editor);
  typeText(editor, QStringLiteral("Недопечатанное"));
  const QStringList before = stored(1);
  // Reading the stored names runs a statement too. So the counter is taken after that read, and
  // checked after the delete but before the names are read again.
  const qint64 statements = Database::statementCount();
  // Deleted outright and not closed, so the steps of a normal close, which keep a half-typed name,
  // do not apply.
  delete w;
  EXPECT_EQ(Database::statementCount(), statements);
  EXPECT_EQ(stored(1), before);
  EXPECT_EQ(existing<wCalens>(), nullptr);
}

TEST_F(CalensTest, NothingSelectedGivesTheMessage) {
  wCalens* w = open();
  // Clearing the selection leaves the current row in place, so this also checks that the buttons
  // do not act on a row that is merely current.
  w->lbCal->clearSelection();
  QTest::mouseClick(w->bbRen, Qt::LeftButton);
  QTest::mouseClick(w->bbDel, Qt::LeftButton);
  EXPECT_EQ(fake().texts(BoxKind::Error), (QStringList{"Не выбран календарь!", "Не выбран календарь!"}));
  EXPECT_EQ(stored(1).size(), 3);
}

TEST_F(CalensTest, RenameInPlaceStoresTheTypedName) {
  wCalens* w = open();
  w->lbCal->setCurrentRow(1);
  QTest::mouseClick(w->bbRen, Qt::LeftButton);
  auto* editor = qobject_cast<QLineEdit*>(w->nameEditor());
  ASSERT_NE(editor, nullptr);
  // With the old name selected, the typed one replaces it and is not added to it.
  editor->selectAll();
  typeText(editor, QStringLiteral("Работа"));
  QTest::keyClick(editor, Qt::Key_Return);
  // Lets queued events run before the window and the table are checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->isVisible());  // Return ends the edit, not the window
  EXPECT_EQ(stored(1)[1], "2:Работа");
  // Vera's calendar has the number 2 as well, so a rename that left out the user would show here.
  EXPECT_EQ(stored(2), (QStringList{"1:Календарь без имени", "2:Верин"}));

  // Delete typed inside the name editor edits the name and deletes no calendar.
  w->lbCal->setCurrentRow(2);
  const QPoint at = w->lbCal->visualItemRect(w->lbCal->item(2)).center();
  QTest::mouseClick(w->lbCal->viewport(), Qt::LeftButton, {}, at);
  // Besides the rename button, a double click on the row opens the name editor. The point is the
  // middle of row 2, in the viewport's coordinates.
  QTest::mouseDClick(w->lbCal->viewport(), Qt::LeftButton, {}, at);
  editor = qobject_cast<QLineEdit*>(w->nameEditor());
  ASSERT_NE(editor, nullptr);
  // With the cursor at the start, Delete removes the first letter, so "Третий" becomes "ретий".
  editor->setCursorPosition(0);
  // A yes stands ready in case the key reached the list: the calendar would then really be deleted
  // and the checks below would fail.
  fake().askAnswers = {true};
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fake().questions.isEmpty());
  EXPECT_EQ(stored(1)[2], "3:ретий");

  // An empty name is stored as it is.
  w->lbCal->setCurrentRow(0);
  QTest::mouseClick(w->bbRen, Qt::LeftButton);
  editor = qobject_cast<QLineEdit*>(w->nameEditor());
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  // Just the number and the colon remain: an empty name is accepted and not replaced by the
  // default one.
  EXPECT_EQ(stored(1)[0], "1:");
}

TEST_F(CalensTest, AStoredNameThatIsNotUtf8KeepsItsBytesUnlessItIsRetyped) {
  // "Вт", FF, "рой", as another program may have stored it; it shows as "Вт\uFFFDрой".
  const QString bytes = QStringLiteral("D092D182FFD180D0BED0B9");
  // Read as hex, since reading the name as text would turn the byte FF into U+FFFD and hide
  // whether the stored bytes had changed.
  const auto storedHex = [] {
    return gpDB->select(QStringLiteral("select hex(Calen_Name) from Users_Calendars where UserID=1 and CalenID=2"))
        .field(1)
        .stringValue();
  };
  // Return ends the edit before the window closes; Closing leaves the editor open, so that the
  // close itself has to deal with the name.
  enum class End { Return, Closing };
  struct Case {
    const char* name;
    std::function<void(QLineEdit*)> edit;
    End end;
    QStringList errors;
    QString left;  // hex of the stored name afterwards
  };
  const Case cases[] = {
      {"Return on the name as shown", [](QLineEdit*) {}, End::Return, {}, bytes},
      {"the window closed over the name as shown", [](QLineEdit*) {}, End::Closing, {}, bytes},
      {"a letter added and undone",
       [](QLineEdit* e) {
         // Moves the cursor to the end and drops any selection, so the letter is added to the name
         // and does not replace it.
         QTest::keyClick(e, Qt::Key_End);
         typeText(e, QStringLiteral("й"));
         // After the undo the text equals what was shown at first, so it counts as unchanged and
         // the bytes stay.
         QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
       },
       End::Return, {}, bytes},
      {"a letter added beside the unreadable one",
       [](QLineEdit* e) {
         QTest::keyClick(e, Qt::Key_End);
         // The name now differs from the stored one but still holds U+FFFD, whose original byte
         // cannot be told from the text. It is refused with a message and the old bytes stay.
         typeText(e, QStringLiteral("й"));
       },
       End::Return, {wCalens::unreadableNameText()}, bytes},
      {"retyped whole",
       [](QLineEdit* e) {
         // Typing over the selection removes U+FFFD as well, so the new name can be stored as
         // plain UTF-8.
         e->selectAll();
         typeText(e, QStringLiteral("Второй"));
       },
       End::Return, {}, QStringLiteral("Второй").toUtf8().toHex().toUpper()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for every case, as a case may store another name. The cast turns the raw bytes
    // into text without checking that they are valid UTF-8.
    ASSERT_TRUE(gpDB->execute(
        QStringLiteral("update Users_Calendars set Calen_Name=cast(x'%1' as text) where UserID=1 and CalenID=2").arg(bytes)));
    ASSERT_TRUE(gpDB->commit());
    fake().boxes.clear();
    wCalens* w = open();
    w->lbCal->setCurrentRow(1);
    QTest::mouseClick(w->bbRen, Qt::LeftButton);
    auto* editor = qobject_cast<QLineEdit*>(w->nameEditor());
    ASSERT_NE(editor, nullptr);
    // The cases depend on this starting text: the unreadable byte shows as one replacement
    // character between the readable letters.
    ASSERT_EQ(editor->text(), QStringLiteral("Вт\uFFFDрой"));
    c.edit(editor);
    // In the Closing case no key is sent, so the click on the button below meets an editor that is
    // still open.
    if (c.end == End::Return) QTest::keyClick(editor, Qt::Key_Return);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    flushDeletes();
    EXPECT_EQ(existing<wCalens>(), nullptr);
    EXPECT_EQ(fake().texts(BoxKind::Error), c.errors);
    EXPECT_EQ(storedHex(), c.left);
    EXPECT_FALSE(gpDB->inTransaction());
    // The chooser shows the name as it now reads.
    EXPECT_EQ(chooser()[1], QStringLiteral("2:") + stored(1)[1].mid(2));
  }
}

TEST_F(CalensTest, EveryWayOfClosingRefillsTheChooserOnce) {
  enum class Close { Button, Return, Escape, EscapeInTheEditor, CloseBox };
  for (const Close how : {Close::Button, Close::Return, Close::Escape, Close::EscapeInTheEditor, Close::CloseBox}) {
    SCOPED_TRACE(int(how));
    // Index 2 is chosen so that the index 0 expected at the end can only come from the refill.
    main().pmCalMon->setCurrentIndex(2);  // another calendar current before
    wCalens* w = open();
    // Adding opens the editor on the new row, which gives each round a name in the middle of
    // typing. The calendars pile up from round to round, which is why the checks look at the last
    // one.
    QTest::mouseClick(w->bbAdd, Qt::LeftButton);
    auto* editor = qobject_cast<QLineEdit*>(w->nameEditor());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    typeText(editor, QStringLiteral("Новый"));
    // Taken just before closing, so refills of earlier rounds do not count and the difference of 1
    // belongs to this close.
    const int before = link().loadCalensRuns;
    // The name is still being typed when the window closes.
    switch (how) {
      case Close::Button: QTest::mouseClick(w->pbOK, Qt::LeftButton); break;
      case Close::Return:
        // The first Return goes to the editor and ends the edit with the window still open; the
        // second, sent to the list, closes it.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w->lbCal, Qt::Key_Return);
        break;
      // This Esc goes to the list while the editor is still open, and the typed name must be kept
      // all the same.
      case Close::Escape: QTest::keyClick(w->lbCal, Qt::Key_Escape); break;
      // Esc typed into the name presses "Закрыть" too and keeps the typed name.
      case Close::EscapeInTheEditor: QTest::keyClick(editor, Qt::Key_Escape); break;
      case Close::CloseBox: w->close(); break;
    }
    flushDeletes();
    EXPECT_EQ(existing<wCalens>(), nullptr);
    // Exactly one more: a close that also stores a pending name must not refill the chooser twice.
    EXPECT_EQ(link().loadCalensRuns, before + 1);
    // The dialog flag is still up while the chooser is refilled and comes down afterwards, as the
    // next check shows.
    EXPECT_TRUE(link().flagDuringLastRefill);
    EXPECT_FALSE(gpQNoteOpen);
    // Everything after the first colon, which is the name without its number.
    EXPECT_EQ(stored(1).last().section(':', 1), "Новый");
    // The chooser must match the table in numbers, names and order, the name typed last included.
    EXPECT_EQ(chooser(), stored(1));
    EXPECT_EQ(main().pmCalMon->currentIndex(), 0);
  }
}
