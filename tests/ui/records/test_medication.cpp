// The medication list: entries stamped with the moment of their add, kept apart by their rowid
// even when they share a moment, the name and how to take it split and joined at a line feed.
#include <QToolButton>

#include "core/properties.h"
#include "ui/records/medication.h"
#include "ui/records/recordsfixture.h"
#include "ui/records/recordvalues.h"

namespace {

using Medication = RecordsTest;

// A new entry starts with these two texts. Typing over the name leaves the second one in place,
// which the Аспирин entry below relies on.
const QString kPresetName = QStringLiteral("Витаминки");
const QString kPresetHow = QStringLiteral("По одной таблетке три раза в день");

TEST_F(Medication, AddStoresTheEntryUnderTheMomentOfTheClick) {
  // The clock is set to the second because the stored moment is compared in full.
  fake().setNow(QDateTime(QDate(2024, 1, 15), QTime(10, 30, 5)));
  wLekar* w = open<wLekar>();
  host.log.clear();
  click(w->bbAdd);
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(w->list->currentIndex().column(), 1) << "the name's cell opens";
  EXPECT_EQ(editor(w)->text(), kPresetName);
  // The moment is taken at the click on Add, not at Return: the entry is stored under 10:30:05
  // although the clock already reads 10:32:05. The second entry, added after the advance, gets the
  // later time.
  fake().advance(2 * 60 * 1000);  // the edit takes a while
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(RecordKind::Lekar), QStringList{"2024-01-15 10:30:05|" + kPresetName + "\n" + kPresetHow});

  // A second entry of the day: both are kept, in the order they were made.
  click(w->bbAdd);
  enter(w, QStringLiteral("Аспирин"));
  EXPECT_EQ(stored(RecordKind::Lekar), QStringList({"2024-01-15 10:30:05|" + kPresetName + "\n" + kPresetHow,
                                                   "2024-01-15 10:32:05|Аспирин\n" + kPresetHow}));
  EXPECT_EQ(shown(w), QStringList({dayText(15) + "|" + kPresetName + "|" + kPresetHow,
                                  dayText(15) + "|Аспирин|" + kPresetHow}));

  // Esc gives a new entry up.
  click(w->bbAdd);
  key(w, Qt::Key_Escape);
  EXPECT_EQ(w->records()->count(), 2);
  EXPECT_EQ(stored(RecordKind::Lekar).size(), 2);

  click(w->pbOK);
  // The log was cleared before the first Add, so this covers two stored entries, one given up and
  // the closing of the window.
  EXPECT_EQ(host.log, QStringList()) << "no recalculation and no repaint";
  EXPECT_FALSE(gpQNoteOpen);
}

TEST_F(Medication, EntriesThatShareAMomentAreEditedAndDeletedApart) {
  // Two entries of one second (or of one day after a synchronisation wrote them at midnight).
  store(RecordKind::Lekar, QStringLiteral("2024-01-10 00:00:00"), QStringLiteral("Первое\nутром"));
  store(RecordKind::Lekar, QStringLiteral("2024-01-10 00:00:00"), QStringLiteral("Второе\nвечером"));
  store(RecordKind::Lekar, QStringLiteral("2024-01-12 09:00:00"), QStringLiteral("Третье\nднём"));
  wLekar* w = open<wLekar>();
  ASSERT_EQ(shown(w), QStringList({dayText(10) + "|Первое|утром", dayText(10) + "|Второе|вечером",
                                  dayText(12) + "|Третье|днём"}));
  // This row has the same moment as the one above it, so an update that matched by date would
  // change both. Only the rowid tells them apart.
  w->list->selectOnly(1);
  click(w->bbRen11);
  enter(w, QStringLiteral("Второе б"));
  EXPECT_EQ(stored(RecordKind::Lekar),
            QStringList({"2024-01-10 00:00:00|Первое\nутром", "2024-01-10 00:00:00|Второе б\nвечером",
                         "2024-01-12 09:00:00|Третье\nднём"}));
  EXPECT_EQ(w->list->selectedRow(), 1) << "the list is loaded again, the entry at its place";
  EXPECT_EQ(shown(w)[1], dayText(10) + "|Второе б|вечером");

  w->list->selectOnly(0);
  // The answers are used in order: the button's question gets Cancel, the Delete key's gets the
  // consent.
  fake().askAnswers = {false, true};
  click(w->bbDel);
  EXPECT_EQ(stored(RecordKind::Lekar).size(), 3) << "Cancel deletes nothing";
  QTest::keyClick(w->list, Qt::Key_Delete);
  // The same name twice shows that Cancel left the first row selected and that the key asks just
  // as the button does.
  EXPECT_EQ(fake().questions, QStringList(2, QStringLiteral("Вы уверены, что хотите удалить лекарство \"Первое\"?")));
  EXPECT_EQ(stored(RecordKind::Lekar),
            QStringList({"2024-01-10 00:00:00|Второе б\nвечером", "2024-01-12 09:00:00|Третье\nднём"}));
  EXPECT_EQ(shown(w), QStringList({dayText(10) + "|Второе б|вечером", dayText(12) + "|Третье|днём"}));
}

