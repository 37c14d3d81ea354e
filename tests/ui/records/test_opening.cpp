// How the record windows are reached: the menu items and the tool bar's drop-down entries open
// them, the day actions' table begins their edits, and the grid follows when they close.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "core/menucommands.h"
#include "core/properties.h"
#include "platform/windows.h"
#include "render/monthgrid.h"
#include "shell/commands.h"
#include "support/paintcounter.h"
#include "ui/main/maintoolbar.h"
#include "ui/main/recordentries.h"
#include "ui/records/recordsfixture.h"

namespace {

using Opening = RecordsTest;

struct Door {
  const char* item;     // menu item
  const char* caption;  // its caption, which the tool bar's entry bears as well
  const char* window;   // the window's object name
  const char* title;
};

const Door kDoors[] = {
    {"mTemp", "&Температура...", "wTemp", "Базальные температуры"},
    {"mMens", "&Менструация...", "wMens", "Менструация"},
    {"mZachat", "&Близость...", "wSex", "Дни близости"},
    {"mCycle", "&Цикл...", "wCycle", "Список циклов"},
    {"mCervik", "Цервикальные &данные...", "wCervik", "Цервикальные данные"},
    {"mSimpto", "&Симптотерм. данные...", "wSimpto", "Симптотермальные данные"},
    {"mNotes", "&Заметка...", "wNotes", "Заметки"},
    {"mLekar", "Приём &лекарств...", "wLekar", "Приём лекарств"},
};

// The record window, or the notes window, that is open.
SecondaryWindow* openWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<SecondaryWindow*>(w); r && r->isVisible() && !r->isClosing()) return r;
  return nullptr;
}

RecordWindow* openRecordWindow() { return qobject_cast<RecordWindow*>(openWindow()); }

void close(SecondaryWindow* w) {
  w->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

QAction* actionOf(QWidget* menuOwner, const QString& objectName) {
  for (QAction* a : menuOwner->findChildren<QAction*>())
    if (a->objectName() == objectName) return a;
  return nullptr;
}

TEST_F(Opening, TheMenuItemsAndTheToolBarEntriesOpenTheWindows) {
  MenuCommands commands;
  registerMenuCommands(commands);
  for (const Door& d : kDoors) {
    SCOPED_TRACE(d.item);
    // The menu bar's item.
    QAction* item = actionOf(main->menuBar(), QString::fromLatin1(d.item));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QCoreApplication::processEvents();
    SecondaryWindow* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QString::fromLatin1(d.window));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(d.title));
    EXPECT_TRUE(w->isModal());
    EXPECT_TRUE(gpQNoteOpen);
    close(w);
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_FALSE(gpQNoteOpen);

    // The tool bar's drop-down entry of the same caption.
    QAction* entry = nullptr;
    for (QAction* a : main->tMain1->recordsMenu()->actions())
      if (a->data().toString() == QString::fromUtf8(d.caption)) entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QCoreApplication::processEvents();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QString::fromLatin1(d.window));
    close(w);
  }
  // Nobody logged in: nothing opens.
  gpMainOpen = false;
  for (const Door& d : kDoors) commands.runCommand(QString::fromLatin1(d.item));
  QCoreApplication::processEvents();
  EXPECT_EQ(openWindow(), nullptr);
}

TEST_F(Opening, TheDayActionsTableHoldsTheKindsWithEntries) {
  clearRecordEntries();
  EXPECT_FALSE(beginAddingRecord(RecordKind::Temp, VDate::today())) << "an empty table opens nothing";
  EXPECT_EQ(openRecordWindow(), nullptr);
  MenuCommands commands;
  registerMenuCommands(commands);  // the shell fills the table where it registers the commands
  for (RecordKind k : {RecordKind::Cycle, RecordKind::Mens, RecordKind::Sex, RecordKind::Temp, RecordKind::Cervik,
                       RecordKind::Simpto, RecordKind::Note})
    EXPECT_TRUE(hasRecordEntry(k)) << recordTypeCode(k).toStdString();
  EXPECT_FALSE(hasRecordEntry(RecordKind::Lekar)) << "the medicines have no entry operations";
  EXPECT_FALSE(beginEditingRecord(RecordKind::Lekar, VDate::today()));
  EXPECT_EQ(openWindow(), nullptr);

  // The entry opens the window (which loads its list) and begins the edit in it.
  store(RecordKind::Mens, sqlDay(3), QStringLiteral("4"));
  ASSERT_TRUE(beginEditingRecord(RecordKind::Mens, VDate::fromFields(2024, 1, 3)));
  RecordWindow* w = openRecordWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), QStringLiteral("wMens"));
  EXPECT_TRUE(gpQNoteOpen);
  ASSERT_NE(editor(w), nullptr);
  EXPECT_EQ(editor(w)->text(), QStringLiteral("4"));
  enter(w, QStringLiteral("5"));
  EXPECT_EQ(stored(RecordKind::Mens), QStringList{sqlDay(3) + "|5"});
  clearRecordEntries();
}

// The month canvas of January 2024.
MonthCanvas* january(wMain* m) {
  for (int p = 1; MonthCanvas* c = m->cBack->canvas(p); ++p)
    if (c->isVisible() && gpFirstMon.addMonths(p - 1) == VDate::fromFields(2024, 1, 1)) return c;
  return nullptr;
}

// The pixels of one day's cell as the month canvas paints it now.
QImage dayCell(MonthCanvas* c, int day) {
  const std::optional<QRect> r = c->dayOutline(day);
  return r ? c->grab(*r).toImage() : QImage();
}

TEST_F(Opening, TheGridFollowsWhenTheWindowCloses) {
  for (RecordKind kind : {RecordKind::Mens, RecordKind::Sex, RecordKind::Temp, RecordKind::Cycle}) {
    SCOPED_TRACE(recordTypeCode(kind).toStdString());
    const int day = 8 + int(kind);
    MonthCanvas* canvas = january(main);
    ASSERT_NE(canvas, nullptr);
    const QImage before = dayCell(canvas, day);
    ASSERT_FALSE(before.isNull());
    RecordWindow* w = openKind(kind);
    ASSERT_TRUE(w->beginAddFor(VDate::fromFields(2024, 1, day)));
    key(w, Qt::Key_Return);
    ASSERT_EQ(stored(kind).size(), 1);
    QCoreApplication::processEvents();
    PaintCounter paints(canvas);
    click(w->pbOK);
    QCoreApplication::processEvents();
    EXPECT_GT(paints.paints, 0) << "the close repaints the month";
    EXPECT_NE(dayCell(canvas, day), before) << "the day's cell shows its new record";
    flushDeletes();
  }
  EXPECT_EQ(gpDD.size(), 1) << "the engine counts the new cycle start";
}

}  // namespace
