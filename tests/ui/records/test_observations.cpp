// The mucus and cervix lists: values chosen from the pop-ups below the list, the typed opening
// with its dots, the codes kept through re-dating, and the day actions' entries.
#include <QToolButton>

#include "core/properties.h"
#include "ui/main/recordentries.h"
#include "ui/records/observations.h"
#include "ui/records/recordsfixture.h"
#include "ui/records/recordvalues.h"

namespace {


// The three mucus descriptions in the order of their stored codes: 0, 1 and 2. The same number is
// the item's index in the pop-up, so choosing item 2 stores "2".
const QString kDry = QStringLiteral("Влагалище сухое");
const QString kClear = QStringLiteral("Выделения прозрачные и текучие");
const QString kStretchy = QStringLiteral("Выделения очень тягучие");
// The error expected wherever an opening is refused, both for one just typed and for one already
// stored when its row is re-dated.
const QString kOpeningRange = QStringLiteral("Раскрытие шейки должно быть в диапазоне 1-3");

// The stored value of the kind's row of a day (nothing when there is none).
QString valueOn(const QStringList& stored, int d) {
  // The bar is part of the prefix, so a row matches only on its complete day text. Everything
  // after the first bar is returned, semicolons included.
  for (const QString& s : stored)
    if (s.startsWith(sqlDay(d) + QLatin1Char('|'))) return s.section(QLatin1Char('|'), 1);
  // A marker instead of an empty string, so a missing row cannot be mistaken for a row whose value
  // is empty.
  return QStringLiteral("<none>");
}

// Adds to the records fixture the check shared by the mucus and cervix tests: while a pop-up waits
// for its choice, the rest of the window must not react.
class Observations : public RecordsTest {
 protected:
  // A pop-up edit leaves the list, its selection and the buttons alone until the choice.
  void expectListHeld(RecordWindow* w, int selected) {
    // Both the database and the visible rows are captured first, because the input below could
    // change either one without the other.
    const QStringList before = everything();
    const QStringList rows = shown(w);
    click(w->bbAdd);
    // The helper takes any record window, so this button is clicked only where the window has one.
    if (w->bbRen1) click(w->bbRen1);
    click(w->bbDel);
    // Picks a row other than the selected one; the list therefore needs at least two rows. With
    // row 1 selected, the clicks go to row 0.
    const int other = selected == 0 ? 1 : 0;
    clickCell(w, other, 1);
    // Outside a pop-up edit, a double click on column 0 opens the date cell, so this would leave
    // an editor behind if the list were not held.
    doubleClickCell(w, other, 0);
    QTest::keyClick(w->list, Qt::Key_Down);
    QTest::keyClick(w->list, Qt::Key_Delete);
    // Lets work queued by the clicks and keys run before the checks, so a delayed reaction is
    // caught too.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->list->selectedRow(), selected);
    EXPECT_EQ(w->list->editor(), nullptr);
    EXPECT_EQ(shown(w), rows);
    EXPECT_EQ(everything(), before);
    // The edit must still be pending: ignoring the input is not the same as cancelling the edit.
    EXPECT_TRUE(gpED1);
  }
};

// --- Mucus -----------------------------------------------------------------------------------

TEST_F(Observations, AMucusValueIsChosenStoredAtOnceAndTheCalendarFollowsOnClose) {
  store(RecordKind::Cervik, sqlDay(3), QStringLiteral("0"));
  store(RecordKind::Cervik, sqlDay(5), QStringLiteral("1"));
  store(RecordKind::Cervik, sqlDay(8), QStringLiteral("0"));
  wCervik* w = open<wCervik>();
  EXPECT_EQ(shown(w), QStringList({dayText(3) + "|" + kDry, dayText(5) + "|" + kClear, dayText(8) + "|" + kDry}));
  EXPECT_FALSE(w->pmSelect->isEnabled());
  // Drops what opening the window logged, so the later comparison with an empty log covers the
  // edits alone.
  host.log.clear();

  w->list->selectOnly(1);
  click(w->bbRen);
  EXPECT_TRUE(w->pmSelect->isEnabled());
  EXPECT_EQ(editor(w), nullptr) << "no cell opens for the value";
  expectListHeld(w, 1);
  // A delete that got through would have asked its question first, so an empty question list shows
  // that the key was swallowed.
  EXPECT_EQ(fake().questions, QStringList()) << "the Delete key does nothing meanwhile";

  choose(w->pmSelect, 2);
  EXPECT_FALSE(w->pmSelect->isEnabled());
  EXPECT_FALSE(gpED1);
  EXPECT_EQ(shown(w), QStringList({dayText(3) + "|" + kDry, dayText(5) + "|" + kStretchy, dayText(8) + "|" + kDry}));
  EXPECT_EQ(stored(RecordKind::Cervik),
            QStringList({sqlDay(3) + "|0", sqlDay(5) + "|2", sqlDay(8) + "|0"}));
  EXPECT_EQ(host.log, QStringList()) << "nothing is recalculated before the window closes";

  // Choosing the item the pop-up already shows ends the edit as well.
  w->list->selectOnly(2);
  click(w->bbRen);
  EXPECT_EQ(w->pmSelect->currentIndex(), 2) << "the pop-up keeps showing the item chosen last";
  // The index goes from 2 to 2, for which a combo box reports no index change. The edit must
  // therefore end on the choice itself, or gpED1 would stay set and the window would remain held.
  choose(w->pmSelect, 2);
  EXPECT_FALSE(gpED1);
  EXPECT_EQ(valueOn(stored(RecordKind::Cervik), 8), QStringLiteral("2"));

  click(w->pbOK);
  // The recalculation and redrawing put off during both edits happen once, in this order, when the
  // window closes.
  EXPECT_EQ(host.log, QStringList({"days", "ovul", "grid", "grid"}));
  EXPECT_FALSE(gpQNoteOpen);
}

// The pop-up keeps the last item chosen, so a new row could wrongly inherit it. The test leaves
// the pop-up on item 2, adds a row and expects code 0.
TEST_F(Observations, AddStoresTheFirstDescriptionWhateverThePopupShows) {
  store(RecordKind::Cervik, sqlDay(3), QStringLiteral("1"));
  wCervik* w = open<wCervik>();
  w->list->selectOnly(0);
  click(w->bbRen);
  choose(w->pmSelect, 2);
  ASSERT_EQ(w->pmSelect->currentIndex(), 2);

  click(w->bbAdd);
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(w->list->currentIndex().column(), 0) << "add opens the date cell";
  EXPECT_EQ(gpPrevDate, dayText(15));
  // Return accepts the proposed date unchanged, and this is what writes the new row.
  key(w, Qt::Key_Return);
  EXPECT_EQ(valueOn(stored(RecordKind::Cervik), 15), QStringLiteral("0"));
  EXPECT_EQ(shown(w).last(), dayText(15) + "|" + kDry);
}

// No row is selected when the window opens, so each button must refuse with its own message and
// leave no edit begun. Double clicks then select the kind of edit by column: 0 the date cell, 1
// the pop-up.
TEST_F(Observations, TheMucusValueEditNeedsARowAndDoubleClicksChooseByColumn) {
  store(RecordKind::Cervik, sqlDay(3), QStringLiteral("0"));
  wCervik* w = open<wCervik>();
  click(w->bbRen);
  EXPECT_EQ(takeErrors(), QStringList{"Не выбраны цервикальные данные!"});
  EXPECT_FALSE(w->pmSelect->isEnabled());
  EXPECT_FALSE(gpED1);
  click(w->bbDel);
  click(w->bbRen1);
  EXPECT_EQ(takeErrors(), QStringList({"Не выбрана дата!", "Не выбрана дата!"}));

  doubleClickBelowRows(w);
  EXPECT_FALSE(gpED1);
  EXPECT_FALSE(w->pmSelect->isEnabled());

  doubleClickCell(w, 0, 0);
  ASSERT_NE(editor(w), nullptr) << "the date opens its cell";
  EXPECT_FALSE(w->pmSelect->isEnabled());
  // Ends the date edit without a change; the next double click would otherwise meet an edit still
  // open.
  key(w, Qt::Key_Escape);

  // A sentinel: the mucus value edit sets gpPrevDate but must leave gpPrevTemp alone. The cervix
  // window differs, filling gpPrevTemp with the opening on every double click.
  gpPrevTemp = QStringLiteral("untouched");
  doubleClickCell(w, 0, 1);
  EXPECT_EQ(editor(w), nullptr) << "the description opens the pop-up, not a cell";
  EXPECT_TRUE(w->pmSelect->isEnabled());
  EXPECT_TRUE(gpED);
  EXPECT_EQ(gpPrevDate, dayText(3));
  EXPECT_EQ(gpPrevTemp, QStringLiteral("untouched"));
  choose(w->pmSelect, 1);
  EXPECT_EQ(stored(RecordKind::Cervik), QStringList{sqlDay(3) + "|1"});
}

// Re-dating writes the whole row again, so the value must come from the stored code and not from
// the displayed text or the pop-up. For "7" the row moves from day 1 + 3 to day 24 and still holds
// "7".
TEST_F(Observations, ReDatingAMucusRowKeepsItsStoredCode) {
  // A code outside the three descriptions (another writer's) is shown and written back as it
  // is: it never turns into the ovulation sign 2.
  const struct {
    const char* stored;
    QString shown;
  } cases[] = {{"0", kDry}, {"1", kClear}, {"2", kStretchy}, {"7", "7"}, {"-1", "-1"}};
  // Each case has its own day and moves it 20 days on; five cases give days 1 to 5 and 21 to 25,
  // all inside January.
  int d = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store(RecordKind::Cervik, sqlDay(d), QString::fromLatin1(c.stored));
    wCervik* w = open<wCervik>();
    ASSERT_EQ(shown(w), QStringList{dayText(d) + "|" + c.shown});
    w->list->selectOnly(0);
    click(w->bbRen1);
    enter(w, dayText(d + 20));
    EXPECT_EQ(takeErrors(), QStringList());
    EXPECT_EQ(stored(RecordKind::Cervik), QStringList{sqlDay(d + 20) + "|" + QString::fromLatin1(c.stored)});
    EXPECT_EQ(shown(w), QStringList{dayText(d + 20) + "|" + c.shown});
    // The window is closed and its deferred deletion carried out before the row is removed, so the
    // next case opens a fresh window on a table holding one mucus row.
    click(w->pbOK);
    flushDeletes();
    gpDB->execute(QStringLiteral("delete from Users_Dates where Type='Cervik'"));
    gpDB->commit();
    ++d;
  }

