// What each record window adds to the protocol: the temperature and abundance rules typed into
// the windows, the abundance pips, the cycle starts with the engine, the stored forms.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "core/properties.h"
#include "engine/engine.h"
#include "fixture/fixture.h"
#include "ui/records/recordsfixture.h"

namespace {

using Kinds = RecordsTest;

// Both messages are compared in full. The sign before the C is U+00BA, not the degree sign U+00B0.
const QString kTempRange = QStringLiteral("Температура должна быть в диапазоне 36-40\u00BAC");
const QString kMensRange = QStringLiteral("Обильность должна быть в диапазоне 1-5");

// Temperatures are stored in tenths, cut and not rounded: 36.25 becomes 362 and 39.99 becomes 399.
// A comma serves as the decimal point. The range is checked on the number as typed, before the
// cut, so 40.04 is refused although its tenths would be 400.
TEST_F(Kinds, TemperaturesTypedIntoANewRow) {
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused with the range message, the new row gone
    const char* reloaded;
  } cases[] = {
      {"36", "360", "36.0"},     {"36.0", "360", "36.0"},   {"40", "400", "40.0"},     {"36.3", "363", "36.3"},
      {"36.25", "362", "36.2"},  {"39.99", "399", "39.9"},  {"36,8", "368", "36.8"},   {"40.1", nullptr, ""},
      {"35.9", nullptr, ""},     {"40.04", nullptr, ""},    {"35.99", nullptr, ""},    {"абв", nullptr, ""},
      {"", nullptr, ""},
  };
  // The day moves on only after an accepted value, so a refused case leaves its date free for the
  // next one. This makes day - 1 both the number of rows stored so far and the index of the
  // newest.
  int day = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    wTemp* w = open<wTemp>();
    ASSERT_TRUE(w->beginAddFor(VDate::fromFields(2024, 1, day)));
    enter(w, QString::fromUtf8(c.typed));
    if (c.stored) {
      EXPECT_EQ(takeErrors(), QStringList());
      EXPECT_EQ(stored(RecordKind::Temp).value(day - 1), sqlDay(day) + QLatin1Char('|') + QString::fromLatin1(c.stored));
      EXPECT_EQ(w->records()->text(w->records()->count() - 1, 1), QString::fromUtf8(c.typed)) << "as typed until the next load";
      ++day;
    } else {
      EXPECT_EQ(takeErrors(), QStringList{kTempRange});
      EXPECT_EQ(w->rowOfDay(VDate::fromFields(2024, 1, day)), -1);
      EXPECT_EQ(w->records()->count(), day - 1) << "the new row went";
    }
    // Closing and deleting the window here makes the next case start from a freshly loaded list.
    click(w->pbOK);
    flushDeletes();
  }
  // The next load shows the stored tenths.
  wTemp* w = open<wTemp>();
  QStringList reloaded;
  for (const auto& c : cases)
    if (c.stored) reloaded << QString::fromLatin1(c.reloaded);
  // Seven of the cases are accepted, and their rows come back as 36.0, 36.0, 40.0, 36.3, 36.2,
  // 39.9 and 36.8.
  QStringList listed;
  for (int r = 0; r < w->records()->count(); ++r) listed << w->records()->text(r, 1);
  EXPECT_EQ(listed, reloaded);
}

TEST_F(Kinds, ARefusedStoredTemperatureGetsBothOfItsTextsBack) {
  // A value out of range that another writer stored: the window lists it, and every commit on
  // the row, a date change included, is refused until the value is mended.
  store(RecordKind::Temp, sqlDay(1), QStringLiteral("9"));
  // The second row occupies the day that the first is about to be moved to. If the refused date
  // stayed in the first row, a later edit that went by the shown day would reach this one.
  store(RecordKind::Temp, sqlDay(5), QStringLiteral("366"));
  const QStringList before = everything();
  wTemp* w = open<wTemp>();
  ASSERT_EQ(shown(w), QStringList({dayText(1) + "|0.9", dayText(5) + "|36.6"}));
  w->list->selectOnly(0);
  click(w->bbRen1);
  enter(w, dayText(5));
  // One message only: the value is what gets reported, although the typed day is also taken.
  EXPECT_EQ(takeErrors(), QStringList{kTempRange});
  EXPECT_EQ(shown(w), QStringList({dayText(1) + "|0.9", dayText(5) + "|36.6"}))
      << "the row shows the day it is stored under, not the refused one";
  EXPECT_EQ(everything(), before);

  // Mending the value then changes that row, not the one of the 5th.
  click(w->bbRen);
  enter(w, QStringLiteral("36.4"));
  // The 364 lands under the 1st and the 366 of the 5th is untouched, so the edit found its row by
  // the day it is stored under.
  EXPECT_EQ(stored(RecordKind::Temp), QStringList({sqlDay(1) + "|364", sqlDay(5) + "|366"}));
  EXPECT_EQ(shown(w), QStringList({dayText(1) + "|36.4", dayText(5) + "|36.6"}));
}

