// The notes window: its viewing and writing states, the save by the edit button, the guards
// that keep a note being written from being lost, and the day actions' entries.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "core/properties.h"
#include "ui/main/recordentries.h"
#include "ui/records/notes.h"
#include "ui/records/recordsfixture.h"

namespace {

// The edit button does two jobs, and its tool tip names the one the next click does: saving while
// a note is written, beginning a rewrite otherwise.
const QString kSaveTip = QStringLiteral("Сохранить заметку");
const QString kEditTip = QStringLiteral("Редактировать заметку");

// The helpers drive the window as a user does, with mouse and key events on its widgets, and the
// tests then compare three things: what the window shows, what the fake dialogs recorded, and what
// lies in the database. A note goes through the same button twice: bbEdit begins a rewrite, or
// bbAdd a new row, and the next click on bbEdit saves. Several helpers run the event loop after
// their input, because the window finishes part of its work only there.
class Notes : public RecordsTest {
 protected:
  // Clears the host's log after the opening, so that a test sees only what the window reports from
  // then on.
  wNotes* openNotes() {
    wNotes* n = open<wNotes>();
    host.log.clear();
    return n;
  }
  // Null while no date cell is open. Ask again after each step, since an edit that ends takes its
  // editor away and a refused date opens a new edit.
  static QLineEdit* dateEditor(wNotes* n) { return qobject_cast<QLineEdit*>(n->lbNoteDates->editor()); }
  static QStringList dates(wNotes* n) {
    QStringList out;
    for (int r = 0; r < n->records()->count(); ++r) out << n->records()->text(r, 0);
    return out;
  }
  // The click goes to the viewport, since visualRect() is in its coordinates.
  static void clickRow(wNotes* n, int row) {
    QTest::mouseClick(n->lbNoteDates->viewport(), Qt::LeftButton, Qt::NoModifier,
                      n->lbNoteDates->visualRect(n->records()->index(row, 0)).center());
    QCoreApplication::processEvents();
  }
  // Types into the open date cell and presses Return.
  static void enterDate(wNotes* n, const QString& text) {
    QLineEdit* e = dateEditor(n);
    // ASSERT leaves only this helper, not the test that called it; the failure is recorded and the
    // test goes on with its next statement.
    ASSERT_NE(e, nullptr) << "no date cell is open";
    e->selectAll();
    typeInto(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    // The end of the edit, then what it leaves to run after it (a cell opened again).
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // A click into the text area, then the typing.
  static void write(wNotes* n, const QString& text) {
    // Besides placing the focus, the click ends an open date edit, so the typed date is taken
    // before any text arrives. The cursor then goes to the end, because the click would leave it
    // near the first letter: write() always appends.
    QTest::mouseClick(n->taNote->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    n->taNote->moveCursor(QTextCursor::End);
    typeInto(n->taNote, text);
    QCoreApplication::processEvents();
  }
  // The state, the tool tip and the read-only flag have to change together, so every check of the
  // state covers all three.
  static void expectWriting(wNotes* n, bool writing) {
    EXPECT_EQ(n->isWriting(), writing);
    EXPECT_EQ(n->bbEdit->toolTip(), writing ? kSaveTip : kEditTip);
    EXPECT_EQ(n->taNote->isReadOnly(), !writing);
  }
  // Rows come as "date|text" in the order they were stored, not by date, so a newly added note is
  // the last one whatever its day.
  QStringList notes() const { return stored(RecordKind::Note); }
  // Every note row as it lies in the file: rowid, storage class and the value's bytes.
  static QStringList noteBytes() {
    QStringList out;
    const ResultSet rs =
        gpDB->select(QStringLiteral("select rowid, typeof(Value), hex(Value) from Users_Dates where Type='Note' order by rowid"));
    for (ResultSet r = rs; !r.eof(); r.next())
      out << r.field(1).stringValue() + ' ' + r.field(2).stringValue() + ' ' + r.field(3).stringValue();
    return out;
  }
  // The only note row holds `expected` as text, to the byte; a difference is told by its place.
  static void expectOnlyNote(const QString& expected) {
    const QStringList rows = noteBytes();
    ASSERT_EQ(rows.size(), 1) << "the day keeps its one note row";
    EXPECT_EQ(rows[0].section(QLatin1Char(' '), 1, 1), QStringLiteral("text"));
    // A row reads "rowid type hex". An empty note has empty hex, so the third section is empty too
    // and decodes to no bytes. The comparison is reported by sizes and the first differing place,
    // as the notes may be thousands of characters long.
    const QByteArray stored = QByteArray::fromHex(rows[0].section(QLatin1Char(' '), 2).toLatin1()), want = expected.toUtf8();
    qsizetype at = 0;
    while (at < stored.size() && at < want.size() && stored[at] == want[at]) ++at;
    EXPECT_TRUE(stored == want) << stored.size() << " bytes stored, " << want.size() << " expected, the first "
                                << at << " alike";
  }
  // A key with modifiers into the text area, as the user presses it.
  static void press(wNotes* n, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(n->taNote, k, m);
    QCoreApplication::processEvents();
  }
  // A text pasted into the text area with Ctrl+V.
  static void paste(wNotes* n, const QString& text) {
    // Replaces whatever the clipboard held, so a text copied earlier in a test is gone after a
    // call.
    QGuiApplication::clipboard()->setText(text);
    press(n, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(Notes, AnEmptyCalendarOpensViewingWithNothingToEditOrDelete) {
  wNotes* n = openNotes();
  EXPECT_EQ(n->records()->count(), 0);
  EXPECT_TRUE(n->taNote->toPlainText().isEmpty());
  expectWriting(n, false);
  EXPECT_TRUE(gpQNoteOpen);
  // With no row selected both buttons refuse with the same message, and neither changes the state.
  click(n->bbEdit);
  click(n->bbDel);
  EXPECT_EQ(takeErrors(), QStringList({"Не выбрана заметка!", "Не выбрана заметка!"}));
  expectWriting(n, false);
}

TEST_F(Notes, ANewNoteIsStoredAtMidnightUnderTheTypedDate) {
  store(RecordKind::Note, sqlDay(10), QStringLiteral("десятое"));
  store(RecordKind::Note, sqlDay(20), QStringLiteral("двадцатое"));
  wNotes* n = openNotes();
  click(n->bbAdd);
  expectWriting(n, true);
  // gpED is false while a new note is written and true while a stored one is rewritten; the save
  // depends on which it is.
  EXPECT_FALSE(gpED);
  ASSERT_NE(dateEditor(n), nullptr);
  EXPECT_EQ(dateEditor(n)->text(), dayText(15));
  // The new row goes below the two stored ones, whatever date it carries; it finds its place by
  // date only when the list is loaded again after the save.
  EXPECT_EQ(n->lbNoteDates->selectedRow(), 2) << "the new row is the selected one";

  // A date typed, the text written (the click into the text area ends the date's edit).
  dateEditor(n)->selectAll();
  typeInto(dateEditor(n), dayText(12));
  // Quotes, a semicolon, two dashes and a tab have a meaning in SQL or are easily lost on the way,
  // so they must come back exactly as typed.
  const QString text = QStringLiteral("Сказала: \"всё 'хорошо'\"; -- и\tвсё");
  write(n, text);
  EXPECT_EQ(dateEditor(n), nullptr);
  click(n->bbEdit);
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(notes(), QStringList({sqlDay(10) + "|десятое", sqlDay(20) + "|двадцатое", sqlDay(12) + "|" + text}));
  EXPECT_EQ(dates(n), QStringList({dayText(10), dayText(12), dayText(20)})) << "the list is loaded again in order";
  EXPECT_EQ(n->lbNoteDates->selectedRow(), -1);
  EXPECT_TRUE(n->taNote->toPlainText().isEmpty());
  expectWriting(n, false);

  // Saved while the date is still being typed: the typed date counts; an empty note is a note.
  click(n->bbAdd);
  dateEditor(n)->selectAll();
  typeInto(dateEditor(n), dayText(13));
  click(n->bbEdit);
  EXPECT_EQ(notes().last(), sqlDay(13) + "|");
  expectWriting(n, false);
}

TEST_F(Notes, ADuplicateOrAnUnreadableDateKeepsTheNoteBeingWritten) {
  store(RecordKind::Note, sqlDay(10), QStringLiteral("старая"));
  wNotes* n = openNotes();
  click(n->bbAdd);
  // Well formed but not a day of the calendar, so the check has to go beyond the pattern of digits
  // and dots.
  enterDate(n, QStringLiteral("31.02.2024"));
  EXPECT_EQ(takeErrors(), QStringList{"Неверный формат даты!"});
  ASSERT_EQ(n->records()->count(), 2);
  EXPECT_EQ(dates(n).last(), dayText(15)) << "the last readable date returns";
  EXPECT_NE(dateEditor(n), nullptr) << "and its cell opens again";
  // A date already taken is accepted by the cell without a message; the duplicate is found only at
  // the save below. The error list there holds that one message and no other.
  enterDate(n, dayText(10));
  const QString text = QStringLiteral("Длинная заметка, которую жалко потерять.");
  write(n, text);

  click(n->bbEdit);
  EXPECT_EQ(takeErrors(), QStringList{"Заметка с такой датой уже есть!"});
  expectWriting(n, true);
  EXPECT_EQ(n->taNote->toPlainText(), text);
  ASSERT_NE(dateEditor(n), nullptr);
  // A typo now: the note stays.
  enterDate(n, QStringLiteral("1O.01.2024"));
  EXPECT_EQ(takeErrors(), QStringList{"Неверный формат даты!"});
  expectWriting(n, true);
  EXPECT_EQ(n->taNote->toPlainText(), text);
  EXPECT_EQ(dates(n).last(), dayText(10));
  enterDate(n, dayText(11));
  click(n->bbEdit);
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(notes(), QStringList({sqlDay(10) + "|старая", sqlDay(11) + "|" + text}));
}

TEST_F(Notes, EscInTheNewRowsDateCellGivesTheNoteUp) {
  store(RecordKind::Note, sqlDay(15), QStringLiteral("есть"));
  wNotes* n = openNotes();
  click(n->bbAdd);
  // Esc takes the new row away and returns to viewing, with the stored row of the same date
  // untouched.
  QTest::keyClick(dateEditor(n), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(dates(n), QStringList{dayText(15)});
  expectWriting(n, false);
  EXPECT_FALSE(n->isClosing()) << "Esc in the cell does not close the window";

  click(n->bbAdd);
  // Return accepts the offered 15th, which already has a note, so the save is refused and the cell
  // opens again. Esc then ends the writing as before, but the text typed so far remains in the
  // area.
  QTest::keyClick(dateEditor(n), Qt::Key_Return);
  write(n, QStringLiteral("текст"));
  click(n->bbEdit);
  EXPECT_EQ(takeErrors(), QStringList{"Заметка с такой датой уже есть!"});
  QTest::keyClick(dateEditor(n), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(dates(n), QStringList{dayText(15)});
  expectWriting(n, false);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("текст")) << "the text stays shown";
  EXPECT_EQ(notes(), QStringList{sqlDay(15) + "|есть"});
}

TEST_F(Notes, WhileWritingTheSelectionStaysAndTheDeleteKeyDoesNothing) {
  store(RecordKind::Note, sqlDay(10), QStringLiteral("десятое"));
  store(RecordKind::Note, sqlDay(12), QStringLiteral("двенадцатое"));
  wNotes* n = openNotes();
  clickRow(n, 0);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("десятое"));
  click(n->bbEdit);
  expectWriting(n, true);
  EXPECT_TRUE(gpED);

  // Five ways to leave the row or to start something else: a click, an arrow key, the Delete key
  // and both buttons. None may change the selection or the text, and the deletion may not even
  // ask, since the note being written belongs to row 0.
  clickRow(n, 1);
  QTest::keyClick(n->lbNoteDates, Qt::Key_Down);
  QTest::keyClick(n->lbNoteDates, Qt::Key_Delete);
  click(n->bbDel);
  click(n->bbAdd);
  EXPECT_EQ(n->lbNoteDates->selectedRow(), 0);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("десятое"));
  EXPECT_EQ(fake().questions, QStringList());
  EXPECT_EQ(n->records()->count(), 2);

  write(n, QStringLiteral(" и ещё"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList({sqlDay(10) + "|десятое и ещё", sqlDay(12) + "|двенадцатое"}));
  expectWriting(n, false);
  EXPECT_FALSE(gpED);
  EXPECT_EQ(n->lbNoteDates->selectedRow(), 0) << "a rewrite keeps its row selected";
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("десятое и ещё"));
}

TEST_F(Notes, TheKeysMoveTheSelectionAndShowItsNote) {
  store(RecordKind::Note, sqlDay(10), QStringLiteral("десятое"));
  store(RecordKind::Note, sqlDay(12), QStringLiteral("двенадцатое"));
  store(RecordKind::Note, sqlDay(14), QStringLiteral("a\r\nb\rc"));
  wNotes* n = openNotes();
  clickRow(n, 0);
  QTest::keyClick(n->lbNoteDates, Qt::Key_Down);
  EXPECT_EQ(n->lbNoteDates->selectedRow(), 1);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("двенадцатое"));
  QTest::keyClick(n->lbNoteDates, Qt::Key_Down);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("a\nb\nc")) << "CR LF and CR show as line ends";
  // Back to row 1. Selection by keys has to set the day to be rewritten just as a click does; row
  // 0 was the last one clicked, so a rewrite that followed the clicks would put the "!" into the
  // wrong note.
  QTest::keyClick(n->lbNoteDates, Qt::Key_Up);

  // The rewrite is of the day the keys went to, not of the one clicked before.
  click(n->bbEdit);
  write(n, QStringLiteral("!"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList({sqlDay(10) + "|десятое", sqlDay(12) + "|двенадцатое!", sqlDay(14) + "|a\r\nb\rc"}));
  // Moving through the list and saving a text tell the host nothing; its grid is refreshed when
  // the window closes.
  EXPECT_EQ(host.log, QStringList());
}

TEST_F(Notes, WhenRewritingBeginsTheAreaHoldsTheSelectedDaysStoredNote) {
  // Ways in which a row leaves the list or is clicked again; after each, "Edit" and "Save"
  // with no typing must leave every stored note as it was (a deleted one aside).
  const QString eighth = QStringLiteral("восьмое"), ninth = QStringLiteral("девятое");
  QString longNote;
  // Plain line feeds only, so the text in the area and the stored text can be compared directly,
  // without converting line ends.
  for (int i = 0; i < 30; ++i) longNote += QStringLiteral("Строка %1 длинной заметки\n").arg(i);
  const QStringList all = {sqlDay(8, 12, 2023) + "|" + eighth, sqlDay(9, 12, 2023) + "|" + ninth,
                           sqlDay(27, 12, 2023) + "|" + longNote};
  // The steps run on a freshly opened window, and left is what the database must hold after the
  // edit and save that follow them. Only the deletion leaves fewer notes than were stored.
  struct Case {
    const char* name;
    std::function<void(wNotes*)> steps;
    QStringList left;  // the notes stored in the end
  };
  const auto escInDateCell = [](wNotes* n) {
    QTest::keyClick(dateEditor(n), Qt::Key_Escape);
    QCoreApplication::processEvents();
  };
  const Case cases[] = {
      {"Esc on a new row", [&](wNotes* n) { click(n->bbAdd); escInDateCell(n); }, all},
      {"a deletion",
       [&](wNotes* n) {
         clickRow(n, 0);
         click(n->bbDel);
       },
       all.mid(1)},
      {"a duplicate refused, then Esc",
       [&](wNotes* n) {
         click(n->bbAdd);
         enterDate(n, dayText(9, 12, 2023));
         write(n, QStringLiteral("чужой текст"));
         click(n->bbEdit);
         escInDateCell(n);
       },
       all},
      {"a click on the row the list kept selected",
       [&](wNotes* n) {
         // The new row is row 3. Once Esc removes it, the click goes to row 2, the last stored
         // note, which has to be loaded even if the list already counts that row as selected.
         click(n->bbAdd);
         escInDateCell(n);
         clickRow(n, 2);
       },
       all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->commit());
    store(RecordKind::Note, sqlDay(8, 12, 2023), eighth);
    store(RecordKind::Note, sqlDay(9, 12, 2023), ninth);
    store(RecordKind::Note, sqlDay(27, 12, 2023), longNote);
    wNotes* n = openNotes();
    c.steps(n);
    // Drops the messages the steps themselves caused, such as the refused duplicate, so that the
    // check further down sees only the answer of the edit button.
    takeErrors();
    const auto storedOfSelected = [&] {
      // The notes were stored in date order, one to a day, so the row number is also the index
      // into the stored list. With nothing selected the index is -1, for which value() gives an
      // empty string.
      return stored(RecordKind::Note).value(n->lbNoteDates->selectedRow()).section(QLatin1Char('|'), 1);
    };
    if (n->lbNoteDates->selectedRow() >= 0) {
      EXPECT_EQ(n->taNote->toPlainText(), storedOfSelected()) << "a selected row shows its note";
    }
    click(n->bbEdit);
    // Either outcome is right: a row is selected and its stored note is opened, or none is and the
    // button refuses. What must not happen is a rewrite that begins with a text left over from
    // another note.
    if (n->isWriting()) {
      ASSERT_GE(n->lbNoteDates->selectedRow(), 0);
      EXPECT_EQ(n->taNote->toPlainText(), storedOfSelected()) << "the rewrite starts from the stored note";
      click(n->bbEdit);
    } else {
      EXPECT_EQ(takeErrors(), QStringList{"Не выбрана заметка!"}) << "or nothing is selected";
    }
    EXPECT_EQ(notes(), c.left);
    click(n->pbOK);
    // Lets the closed window be destroyed before the next case opens one.
    flushDeletes();
  }
}

TEST_F(Notes, AClickOnTheSelectedRowAndTheRewriteShowTheStoredNoteWhateverTheAreaHeld) {
  store(RecordKind::Note, sqlDay(10), QStringLiteral("десятое"));
  wNotes* n = openNotes();
  clickRow(n, 0);
  // A text left in the area by any slip: neither a click on the row nor a rewrite keeps it.
  n->taNote->showText(QStringLiteral("чужое"));
  clickRow(n, 0);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("десятое"));
  n->taNote->showText(QStringLiteral("чужое"));
  click(n->bbEdit);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("десятое"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList{sqlDay(10) + "|десятое"});
}

TEST_F(Notes, AStoredNoteOfAnyLengthIsShownAndSavedWhole) {
  QString huge;
  while (huge.size() < 999000)
    huge += QStringLiteral("Длинная строка импортированной заметки, номер %1\n").arg(huge.size());
  huge.truncate(999000);
  // One character below the limit of 10000, so exactly one more can be typed.
  const QString nearlyFull(wNotes::kMaxNoteLength - 1, QLatin1Char('n'));
  store(RecordKind::Note, sqlDay(10), huge);
  store(RecordKind::Note, sqlDay(11), nearlyFull);
  // The stored texts, compared whole but reported by their lengths.
  const auto expectStored = [this](const QString& first, const QString& second) {
    const QStringList s = notes();
    ASSERT_EQ(s.size(), 2);
    const QString a = s[0].section(QLatin1Char('|'), 1), b = s[1].section(QLatin1Char('|'), 1);
    EXPECT_TRUE(a == first) << a.size() << " characters stored, " << first.size() << " expected";
    EXPECT_TRUE(b == second) << b.size() << " characters stored, " << second.size() << " expected";
  };
  wNotes* n = openNotes();
  clickRow(n, 0);
  EXPECT_EQ(n->taNote->toPlainText().size(), huge.size());
  // Typing that would lengthen it is refused; the note is saved as it was stored.
  click(n->bbEdit);
  typeInto(n->taNote, QStringLiteral("x"));
  click(n->bbEdit);
  expectStored(huge, nearlyFull);
  // A shortening edit is taken.
  click(n->bbEdit);
  QTest::keyClick(n->taNote, Qt::Key_Backspace);
  click(n->bbEdit);
  // The limit stops a text from growing, not from being long: after the Backspace it has 998999
  // characters, still far over the limit, and is stored without being cut down to it.
  expectStored(huge.chopped(1), nearlyFull);

  // A short note takes typing up to the limit only.
  clickRow(n, 1);
  click(n->bbEdit);
  typeInto(n->taNote, QStringLiteral("ab"));
  click(n->bbEdit);
  // Of "ab" only the a fits: 9999 + 1 = 10000, and the b is refused.
  expectStored(huge.chopped(1), nearlyFull + "a");
}

TEST_F(Notes, DeletingAsksAndTakesEveryNoteOfTheDay) {
  // Two notes of one day, as only other writers store them: both rows show the first note, a
  // rewrite changes the first, a deletion removes both.
  store(RecordKind::Note, sqlDay(10), QStringLiteral("первая"));
  store(RecordKind::Note, sqlDay(10), QStringLiteral("вторая"));
  store(RecordKind::Note, sqlDay(12), QStringLiteral("другая"));
  wNotes* n = openNotes();
  EXPECT_EQ(dates(n), QStringList({dayText(10), dayText(10), dayText(12)}));
  // The second row is clicked, but a note is looked up by its day, so the first note of that day
  // is shown and rewritten.
  clickRow(n, 1);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("первая"));
  click(n->bbEdit);
  write(n, QStringLiteral("+"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList({sqlDay(10) + "|первая+", sqlDay(10) + "|вторая", sqlDay(12) + "|другая"}));

  // The answers are used in turn: the Delete key gets Cancel, the button gets OK. The question
  // names the day, and OK takes both rows of the 10th.
  fake().askAnswers = {false, true};
  QTest::keyClick(n->lbNoteDates, Qt::Key_Delete);
  EXPECT_EQ(notes().size(), 3) << "Cancel deletes nothing";
  click(n->bbDel);
  EXPECT_EQ(fake().questions,
            QStringList(2, QStringLiteral("Вы уверены, что хотите удалить заметку за \"") + dayText(10) + "\"?"));
  EXPECT_EQ(notes(), QStringList{sqlDay(12) + "|другая"});
  EXPECT_EQ(dates(n), QStringList{dayText(12)});
  EXPECT_TRUE(n->taNote->toPlainText().isEmpty());
  expectWriting(n, false);
}

TEST_F(Notes, ClosingWhileWritingAsksFirst) {
  wNotes* n = openNotes();
  click(n->bbAdd);
  write(n, QStringLiteral("не сохранено"));
  // Cancel must leave everything as it was, the state, the text and the focus, so that the user
  // can go on typing.
  fake().askAnswers = {false};
  click(n->pbOK);
  EXPECT_EQ(fake().questions, QStringList{"Заметка не сохранена, всё равно закрыть?"});
  EXPECT_FALSE(n->isClosing());
  expectWriting(n, true);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("не сохранено"));
  EXPECT_EQ(QApplication::focusWidget(), n->taNote) << "the typing goes on in the text area";

  // Esc asks as well; OK drops the text.
  fake().askAnswers = {true};
  QTest::keyClick(n->taNote, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(fake().questions.size(), 2);
  // The closed window is no longer found although its destruction is still to come, so an opening
  // right now would get a new one.
  EXPECT_EQ(existing<wNotes>(), nullptr);
  EXPECT_EQ(notes(), QStringList());
  EXPECT_FALSE(gpQNoteOpen);
  EXPECT_EQ(host.log, QStringList{"grid"}) << "the note marks follow; nothing is recalculated";
  flushDeletes();

  // Viewing: no question.
  n = openNotes();
  click(n->pbOK);
  EXPECT_EQ(existing<wNotes>(), nullptr);
  EXPECT_EQ(fake().questions.size(), 2);
}

TEST_F(Notes, TheDayActionsBeginANoteForADayAndRewriteOne) {
  // The day actions reach the notes window through the registered entries, so these must be in
  // place before the calls below; they are cleared at the end so that later tests start without
  // them.
  registerRecordEntries();
  store(RecordKind::Note, sqlDay(3), QStringLiteral("третье"));
  // A stored row's edit left the shared flag set: the new note is still stored as new.
  gpED = true;
  ASSERT_TRUE(beginAddingRecord(RecordKind::Note, VDate::fromFields(2024, 1, 9)));
  wNotes* n = existing<wNotes>();
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(gpED);
  expectWriting(n, true);
  // The day comes with the call, so no date cell opens and the text can be typed at once.
  EXPECT_EQ(dateEditor(n), nullptr);
  EXPECT_EQ(n->lbNoteDates->selectedRow(), 1);
  EXPECT_EQ(dates(n), QStringList({dayText(3), dayText(9)}));
  EXPECT_FALSE(beginAddingRecord(RecordKind::Note, VDate::fromFields(2024, 1, 10))) << "one note at a time";
  typeInto(n->taNote, QStringLiteral("девятое"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList({sqlDay(3) + "|третье", sqlDay(9) + "|девятое"}));
  click(n->pbOK);
  flushDeletes();

  // The 4th has no note, so there is nothing to rewrite and the call reports it by returning
  // false; a new note is not begun in its place.
  EXPECT_FALSE(beginEditingRecord(RecordKind::Note, VDate::fromFields(2024, 1, 4))) << "no note that day";
  flushDeletes();
  ASSERT_TRUE(beginEditingRecord(RecordKind::Note, VDate::fromFields(2024, 1, 3)));
  n = existing<wNotes>();
  expectWriting(n, true);
  EXPECT_TRUE(gpED);
  EXPECT_EQ(n->lbNoteDates->selectedRow(), 0);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("третье"));
  typeInto(n->taNote, QStringLiteral("!"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList({sqlDay(3) + "|третье!", sqlDay(9) + "|девятое"}));
  clearRecordEntries();
}

TEST_F(Notes, TheTextAreaHoldsAtMostTenThousandCharacters) {
  wNotes* n = openNotes();
  click(n->bbAdd);
  QTest::keyClick(dateEditor(n), Qt::Key_Return);
  NoteEdit* t = n->taNote;
  paste(n, QString(9998, QLatin1Char('a')));
  // 9998 pasted characters leave room for two: b and c go in, d, e and f are refused, and the text
  // ends with "abc" at exactly 10000.
  typeInto(t, QStringLiteral("bcdef"));
  EXPECT_EQ(t->toPlainText().size(), wNotes::kMaxNoteLength);
  EXPECT_TRUE(t->toPlainText().endsWith(QStringLiteral("abc")));
  // A paste in the middle of a full note is cut off where it went in.
  QTextCursor c = t->textCursor();
  c.setPosition(10);
  t->setTextCursor(c);
  paste(n, QStringLiteral("XYZ"));
  EXPECT_EQ(t->toPlainText().size(), wNotes::kMaxNoteLength);
  EXPECT_FALSE(t->toPlainText().contains(QLatin1Char('X')));
  // Emptying a full note makes the whole limit available again, so half of the next 20000
  // characters are taken.
  press(n, Qt::Key_A, Qt::ControlModifier);
  press(n, Qt::Key_Delete);
  paste(n, QString(20000, QLatin1Char('z')));
  EXPECT_EQ(t->toPlainText().size(), wNotes::kMaxNoteLength);
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList{sqlDay(15) + "|" + QString(wNotes::kMaxNoteLength, QLatin1Char('z'))});
}

TEST_F(Notes, APasteThatMeetsTheLimitIsCutNeverTheNotesOwnText) {
  // A note of exactly the limit, copied from the area as the user copies it.
  QString full;
  for (int i = 0; full.size() < wNotes::kMaxNoteLength; ++i) full += QStringLiteral("Строка %1 длинной заметки\n").arg(i);
  full.truncate(wNotes::kMaxNoteLength);
  // The part of the copied note that still fits beside the note's own text: with the 13 characters
  // of "line A\nline B" the first 9987 go in. The stored CR LF counts as the single line end the
  // area shows.
  const auto fits = [&](const QString& own) { return full.left(wNotes::kMaxNoteLength - own.size()); };
  const QString twoLines = QStringLiteral("line A\nline B"), oneLine = QStringLiteral("одна строка");
  // "свой текст" and its line feed are 11 characters, and the rest fills the note to exactly
  // 10000, so nothing of the paste fits.
  const QString fullOwn = QStringLiteral("свой текст\n") + QString(wNotes::kMaxNoteLength - 11, QLatin1Char('n'));
  struct Case {
    const char* name;
    QString own;                                  // the note pasted into, as stored
    std::function<void(wNotes*)> place;           // where the cursor goes before Ctrl+V
    QString expected;                             // that note as stored after the save
  };
  const auto home = [](wNotes* n) { press(n, Qt::Key_Home, Qt::ControlModifier); };
  const auto afterFirstLine = [](wNotes* n) {
    press(n, Qt::Key_Home, Qt::ControlModifier);
    press(n, Qt::Key_End);
  };
  const auto midWord = [](wNotes* n) {
    // Four steps to the right put the cursor after "одна", so the pasted text must stand between
    // that and " строка".
    press(n, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i) press(n, Qt::Key_Right);
  };
  const Case cases[] = {
      {"at the start of two lines", QStringLiteral("line A\r\nline B"), home, fits(twoLines) + twoLines},
      {"at the end of the first line", QStringLiteral("line A\r\nline B"), afterFirstLine,
       "line A" + fits(twoLines) + "\nline B"},
      {"at the start of one line", oneLine, home, fits(oneLine) + oneLine},
      {"inside a word", oneLine, midWord, "одна" + fits(oneLine) + " строка"},
      {"into a note already at the limit", fullOwn, home, fullOwn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->commit());
    store(RecordKind::Note, sqlDay(10), full);
    store(RecordKind::Note, sqlDay(12), c.own);
    wNotes* n = openNotes();
    clickRow(n, 0);
    click(n->bbEdit);
    // Copying needs no change to the note, and the save that follows must leave it as stored; that
    // is checked below along with the note pasted into.
    press(n, Qt::Key_A, Qt::ControlModifier);
    press(n, Qt::Key_C, Qt::ControlModifier);
    click(n->bbEdit);
    clickRow(n, 1);
    click(n->bbEdit);
    c.place(n);
    press(n, Qt::Key_V, Qt::ControlModifier);
    // Typing at the limit stays refused.
    typeInto(n->taNote, QStringLiteral("x"));
    click(n->bbEdit);
    const QStringList s = notes();
    ASSERT_EQ(s.size(), 2);
    const QString own = s[1].section(QLatin1Char('|'), 1);
    EXPECT_TRUE(s[0].section(QLatin1Char('|'), 1) == full) << "the copied note is left as it was";
    EXPECT_EQ(own.size(), c.expected.size());
    EXPECT_TRUE(own == c.expected) << "stored begins " << own.left(40).toStdString() << ", ends "
                                   << own.right(40).toStdString();
    click(n->pbOK);
    flushDeletes();
  }
}

TEST_F(Notes, ASaveWithoutAChangeLeavesTheStoredNoteByteForByte) {
  // Texts another writer stored, with characters the text area shows otherwise.
  const QString texts[] = {
      QStringLiteral("line A\r\nline B"), QStringLiteral("a\rb\n\rc"), QStringLiteral("без\u00A0разрыва"),
      QStringLiteral("x\u2028y"),        QStringLiteral("p\u2029q"), QStringLiteral(" \r\n\u00A0\u2028\u2029\t\r\n"),
  };
  struct Way {
    const char* name;
    std::function<void(wNotes*, const VDate&)> edit;  // begins the rewrite and touches the text
  };
  const Way ways[] = {
      {"the edit button",
       [](wNotes* n, const VDate&) {
         clickRow(n, 0);
         click(n->bbEdit);
       }},
      {"the edit button, a letter typed and taken back",
       [](wNotes* n, const VDate&) {
         clickRow(n, 0);
         click(n->bbEdit);
         // The text ends as it began, although the area has been edited in between. Whether to
         // write has to be decided by the text, not by the fact that keys were pressed.
         typeInto(n->taNote, QStringLiteral("z"));
         press(n, Qt::Key_Backspace);
       }},
      {"the day menu",
       [](wNotes* n, const VDate& day) { EXPECT_TRUE(n->beginEditFor(day)); }},
  };
  for (const Way& w : ways) {
    for (const QString& text : texts) {
      // The text goes into the trace as hex, since several of these characters cannot be seen in a
      // message.
      SCOPED_TRACE(std::string(w.name) + ": " + text.toUtf8().toHex().toStdString());
      ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
      ASSERT_TRUE(gpDB->commit());
      store(RecordKind::Note, sqlDay(10), text);
      store(RecordKind::Note, sqlDay(12), QStringLiteral("другая"));
      // Both rows are compared, so a save that touched the other note, or stored the same text
      // under another rowid, would be noticed too.
      const QStringList before = noteBytes();
      wNotes* n = openNotes();
      w.edit(n, VDate::fromFields(2024, 1, 10));
      expectWriting(n, true);
      click(n->bbEdit);
      expectWriting(n, false);
      EXPECT_EQ(noteBytes(), before);
      // Saved again, still nothing changes.
      click(n->bbEdit);
      click(n->bbEdit);
      EXPECT_EQ(noteBytes(), before);
      EXPECT_EQ(takeErrors(), QStringList());
      click(n->pbOK);
      flushDeletes();
    }
  }
}

TEST_F(Notes, WhatIsTypedOrPastedIsStoredWithTheCharactersTyped) {
  store(RecordKind::Note, sqlDay(10), QStringLiteral("line A\r\nline B"));
  store(RecordKind::Note, sqlDay(12), QStringLiteral("a\u00A0b"));
  wNotes* n = openNotes();
  // A changed note takes the area's line ends; its no-break spaces stay, typed ones too.
  clickRow(n, 0);
  click(n->bbEdit);
  // One real change is enough for the whole note to be stored as the area has it: the CR LF
  // between the lines becomes a single line feed, while the typed no-break space keeps its code.
  typeInto(n->taNote, QStringLiteral("\u00A0+"));
  click(n->bbEdit);
  clickRow(n, 1);
  click(n->bbEdit);
  QGuiApplication::clipboard()->setText(QStringLiteral("x\u00A0y"));
  press(n, Qt::Key_V, Qt::ControlModifier);
  // A line break typed with Shift is a line end like any other.
  press(n, Qt::Key_Return, Qt::ShiftModifier);
  typeInto(n->taNote, QStringLiteral("c"));
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList({sqlDay(10) + "|line A\nline B\u00A0+", sqlDay(12) + "|a\u00A0bx\u00A0y\nc"}));

  // A new note keeps its no-break spaces.
  click(n->bbAdd);
  enterDate(n, dayText(14));
  write(n, QStringLiteral("1\u00A0000"));
  click(n->bbEdit);
  EXPECT_EQ(notes().last(), sqlDay(14) + "|1\u00A0000");
}

TEST_F(Notes, TheSaveStoresWhatTheAreaShowsAfterEmptyingUndoAndRedo) {
  const QString crlf = QStringLiteral("line A\r\nline B");
  // A note longer than the limit, as an earlier version or an import stored it.
  QString over;
  for (int i = 0; over.size() < 12002; ++i) over += QStringLiteral("Строка %1 старой заметки\r\n").arg(i);
  over.truncate(12002);
  // A note of exactly the limit, ending in a letter.
  QString full;
  // Built to 9999 characters and then closed with a Z, so the last character is known and can be
  // told from the W typed in its place.
  for (int i = 0; full.size() < wNotes::kMaxNoteLength; ++i) full += QStringLiteral("Строка %1 полной заметки\n").arg(i);
  full.truncate(wNotes::kMaxNoteLength - 1);
  full += QLatin1Char('Z');
  const auto emptied = [](wNotes* n) {
    press(n, Qt::Key_A, Qt::ControlModifier);
    press(n, Qt::Key_Delete);
  };
  const auto undo = [](wNotes* n) { press(n, Qt::Key_Z, Qt::ControlModifier); };
  // Backspace takes the Z and makes room for one character, W fills it, and K is refused. The
  // refused keys must leave no step in the undo history: one undo takes back the W, a second one
  // the Backspace.
  const auto refusedAtTheLimit = [](wNotes* n) {
    press(n, Qt::Key_End, Qt::ControlModifier);
    press(n, Qt::Key_Backspace);
    typeInto(n->taNote, QStringLiteral("W"));
    typeInto(n->taNote, QStringLiteral("K"));
    // Return too is refused, and taken: it does not reach the window's default button.
    press(n, Qt::Key_Return);
  };
  struct Case {
    const char* name;
    QString stored;
    std::function<void(wNotes*)> keys;
    QString expected;  // what the row then holds, to the byte
  };
  const Case cases[] = {
      {"emptied with Ctrl+A and Delete", crlf, emptied, QString()},
      {"emptied letter by letter", crlf,
       [](wNotes* n) {
         press(n, Qt::Key_End, Qt::ControlModifier);
         // 13 presses, not 14: the stored CR LF is one line end in the area, so "line A", the line
         // end and "line B" are 6 + 1 + 6.
         for (int i = 0; i < 13; ++i) press(n, Qt::Key_Backspace);
       },
       QString()},
      {"emptied, then undone", crlf,
       [&](wNotes* n) {
         emptied(n);
         undo(n);
       },
       crlf},
      {"a note over the limit emptied, then undone", over,
       [&](wNotes* n) {
         emptied(n);
         undo(n);
       },
       over},
      {"a note over the limit emptied, undone, redone with Ctrl+Shift+Z and undone", over,
       [&](wNotes* n) {
         emptied(n);
         undo(n);
         press(n, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_TRUE(n->taNote->toPlainText().isEmpty());
         undo(n);
       },
       over},
      {"a note over the limit emptied, undone and redone with Ctrl+Y", over,
       [&](wNotes* n) {
         emptied(n);
         undo(n);
         press(n, Qt::Key_Y, Qt::ControlModifier);
       },
       QString()},
      {"a key refused at the limit", full, refusedAtTheLimit, full.chopped(1) + "W"},
      {"a key refused at the limit, then one undo", full,
       [&](wNotes* n) {
         refusedAtTheLimit(n);
         undo(n);
       },
       full.chopped(1)},
      {"a key refused at the limit, then two undos", full,
       [&](wNotes* n) {
         refusedAtTheLimit(n);
         undo(n);
         undo(n);
       },
       full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->commit());
    store(RecordKind::Note, sqlDay(10), c.stored);
    wNotes* n = openNotes();
    clickRow(n, 0);
    click(n->bbEdit);
    c.keys(n);
    // The expected text is in its stored form, so it is converted to what the area shows before
    // the lengths are compared; a CR LF counts twice in the one and once in the other.
    EXPECT_EQ(n->taNote->toPlainText().size(), displayText(c.expected).size()) << "the area shows what is saved";
    EXPECT_FALSE(n->isClosing());
    click(n->bbEdit);
    expectWriting(n, false);
    EXPECT_EQ(takeErrors(), QStringList());
    expectOnlyNote(c.expected);
    click(n->pbOK);
    flushDeletes();
  }
}

TEST_F(Notes, WhatDoesNotFitWholeIsRefusedWholeWhicheverWayItComes) {
  const QString pair = QStringLiteral("\U0001F600");   // one character, two UTF-16 units
  const QString accented = QStringLiteral("e\u0301");  // a letter with its combining accent
  const auto inputMethod = [](const QString& commit) {
    // The text is captured by value, because the returned function runs long after the argument is
    // gone.
    return [commit](wNotes* n) {
      QInputMethodEvent e;
      e.setCommitString(commit);
      QCoreApplication::sendEvent(n->taNote, &e);
    };
  };
  struct Case {
    const char* name;
    // The note is filled with 10000 - room letters. A pair needs two units, so with room for one
    // it has to be refused whole; half of it would be an invalid character. For "ab" and a pair in
    // a room of 3, the two letters go in and one place stays free.
    int room;                                // characters left below the limit
    std::function<void(wNotes*)> insert;
    QString added;                           // what the note then ends with
  };
  const Case cases[] = {
      {"a pair typed with one key", 1,
       [&](wNotes* n) { QTest::sendKeyEvent(QTest::Click, n->taNote, Qt::Key_unknown, pair, Qt::NoModifier); },
       QString()},
      {"a pair from an input method", 1, inputMethod(pair), QString()},
      {"a letter and its accent from an input method", 1, inputMethod(accented), QString()},
      {"an input method's text that fits up to a pair", 3, inputMethod(QStringLiteral("ab") + pair),
       QStringLiteral("ab")},
      {"an input method's text that fits whole", 3, inputMethod(accented), accented},
      {"a drop from outside the area", 10,
       [](wNotes* n) {
         QMimeData data;
         data.setText(QStringLiteral("0123456789ABCDEF"));
         QWidget* v = n->taNote->viewport();
         const QPoint at = n->taNote->cursorRect().center();
         const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
         // A drop is taken only after the enter and move events that come before it, so all three
         // are sent in the order of a real drag. The data object is local and has to outlive them,
         // which it does since sendEvent() returns after the handling.
         QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(v, &enter);
         QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(v, &move);
         QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(v, &drop);
       },
       QStringLiteral("0123456789")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(gpDB->execute(QStringLiteral("delete from Users_Dates")));
    ASSERT_TRUE(gpDB->commit());
    const QString own(wNotes::kMaxNoteLength - c.room, QLatin1Char('n'));
    store(RecordKind::Note, sqlDay(10), own);
    wNotes* n = openNotes();
    clickRow(n, 0);
    click(n->bbEdit);
    c.insert(n);
    // What is left of the room still takes a letter.
    typeInto(n->taNote, QStringLiteral("z"));
    click(n->bbEdit);
    // The z shows how much room was counted as used. After a refused pair one place is left and
    // the z goes in; after the drop ten of ten are used and it is refused too.
    expectOnlyNote(own + c.added + (c.room > c.added.size() ? QStringLiteral("z") : QString()));
    click(n->pbOK);
    flushDeletes();
  }
}

// Qt's drag loop does not run on the offscreen platform: there the test runs itself again, in a
// process of its own on the minimal platform, whose drag loop takes the mouse as a user moves it.
TEST_F(Notes, AWordDraggedWithinANoteOverTheLimitMovesWhole) {
  // The child runs on the minimal platform and so passes over this block, which keeps it from
  // starting a child of its own.
  if (QGuiApplication::platformName() != QLatin1String("minimal")) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal:enable_fonts"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Notes.AWordDraggedWithinANoteOverTheLimitMovesWhole")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code alone is not enough: a filter that matches no test also ends with 0. The name
    // in the filter has to follow any renaming of the test.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    return;
  }
  // With the two words the note has 12011 characters. A move is a removal and an insertion, and an
  // insertion held to the limit would lose the word, though the length does not grow.
  const QString rest(12000, QLatin1Char('x'));
  const QString before = QStringLiteral("alpha beta ") + rest, after = QStringLiteral("beta alpha ") + rest;
  store(RecordKind::Note, sqlDay(10), before);
  wNotes* n = openNotes();
  clickRow(n, 0);
  click(n->bbEdit);
  // "alpha " selected from the keyboard, then dragged with the mouse to just before the x's.
  press(n, Qt::Key_Home, Qt::ControlModifier);
  press(n, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(n->taNote->textCursor().selectedText(), QStringLiteral("alpha "));
  QWidget* v = n->taNote->viewport();
  const auto pointAt = [n](int position) {
    QTextCursor c(n->taNote->document());
    c.setPosition(position);
    return n->taNote->cursorRect(c).center();
  };
  // Position 2 lies inside the selected "alpha ", so the press there grips the selection instead
  // of starting a new one. Position 11 is the length of "alpha beta ", just before the first x.
  const QPoint grip = pointAt(2), drop = pointAt(11);
  bool dropped = false;
  // The drag loop runs inside the move that starts it: the rest of the gesture comes from there.
  QTimer::singleShot(0, v, [&] {
    QTest::mouseMove(v, drop);
    QTest::mouseMove(v, drop + QPoint(1, 0));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, drop + QPoint(1, 0));
    dropped = true;
  });
  QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, grip);
  // Farther than the start distance, below which Qt does not take the movement for a drag.
  QTest::mouseMove(v, grip + QPoint(QApplication::startDragDistance() + 5, 0));
  QCoreApplication::processEvents();
  // Shows that the queued gesture ran at all; the comparisons after it would otherwise judge a
  // drag that never took place.
  ASSERT_TRUE(dropped);
  EXPECT_EQ(n->taNote->toPlainText().size(), after.size()) << "every character is kept";
  EXPECT_TRUE(n->taNote->toPlainText() == after) << n->taNote->toPlainText().left(20).toStdString();
  // Undo takes the move back whole, redo makes it again.
  press(n, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(n->taNote->toPlainText() == before) << n->taNote->toPlainText().left(20).toStdString();
  // Redone before the save, so the stored note must be the moved text and not the one it began
  // with.
  press(n, Qt::Key_Y, Qt::ControlModifier);
  click(n->bbEdit);
  EXPECT_EQ(notes(), QStringList{sqlDay(10) + "|" + after});
}

}  // namespace