  // Onto another listed day: refused, nothing written.
  store(RecordKind::Cervik, sqlDay(3), QStringLiteral("1"));
  store(RecordKind::Cervik, sqlDay(4), QStringLiteral("2"));
  const QStringList before = everything();
  wCervik* w = open<wCervik>();
  // Row 1 is day 4, and the date typed for it is day 3, already taken by row 0.
  w->list->selectOnly(1);
  click(w->bbRen1);
  enter(w, dayText(3));
  EXPECT_EQ(takeErrors(), QStringList{"Цервикальные данные за эту дату уже есть!"});
  EXPECT_EQ(shown(w), QStringList({dayText(3) + "|" + kClear, dayText(4) + "|" + kStretchy}));
  EXPECT_EQ(everything(), before);
}

// Covers the entries used from outside the window. They work only between registerRecordEntries
// and clearRecordEntries, and each call opens its own window, which is fetched again with
// existing.
TEST_F(Observations, TheDayActionsAddAMucusRowAndChooseItsValue) {
  registerRecordEntries();
  const VDate d = VDate::fromFields(2024, 1, 9);
  ASSERT_TRUE(beginAddingRecord(RecordKind::Cervik, d));
  wCervik* w = existing<wCervik>();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(editor(w)->text(), dayText(9));
  EXPECT_EQ(w->list->selectedRow(), 0);
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(RecordKind::Cervik), QStringList{sqlDay(9) + "|0"});
  click(w->pbOK);
  flushDeletes();

  // The edit of the day opens the value choice; the protocol's texts stay as they were.
  gpED = false;
  gpPrevDate = QStringLiteral("a");
  gpPrevTemp = QStringLiteral("b");
  EXPECT_FALSE(beginEditingRecord(RecordKind::Cervik, VDate::fromFields(2024, 1, 10))) << "no row that day";
  flushDeletes();
  ASSERT_TRUE(beginEditingRecord(RecordKind::Cervik, d));
  // The earlier pointer belongs to the window closed above, so it must be replaced before use.
  w = existing<wCervik>();
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_TRUE(w->pmSelect->isEnabled());
  EXPECT_EQ(w->list->selectedRow(), 0);
  // A double click on the description sets gpED and gpPrevDate; this route to the same pop-up
  // leaves both alone.
  EXPECT_FALSE(gpED);
  EXPECT_EQ(gpPrevDate, QStringLiteral("a"));
  EXPECT_EQ(gpPrevTemp, QStringLiteral("b"));
  choose(w->pmSelect, 2);
  EXPECT_EQ(stored(RecordKind::Cervik), QStringList{sqlDay(9) + "|2"});
  clearRecordEntries();
}

