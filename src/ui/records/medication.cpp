/*
 * Sets up the medication list as a RecordWindow described by a RecordKindSpec, and adds editing of
 * its two text columns. One stored string holds both the name and the way of taking; it is split
 * for display and joined again for saving. The two edit buttons and a double click all end in
 * openCell() with the edit flags set.
 */
#include "ui/records/medication.h"

#include <QToolButton>

#include "core/properties.h"
#include "platform/services.h"
#include "ui/records/recordvalues.h"

RecordKindSpec lekarKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Lekar;
  k.windowName = "wLekar";
  k.title = QStringLiteral("Приём лекарств");
  k.size = QSize(600, 350);
  k.captionName = "stSexList";
  k.caption = QStringLiteral("Лекарства:");
  k.captionRect = QRect(20, 14, 125, 20);
  k.listName = "lbLekar";
  k.listRect = QRect(20, 46, 478, 284);
  k.doRect = QRect(500, 14, 100, 20);
  k.buttonX = 535;
  k.buttons = {{RecordButtonRole::Add, "bbAdd", 46, "lekar24_add", QStringLiteral("Добавить лекарство")},
               {RecordButtonRole::Own, "bbRen11", 88, "lekar24_edit", QStringLiteral("Редактировать лекарство")},
               {RecordButtonRole::Own, "bbRen1", 130, "lekar24_date", QStringLiteral("Редактировать приём")},
               {RecordButtonRole::Delete, "bbDel", 173, "lekar24_delete", QStringLiteral("Удалить лекарство")}};
  k.okRect = QRect(510, 308, 80, 22);
  k.columns = 3;
  k.headings = {QStringLiteral("Дата"), QStringLiteral("Название"), QStringLiteral("Как принимать")};
  // About 15 % and 25 % of the list, wide enough for a date and a name; how to take it has the
  // rest.
  k.columnWidths = {82, 130};
  k.resizableColumns = true;
  k.alignment = Qt::AlignCenter;
  k.valueTyped = false;  // nothing is checked, so no text is kept to put back
  // One preset for each text column, in column order: the name, then how to take it.
  k.presets = {QStringLiteral("Витаминки"), QStringLiteral("По одной таблетке три раза в день")};
  k.addColumn = 1;
  // Column 0, the date, is left alone here; only the two halves of the stored text are filled in.
  k.showValue = [](RecordRow& row, const QString& stored) {
    const auto [name, howToTake] = recordvalue::splitMedicine(stored);
    row.cells[1] = name;
    row.cells[2] = howToTake;
  };
  // Both texts are written together, whichever was edited; an empty one is stored as it is.
  k.storedValue = [](const RecordRow& row) -> std::optional<QString> {
    // value() gives an empty string for a missing cell instead of reading out of range.
    return recordvalue::joinMedicine(row.cells.value(1), row.cells.value(2));
  };
  k.noDelete = QStringLiteral("Не выбрано лекарство!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить лекарство ");
  k.deleteNameColumn = 1;
  k.entries = true;
  k.refreshGrid = false;
  return k;
}

wLekar::wLekar() : RecordWindow(lekarKind()) {
  bbRen11 = button("bbRen11");
  bbRen1 = button("bbRen1");
  connect(bbRen11, &QToolButton::clicked, this, [this] { bbRen11_Action(); });
  connect(bbRen1, &QToolButton::clicked, this, [this] { bbRen1_Action(); });
}

void wLekar::bbRen11_Action() { beginEntryEdit(1, QStringLiteral("Не выбрано лекарство!")); }

void wLekar::bbRen1_Action() { beginEntryEdit(2, QStringLiteral("Не выбран приём!")); }

// Opens the given column of the selected row: 1 for the name, 2 for how to take it. Does nothing
// while gpED1 is set, and reports noneSelected when no row is selected. Both flags are raised
// before the cell opens, so they already hold once editing starts.
void wLekar::beginEntryEdit(int column, const QString& noneSelected) {
  if (gpED1) return;
  const int row = list->selectedRow();
  if (row < 0) {
    services().error(noneSelected, list);
    return;
  }
  gpED = true;
  gpED1 = true;
  list->openCell(row, column);
}

void wLekar::list_DoubleClick(int row, int column) {
  // The date column doesn't open this way, nor does a click outside the existing records or during
  // an edit; unlike the buttons, this path shows no message.
  if (list->isEditing() || column < 1 || row < 0 || row >= records()->count()) return;
  gpED = true;
  gpED1 = true;
  list->openCell(row, column);
}
