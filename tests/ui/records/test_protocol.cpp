// The list-editing protocol, run over the four record windows: every case below holds for the
// temperatures, the menstruation days, the intimacy days and the cycle starts alike.
#include <QPointer>
#include <QToolButton>

#include "core/properties.h"
#include "ui/main/recordentries.h"
#include "ui/records/recordsfixture.h"

namespace {

// One row of the table that drives the whole suite. Texts come in two forms: preset is what the
// cell shows and storedPreset and sample are what the database holds, so a temperature shown as
// 36.6 is stored as 366.
struct KindCase {
  const char* name;
  RecordKind kind;
  // Column 0 is the date and column 1 the value. The number doubles as the last column that can be
  // edited: hasValue() tests it for 1, and the double-click test loops from 0 up to it.
  int addColumn;         // the cell that add opens
  QString preset;        // the value text of a new row (none for the kinds that are a date only)
  // Not always derived from preset: a cycle start has no value text to show, yet it is stored with
  // 0.
  QString storedPreset;  // what a new row confirmed with its preset stores
  // Raw database text, so 370 here is listed as 37.0. Except for the intimacy days, where both are
  // empty, it differs from storedPreset, so a move that reset the value to the preset would be
  // noticed.
  QString sample;        // a value another writer stored, which the window lists
  QString duplicate;
  // Only the beginning of the question; the delete test appends the day in double quotes and the
  // question mark.
  QString question;
  QString noDelete;
  // Concerns closing only. After a new row the cycle starts alone recalculate, although the
  // temperatures also do so on closing.
  bool recalcOnClose;
};

// Both layouts, date with value and date only, appear once with and once without the recalculation
// on closing, so neither behaviour can be tied to the layout by mistake.
const KindCase kKinds[] = {
    {"Temp", RecordKind::Temp, 1, "36.6", "366", "370", "Температура с этой датой уже есть!",
     "Вы уверены, что хотите удалить температуру за ", "Не выбрана температура!", true},
    {"Mens", RecordKind::Mens, 1, "1", "1", "3", "Менструация с этой датой уже есть!",
     "Вы уверены, что хотите удалить дату менструации за ", "Не выбрана дата!", false},
    {"Sex", RecordKind::Sex, 0, "", "", "", "Такая дата близости уже есть!",
     "Вы уверены, что хотите удалить дату близости за ", "Не выбрана дата!", false},
    {"Cycle", RecordKind::Cycle, 0, "", "0", "-14", "Начало цикла с такой датой уже есть!",
     "Вы уверены, что хотите удалить дату начала цикла ", "Не выбрана дата!", true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const KindCase& k, std::ostream* os) { *os << k.name; }

// Runs each test once per row of kKinds. The helpers turn a day into the text expected in the list
// or in the database, so the test bodies need few branches on the kind.
class Protocol : public RecordsTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // The day-action tests at the end go through beginAddingRecord and beginEditingRecord, which
    // look the kind up in this table; adding with an empty table returns false and opens nothing.
    registerRecordEntries();
  }
  const KindCase& k() const { return GetParam(); }
  bool hasValue() const { return k().addColumn == 1; }
  RecordWindow* openWindow() { return openKind(k().kind); }
  // Two stored rows, on the 10th and the 12th of January, with the sample value.
  void storeTwo() {
    store(k().kind, sqlDay(10), k().sample);
    store(k().kind, sqlDay(12), k().sample);
  }
  // What the list shows for a stored sample: the 10th gives the day, a bar and 37.0 for a
  // temperature, but the bare day for a kind without a value column.
  QString row(int d, int m = 1) const {
    return hasValue() ? dayText(d, m) + QLatin1Char('|') + shownSample() : dayText(d, m);
  }
  // The sample as the list shows it.
  QString shownSample() const { return k().kind == RecordKind::Temp ? QStringLiteral("37.0") : k().sample; }
  // The database form keeps the bar even when the value is empty, unlike row(), because stored()
  // reports day and value for all kinds.
  QString storedRow(int d, int m = 1) const { return sqlDay(d, m) + QLatin1Char('|') + k().sample; }
};