TEST_F(Observations, DeletingAsksWithTheQuotedDateAndRecalculatesNothing) {
  const struct {
    RecordKind kind;
    const char* value;
    const char* question;
  } cases[] = {
      {RecordKind::Cervik, "1", "Вы уверены, что хотите удалить цервикальные данные за "},
      {RecordKind::Simpto, "0;0;0;1", "Вы уверены, что хотите удалить симптотермальные данные за "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    store(c.kind, sqlDay(4), QString::fromLatin1(c.value));
    store(c.kind, sqlDay(6), QString::fromLatin1(c.value));
    RecordWindow* w = openKind(c.kind);
    host.log.clear();
    click(w->bbDel);
    EXPECT_EQ(takeErrors(), QStringList{"Не выбрана дата!"});
    w->list->selectOnly(1);
    // The answers are used in order: the first delete is cancelled and the second confirmed. The
    // row is not selected again between them, so cancelling must also keep the selection.
    fake().askAnswers = {false, true};
    click(w->bbDel);
    EXPECT_EQ(stored(c.kind).size(), 2) << "Cancel deletes nothing";
    click(w->bbDel);
    // Both attempts must ask the same question, hence a list of two equal texts.
    EXPECT_EQ(fake().questions,
              QStringList(2, QString::fromUtf8(c.question) + QLatin1Char('"') + dayText(6) + QStringLiteral("\"?")));
    EXPECT_EQ(stored(c.kind), QStringList{sqlDay(4) + "|" + QString::fromLatin1(c.value)});
    EXPECT_EQ(w->records()->count(), 1);
    EXPECT_EQ(host.log, QStringList());
    click(w->pbOK);
    flushDeletes();
    // The question list grows across windows and is compared whole, so it is emptied before the
    // next kind. The rows need no clearing, since the two cases read different kinds.
    fake().questions.clear();
  }
}

// A click on the list while a date or an opening is being typed is ignored: the edit stays open
// on its row, and only its own end stores it.
TEST_F(Observations, AClickOnAnotherRowWaitsForTheOpenCell) {
  const struct {
    RecordKind kind;
    const char* value;
    int column;  // the cell being edited
    QString typed;
    // For the third case only the last field changes, from "0;1;0;1" to "0;1;0;3", and the day
    // stays the 3rd; in the first two the day moves and the value stays.
    const char* storedAfter;  // the edited row's record once its edit ends
  } cases[] = {{RecordKind::Cervik, "1", 0, dayText(20), "2024-01-20 00:00:00|1"},
               {RecordKind::Simpto, "0;1;0;1", 0, dayText(20), "2024-01-20 00:00:00|0;1;0;1"},
               {RecordKind::Simpto, "0;1;0;1", 4, QStringLiteral("3"), "2024-01-03 00:00:00|0;1;0;3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(recordTypeCode(c.kind).toStdString() + " column " + std::to_string(c.column));
    store(c.kind, sqlDay(3), QString::fromLatin1(c.value));
    store(c.kind, sqlDay(5), QString::fromLatin1(c.value));
    RecordWindow* w = openKind(c.kind);
    w->activateWindow();
    // Keyboard focus needs an active window. Without this wait the open cell might not hold the
    // focus that a click elsewhere would try to take.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->list->selectOnly(0);
    // bbRen1 edits the date in both windows, while bbRen edits the cervix opening in column 4.
    click(c.column == 0 ? w->bbRen1 : w->bbRen);
    // Types the text without ending the edit, so nothing may be stored until Return further down.
    type(w, c.typed);
    const QStringList before = everything();
    clickCell(w, 1, 1);
    // The second click lands in the same column as the open cell, where a move of the editor to
    // the other row would be easiest to miss.
    clickCell(w, 1, c.column);
    ASSERT_NE(editor(w), nullptr) << "the edit is still open";
    EXPECT_EQ(editor(w)->text(), c.typed);
    EXPECT_EQ(w->list->selectedRow(), 0);
    EXPECT_TRUE(gpED1);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(takeErrors(), QStringList());
    key(w, Qt::Key_Return);
    // The edited row is still first after moving to day 20, past the row of day 5, because stored
    // does not list the rows by date.
    EXPECT_EQ(stored(c.kind).first(), QString::fromLatin1(c.storedAfter));
    click(w->pbOK);
    flushDeletes();
    gpDB->execute(QStringLiteral("delete from Users_Dates"));
    gpDB->commit();
  }
}

// A choice stores the whole row again: its value and its day at midnight, even where another
// writer stored a time of day.
TEST_F(Observations, AChoiceStoresTheValueAndTheDayAtMidnight) {
  store(RecordKind::Cervik, QStringLiteral("2024-01-05 08:30:00"), QStringLiteral("0"));
  store(RecordKind::Simpto, QStringLiteral("2024-01-05 21:15:40"), QStringLiteral("0;0;0;2"));
  wCervik* c = open<wCervik>();
  c->list->selectOnly(0);
  click(c->bbRen);
  choose(c->pmSelect, 2);
  EXPECT_EQ(stored(RecordKind::Cervik), QStringList{sqlDay(5) + "|2"});
  click(c->pbOK);
  flushDeletes();

  wSimpto* s = open<wSimpto>();
  s->list->selectOnly(0);
  click(s->bbVlazhn);
  choose(s->pmSelVlazh, 1);
  // Only the second field takes the chosen item: "0;0;0;2" becomes "0;1;0;2", while the time
  // 21:15:40 is dropped.
  EXPECT_EQ(stored(RecordKind::Simpto), QStringList{sqlDay(5) + "|0;1;0;2"});
}

// --- Cervix ----------------------------------------------------------------------------------

TEST_F(Observations, EachCervixPopupStandsUnderItsColumn) {
  wSimpto* w = open<wSimpto>();
  const QComboBox* popups[] = {w->pmSelPlot, w->pmSelVlazh, w->pmSelRaspol};
  for (int column = 1; column <= 3; ++column) {
    SCOPED_TRACE(column);
    // Column positions are relative to the list's viewport, so they are mapped into the window
    // before being compared with the pop-ups. This relies on the pop-ups being placed in the
    // window's own coordinates.
    const int left = w->list->viewport()->mapTo(w, QPoint(w->list->columnViewportPosition(column), 0)).x();
    const int right = left + w->list->columnWidth(column);
    const QRect p = popups[column - 1]->geometry();
    EXPECT_GE(p.left(), left);
    EXPECT_LE(p.left() + p.width(), right);
    EXPECT_GE(p.width(), w->list->columnWidth(column) - 8) << "as wide as its column, near enough";
  }
}

// A new row starts with the codes 0;0;0 and takes its opening from the typed text. A fraction is
// cut off and text after the number ignored: "2.5" and "2,5" store 2, "3 раза" stores 3. No
// number, or one outside 1 to 3, refuses the row.
TEST_F(Observations, OpeningsTypedIntoANewCervixRow) {
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused, the new row gone
  } cases[] = {{"1", "0;0;0;1"}, {"3", "0;0;0;3"}, {"2.5", "0;0;0;2"}, {"2,5", "0;0;0;2"}, {"3 раза", "0;0;0;3"},
               {"0", nullptr},   {"4", nullptr},   {"-1", nullptr},     {"abc", nullptr},    {"", nullptr}};
  int d = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    wSimpto* w = open<wSimpto>();
    ASSERT_TRUE(w->beginAddFor(VDate::fromFields(2024, 1, d)));
    EXPECT_EQ(w->list->currentIndex().column(), 4) << "the opening's cell opens";
    EXPECT_EQ(gpPrevTemp, QStringLiteral("1"));
    enter(w, QString::fromUtf8(c.typed));
    if (c.stored) {
      EXPECT_EQ(takeErrors(), QStringList());
      EXPECT_EQ(valueOn(stored(RecordKind::Simpto), d), QString::fromLatin1(c.stored));
      EXPECT_EQ(shown(w).last(), dayText(d) + "|Плотная|Сухая|Низко|" + QString::fromUtf8(c.typed))
          << "as typed until the next load";
      // The day advances only after an accepted opening. Refused cases all reuse day 6, which
      // works because a refused row leaves nothing behind.
      ++d;
    } else {
      EXPECT_EQ(takeErrors(), QStringList{kOpeningRange});
      // Before each attempt there are d - 1 stored rows; after the five accepted cases d is 6, so
      // the count must return to 5.
      EXPECT_EQ(w->records()->count(), d - 1) << "the new row went";
    }
    click(w->pbOK);
    flushDeletes();
  }
  EXPECT_EQ(stored(RecordKind::Simpto).size(), 5);
}