TEST_F(Kinds, AValueEditOfAStoredTemperature) {
  store(RecordKind::Temp, sqlDay(3), QStringLiteral("366"));
  wTemp* w = open<wTemp>();
  // Nothing is selected after a load, so both edit buttons answer with a message of their own and
  // open no cell.
  click(w->bbRen);
  EXPECT_EQ(takeErrors(), QStringList{"Не выбрана температура!"});
  click(w->bbRen1);
  EXPECT_EQ(takeErrors(), QStringList{"Не выбрана дата!"});
  w->list->selectOnly(0);
  click(w->bbRen);
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(w->list->currentIndex().column(), 1);
  // gpPrevTemp keeps the text the cell had when the edit began, in the form shown and not in
  // tenths.
  EXPECT_EQ(gpPrevTemp, QStringLiteral("36.6"));
  enter(w, QStringLiteral("37"));
  EXPECT_EQ(stored(RecordKind::Temp), QStringList{sqlDay(3) + "|370"});
  // The typed 37 is stored as 370, and only the reload turns it into 37.0. A newly added row would
  // still show 37.
  EXPECT_EQ(shown(w), QStringList{dayText(3) + "|37.0"}) << "reloaded after a stored row changed";
}

// The leading whole number counts and whatever follows it is dropped, so "4 дня" gives 4. Unlike
// temperatures, the range is checked after the cut: 5.9 passes as 5, while 0.9 becomes 0 and is
// refused.
TEST_F(Kinds, AbundancesTypedIntoTheWindow) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"2.5", "2"}, {"5.9", "5"}, {"4 дня", "4"}, {"2,5", "2"}, {"5", "5"},
               {"0", nullptr}, {"6", nullptr}, {"-1", nullptr}, {"abc", nullptr}, {"", nullptr}, {"0.9", nullptr}};
  // One window serves all the cases, so the accepted rows keep their typed texts side by side
  // until the reload at the end.
  wMens* w = open<wMens>();
  int day = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(w->beginAddFor(VDate::fromFields(2024, 2, day)));
    enter(w, QString::fromUtf8(c.typed));
    if (c.stored) {
      EXPECT_EQ(takeErrors(), QStringList());
      EXPECT_EQ(stored(RecordKind::Mens).value(day - 1), sqlDay(day, 2) + QLatin1Char('|') + QString::fromLatin1(c.stored));
      ++day;
    } else {
      EXPECT_EQ(takeErrors(), QStringList{kMensRange});
      EXPECT_EQ(w->records()->count(), day - 1);
    }
  }
  EXPECT_EQ(w->records()->text(0, 1), QStringLiteral("2.5")) << "as typed until the next load";
  // A value change of a stored row reloads the list: every row then shows what is stored.
  w->list->selectOnly(0);
  click(w->bbRen);
  // Return on a cell whose text was not changed still commits it, and that commit is what reloads
  // the list.
  key(w, Qt::Key_Return);
  QStringList listed;
  for (int r = 0; r < w->records()->count(); ++r) listed << w->records()->text(r, 1);
  EXPECT_EQ(listed, QStringList({"2", "5", "4", "2", "5"}));
}

