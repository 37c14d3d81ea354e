/*
 * Describes four kinds of day records and makes a window from each description. A kind function
 * first applies one of two shared layouts, then fills in the texts, the buttons and, for the kinds
 * with a value, the conversions between a row's cell and the stored text. The window's constructor
 * hands the result to RecordWindow, which runs the editing by it, so these windows add no
 * behaviour of their own. The entry operations registered at the end open a window on demand and
 * start an add or an edit in it.
 */
#include "ui/records/recordwindows.h"

#include "platform/textforms.h"
#include "ui/main/recordentries.h"
#include "ui/records/markdelegate.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"
#include "ui/records/recordvalues.h"

namespace {

// The two-column design of the kinds with a value: list 200 wide, buttons at 253.
void twoColumnDesign(RecordKindSpec& k) {
  k.size = QSize(318, 350);
  k.captionRect = QRect(20, 14, 200, 20);
  // The list ends at 46 + 284 = 330, level with the bottom of the OK button at 308 + 22, which
  // leaves 20 of the window's 350 below both.
  k.listRect = QRect(20, 46, 200, 284);
  k.doRect = QRect(218, 14, 100, 20);
  k.buttonX = 253;
  k.okRect = QRect(228, 308, 80, 22);
  k.columns = 2;
  k.resizableColumns = true;
  k.alignment = Qt::AlignCenter;
  // Column 0 holds the date and column 1 the value. The showValue and storedValue functions of the
  // kinds use cell 1 directly, so they must change together with this number. Adding and the edit
  // entry open the value cell, as the row already has its date.
  k.valueColumn = 1;
  k.addColumn = 1;
  k.editEntryColumn = 1;
}

// The narrow one-column design of the kinds that are a date only: list 125 wide, buttons at 182.
void dateOnlyDesign(RecordKindSpec& k) {
  // Everything to the right of the list stands 71 further left than in the two-column design
  // (buttons 253 to 182, OK 228 to 157), as much as the window is narrower (318 to 247), so the
  // right margins stay equal.
  k.size = QSize(247, 350);
  k.captionRect = QRect(20, 14, 125, 20);
  k.listRect = QRect(20, 46, 125, 284);
  k.doRect = QRect(147, 14, 100, 20);
  k.buttonX = 182;
  k.okRect = QRect(157, 308, 80, 22);
  k.columns = 1;
  // The date is the only cell, so an add and the edit entry both open column 0.
  k.addColumn = 0;
  k.editEntryColumn = 0;
  k.addSetsPrevDate = true;
  k.doubleClick = RecordDoubleClick::SelectedRowDate;
}

}  // namespace

// The cell shows degrees while the record holds whole tenths, so the two conversions below must
// stay each other's inverse: 36.6 in the cell is 366 in the record.
RecordKindSpec tempKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Temp;
  twoColumnDesign(k);
  k.windowName = "wTemp";
  k.title = QStringLiteral("Базальные температуры");
  k.captionName = "stTempList";
  k.caption = QStringLiteral("Список температур:");
  k.listName = "lbTemp";
  k.headings = {QStringLiteral("Дата"), QStringLiteral("Температура")};
  k.buttons = {{RecordButtonRole::Add, "bbAdd", 46, "temp_add24", QStringLiteral("Добавить температуру")},
               {RecordButtonRole::EditDate, "bbRen1", 88, "ren24", QStringLiteral("Редактировать дату")},
               {RecordButtonRole::EditValue, "bbRen", 130, "temp_edit24", QStringLiteral("Редактировать температуру")},
               {RecordButtonRole::Delete, "bbDel", 173, "temp_del24", QStringLiteral("Удалить температуру")}};
  // The preset is a cell text, in degrees, and not the stored form.
  k.presets = {QStringLiteral("36.6")};
  k.showValue = [](RecordRow& row, const QString& stored) {
    row.cells[1] = recordvalue::temperatureText(textform::whole(stored));
  };
  // nullopt says that the cell holds no temperature that can be stored. A row without a second
  // cell is read as an empty text, because value() does not fail on a missing index.
  k.storedValue = [](const RecordRow& row) -> std::optional<QString> {
    const std::optional<int> tenths = recordvalue::temperatureTenths(row.cells.value(1));
    if (!tenths) return std::nullopt;
    return QString::number(*tenths);
  };
  k.noValue = QStringLiteral("Не выбрана температура!");
  k.noDelete = QStringLiteral("Не выбрана температура!");
  k.range = QStringLiteral("Температура должна быть в диапазоне 36-40\u00BAC");
  k.duplicate = QStringLiteral("Температура с этой датой уже есть!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить температуру за ");
  k.recalcOnClose = true;  // the ovulation detection reads the temperatures
  return k;
}