// Builds the value 1;2;2;3 on day 3 one attribute at a time, then closes the window to see the
// cycle row go from 0 to 14, the days from 20 December to 3 January.
TEST_F(Observations, AttributeChoicesComposeTheCervixSignOfOvulation) {
  store(RecordKind::Cycle, sqlDay(20, 12, 2023), QStringLiteral("0"));
  store(RecordKind::Simpto, sqlDay(1), QStringLiteral("0;0;0;1"));
  store(RecordKind::Simpto, sqlDay(3), QStringLiteral("0;0;0;3"));  // 14 days after the start
  store(RecordKind::Simpto, sqlDay(5), QStringLiteral("0;0;0;1"));  // the engine wants three readings
  wSimpto* w = open<wSimpto>();
  host.log.clear();
  w->list->selectOnly(1);

  const struct {
    QToolButton* button;
    QComboBox* popup;
    int item;
    const char* value;
    const char* text;
  } steps[] = {{w->bbPlotn, w->pmSelPlot, 1, "1;0;0;3", "Мягкая"},
               {w->bbVlazhn, w->pmSelVlazh, 2, "1;2;0;3", "Мокрая"},
               {w->bbRaspol, w->pmSelRaspol, 2, "1;2;2;3", "Высоко"}};
  // Each step starts from the result of the one before: "0;0;0;3" becomes "1;0;0;3", "1;2;0;3" and
  // finally "1;2;2;3". A step that rewrote another field would fail on its own value.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.value);
    click(s.button);
    EXPECT_EQ(editor(w), nullptr);
    for (QComboBox* p : {w->pmSelPlot, w->pmSelVlazh, w->pmSelRaspol}) EXPECT_EQ(p->isEnabled(), p == s.popup);
    // The other attribute buttons wait for the choice.
    for (QToolButton* b : {w->bbPlotn, w->bbVlazhn, w->bbRaspol, w->bbRaskr}) click(b);
    for (QComboBox* p : {w->pmSelPlot, w->pmSelVlazh, w->pmSelRaspol}) EXPECT_EQ(p->isEnabled(), p == s.popup);
    expectListHeld(w, 1);
    choose(s.popup, s.item);
    EXPECT_FALSE(s.popup->isEnabled());
    EXPECT_FALSE(gpED1);
    EXPECT_EQ(valueOn(stored(RecordKind::Simpto), 3), QString::fromLatin1(s.value));
    // The neighbouring row must keep its value, which shows that the choice went to the selected
    // row.
    EXPECT_EQ(valueOn(stored(RecordKind::Simpto), 1), QStringLiteral("0;0;0;1"));
  }
  EXPECT_EQ(shown(w), QStringList({dayText(1) + "|Плотная|Сухая|Низко|1", dayText(3) + "|Мягкая|Мокрая|Высоко|3",
                                   dayText(5) + "|Плотная|Сухая|Низко|1"}));
  EXPECT_EQ(host.log, QStringList());

  // An attribute edit left open when the window closes changes nothing.
  click(w->bbPlotn);
  click(w->pbOK);
  EXPECT_FALSE(gpED1);
  EXPECT_EQ(valueOn(stored(RecordKind::Simpto), 3), QStringLiteral("1;2;2;3"));
  // Only the first two entries matter here: the days are recalculated before the ovulation.
  EXPECT_EQ(host.log.mid(0, 2), QStringList({"days", "ovul"}));
  EXPECT_EQ(stored(RecordKind::Cycle), QStringList{sqlDay(20, 12, 2023) + "|14"})
      << "the ovulation day found from the cervix sign";
}

