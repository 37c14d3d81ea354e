#pragma once
// The base of every record window: a movable modal window over one list of the current
// calendar's day records of one kind, edited in place through the list-editing protocol.
//
// The protocol: add, begin a date or value edit, a double-click, or one of the two entry
// operations opens one cell; when its edit ends the commit checks the date, then the value,
// then that no other row holds the day, and stores the row at once (insert, or update by
// rowid), committed; a refusal shows its message and puts the old texts back (a new row is
// removed). Esc in the cell cancels; delete asks first. Closing finishes an edit still open,
// then recalculates or only repaints the grid, as the kind says.
//
// The shared flags of the protocol live in the module of globals: gpED (the edit concerns a
// stored row), gpED1 (an edit is under way: add, edit and delete do nothing meanwhile),
// gpPrevDate and gpPrevTemp (the cell texts before the edit), gpCCwTemp (an error box of the
// commit is up: the window refuses to close).
//
// A kind of window is a RecordKindSpec; a window whose value is not typed into its cell (a
// choice from a pop-up, say) overrides beginValueEdit(), and if it needs to, list_DoubleClick()
// and beginEditRow(), and stores its choice with storeChoice() or rewriteRow().

#include <QPointer>
#include <optional>

#include "platform/windows.h"
#include "ui/records/recordkind.h"
#include "ui/records/recordlist.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class RecordWindow : public SecondaryWindow {
  Q_OBJECT
 public:
  explicit RecordWindow(RecordKindSpec kind);
  ~RecordWindow() override;

  const RecordKindSpec& kindSpec() const { return spec_; }
  RecordModel* records() const { return list->records(); }

  // --- Controls ----------------------------------------------------------------------------
  QLabel* stList = nullptr;  // the list's caption ("stTempList")
  RecordList* list = nullptr;  // "lbTemp", "lbMens", ...
  QLabel* stDo = nullptr;
  QToolButton* bbAdd = nullptr;
  QToolButton* bbRen1 = nullptr;  // date edit
  QToolButton* bbRen = nullptr;   // value edit; nullptr in a kind without a value
  QToolButton* bbDel = nullptr;
  QPushButton* pbOK = nullptr;
  // A button of the button column by object name, or nullptr.
  QToolButton* button(const char* name) const;

  // --- The protocol's operations -----------------------------------------------------------
  // Loads the list: every row of the kind in date order.
  void mLoad();
  void bbAdd_Action();
  void bbRen1_Action();
  void bbRen_Action();
  void bbDel_Action();
  // Deletes the selected row's day after the question.
  void mDel();
  // Closes the window, then repaints the grid once more.
  void pbOK_Action();

  // --- Entry operations of the calendar's day actions (the window is open) -----------------
  // Begin adding a row for the day: a row with the day's date and the kind's presets is
  // appended and its cell opened. False while another edit is under way.
  bool beginAddFor(const VDate& day);
  // Begin editing the day's row: it is selected and its cell (or the kind's value control)
  // opened. False while another edit is under way or when no row holds the day.
  bool beginEditFor(const VDate& day);

  // The first list row stored on the day, or -1.
  int rowOfDay(const VDate& day) const;

 protected:
  void onOpen() override;
  bool canClose() override;
  void onClose() override;
  void keyPressEvent(QKeyEvent* event) override;

  // --- Hooks -------------------------------------------------------------------------------
  // A value edit of a row (selected): by default the flags are set and the value cell opens.
  virtual void beginValueEdit(int row);
  // The edit entry for the row of a day (selected): by default the flags are set and the
  // kind's entry cell opens.
  virtual void beginEditRow(int row);
  // A double-click over a cell (row -1: over no row).
  virtual void list_DoubleClick(int row, int column);

  // --- Tools for the hooks -----------------------------------------------------------------
  // The user, calendar and kind of every statement; nullopt while there is no current calendar.
  std::optional<RecordScope> scope() const;
  // The flags of an edit of a stored row: gpED and gpED1 set, gpPrevDate the row's date text
  // and, where the value is typed, gpPrevTemp its value text.
  void markStoredEdit(int row);
  // A value chosen from a pop-up below the list instead of typed: beginChoice() enables the
  // pop-up, sets gpED1 and keeps clicks and keys from moving the selection meanwhile;
  // storeChoice(), run by the pop-up's choice, ends it: the selected row shows the chosen item
  // in `column` with the item's index as the cell's code, and the row is stored with the value
  // `valueOf` composes from it. Without a selected row nothing happens and the edit goes on.
  void beginChoice(QComboBox* popup);
  bool storeChoice(QComboBox* popup, int column, int index, const std::function<QString(const RecordRow&)>& valueOf);
  // Stores a stored row again with the new value and its day at midnight (a time of day another
  // writer stored goes), committed; a failure is reported and the list reloaded. True when stored.
  bool rewriteRow(int row, const QString& value);
  // Ends a write: commits it, or rolls it back when it failed; a failure shows the error box
  // and reloads the list so that it shows what is stored. True when the change is stored.
  bool finishWrite(const dayrecords::WriteResult& written);

 private:
  void buildControls();
  void beginAddRow(const VDate& day);
  // The end of a cell edit: the commit, or the cancel by Esc.
  void list_CellAction(int row, int column);
  void list_CellCancel(int row, int column);
  // The commit of an entry (a kind whose rows are entries): nothing is checked.
  void commitEntry(int row);
  // A refused edit: a stored row gets its texts from before the edit back, a new row goes.
  void refuseEdit(int row);
  // Shows a refusal's error box with gpCCwTemp set while it is up.
  void refusalBox(const QString& text);
  void selectStored(qint64 rowid);

  RecordKindSpec spec_;
  bool inCommit_ = false;  // a commit is running (it may be waiting in a box)
};

// Ends a write of day records: commits it, or rolls it back when it failed; a failure (of the
// write or of the commit) shows the error box, the one below for a refused text. True when the
// change is stored.
bool commitRecordWrite(const dayrecords::WriteResult& written);
// The error box of a write refused because the stored text is not UTF-8 and the new value still
// holds the U+FFFD that stand for its unreadable bytes (WriteResult::textRefused).
QString unreadableTextErrorText();

// Creates the window W (which loads its list) if it is not open, and shows it.
template <class W>
W* showRecordWindow() {
  W* w = instance<W>();
  w->showWindow();
  return w;
}
