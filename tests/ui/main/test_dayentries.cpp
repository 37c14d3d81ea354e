// The day menu's add and edit items: each opens its kind's record window with the day's row in
// edit through the window's own entry operations, ends as every item does, and the row the
// user then finishes is stored.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "engine/cyclestats.h"
#include "ui/main/daytest.h"
#include "ui/main/recordentries.h"
#include "ui/records/recordwindows.h"

namespace {

class DayEntries : public DayTest {
 protected:
  void SetUp() override {
    DayTest::SetUp();
    registerRecordEntries();
  }
  void TearDown() override {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<RecordWindow*>(t)) delete r;
    clearRecordEntries();
    DayTest::TearDown();
  }

  // The record window that is open, or nullptr.
  static RecordWindow* openWindow() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<RecordWindow*>(t); r && r->isVisible() && !r->isClosing()) return r;
    return nullptr;
  }
  static QLineEdit* editor(RecordWindow* r) { return qobject_cast<QLineEdit*>(r->list->editor()); }
  // Types into the open cell as the user does, then ends the edit with the key.
  static void finish(RecordWindow* r, const QString& text, Qt::Key key = Qt::Key_Return) {
    QLineEdit* e = editor(r);
    ASSERT_NE(e, nullptr);
    if (!text.isNull()) {
      e->selectAll();
      for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(e, key);
    QCoreApplication::processEvents();
  }
  // The cell the open editor edits: (row, column).
  static QPoint editedCell(RecordWindow* r) {
    const QModelIndex i = r->list->currentIndex();
    return QPoint(i.row(), i.column());
  }
};

struct KindCase {
  const char* type;
  const char* window;
  const char* add;
  const char* edit;
  const char* preset;  // the new row's value cell, or nullptr for a date-only list
  int column;          // the cell opened for the user
};
const KindCase kKinds[] = {
    {"Cycle", "wCycle", "Добавить цикл", "Редактировать цикл", nullptr, 0},
    {"Mens", "wMens", "Добавить менструацию", "Редактироавть менструацию", "1", 1},
    {"Sex", "wSex", "Добавить день близости", "Редактировать день близости", nullptr, 0},
    {"Temp", "wTemp", "Добавить температуру", "Редактировать температуру", "36.6", 1},
};

TEST_F(DayEntries, AnAddOpensTheWindowWithTheDaysNewRowInEditAndTheUserStoresIt) {
  const VDate d = day(2024, 1, 9);
  addRecord("Temp", day(2024, 1, 3), QStringLiteral("365"));
  addRecord("Mens", day(2024, 1, 3), QStringLiteral("2"));
  addRecord("Sex", day(2024, 1, 3));
  addRecord("Cycle", day(2023, 12, 20), QStringLiteral("0"));
  open();
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.type);
    // An edit of a stored row closed earlier leaves its flag behind: the add is a new row all the same.
    gpED = true;
    hover(d);
    ASSERT_TRUE(choose(QString::fromUtf8(k.add)));
    RecordWindow* r = openWindow();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->objectName(), QLatin1String(k.window));
    EXPECT_TRUE(gpQNoteOpen);
    const int last = r->records()->count() - 1;
    EXPECT_EQ(r->list->selectedRow(), last);
    EXPECT_EQ(r->records()->text(last, 0), QStringLiteral("09.01.2024"));
    if (k.preset) {
      EXPECT_EQ(r->records()->text(last, 1), QString::fromLatin1(k.preset));
    }
    ASSERT_NE(editor(r), nullptr);
    EXPECT_EQ(editedCell(r), QPoint(last, k.column));
    EXPECT_FALSE(gpED);
    EXPECT_TRUE(gpED1);
    // The action ended before anything was stored: committed, recalculated, nothing written.
    EXPECT_EQ(count(k.type, d), 0);
    EXPECT_FALSE(gpDB->inTransaction());
    saveArtifactOf(r, (QStringLiteral("dayentry_add_") + QLatin1String(k.type)).toUtf8().constData());

    // Return accepts the row as the menu made it; a temperature gets a typed value.
    finish(r, QLatin1String(k.type) == QLatin1String("Temp") ? QStringLiteral("37.1") : QString());
    EXPECT_EQ(count(k.type, d), 1);
    if (k.preset) {
      EXPECT_EQ(value(k.type, d), QLatin1String(k.type) == QLatin1String("Temp") ? "371" : "1");
    }
    EXPECT_TRUE(env.services().boxes.isEmpty());
    r->pbOK->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(gpQNoteOpen);
  }
  // The new cycle start is in the statistics and the menu of the day now edits it.
  EXPECT_TRUE(gpDD.contains(d.totalSeconds()));
  hover(d);
  EXPECT_TRUE(texts(*w->dayMenu()).contains(QStringLiteral("Удалить цикл")));
}