TEST_F(Observations, EveryCervixEditNeedsARowAndSaysWhich) {
  store(RecordKind::Simpto, sqlDay(3), QStringLiteral("0;0;0;1"));
  wSimpto* w = open<wSimpto>();
  const struct {
    QToolButton* button;
    const char* message;
  } cases[] = {{w->bbDate, "Не выбрана дата!"},          {w->bbPlotn, "Не выбрана плотность!"},
               {w->bbVlazhn, "Не выбрана влажность!"},   {w->bbRaspol, "Не выбрано расположение!"},
               {w->bbRaskr, "Не выбрано раскрытие!"},    {w->bbDel, "Не выбрана дата!"}};
  // One window serves all the cases, so a refusal that left an edit pending would also spoil the
  // buttons after it.
  for (const auto& c : cases) {
    click(c.button);
    EXPECT_EQ(takeErrors(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_FALSE(gpED1);
  }
  for (QComboBox* p : {w->pmSelPlot, w->pmSelVlazh, w->pmSelRaspol}) EXPECT_FALSE(p->isEnabled());
  click(w->bbAdd);
  EXPECT_NE(editor(w), nullptr) << "the buttons keep working";
}

TEST_F(Observations, ACervixDoubleClickBeginsTheEditOfItsColumn) {
  store(RecordKind::Simpto, sqlDay(3), QStringLiteral("1;1;1;2"));
  wSimpto* w = open<wSimpto>();
  // Indexed by column; a null entry marks the date and opening columns, which open a cell instead
  // of a pop-up.
  QComboBox* popups[] = {nullptr, w->pmSelPlot, w->pmSelVlazh, w->pmSelRaspol, nullptr};
  for (int column = 0; column < 5; ++column) {
    SCOPED_TRACE(column);
    // Emptied on each pass, so the "2" expected below must have been written by this very double
    // click.
    gpPrevTemp.clear();
    doubleClickCell(w, 0, column);
    EXPECT_TRUE(gpED1);
    EXPECT_TRUE(gpED);
    EXPECT_EQ(gpPrevTemp, QStringLiteral("2")) << "the opening's text, whatever the column";
    if (popups[column]) {
      EXPECT_EQ(editor(w), nullptr);
      EXPECT_TRUE(popups[column]->isEnabled());
      // Each pop-up sets its own field to 0, so three passes turn "1;1;1;2" into "0;0;0;2", the
      // value checked at the end.
      choose(popups[column], 0);
      EXPECT_FALSE(gpED1);
    } else {
      ASSERT_NE(editor(w), nullptr);
      EXPECT_EQ(w->list->currentIndex().column(), column);
      key(w, Qt::Key_Escape);
    }
  }
  EXPECT_EQ(stored(RecordKind::Simpto), QStringList{sqlDay(3) + "|0;0;0;2"});
}

// Loading is lenient and saving is strict. Empty attribute fields count as 0 and a fifth field is
// dropped on writing, but the opening is checked again even when only the date was edited, so 5 or
// a missing opening blocks the re-dating.
TEST_F(Observations, StoredCervixValuesAreReadAndWrittenBackByTheirCodes) {
  const struct {
    const char* stored;
    const char* shown;
    const char* redated;  // nullptr: the re-dating is refused (the opening is out of range)
  } cases[] = {
      {";;;2", "Плотная|Сухая|Низко|2", "0;0;0;2"},
      {"1;2;2;3", "Мягкая|Мокрая|Высоко|3", "1;2;2;3"},
      {"0;1;2;1;9", "Плотная|Влажная|Высоко|1", "0;1;2;1"},
      // Codes that are no item of their pop-up (another writer's) are shown and kept as stored.
      {"7;0;-1;2", "7|Сухая|-1|2", "7;0;-1;2"},
      {"1;1;1;5", "Мягкая|Влажная|Поднимается|5", nullptr},
      {"0;1", "Плотная|Влажная|Низко|", nullptr},
  };
  int d = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Cleared at the start of each case, as the row remains whether the re-dating was accepted or
    // refused.
    gpDB->execute(QStringLiteral("delete from Users_Dates where Type='Simpto'"));
    gpDB->commit();
    store(RecordKind::Simpto, sqlDay(d), QString::fromLatin1(c.stored));
    wSimpto* w = open<wSimpto>();
    EXPECT_EQ(shown(w), QStringList{dayText(d) + "|" + QString::fromUtf8(c.shown)});
    w->list->selectOnly(0);
    click(w->bbDate);
    enter(w, dayText(d + 20));
    if (c.redated) {
      EXPECT_EQ(takeErrors(), QStringList());
      EXPECT_EQ(stored(RecordKind::Simpto), QStringList{sqlDay(d + 20) + "|" + QString::fromLatin1(c.redated)});
    } else {
      EXPECT_EQ(takeErrors(), QStringList{kOpeningRange});
      // A refusal must leave the stored text exactly as it was, not a tidied form: "0;1" stays
      // "0;1".
      EXPECT_EQ(stored(RecordKind::Simpto), QStringList{sqlDay(d) + "|" + QString::fromLatin1(c.stored)});
      EXPECT_EQ(shown(w), QStringList{dayText(d) + "|" + QString::fromUtf8(c.shown)}) << "both texts back";
    }
    click(w->pbOK);
    flushDeletes();
    ++d;
  }
}

// Measures each dot by counting pixels of exactly the legend colour in the opening column; blended
// edge pixels do not count, so the sizes are compared with each other and not with fixed numbers.
TEST_F(Observations, TheOpeningDotGrowsWithTheOpeningInTheLegendColour) {
  int d = 1;
  for (const char* v : {"0;0;0;1", "0;0;0;2", "0;0;0;3", "0;0;0;7"}) store(RecordKind::Simpto, sqlDay(d++), QString::fromLatin1(v));
  wSimpto* w = open<wSimpto>();
  // Gives the window time to lay out and paint before its picture is taken.
  QTest::qWait(20);
  const QImage shot = w->list->viewport()->grab().toImage();
  const QColor legend = gpColSimpto.toQColor();
  QVector<int> filled;
  for (int row = 0; row < 4; ++row) {
    const QRect cell = w->list->visualRect(w->records()->index(row, 4));
    int n = 0;
    // Scans a square at the left end of the cell, as wide as the row is high, which is where the
    // dot is expected.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x < cell.left() + cell.height(); ++x)
        if (shot.pixelColor(x, y) == legend) ++n;
    filled << n;
  }
  // The smallest dot must be visible at all; the two comparisons after it would also hold if
  // opening 1 had none.
  EXPECT_GT(filled[0], 0);
  EXPECT_GT(filled[1], filled[0]);
  EXPECT_GT(filled[2], filled[1]);
  EXPECT_EQ(filled[3], 0) << "an opening out of range has no dot";
}

TEST_F(Observations, TheDayActionsAddAndEditACervixRowAtItsOpening) {
  registerRecordEntries();
  ASSERT_TRUE(beginAddingRecord(RecordKind::Simpto, VDate::fromFields(2024, 1, 9)));
  wSimpto* w = existing<wSimpto>();
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(w->list->currentIndex().column(), 4);
  EXPECT_EQ(editor(w)->text(), QStringLiteral("1"));
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(RecordKind::Simpto), QStringList{sqlDay(9) + "|0;0;0;1"});
  click(w->pbOK);
  flushDeletes();

  // Stored while no window is open, so the next one reads it on loading.
  store(RecordKind::Simpto, sqlDay(2), QStringLiteral("1;2;2;1"));
  ASSERT_TRUE(beginEditingRecord(RecordKind::Simpto, VDate::fromFields(2024, 1, 2)));
  w = existing<wSimpto>();
  ASSERT_NE(editor(w), nullptr);
  // Day 2 is row 0 although it was stored after day 9: the window lists rows by date, while the
  // stored list checked below keeps day 9 first.
  EXPECT_EQ(w->list->currentIndex(), w->records()->index(0, 4));
  EXPECT_EQ(gpPrevTemp, QStringLiteral("1"));
  enter(w, QStringLiteral("3"));
  // Only the opening changes, from 1 to 3; the attributes 1;2;2 are written back as they were.
  EXPECT_EQ(stored(RecordKind::Simpto), QStringList({sqlDay(9) + "|0;0;0;1", sqlDay(2) + "|1;2;2;3"}));
  clearRecordEntries();
}

}  // namespace
