#pragma once
// A logged-in main window over a real database, the record windows opened as the menu opens
// them, and helpers that work their lists as a user does: open a cell, type, Return, Esc, Tab,
// clicks and double-clicks on cells, the buttons; and read what the database then holds.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "store/dayrecords.h"
#include "ui/main/mainwintest.h"
#include "ui/records/recordhost.h"
#include "ui/records/recordwindows.h"

// The program's own host, recording the recalculations and grid repaints in order.
class CountingHost : public RecordHost {
 public:
  int currentUser() const override { return programRecordHost()->currentUser(); }
  std::optional<int> currentCalendar() const override { return programRecordHost()->currentCalendar(); }
  void calcDays() override {
    log << QStringLiteral("days");
    if (beforeCalc) beforeCalc();
    programRecordHost()->calcDays();
  }
  void calcOvul() override {
    log << QStringLiteral("ovul");
    programRecordHost()->calcOvul();
  }
  void refreshGrid() override {
    log << QStringLiteral("grid");
    programRecordHost()->refreshGrid();
  }
  int count(const char* what) const { return int(log.count(QString::fromLatin1(what))); }

  QStringList log;
  std::function<void()> beforeCalc;  // runs before each statistics run (to look at the database)
};

class RecordsTest : public MainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeServices& fake() { return env.services(); }

  // Opens the window as its menu item does.
  template <class W>
  W* open() {
    W* w = showRecordWindow<W>();
    QCoreApplication::processEvents();
    return w;
  }
  // Opens the record window of a kind (any but the notes, which have a window of their own).
  static RecordWindow* openKind(RecordKind kind);

  // The open cell's editor (nullptr when none is open).
  static QLineEdit* editor(RecordWindow* w) { return qobject_cast<QLineEdit*>(w->list->editor()); }
  // Replaces the open cell's text by typing.
  static void type(RecordWindow* w, const QString& text);
  // A key typed into the open cell, and what follows it.
  static void key(RecordWindow* w, int k);
  // Types the text into the open cell and presses Return.
  static void enter(RecordWindow* w, const QString& text) {
    type(w, text);
    key(w, Qt::Key_Return);
  }
  static void click(QAbstractButton* b);
  // Types the text into a widget key by key (any characters, Cyrillic ones included).
  static void typeInto(QWidget* w, const QString& text);
  // Chooses an item of a pop-up as the user does: opens its list and clicks the item. Nothing
  // opens on a disabled pop-up.
  static void choose(QComboBox* popup, int index);
  static QPoint cellCentre(RecordWindow* w, int row, int column);
  static void clickCell(RecordWindow* w, int row, int column);
  static void doubleClickCell(RecordWindow* w, int row, int column);
  static void doubleClickBelowRows(RecordWindow* w);
  // The list's rows as "cell0|cell1".
  static QStringList shown(RecordWindow* w);
  // Deletes the windows that were closed.
  static void flushDeletes();

  // Stored rows of a kind in the user's calendar, by rowid, as "YYYY-MM-DD hh:mm:ss|Value".
  QStringList stored(RecordKind kind, int calenId = 1, int userId = 0) const;
  // Stores a row as another writer would; its rowid.
  qint64 store(RecordKind kind, const QString& date, const QString& value, int calenId = 1, int userId = 0);
  // Every row of Users_Dates, to see that nothing changed.
  static QStringList everything();

  // Error-box texts shown so far, and forgets them.
  QStringList takeErrors();

  wMain* main = nullptr;
  CountingHost host;
};

// Day texts of the fixed "today" (15 January 2024) and its neighbours.
inline QString dayText(int d, int m = 1, int y = 2024) { return VDate::fromFields(y, m, d).shortDate(); }
inline QString sqlDay(int d, int m = 1, int y = 2024) { return VDate::fromFields(y, m, d).sqlDateTime(); }