TEST_P(Protocol, AddAndReturnStoresTheNewRowWithItsPreset) {
  RecordWindow* w = openWindow();
  click(w->bbAdd);
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(w->list->currentIndex().column(), k().addColumn) << "add opens the kind's cell";
  EXPECT_EQ(editor(w)->text(), k().addColumn == 0 ? dayText(15) : k().preset);
  // The two flags differ: gpED1 is set while any cell edit is open, gpED only when the edited row
  // was already stored. An add therefore sets the first and not the second.
  EXPECT_TRUE(gpED1);
  EXPECT_FALSE(gpED);
  // Drops what opening the window and adding the row may have logged, so that the check below sees
  // the commit alone.
  host.log.clear();

  // Return without typing: the commit runs all the same.
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(k().kind), QStringList{sqlDay(15) + QLatin1Char('|') + k().storedPreset});
  EXPECT_FALSE(gpED1);
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_FALSE(w->isClosing()) << "Return in the cell does not press the close button";
  EXPECT_EQ(host.log, k().kind == RecordKind::Cycle ? QStringList({"days", "ovul"}) : QStringList())
      << "only the cycle starts recalculate after a new row";
  // A new row stays where it was added, with its texts as typed.
  EXPECT_EQ(shown(w), QStringList{hasValue() ? dayText(15) + QLatin1Char('|') + k().preset : dayText(15)});
}

// A new row is not in the database until it is confirmed, so Esc has to take it out of the list as
// well. The second add proves that gpED1 was released; left set, it would keep the buttons dead.
TEST_P(Protocol, AddThenEscStoresNothingAndTheButtonsWorkAgain) {
  RecordWindow* w = openWindow();
  click(w->bbAdd);
  key(w, Qt::Key_Escape);
  EXPECT_EQ(w->records()->count(), 0);
  EXPECT_EQ(stored(k().kind), QStringList());
  EXPECT_FALSE(gpED1);
  EXPECT_FALSE(w->isClosing()) << "Esc in the cell does not close the window";

  click(w->bbAdd);
  EXPECT_NE(editor(w), nullptr) << "add works again after Esc";
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(k().kind).size(), 1);
}

// Qt's item delegates normally answer Tab by committing and asking the view to edit the next cell.
// Here only the commit may happen, or a second edit would open unasked.
TEST_P(Protocol, TabEndsTheEditLikeReturnAndOpensNoOtherCell) {
  RecordWindow* w = openWindow();
  click(w->bbAdd);
  key(w, Qt::Key_Tab);
  EXPECT_EQ(stored(k().kind).size(), 1);
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_FALSE(gpED1);
}

TEST_P(Protocol, AddOnATakenDayShowsTheDuplicateAndTheNewRowGoes) {
  store(k().kind, sqlDay(15), k().sample);
  const QStringList before = everything();
  RecordWindow* w = openWindow();
  bool flagWhileUp = false;
  // Runs while the message box is up. gpCCwTemp must be set at that moment, and the click on the
  // close button must have no effect, since the refused edit is still being undone.
  fake().onBox = [&](const FakeServices::Box&) {
    flagWhileUp = gpCCwTemp;
    click(w->pbOK);  // the window refuses to close while the box is up
  };
  click(w->bbAdd);
  key(w, Qt::Key_Return);
  // The handler refers to locals of this test, so it is removed as soon as the box has been seen.
  fake().onBox = nullptr;
  EXPECT_EQ(takeErrors(), QStringList{k().duplicate});
  EXPECT_TRUE(flagWhileUp);
  EXPECT_FALSE(gpCCwTemp);
  EXPECT_FALSE(w->isClosing());
  EXPECT_EQ(w->records()->count(), 1);
  EXPECT_EQ(everything(), before);
}

// The date is checked before the value. The row's origin decides what a refusal does: a stored row
// returns to its old date, a new row is removed.
TEST_P(Protocol, AnUnreadableDateIsRefusedFirst) {
  storeTwo();
  const QStringList before = everything();
  RecordWindow* w = openWindow();
  // Impossible days and months, plain text, an empty cell, a wrong separator and a two-digit year.
  // A single-digit month is not among them: 12.1.2024 is accepted by the re-dating tests.
  for (const char* bad : {"31.02.2024", "abc", "", "12/03", "1.13.2024", "15.01.24"}) {
    SCOPED_TRACE(bad);
    // A stored row gets its old date back.
    w->list->selectOnly(0);
    click(w->bbRen1);
    // A value that would be refused as well: the date's message comes alone.
    if (hasValue()) w->records()->setText(0, 1, QStringLiteral("0"));
    enter(w, QString::fromUtf8(bad));
    EXPECT_EQ(takeErrors(), QStringList{"Неверный формат даты!"});
    EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));
    EXPECT_FALSE(gpCCwTemp);
    // A new row goes.
    if (!hasValue()) {
      // Only for the date-only kinds, because for the others add opens the value cell and the bad
      // text would not land in the date.
      click(w->bbAdd);
      enter(w, QString::fromUtf8(bad));
      EXPECT_EQ(takeErrors(), QStringList{"Неверный формат даты!"});
      EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));
    }
  }
  EXPECT_EQ(everything(), before);
}