TEST_F(DayEntries, AnAddLeftWithEscStoresNothing) {
  open();
  hover(day(2024, 1, 9));
  ASSERT_TRUE(choose(QStringLiteral("Добавить температуру")));
  RecordWindow* r = openWindow();
  ASSERT_NE(r, nullptr);
  const int rows = r->records()->count();
  finish(r, QString(), Qt::Key_Escape);
  EXPECT_EQ(r->records()->count(), rows - 1);
  EXPECT_EQ(count("Temp", day(2024, 1, 9)), 0);
}

TEST_F(DayEntries, AnEditOpensTheDaysStoredRowAndTheUserChangesIt) {
  struct Case {
    const KindCase& kind;
    const char* stored;
    const char* typed;
    const char* storedAfter;  // the value afterwards, or nullptr when the date moved
  };
  const Case cases[] = {
      {kKinds[0], "-4", "12.01.2024", nullptr},
      {kKinds[1], "3", "5", "5"},
      {kKinds[2], "", "12.01.2024", nullptr},
      {kKinds[3], "366", "36.9", "369"},
  };
  const VDate d = day(2024, 1, 10);
  for (const Case& c : cases) {
    addRecord(c.kind.type, day(2024, 1, 4), QStringLiteral("2"));
    addRecord(c.kind.type, d, QString::fromLatin1(c.stored));
  }
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.type);
    hover(d);
    ASSERT_TRUE(choose(QString::fromUtf8(c.kind.edit)));
    RecordWindow* r = openWindow();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->objectName(), QLatin1String(c.kind.window));
    const int row = r->list->selectedRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(r->records()->text(row, 0), QStringLiteral("10.01.2024"));
    ASSERT_NE(editor(r), nullptr);
    EXPECT_EQ(editedCell(r), QPoint(row, c.kind.column));
    EXPECT_TRUE(gpED);
    EXPECT_TRUE(gpED1);
    EXPECT_EQ(gpPrevDate, QStringLiteral("10.01.2024"));
    if (c.kind.column == 1) {
      EXPECT_EQ(gpPrevTemp, r->records()->text(row, 1));
    }
    finish(r, QString::fromLatin1(c.typed));
    EXPECT_TRUE(env.services().boxes.isEmpty());
    if (c.storedAfter) {
      EXPECT_EQ(count(c.kind.type, d), 1);
      EXPECT_EQ(value(c.kind.type, d), QString::fromLatin1(c.storedAfter));
    } else {
      EXPECT_EQ(count(c.kind.type, d), 0);
      EXPECT_EQ(count(c.kind.type, day(2024, 1, 12)), 1);
    }
    EXPECT_EQ(count(c.kind.type, day(2024, 1, 4)), 1);
    r->pbOK->click();
    QCoreApplication::processEvents();
  }
}

// The kinds whose windows register their entries later: the menu calls whatever is registered.
TEST_F(DayEntries, TheOtherKindsGoThroughTheSameTableOfEntries) {
  QStringList calls;
  for (RecordKind kind : {RecordKind::Cervik, RecordKind::Simpto, RecordKind::Note}) {
    const QString code = recordTypeCode(kind);
    setRecordEntry(kind, {[&calls, code](const VDate& d) {
                            calls << QStringLiteral("add ") + code + QLatin1Char(' ') + d.shortDate();
                            return true;
                          },
                          [&calls, code](const VDate& d) {
                            calls << QStringLiteral("edit ") + code + QLatin1Char(' ') + d.shortDate();
                            return true;
                          }});
  }
  addRecord("Cervik", day(2024, 1, 12), QStringLiteral("1"));
  addRecord("Simpto", day(2024, 1, 12), QStringLiteral("0;0;0;1"));
  addRecord("Note", day(2024, 1, 12), QStringLiteral("заметка"));
  open();
  hover(day(2024, 1, 11));
  for (const char* item : {"Добавить цервикальные данные", "Добавить симптотермальные данные", "Добавить заметку"})
    ASSERT_TRUE(choose(QString::fromUtf8(item))) << item;
  hover(day(2024, 1, 12));
  // A cycle start stored behind the engine's back: each item's ending takes it in.
  addRecord("Cycle", day(2024, 1, 2), QStringLiteral("0"));
  ASSERT_TRUE(gpDD.isEmpty());
  for (const char* item :
       {"Редактировать цервикальные данные", "Редактировать симптотермальные данные", "Редактировать заметку"})
    ASSERT_TRUE(choose(QString::fromUtf8(item))) << item;
  EXPECT_EQ(calls, QStringList({"add Cervik 11.01.2024", "add Simpto 11.01.2024", "add Note 11.01.2024",
                                "edit Cervik 12.01.2024", "edit Simpto 12.01.2024", "edit Note 12.01.2024"}));
  EXPECT_EQ(gpDD.size(), 1);

  // A kind with no window yet: the item only ends as every item does.
  setRecordEntry(RecordKind::Note, {});
  ASSERT_TRUE(choose(QStringLiteral("Редактировать заметку")));
  EXPECT_EQ(calls.size(), 6);
  EXPECT_EQ(openWindow(), nullptr);
  EXPECT_TRUE(env.services().boxes.isEmpty());
}

}  // namespace