TEST_F(Kinds, AStoredAbundanceOutOfRangeIsListedAndBlocksEveryCommit) {
  store(RecordKind::Mens, sqlDay(4), QStringLiteral("9"));
  const QStringList before = everything();
  wMens* w = open<wMens>();
  ASSERT_EQ(shown(w), QStringList{dayText(4) + "|9"});
  w->list->selectOnly(0);
  click(w->bbRen1);
  // The 6th is a free day, so the stored 9 is the only reason left for the refusal.
  enter(w, dayText(6));
  EXPECT_EQ(takeErrors(), QStringList{kMensRange});
  EXPECT_EQ(shown(w), QStringList{dayText(4) + "|9"});
  EXPECT_EQ(everything(), before);
  // Double-clicking the date puts the abundance, not the date, back into the value cell.
  doubleClickCell(w, 0, 0);
  // gpPrevTemp is filled from the value column even when the double-click lands on the date.
  EXPECT_EQ(gpPrevTemp, QStringLiteral("9"));
  enter(w, dayText(7));
  EXPECT_EQ(takeErrors(), QStringList{kMensRange});
  EXPECT_EQ(shown(w), QStringList{dayText(4) + "|9"});
}

// The colour of the list's painted pixel at a point of a cell.
QColor pixel(const QImage& img, RecordWindow* w, int row, int column, QPoint offset) {
  // The rectangle is in viewport coordinates and the image is a grab of the viewport, so the
  // offset can be added directly. This holds while one image pixel is one widget pixel.
  const QRect cell = w->list->visualRect(w->records()->index(row, column));
  return img.pixelColor(cell.topLeft() + offset);
}

TEST_F(Kinds, AbundancePipsArePaintedInTheValueCellOnly) {
  for (int d = 1; d <= 5; ++d) store(RecordKind::Mens, sqlDay(d), QString::number(d));
  store(RecordKind::Mens, sqlDay(6), QStringLiteral("7"));
  wMens* w = open<wMens>();
  // The pip centres and the point below the last row are fixed numbers that hold only for rows 20
  // pixels high, so the height is checked first.
  ASSERT_EQ(w->list->visualRect(w->records()->index(0, 1)).height(), 20);
  // The selected row holds abundance 3, so the loop also checks pips painted over the selection
  // colour.
  w->list->selectOnly(2);
  const QImage img = w->list->viewport()->grab().toImage();
  const QColor mens = gpColMens.toQColor();
  // Pip centres: (middle, middle) = (11, 10), (left, top) = (5, 5), (right, bottom) = (18, 15).
  const QPoint mid(11, 10), leftTop(5, 5), rightBottom(18, 15);
  // Three points tell the patterns apart as on a die: the middle is filled for odd values, the
  // left top from 2 up, the right bottom from 4 up. A 3 therefore has the first two and not the
  // third.
  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    const int row = v - 1;
    EXPECT_EQ(pixel(img, w, row, 1, mid) == mens, v % 2 == 1);
    EXPECT_EQ(pixel(img, w, row, 1, leftTop) == mens, v >= 2);
    EXPECT_EQ(pixel(img, w, row, 1, rightBottom) == mens, v >= 4);
    EXPECT_NE(pixel(img, w, row, 0, leftTop), mens) << "no pips in the date column";
  }
  EXPECT_NE(pixel(img, w, 5, 1, mid), mens) << "an abundance out of range has no pips";
  EXPECT_NE(pixel(img, w, 5, 1, leftTop), mens);
  // Six rows of 20 pixels end at 120, so y = 125 is where a seventh row would be.
  EXPECT_NE(img.pixelColor(5, 6 * 20 + 5), mens) << "none below the last row";
  img.save(artifactDir() + QStringLiteral("/records_mens_pips.png"));
}

// Moving a row to another day must carry its old value along, and the text stored beforehand makes
// that visible. The added row gets no value of its own.
TEST_F(Kinds, ASexDayIsStoredWithAnEmptyValueAndReDatedAlone) {
  store(RecordKind::Sex, sqlDay(2), QStringLiteral("старое"));
  wSex* w = open<wSex>();
  click(w->bbAdd);
  // A new row is offered under the fixed today, the 15th, and the test then types the 16th over
  // it.
  EXPECT_EQ(gpPrevDate, dayText(15));
  enter(w, QStringLiteral("16.01.2024"));
  w->list->selectOnly(0);
  click(w->bbRen1);
  enter(w, dayText(3));
  // typeof() is asked for because NULL and an empty text could read the same through
  // stringValue().
  const ResultSet rs = gpDB->select(QStringLiteral("select Value, typeof(Value) from Users_Dates where Type='Sex' order by rowid"));
  ASSERT_EQ(rs.rowCount(), 2);
  EXPECT_EQ(stored(RecordKind::Sex), QStringList({sqlDay(3) + "|старое", sqlDay(16) + "|"}));
  ResultSet r = rs;
  // The cursor starts on the first row, so one step reaches the added one. Field 2 is the typeof()
  // column.
  r.next();
  EXPECT_EQ(r.field(2).stringValue(), QStringLiteral("text")) << "the empty text, not NULL";
}