TEST_P(Protocol, ReDatingOntoAnotherListedDayIsRefused) {
  storeTwo();
  const QStringList before = everything();
  RecordWindow* w = openWindow();
  w->list->selectOnly(0);
  click(w->bbRen1);
  enter(w, dayText(12));
  EXPECT_EQ(takeErrors(), QStringList{k().duplicate});
  EXPECT_EQ(shown(w), QStringList({row(10), row(12)})) << "the old date returns";
  EXPECT_EQ(everything(), before);

  // A day typed in another form is the same day.
  w->list->selectOnly(0);
  click(w->bbRen1);
  enter(w, QStringLiteral("12.1.2024"));
  EXPECT_EQ(takeErrors(), QStringList{k().duplicate});
  EXPECT_EQ(everything(), before);
}

TEST_P(Protocol, ReDatingToAFreeDayMovesTheStoredRowAndKeepsItsValue) {
  storeTwo();
  RecordWindow* w = openWindow();
  w->list->selectOnly(0);
  click(w->bbRen1);
  enter(w, QStringLiteral("20.1.2024"));
  EXPECT_EQ(takeErrors(), QStringList());
  // The moved row still comes first in the database although its day is now the later one, whereas
  // the window below sorts by date.
  EXPECT_EQ(stored(k().kind), QStringList({storedRow(20), storedRow(12)}));
  // The list is loaded again: date order, the stored texts, the moved row still selected.
  EXPECT_EQ(shown(w), QStringList({row(12), row(20)}));
  // The row was selected at position 0 and sorts to position 1 after the reload, so the selection
  // has to follow the record and not the position.
  EXPECT_EQ(w->list->selectedRow(), 1);
  EXPECT_FALSE(gpED);

  // Confirming a stored date unchanged is no duplicate of itself.
  click(w->bbRen1);
  key(w, Qt::Key_Return);
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(stored(k().kind), QStringList({storedRow(20), storedRow(12)}));
}

TEST_P(Protocol, ADuplicateOfAnotherWriterIsFoundInTheDatabase) {
  // Two rows of one day, as an import may leave them: each is its own list row, and neither
  // can be moved onto a day that already holds a record.
  store(k().kind, sqlDay(10), k().sample);
  // The second row of the day is the one edited below. Confirming it unchanged is refused, because
  // the check leaves out only the edited record itself and its twin still holds the day.
  store(k().kind, sqlDay(10), k().sample);
  RecordWindow* w = openWindow();
  ASSERT_EQ(shown(w), QStringList({row(10), row(10)}));
  w->list->selectOnly(1);
  click(w->bbRen1);
  key(w, Qt::Key_Return);
  EXPECT_EQ(takeErrors(), QStringList{k().duplicate});
  w->list->selectOnly(1);
  click(w->bbRen1);
  enter(w, dayText(11));
  EXPECT_EQ(takeErrors(), QStringList());
  // The update has to address the record and not its date; going by date would have moved both
  // rows to the 11th.
  EXPECT_EQ(stored(k().kind), QStringList({storedRow(10), storedRow(11)})) << "only the edited row moved";
}

TEST_P(Protocol, AClickOnAnotherRowEndsTheEditOnTheEditedRow) {
  storeTwo();
  RecordWindow* w = openWindow();
  // A widget has keyboard focus only in an active window, and the click on another row is meant to
  // take the focus away from an open editor.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->list->selectOnly(0);
  click(w->bbRen1);
  type(w, dayText(20));
  // The click makes row 1 current before the edit is over, so the commit must remember the row it
  // began on instead of asking for the current one.
  clickCell(w, 1, 0);
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_EQ(stored(k().kind), QStringList({storedRow(20), storedRow(12)})) << "the edited row moved, not the clicked one";
}