RecordKindSpec mensKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Mens;
  twoColumnDesign(k);
  k.windowName = "wMens";
  k.title = QStringLiteral("Менструация");
  k.captionName = "stMensList";
  k.caption = QStringLiteral("Дни менструаций:");
  k.listName = "lbMens";
  k.headings = {QStringLiteral("Дата"), QStringLiteral("Обильность")};
  k.rowHeight = 20;  // the pips are drawn to the row height
  // Only the value column gets the pips; nullptr means that the date column has no delegate of its
  // own.
  k.columnDelegate = [](int column, QObject* parent) -> QAbstractItemDelegate* {
    return column == 1 ? pipDelegate(parent) : nullptr;
  };
  k.buttons = {{RecordButtonRole::Add, "bbAdd", 46, "mens24_add", QStringLiteral("Добавить менструацию")},
               {RecordButtonRole::EditDate, "bbRen1", 88, "ren24", QStringLiteral("Редактировать дату")},
               {RecordButtonRole::EditValue, "bbRen", 130, "mens24_edit", QStringLiteral("Редактироавть менструацию")},
               {RecordButtonRole::Delete, "bbDel", 173, "mens24_del", QStringLiteral("Удалить менструацию")}};
  k.presets = {QStringLiteral("1")};
  // The stored text goes into the cell unchecked; the check of the abundance happens on the way
  // back, in storedValue.
  k.showValue = [](RecordRow& row, const QString& stored) { row.cells[1] = stored; };
  // The number is written out again after parsing, so the record gets its plain digits and not the
  // characters as typed.
  k.storedValue = [](const RecordRow& row) -> std::optional<QString> {
    const std::optional<int> v = recordvalue::abundance(row.cells.value(1));
    if (!v) return std::nullopt;
    return QString::number(*v);
  };
  k.noValue = QStringLiteral("Не выбрана обильность!");
  k.range = QStringLiteral("Обильность должна быть в диапазоне 1-5");
  k.duplicate = QStringLiteral("Менструация с этой датой уже есть!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить дату менструации за ");
  return k;
}

RecordKindSpec sexKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Sex;
  dateOnlyDesign(k);
  k.windowName = "wSex";
  k.title = QStringLiteral("Дни близости");
  k.captionName = "stSexList";
  k.caption = QStringLiteral("Даты близости:");
  k.listName = "lbSex";
  k.buttons = {{RecordButtonRole::Add, "bbAdd", 46, "users24_add", QStringLiteral("Добавить день близости")},
               {RecordButtonRole::EditDate, "bbRen1", 88, "users24_edit", QStringLiteral("Редактировать день близости")},
               {RecordButtonRole::Delete, "bbDel", 130, "users24_del", QStringLiteral("Удалить день близости")}};
  // There is no value cell to convert, so this kind sets no storedValue and gives a new row's
  // value as a constant.
  k.insertValue = QString("");
  k.duplicate = QStringLiteral("Такая дата близости уже есть!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить дату близости за ");
  return k;
}

RecordKindSpec cycleKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Cycle;
  dateOnlyDesign(k);
  k.windowName = "wCycle";
  k.title = QStringLiteral("Список циклов");
  k.captionName = "stCycleList";
  k.caption = QStringLiteral("Даты начала:");
  k.listName = "lbCycle";
  k.buttons = {{RecordButtonRole::Add, "bbAdd", 46, "cycle_add24", QStringLiteral("Добавить цикл")},
               {RecordButtonRole::EditDate, "bbRen1", 88, "cycle_edit24", QStringLiteral("Редактировать цикл")},
               {RecordButtonRole::Delete, "bbDel", 130, "cycle_del24", QStringLiteral("Удалить цикл")}};
  // A new start has no ovulation day yet; the recalculation right after the insert finds it.
  k.insertValue = QStringLiteral("0");
  k.duplicate = QStringLiteral("Начало цикла с такой датой уже есть!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить дату начала цикла ");
  // The list of starts is refreshed at three moments: fully on closing, fully right after an
  // insert, so that the 0 stored above does not wait for the closing, and in the statistics alone
  // after a deletion.
  k.recalcOnClose = true;
  k.recalcAfterInsert = true;
  k.statsAfterDelete = true;
  return k;
}

// The kind comes from a free function because it is needed before the base class is constructed,
// when no member function may be called yet.
wTemp::wTemp() : RecordWindow(tempKind()) {}
wMens::wMens() : RecordWindow(mensKind()) {}
wSex::wSex() : RecordWindow(sexKind()) {}
wCycle::wCycle() : RecordWindow(cycleKind()) {}

namespace {

// The window is shown first because both operations work on its loaded list. Their result is
// passed on: false when another edit is under way or, for an edit, when no row holds the day. W
// must be a RecordWindow or offer the same two methods.
template <class W>
RecordEntry entryOf() {
  return {[](const VDate& day) { return showRecordWindow<W>()->beginAddFor(day); },
          [](const VDate& day) { return showRecordWindow<W>()->beginEditFor(day); }};
}

}  // namespace

// Only functions are stored here; no window is created until a day action calls one of them.
void registerRecordEntries() {
  setRecordEntry(RecordKind::Cycle, entryOf<wCycle>());
  setRecordEntry(RecordKind::Mens, entryOf<wMens>());
  setRecordEntry(RecordKind::Sex, entryOf<wSex>());
  setRecordEntry(RecordKind::Temp, entryOf<wTemp>());
  setRecordEntry(RecordKind::Cervik, entryOf<wCervik>());
  setRecordEntry(RecordKind::Simpto, entryOf<wSimpto>());
  setRecordEntry(RecordKind::Note, entryOf<wNotes>());
}
