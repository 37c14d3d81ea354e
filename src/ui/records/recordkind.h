#pragma once
// The description of one kind of record window: what the windows of the list-editing protocol
// differ in. A window is its description plus, where its value is not typed into a cell, the
// few hooks of RecordWindow that it overrides.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "store/dayrecords.h"
#include "ui/records/recordlist.h"

class QAbstractItemDelegate;
class QObject;

// What a button of the button column does.
enum class RecordButtonRole {
  Add,        // add a row (bbAdd)
  EditDate,   // begin a date edit (bbRen1)
  EditValue,  // begin a value edit (bbRen)
  Delete,     // delete the selected row (bbDel)
  Own,        // the window connects it itself
};

struct RecordButton {
  RecordButtonRole role;
  const char* name;     // object name: "bbAdd", "bbRen1", ...
  int y;                // top; every button stands at the kind's buttonX, 30 x 30
  const char* picture;  // catalogue name of its 24-pixel picture
  QString tip;          // help tag
};

// How a double-click in the list begins an edit.
enum class RecordDoubleClick {
  CellUnderPointer,  // the date cell or the value under the pointer
  SelectedRowDate,   // the selected row's date cell, wherever the pointer is
};

struct RecordKindSpec {
  RecordKind kind = RecordKind::Temp;

  // --- Design ------------------------------------------------------------------------------
  const char* windowName = "";  // "wTemp"
  QString title;
  QSize size;
  const char* captionName = "";  // the list's caption label, "stTempList"
  QString caption;
  QRect captionRect;
  const char* listName = "";  // "lbTemp"
  QRect listRect;
  QRect doRect;  // the "Действия:" label
  int buttonX = 0;
  QVector<RecordButton> buttons;
  QRect okRect;

  // --- The list ----------------------------------------------------------------------------
  int columns = 1;
  QStringList headings;        // empty: no heading row
  QVector<int> columnWidths;   // empty: the columns share the list's width
  bool resizableColumns = false;
  bool gridLines = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  int rowHeight = 0;           // 0: the list's own
  // Builds the delegate that paints one column, or nullptr for the list's own painting.
  std::function<QAbstractItemDelegate*(int column, QObject* parent)> columnDelegate;

  // --- The value ---------------------------------------------------------------------------
  int valueColumn = -1;      // the cell a value edit opens; -1: the kind has no value
  bool valueTyped = true;    // the value is typed into its cell (gpPrevTemp holds its text)
  QStringList presets;       // cell texts of a new row after its date
  QVector<QVariant> presetTags;
  // Reads the stored row's value into its cells (and tags) at the load.
  std::function<void(RecordRow& row, const QString& stored)> showValue;
  // The value check of the commit: the text to store for the row, or nullopt to refuse it.
  // Without one the kind stores `insertValue` with a new row and never rewrites the value.
  std::function<std::optional<QString>(const RecordRow& row)> storedValue;
  QString insertValue;

  // --- Where edits begin -------------------------------------------------------------------
  int addColumn = 0;            // the cell that add (and adding for a day) opens
  int editEntryColumn = 0;      // the cell that editing the row of a day opens
  bool addSetsPrevDate = false; // add puts the new row's date text into gpPrevDate
  RecordDoubleClick doubleClick = RecordDoubleClick::CellUnderPointer;
  // While a cell is open, clicks on the list are ignored: they neither end the edit nor move the
  // selection (the kinds whose pop-up edits hold the list alike).
  bool editBlocksList = false;

  // --- Messages (error boxes, and the delete question before the quoted date) --------------
  QString noDate = QStringLiteral("Не выбрана дата!");
  QString noValue;
  QString noDelete = QStringLiteral("Не выбрана дата!");
  QString range;
  QString duplicate;
  QString deleteQuestion;

  // --- Recalculation -----------------------------------------------------------------------
  bool recalcOnClose = false;       // gmCalcDays and gmCalcOvul when the window closes
  bool recalcAfterInsert = false;   // both after each new row is stored
  bool statsAfterDelete = false;    // gmCalcDays alone after a deletion
  bool refreshGrid = true;          // the close and the close button repaint the calendar grid

  // --- Entries instead of days (the medication list) ---------------------------------------
  // Each row is one stored entry, keyed by its rowid and stamped with the moment its add was
  // pressed (kept in the row's day): the list's date text is never read back, no other row of
  // the day is looked for, a stored entry gets its value rewritten and keeps its moment, and a
  // deletion removes that entry alone, its question quoting the cell `deleteNameColumn`.
  bool entries = false;
  int deleteNameColumn = 0;
};