TEST_P(Protocol, TheButtonsDoNothingWhileACellIsOpen) {
  storeTwo();
  RecordWindow* w = openWindow();
  w->list->selectOnly(0);
  click(w->bbRen1);
  ASSERT_NE(editor(w), nullptr);
  QList<QToolButton*> buttons{w->bbAdd, w->bbRen1, w->bbDel};
  // bbRen may be null, as not every record window has this button.
  if (w->bbRen) buttons << w->bbRen;
  for (QToolButton* b : buttons) click(b);
  EXPECT_EQ(w->records()->count(), 2);
  // A delete that got through would have asked its question, and a refused one would have shown a
  // box.
  EXPECT_EQ(fake().boxes.size(), 0);
  EXPECT_EQ(fake().questions.size(), 0);
  EXPECT_NE(editor(w), nullptr) << "the edit is still open";
  key(w, Qt::Key_Escape);
  EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));
}

TEST_P(Protocol, EscInAStoredRowKeepsItsTexts) {
  storeTwo();
  const QStringList before = everything();
  RecordWindow* w = openWindow();
  w->list->selectOnly(1);
  click(w->bbRen1);
  type(w, dayText(25));
  key(w, Qt::Key_Escape);
  EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));
  EXPECT_EQ(everything(), before);
  EXPECT_FALSE(gpED1);
}

TEST_P(Protocol, DoubleClicksOpenACellOnlyOverARow) {
  storeTwo();
  RecordWindow* w = openWindow();
  doubleClickBelowRows(w);
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_FALSE(gpED1);

  // Over the date, and over the value where there is one.
  for (int column = 0; column <= k().addColumn; ++column) {
    SCOPED_TRACE(column);
    doubleClickCell(w, 1, column);
    ASSERT_NE(editor(w), nullptr);
    EXPECT_EQ(w->list->currentIndex(), w->records()->index(1, column));
    EXPECT_TRUE(gpED);
    // gpPrevDate and gpPrevTemp keep the row's texts from before the edit, and both are filled
    // whichever cell is opened.
    EXPECT_EQ(gpPrevDate, dayText(12));
    if (hasValue()) {
      EXPECT_EQ(gpPrevTemp, shownSample()) << "the value's text, whichever cell was clicked";
    }
    key(w, Qt::Key_Escape);
  }
  click(w->bbAdd);
  EXPECT_NE(editor(w), nullptr) << "the buttons still work";
}

TEST_P(Protocol, DeleteAsksAndRemovesOnlyThatDaysRecordsOfTheKind) {
  storeTwo();
  store(k().kind, sqlDay(12), k().sample);                 // an import's second record of the day
  const qint64 otherCalendar = store(k().kind, sqlDay(12), k().sample, 2);
  const int other = env.addUser(QStringLiteral("Вера"));
  store(k().kind, sqlDay(12), k().sample, 1, other);
  // A record of another kind on the same day. The intimacy days need a different partner, here the
  // menstruation, or the row would be of the kind under test.
  store(k().kind == RecordKind::Sex ? RecordKind::Mens : RecordKind::Sex, sqlDay(12), QStringLiteral("2"));
  ASSERT_GT(otherCalendar, 0);
  RecordWindow* w = openWindow();
  ASSERT_EQ(w->records()->count(), 3);

  w->list->clearSelection();
  w->list->setCurrentIndex(w->records()->index(1, 0));  // a current row that is not selected
  // setCurrentIndex also selects the row, so the selection is cleared once more while the current
  // index stays. Deleting must go by the selection, or it would offer a row the user does not see
  // marked.
  w->list->clearSelection();
  click(w->bbDel);
  EXPECT_EQ(takeErrors(), QStringList{k().noDelete});
  EXPECT_EQ(fake().questions.size(), 0);

  const QStringList before = everything();
  w->list->selectOnly(1);
  // Scripted answer to the next question: false declines, and nothing may change.
  fake().askAnswers = {false};
  click(w->bbDel);
  EXPECT_EQ(fake().questions, QStringList{k().question + "\"" + dayText(12) + "\"?"});
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(w->records()->count(), 3);

  // The Delete key asks the same question; OK deletes.
  fake().askAnswers = {true};
  w->list->setFocus();
  QTest::keyClick(w->list, Qt::Key_Delete);
  EXPECT_EQ(fake().questions.size(), 2);
  EXPECT_EQ(fake().questions.last(), fake().questions.first());
  EXPECT_EQ(stored(k().kind), QStringList{storedRow(10)});
  EXPECT_EQ(stored(k().kind, 2).size(), 1) << "the other calendar keeps its record";
  EXPECT_EQ(stored(k().kind, 1, other).size(), 1) << "the other user keeps hers";
  // Deleting goes by day, so both records of the 12th disappear although one row was selected. Of
  // the six rows stored above, four remain.
  EXPECT_EQ(everything().size(), before.size() - 2);
  EXPECT_EQ(shown(w), QStringList{row(10)});
  EXPECT_EQ(takeErrors(), QStringList());
}