TEST_F(Kinds, ANewCycleStartIsRecalculatedAtOnce) {
  // A year of records; the last start is entered again through the window.
  fixture::CalendarSpec year;
  year.calenId = 1;
  year.firstStart = VDate::fromFields(2023, 1, 2);
  year.end = VDate::fromFields(2024, 1, 15);
  const fixture::CalendarInfo info = fixture::writeCalendar(user, year);
  ASSERT_TRUE(gpDB->commit());
  // The full year is calculated first, to learn which value the engine gives the previous start
  // once a later start closes its cycle.
  gmCalcDays();
  gmCalcOvul();
  const QString lastStart = info.lastStart.sqlDateTime();
  const ResultSet before = gpDB->select(QStringLiteral("select Value from Users_Dates where Type='Cycle' and Date=?"), {lastStart});
  // The previous start's ovulation day, found in its full cycle.
  const VDate previous = VDate::fromTotalSeconds(gpDD[gpDD.size() - 2]);
  const QString prevValue = gpDB->select(QStringLiteral("select Value from Users_Dates where Type='Cycle' and Date=?"),
                                         {previous.sqlDateTime()}).field(1).stringValue();
  // Takes the database back to the state before the last start was known: the start is deleted and
  // the previous one loses its calculated value. Without the reset to 0 the final comparison would
  // pass even if nothing were recalculated.
  gpDB->execute(QStringLiteral("delete from Users_Dates where Type='Cycle' and Date=?"), {lastStart});
  gpDB->execute(QStringLiteral("update Users_Dates set Value='0' where Type='Cycle' and Date=?"), {previous.sqlDateTime()});
  ASSERT_TRUE(gpDB->commit());
  gmCalcDays();
  // Taken after the statistics ran without the last start, so that adding it must raise the number
  // by exactly one.
  const int cyclesBefore = gpNumCycles;

  wCycle* w = open<wCycle>();
  host.log.clear();
  ASSERT_TRUE(w->beginAddFor(info.lastStart));
  // Return without typing accepts the day that beginAddFor() put into the cell.
  key(w, Qt::Key_Return);
  // The order matters as well as the calls: the day statistics run first and the ovulation days
  // after them.
  EXPECT_EQ(host.log, QStringList({"days", "ovul"}));
  EXPECT_EQ(gpNumCycles, cyclesBefore + 1) << "the statistics count the new start at once";
  EXPECT_EQ(gpDB->select(QStringLiteral("select Value from Users_Dates where Type='Cycle' and Date=?"),
                         {previous.sqlDateTime()}).field(1).stringValue(),
            prevValue)
      << "the cycle the new start closed has its ovulation day again";
  // Shows that the last start was in the database to begin with, so the delete above removed a
  // real row.
  EXPECT_EQ(before.rowCount(), 1);
}

TEST_F(Kinds, CycleStartsAddedStayAtTheEndAndADeletionRunsTheStatisticsAlone) {
  store(RecordKind::Cycle, sqlDay(1, 12, 2023), QStringLiteral("0"));
  wCycle* w = open<wCycle>();
  ASSERT_TRUE(w->beginAddFor(VDate::fromFields(2024, 1, 10)));
  key(w, Qt::Key_Return);
  ASSERT_TRUE(w->beginAddFor(VDate::fromFields(2023, 11, 3)));
  key(w, Qt::Key_Return);
  // The November start stays below the January one although it is earlier, because new rows are
  // not sorted in while the window is open.
  EXPECT_EQ(shown(w), QStringList({dayText(1, 12, 2023), dayText(10), dayText(3, 11, 2023)}));
  EXPECT_EQ(gpDD.size(), 3) << "the statistics count every start stored";

  host.log.clear();
  w->list->selectOnly(1);
  // The answer is queued before the click, since the question is asked and answered while the
  // click is being handled.
  fake().askAnswers = {true};
  click(w->bbDel);
  EXPECT_EQ(fake().questions.last(), QStringLiteral("Вы уверены, что хотите удалить дату начала цикла \"10.01.2024\"?"));
  // Adding a start logs both calculations, a deletion only the first.
  EXPECT_EQ(host.log, QStringList{"days"});
  EXPECT_EQ(gpDD.size(), 2);
}