// Even an edit that changes nothing writes the joined value again. The CR LF after the name
// becomes a plain LF, while the one inside the second text is kept as it was.
TEST_F(Medication, AnEditRewritesBothTextsAndKeepsTheMoment) {
  store(RecordKind::Lekar, QStringLiteral("2024-01-03 08:15:00"), QStringLiteral("Имя\r\nКак\r\nпринимать"));
  store(RecordKind::Lekar, QStringLiteral("2024-01-05 08:15:00"), QStringLiteral("без перевода строки"));
  wLekar* w = open<wLekar>();
  // A CR LF after the name is one line end; a value without a line feed has no name.
  EXPECT_EQ(shown(w), QStringList({dayText(3) + "|Имя|Как\r\nпринимать", dayText(5) + "||без перевода строки"}));
  w->list->selectOnly(0);
  click(w->bbRen11);
  key(w, Qt::Key_Return);
  EXPECT_EQ(stored(RecordKind::Lekar).first(), QStringLiteral("2024-01-03 08:15:00|Имя\nКак\r\nпринимать"));

  w->list->selectOnly(0);
  click(w->bbRen1);
  EXPECT_EQ(w->list->currentIndex().column(), 2);
  enter(w, QString());
  // The line feed stays although nothing follows it. Without it the next load would take the text
  // for one that has no name.
  EXPECT_EQ(stored(RecordKind::Lekar).first(), QStringLiteral("2024-01-03 08:15:00|Имя\n"));
  EXPECT_EQ(shown(w).first(), dayText(3) + "|Имя|");
  EXPECT_EQ(takeErrors(), QStringList()) << "nothing typed is refused";
}

TEST_F(Medication, TheButtonsNeedARowAndTheDateIsNeverEdited) {
  store(RecordKind::Lekar, QStringLiteral("2024-01-03 08:15:00"), QStringLiteral("Имя\nКак"));
  wLekar* w = open<wLekar>();
  click(w->bbRen11);
  click(w->bbRen1);
  click(w->bbDel);
  EXPECT_EQ(takeErrors(), QStringList({"Не выбрано лекарство!", "Не выбран приём!", "Не выбрано лекарство!"}));
  // A button refused for want of a row must not leave the editing flag set.
  EXPECT_FALSE(gpED1);

  // A marker that no date could equal, so any write to gpPrevDate during the clicks below would
  // show.
  gpPrevDate = QStringLiteral("untouched");
  doubleClickCell(w, 0, 0);
  doubleClickBelowRows(w);
  EXPECT_EQ(editor(w), nullptr);
  EXPECT_FALSE(gpED1);
  for (int column : {1, 2}) {
    doubleClickCell(w, 0, column);
    ASSERT_NE(editor(w), nullptr);
    EXPECT_EQ(w->list->currentIndex().column(), column);
    EXPECT_TRUE(gpED);
    EXPECT_TRUE(gpED1);
    // Esc closes the cell before the next column is tried, and the stored value stays what it was.
    key(w, Qt::Key_Escape);
  }
  EXPECT_EQ(gpPrevDate, QStringLiteral("untouched"));
  EXPECT_EQ(stored(RecordKind::Lekar), QStringList{"2024-01-03 08:15:00|Имя\nКак"});
  click(w->bbAdd);
  EXPECT_NE(editor(w), nullptr) << "the buttons keep working";
}

// The text before the first line feed is the name and the rest is how to take it, further line
// feeds included. A CR is dropped only when it stands right before that first line feed, so
// "Имя\r" has no name and keeps its CR.
TEST(MedicineText, SplitAtTheFirstLineFeed) {
  const struct {
    const char* stored;
    const char* name;
    const char* how;
  } cases[] = {{"Имя\nКак", "Имя", "Как"},           {"Имя\r\nКак\nещё", "Имя", "Как\nещё"},
               {"без перевода", "", "без перевода"}, {"\nКак", "", "Как"},
               {"Имя\n", "Имя", ""},                 {"Имя\r", "", "Имя\r"},
               {"", "", ""}};
  for (const auto& c : cases) {
    const auto [name, how] = recordvalue::splitMedicine(QString::fromUtf8(c.stored));
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.stored;
    EXPECT_EQ(how, QString::fromUtf8(c.how)) << c.stored;
  }
  // Joining puts in a plain LF, so splitting "Имя\r\nКак" and joining it again gives "Имя\nКак".
  EXPECT_EQ(recordvalue::joinMedicine(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a\nb"));
}

}  // namespace