TEST_P(Protocol, AFailedWriteShowsTheErrorAndTheListShowsWhatIsStored) {
  storeTwo();
  const QStringList before = everything();
  RecordWindow* w = openWindow();
  const QString failed = QStringLiteral("Не удалось сохранить изменения в базе данных!");
  // Every write to the day records now fails, as on a full disk.
  for (const char* what : {"insert", "update", "delete"})
    ASSERT_TRUE(gpDB->execute(QStringLiteral("create trigger refuse_%1 before %1 on Users_Dates "
                                             "begin select raise(abort, 'refused'); end")
                                  .arg(QLatin1String(what))));
  // Commits the triggers themselves. In SQLite creating a trigger is part of the transaction, so
  // the rollback after the first refused write would otherwise remove them and the later writes
  // would succeed.
  ASSERT_TRUE(gpDB->commit());
  host.log.clear();

  click(w->bbAdd);
  key(w, Qt::Key_Return);
  EXPECT_EQ(takeErrors(), QStringList{failed});
  EXPECT_EQ(shown(w), QStringList({row(10), row(12)})) << "the new row is not shown as stored";
  // Holds for the cycle starts too, which recalculate after a new row only once it is stored.
  EXPECT_EQ(host.log, QStringList()) << "nothing to recalculate";

  w->list->selectOnly(0);
  click(w->bbRen1);
  enter(w, dayText(20));
  EXPECT_EQ(takeErrors(), QStringList{failed});
  EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));

  w->list->selectOnly(1);
  fake().askAnswers = {true};
  click(w->bbDel);
  EXPECT_EQ(takeErrors(), QStringList{failed});
  EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));
  EXPECT_EQ(host.log, QStringList());
  EXPECT_EQ(everything(), before);
  // raise(abort) undoes the failing statement but leaves the transaction open, so the window has
  // to end it.
  EXPECT_FALSE(gpDB->inTransaction()) << "nothing is left half-written";
}

TEST_P(Protocol, AnEditStillOpenIsStoredBeforeTheWindowCloses) {
  RecordWindow* w = openWindow();
  click(w->bbAdd);
  // The typed values differ from the presets, so storing 369 or 4 shows that the open editor's
  // text was taken and not the row's initial one.
  if (hasValue()) type(w, k().kind == RecordKind::Temp ? QStringLiteral("36.9") : QStringLiteral("4"));
  QStringList seenByEngine;
  // Reads the table at the moment a recalculation starts. If closing recalculated before it
  // finished the edit, the new row would be absent here.
  host.beforeCalc = [&] { seenByEngine = stored(k().kind); };
  host.log.clear();
  const QPointer<RecordWindow> alive(w);  // the closed window may already be deleted
  click(w->pbOK);  // no Return: closing finishes the edit
  const QString expected = k().kind == RecordKind::Temp ? QStringLiteral("369")
                           : k().kind == RecordKind::Mens ? QStringLiteral("4")
                                                          : k().storedPreset;
  EXPECT_EQ(stored(k().kind), QStringList{sqlDay(15) + QLatin1Char('|') + expected});
  EXPECT_TRUE(!alive || alive->isClosing());
  if (k().recalcOnClose) {
    EXPECT_EQ(seenByEngine.size(), 1) << "the recalculation sees the new row";
  }
  EXPECT_FALSE(gpED1);
  EXPECT_FALSE(gpQNoteOpen);
}