// The lists never scroll sideways: neither a new row nor a value edit in the last column moves
// the date column out of sight, and the last column ends at the scroll bar.
TEST_F(Kinds, TheListsNeverScrollSideways) {
  const struct {
    RecordKind kind;
    const char* value;
  } cases[] = {{RecordKind::Temp, "366"}, {RecordKind::Mens, "2"}, {RecordKind::Simpto, "0;0;0;1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(recordTypeCode(c.kind).toStdString());
    // Days 1 to 3 leave today free for the row added below, which brings the stored rows to four.
    for (int d = 1; d <= 3; ++d) store(c.kind, sqlDay(d), QString::fromLatin1(c.value));
    RecordWindow* w = openKind(c.kind);
    QHeaderView* header = w->list->horizontalHeader();
    EXPECT_LE(header->length(), w->list->viewport()->width()) << "the heading stops at the scroll bar";
    // A maximum of 0 means that no scrolling is possible at all, which is stronger than a position
    // that happens to be 0. Events are processed first so that pending layout changes have reached
    // the scroll bar.
    const auto expectUnscrolled = [&](const char* when) {
      QCoreApplication::processEvents();
      EXPECT_EQ(w->list->horizontalScrollBar()->value(), 0) << when;
      EXPECT_EQ(w->list->horizontalScrollBar()->maximum(), 0) << when;
      EXPECT_EQ(header->offset(), 0) << when;
    };
    click(w->bbAdd);
    ASSERT_NE(editor(w), nullptr);
    expectUnscrolled("adding");
    key(w, Qt::Key_Return);
    expectUnscrolled("added");
    w->list->selectOnly(0);
    click(w->bbRen);
    ASSERT_NE(editor(w), nullptr);
    EXPECT_EQ(w->list->currentIndex().column(), w->records()->columnCount() - 1);
    expectUnscrolled("editing the value");
    key(w, Qt::Key_Return);
    expectUnscrolled("value stored");
    EXPECT_EQ(takeErrors(), QStringList());
    EXPECT_EQ(stored(c.kind).size(), 4);
    // Nor when the user has widened a column past the list's edge.
    header->resizeSection(0, header->sectionSize(0) + header->sectionSize(header->count() - 1));
    // The first column has just grown by the whole width of the last one, so opening the last cell
    // would tempt the view to scroll towards it.
    w->list->selectOnly(0);
    click(w->bbRen);
    expectUnscrolled("editing the value beside a wide column");
    // Esc gives the edit up, so the window closes without another commit.
    key(w, Qt::Key_Escape);
    click(w->pbOK);
    flushDeletes();
  }
}

}  // namespace

namespace {

// A value chosen from a pop-up edits no cell: the window blocks its list meanwhile, so that
// neither a click nor a key moves the selection off the row being edited.
TEST_F(Kinds, ABlockedListKeepsItsSelection) {
  for (int d : {1, 2, 3}) store(RecordKind::Mens, sqlDay(d), QStringLiteral("2"));
  wMens* w = open<wMens>();
  // The middle row is chosen so that a move in either direction would show.
  w->list->selectOnly(1);
  w->list->setInputBlocked(true);
  clickCell(w, 2, 0);
  doubleClickCell(w, 0, 1);
  w->list->setFocus();
  // End comes after Down and Up, which could cancel each other out, so an unblocked list would be
  // left on the last row.
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Delete}) QTest::keyClick(w->list, k);
  EXPECT_EQ(w->list->selectedRow(), 1);
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_EQ(fake().questions.size(), 0) << "the Delete key waits for the choice";
  QTest::keyClick(w->list, Qt::Key_Escape);
  // The flag can still be read because the closed window is not deleted until the deferred deletes
  // are flushed.
  EXPECT_TRUE(w->isClosing()) << "Esc still reaches the close button";

  // The first window is on its way out, so the unblocked case runs on a newly opened one.
  w = open<wMens>();
  w->list->setInputBlocked(false);
  clickCell(w, 2, 0);
  EXPECT_EQ(w->list->selectedRow(), 2);
}

}  // namespace
