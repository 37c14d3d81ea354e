// The day menu's add and edit items of the mucus, cervix and notes windows, through the
// windows' own entry operations: the mucus edit opens its value choice, the cervix edit its
// opening, and a note typed after "Добавить заметку" is stored for the day.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/main/daytest.h"
#include "ui/main/recordentries.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"
#include "ui/records/recordwindows.h"

namespace {

class DayNotes : public DayTest {
 protected:
  void SetUp() override {
    DayTest::SetUp();
    registerRecordEntries();
  }
  void TearDown() override {
    QList<QPointer<QWidget>> windows;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (qobject_cast<RecordWindow*>(t) || qobject_cast<wNotes*>(t)) windows << t;
    for (const QPointer<QWidget>& t : windows) delete t.data();
    clearRecordEntries();
    DayTest::TearDown();
  }
  static void closeWindow(QPushButton* ok) {
    ok->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST_F(DayNotes, TheDayMenuDrivesTheMucusCervixAndNotesWindows) {
  const VDate d = day(2024, 1, 9);
  addRecord("Cervik", day(2024, 1, 12), QStringLiteral("0"));
  addRecord("Simpto", day(2024, 1, 12), QStringLiteral("1;2;2;1"));
  addRecord("Note", day(2024, 1, 12), QStringLiteral("Заметка дня"));
  open();

  // Mucus: the add opens the new row's date, the edit the value choice.
  hover(d);
  ASSERT_TRUE(choose(QStringLiteral("Добавить цервикальные данные")));
  wCervik* c = existing<wCervik>();
  ASSERT_NE(c, nullptr);
  auto* e = qobject_cast<QLineEdit*>(c->list->editor());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text(), d.shortDate());
  QTest::keyClick(e, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(value("Cervik", d), QStringLiteral("0"));
  closeWindow(c->pbOK);
  hover(day(2024, 1, 12));
  ASSERT_TRUE(choose(QStringLiteral("Редактировать цервикальные данные")));
  c = existing<wCervik>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->list->editor(), nullptr);
  EXPECT_TRUE(c->pmSelect->isEnabled());
  EXPECT_EQ(c->records()->text(c->list->selectedRow(), 0), QStringLiteral("12.01.2024"));
  closeWindow(c->pbOK);

  // Cervix: both open the opening's cell.
  hover(day(2024, 1, 12));
  ASSERT_TRUE(choose(QStringLiteral("Редактировать симптотермальные данные")));
  wSimpto* s = existing<wSimpto>();
  ASSERT_NE(s, nullptr);
  e = qobject_cast<QLineEdit*>(s->list->editor());
  ASSERT_NE(e, nullptr);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_3);
  QTest::keyClick(e, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(value("Simpto", day(2024, 1, 12)), QStringLiteral("1;2;2;3"));
  closeWindow(s->pbOK);

  // Notes: the new row is selected and the text area takes the note, which the save stores.
  gpED = true;  // left by an edit of a stored row elsewhere
  hover(d);
  ASSERT_TRUE(choose(QStringLiteral("Добавить заметку")));
  wNotes* n = existing<wNotes>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->records()->text(n->lbNoteDates->selectedRow(), 0), d.shortDate());
  EXPECT_FALSE(n->taNote->isReadOnly());
  for (const QChar ch : QStringLiteral("Новая"))
    QTest::sendKeyEvent(QTest::Click, n->taNote, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  n->bbEdit->click();
  EXPECT_EQ(value("Note", d), QStringLiteral("Новая"));
  EXPECT_TRUE(env.services().boxes.isEmpty());
  closeWindow(n->pbOK);

  hover(day(2024, 1, 12));
  ASSERT_TRUE(choose(QStringLiteral("Редактировать заметку")));
  n = existing<wNotes>();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->taNote->toPlainText(), QStringLiteral("Заметка дня"));
  EXPECT_TRUE(n->isWriting());
  QTest::sendKeyEvent(QTest::Click, n->taNote, Qt::Key_unknown, QStringLiteral("!"), Qt::NoModifier);
  n->bbEdit->click();
  EXPECT_EQ(value("Note", day(2024, 1, 12)), QStringLiteral("Заметка дня!"));
  closeWindow(n->pbOK);
  EXPECT_FALSE(gpQNoteOpen);
}

}  // namespace