// The log must match in order as well: a temperature window closed by its button gives days, ovul,
// grid, grid, a menstruation window closed by the close box just one grid.
TEST_P(Protocol, ClosingRecalculatesAndRepaintsAsTheKindSays) {
  const QStringList recalc{"days", "ovul"};
  struct Way {
    const char* name;
    std::function<void(RecordWindow*)> close;
    // Used as a yes or no: the button and the two keys refresh the grid a second time, the close
    // box does not.
    int extraRefresh;
  };
  const Way ways[] = {
      {"the close button", [](RecordWindow* w) { click(w->pbOK); }, 1},
      {"Esc", [](RecordWindow* w) { QTest::keyClick(w->list, Qt::Key_Escape); }, 1},
      {"Return", [](RecordWindow* w) { QTest::keyClick(w->list, Qt::Key_Return); }, 1},
      {"the close box", [](RecordWindow* w) { w->close(); }, 0},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    RecordWindow* w = openWindow();
    const QPointer<RecordWindow> alive(w);
    EXPECT_TRUE(gpQNoteOpen);
    host.log.clear();
    way.close(w);
    QStringList expected = k().recalcOnClose ? recalc : QStringList();
    expected << "grid";
    if (way.extraRefresh) expected << "grid";
    EXPECT_EQ(host.log, expected);
    EXPECT_FALSE(gpQNoteOpen);
    // The window is deleted through a deferred event, so the pointer becomes null only after this.
    flushDeletes();
    EXPECT_TRUE(alive.isNull()) << "the window is gone";
  }
}

TEST_P(Protocol, AddingForADayFromTheDayActions) {
  const VDate d = VDate::fromFields(2024, 1, 9);
  ASSERT_TRUE(beginAddingRecord(k().kind, d));
  RecordWindow* w = openKind(k().kind);  // the open window
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(w->list->currentIndex(), w->records()->index(0, k().addColumn));
  EXPECT_EQ(w->records()->text(0, 0), dayText(9));
  EXPECT_TRUE(gpED1);
  EXPECT_FALSE(gpED);
  if (hasValue()) {
    EXPECT_EQ(gpPrevTemp, k().preset);
  }
  // Refused because the first edit is still open; the Return below must then store one row and not
  // two.
  EXPECT_FALSE(beginAddingRecord(k().kind, d)) << "one edit at a time";
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(k().kind), QStringList{sqlDay(9) + QLatin1Char('|') + k().storedPreset});

  // The same day again: the duplicate, and the row goes.
  ASSERT_TRUE(beginAddingRecord(k().kind, d));
  key(w, Qt::Key_Return);
  EXPECT_EQ(takeErrors(), QStringList{k().duplicate});
  EXPECT_EQ(w->records()->count(), 1);
}

TEST_P(Protocol, EditingTheRowOfADayFromTheDayActions) {
  storeTwo();
  // With no row to edit, the call reports false and leaves no cell open and no flag set.
  EXPECT_FALSE(beginEditingRecord(k().kind, VDate::fromFields(2024, 1, 11))) << "no row on the 11th";
  RecordWindow* w = openKind(k().kind);
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_FALSE(gpED1);

  ASSERT_TRUE(beginEditingRecord(k().kind, VDate::fromFields(2024, 1, 12)));
  ASSERT_NE(editor(w), nullptr);
  // Editing from the day actions opens the same cell as adding does: the value where there is one,
  // otherwise the date.
  EXPECT_EQ(w->list->currentIndex(), w->records()->index(1, k().addColumn));
  EXPECT_TRUE(gpED);
  EXPECT_TRUE(gpED1);
  EXPECT_EQ(gpPrevDate, dayText(12));
  if (hasValue()) {
    EXPECT_EQ(gpPrevTemp, shownSample());
    // The same text separates the two value kinds: 2 lies outside 36 to 40 and is refused as a
    // temperature, but is stored as a menstruation value.
    enter(w, QStringLiteral("2"));
    if (k().kind == RecordKind::Temp) {
      EXPECT_EQ(takeErrors(), QStringList{"Температура должна быть в диапазоне 36-40\u00BAC"});
      EXPECT_EQ(shown(w), QStringList({row(10), row(12)}));
    } else {
      EXPECT_EQ(stored(k().kind), QStringList({storedRow(10), sqlDay(12) + "|2"}));
    }
  } else {
    enter(w, dayText(14));
    EXPECT_EQ(stored(k().kind), QStringList({storedRow(10), storedRow(14)}));
  }
}

// The name becomes the last part of the test's name, such as Temp. GoogleTest requires these names
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, Protocol, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

}  // namespace
