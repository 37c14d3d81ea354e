#include "ui/records/observations.h"

#include <QComboBox>
#include <QHeaderView>
#include <QToolButton>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "ui/records/markdelegate.h"
#include "ui/records/recordvalues.h"

namespace {

// A pop-up below the list: disabled, its first item chosen, a choice of the user (the item
// already shown included) raising `chosen`.
template <class W, class F>
QComboBox* choicePopup(W* w, const char* name, QRect place, const QStringList& items, F chosen) {
  auto* pm = placeControl<QComboBox>(w, name, place.x(), place.y(), place.width(), place.height());
  pm->addItems(items);
  pm->setCurrentIndex(0);
  pm->setEnabled(false);
  QObject::connect(pm, &QComboBox::activated, w, chosen);
  return pm;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cervical mucus

RecordKindSpec cervikKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Cervik;
  k.windowName = "wCervik";
  k.title = QStringLiteral("Цервикальные данные");
  k.size = QSize(470, 384);
  k.captionName = "stCervikList";
  k.caption = QStringLiteral("Дни наблюдений:");
  k.captionRect = QRect(20, 14, 338, 20);
  k.listName = "lbCervik";
  k.listRect = QRect(20, 46, 338, 284);
  k.doRect = QRect(370, 14, 80, 20);
  k.buttonX = 395;
  k.buttons = {
      {RecordButtonRole::Add, "bbAdd", 46, "cervik_add24", QStringLiteral("Добавить цервикальные данные")},
      {RecordButtonRole::EditDate, "bbRen1", 88, "ren24", QStringLiteral("Редактировать дату")},
      {RecordButtonRole::EditValue, "bbRen", 130, "cervik_edit24", QStringLiteral("Редактировать цервикальные данные")},
      {RecordButtonRole::Delete, "bbDel", 173, "cervik_del24", QStringLiteral("Удалить цервикальные данные")}};
  k.okRect = QRect(370, 342, 80, 22);
  k.columns = 2;
  k.headings = {QStringLiteral("Дата"), QStringLiteral("Ощущения")};
  // The date column just wide enough for a date, so that the longest description fits beside it.
  k.columnWidths = {90, 200};
  k.resizableColumns = true;
  k.alignment = Qt::AlignCenter;
  k.valueColumn = 1;
  k.valueTyped = false;
  // A new row holds the first description with its code 0; its date cell opens.
  k.presets = {recordvalue::mucusTexts().value(0)};
  k.presetTags = {QVariant(), 0};
  k.addColumn = 0;
  k.addSetsPrevDate = true;
  k.editBlocksList = true;
  k.showValue = [](RecordRow& row, const QString& stored) {
    const recordvalue::ChoiceCell c = recordvalue::choiceCell(recordvalue::mucusTexts(), stored);
    row.cells[1] = c.text;
    row.tags = {QVariant(), c.tag};
  };
  // The code comes from the row's tag, never from the description shown: a code another writer
  // stored outside 0 to 2 is written back as it was, not turned into the ovulation sign.
  k.storedValue = [](const RecordRow& row) -> std::optional<QString> {
    return recordvalue::choiceStored(row.tags.value(1));
  };
  k.noValue = QStringLiteral("Не выбраны цервикальные данные!");
  k.duplicate = QStringLiteral("Цервикальные данные за эту дату уже есть!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить цервикальные данные за ");
  k.recalcOnClose = true;  // the ovulation detection reads the mucus
  return k;
}

wCervik::wCervik() : RecordWindow(cervikKind()) {
  pmSelect = choicePopup(this, "pmSelect", QRect(118, 342, 240, 20), recordvalue::mucusTexts(),
                         [this](int index) { pmSelect_Change(index); });
  setTabOrder(list, pmSelect);
}

void wCervik::mEditCervik() {
  const int row = list->selectedRow();
  if (row < 0) {
    services().error(kindSpec().noValue, list);
    return;
  }
  beginChoice(pmSelect);
}

void wCervik::beginValueEdit(int /*row*/) { mEditCervik(); }

void wCervik::beginEditRow(int /*row*/) { mEditCervik(); }

void wCervik::pmSelect_Change(int index) {
  storeChoice(pmSelect, 1, index, [](const RecordRow& row) { return recordvalue::choiceStored(row.tags.value(1)); });
}

// ---------------------------------------------------------------------------------------------
// Cervix examination

namespace {

struct Attribute {
  const char* button;
  int y;
  const char* picture;
  const char* tip;
  const char* popup;
  const char* noneSelected;
};

const Attribute kAttributes[3] = {
    {"bbPlotn", 130, "simpto1_edit24", "Редактировать плотность", "pmSelPlot", "Не выбрана плотность!"},
    {"bbVlazhn", 172, "simpto2_edit24", "Редактировать влажность", "pmSelVlazh", "Не выбрана влажность!"},
    {"bbRaspol", 214, "simpto3_edit24", "Редактировать расположение", "pmSelRaspol", "Не выбрано расположение!"},
};

// The place of an attribute's pop-up below the list: under its column, 2 pixels in from each
// side, so that it follows the column's width.
QRect underColumn(const RecordList* list, int column) {
  const QHeaderView* header = list->horizontalHeader();
  const int left = list->x() + list->frameWidth() + header->sectionPosition(column);
  return QRect(left + 2, 342, header->sectionSize(column) - 4, 20);
}

}  // namespace

RecordKindSpec simptoKind() {
  RecordKindSpec k;
  k.kind = RecordKind::Simpto;
  k.windowName = "wSimpto";
  k.title = QStringLiteral("Симптотермальные данные");
  k.size = QSize(736, 382);
  k.captionName = "stSimptoList";
  k.caption = QStringLiteral("Дни наблюдений шейки матки:");
  k.captionRect = QRect(20, 14, 604, 20);
  k.listName = "lbSimpto";
  k.listRect = QRect(20, 46, 604, 284);
  k.doRect = QRect(636, 14, 80, 20);
  k.buttonX = 661;
  // One column of buttons from the top: add, date, firmness, moisture, position, opening, delete.
  k.buttons = {{RecordButtonRole::Add, "bbAdd", 46, "simpto_add24", QStringLiteral("Добавить симптотермальные данные")},
               {RecordButtonRole::EditDate, "bbDate", 88, "ren24", QStringLiteral("Редактировать дату")}};
  for (const Attribute& a : kAttributes)
    k.buttons.push_back({RecordButtonRole::Own, a.button, a.y, a.picture, QString::fromUtf8(a.tip)});
  k.buttons.push_back(
      {RecordButtonRole::EditValue, "bbRaskr", 256, "simpto_edit24", QStringLiteral("Редактировать раскрытие")});
  k.buttons.push_back(
      {RecordButtonRole::Delete, "bbDel", 300, "simpto_del24", QStringLiteral("Удалить симптотермальные данные")});
  k.okRect = QRect(636, 342, 80, 22);
  k.columns = 5;
  k.headings = {QStringLiteral("Дата"), QStringLiteral("Плотность"), QStringLiteral("Влажность"),
                QStringLiteral("Расположение"), QStringLiteral("Раскрытие")};
  // The attribute columns a little narrower than the design's 140, so that the opening's
  // heading fits beside the scroll bar.
  k.columnWidths = {100, 132, 132, 132};
  k.resizableColumns = true;
  k.alignment = Qt::AlignCenter;
  k.columnDelegate = [](int column, QObject* parent) -> QAbstractItemDelegate* {
    return column == 4 ? openingDotDelegate(parent) : nullptr;
  };
  k.valueColumn = 4;
  // Firm, dry, low (the codes 0) and closed.
  k.presets = {recordvalue::cervixTexts(0).value(0), recordvalue::cervixTexts(1).value(0),
               recordvalue::cervixTexts(2).value(0), QStringLiteral("1")};
  k.presetTags = {QVariant(), 0, 0, 0};
  k.addColumn = 4;
  k.editEntryColumn = 4;
  k.editBlocksList = true;
  k.showValue = [](RecordRow& row, const QString& stored) {
    const QStringList fields = recordvalue::simptoFields(stored);
    row.tags = {QVariant(), QVariant(), QVariant(), QVariant()};
    for (int a = 0; a < 3; ++a) {
      const recordvalue::ChoiceCell c = recordvalue::choiceCell(recordvalue::cervixTexts(a), fields[a]);
      row.cells[a + 1] = c.text;
      row.tags[a + 1] = c.tag;
    }
    row.cells[4] = fields[3];
  };
  // Checked at the end of every cell edit, a date edit included.
  k.storedValue = [](const RecordRow& row) -> std::optional<QString> {
    if (!recordvalue::opening(row.cells.value(4))) return std::nullopt;
    return recordvalue::simptoValue(row.tags, row.cells.value(4));
  };
  k.noValue = QStringLiteral("Не выбрано раскрытие!");
  k.range = QStringLiteral("Раскрытие шейки должно быть в диапазоне 1-3");
  k.duplicate = QStringLiteral("Симтотермальные данные за эту дату уже есть!");
  k.deleteQuestion = QStringLiteral("Вы уверены, что хотите удалить симптотермальные данные за ");
  k.recalcOnClose = true;  // the ovulation detection reads the examinations
  return k;
}

wSimpto::wSimpto() : RecordWindow(simptoKind()) {
  // The date and the opening buttons are the protocol's date and value edits.
  bbDate = bbRen1;
  bbRaskr = bbRen;
  QToolButton** buttons[3] = {&bbPlotn, &bbVlazhn, &bbRaspol};
  QComboBox** popups[3] = {&pmSelPlot, &pmSelVlazh, &pmSelRaspol};
  QWidget* previous = list;
  for (int a = 0; a < 3; ++a) {
    const Attribute& at = kAttributes[a];
    *buttons[a] = button(at.button);
    connect(*buttons[a], &QToolButton::clicked, this, [this, a] {
      if (!gpED1) mEditAttribute(a + 1);
    });
    *popups[a] = choicePopup(this, at.popup, underColumn(list, a + 1), recordvalue::cervixTexts(a),
                             [this, a](int index) { pmSel_Change(a + 1, index); });
    setTabOrder(previous, *popups[a]);
    previous = *popups[a];
  }
}

QComboBox* wSimpto::popupOf(int column) const {
  switch (column) {
    case 1: return pmSelPlot;
    case 2: return pmSelVlazh;
    case 3: return pmSelRaspol;
    default: return nullptr;
  }
}

void wSimpto::mEditAttribute(int column) {
  QComboBox* popup = popupOf(column);
  if (!popup) return;
  if (list->selectedRow() < 0) {
    services().error(QString::fromUtf8(kAttributes[column - 1].noneSelected), list);
    return;
  }
  beginChoice(popup);
}

void wSimpto::pmSel_Change(int column, int index) {
  if (QComboBox* popup = popupOf(column))
    storeChoice(popup, column, index,
                [](const RecordRow& row) { return recordvalue::simptoValue(row.tags, row.cells.value(4)); });
}

void wSimpto::list_DoubleClick(int row, int column) {
  // The date and the opening open their cells; an attribute begins its choice.
  if (column < 1 || column > 3 || list->isEditing() || row < 0 || row >= records()->count()) {
    RecordWindow::list_DoubleClick(row, column);
    return;
  }
  markStoredEdit(row);
  mEditAttribute(column);
}
