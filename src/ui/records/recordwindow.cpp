#include "ui/records/recordwindow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "core/pictures.h"
#include "core/properties.h"
#include "platform/services.h"
#include "store/dbinit.h"
#include "ui/records/recordhost.h"

namespace {

const QString kBadDate = QStringLiteral("Неверный формат даты!");

// Clears the window's commit flag when the commit ends, unless the window went meanwhile.
class CommitScope {
 public:
  CommitScope(RecordWindow* w, bool& flag) : w_(w), flag_(flag) { flag_ = true; }
  ~CommitScope() {
    if (w_) flag_ = false;
  }

 private:
  QPointer<RecordWindow> w_;
  bool& flag_;
};

}  // namespace

RecordWindow::RecordWindow(RecordKindSpec kind) : SecondaryWindow(true), spec_(std::move(kind)) {
  setObjectName(QString::fromLatin1(spec_.windowName));
  setWindowTitle(spec_.title);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(spec_.size);
  buildControls();
}

RecordWindow::~RecordWindow() {
  // An edit still open ends while the dialog part hides during destruction: its commit must not
  // reach this half-destroyed window.
  list->disconnect(this);
}

void RecordWindow::buildControls() {
  stList = placeControl<QLabel>(this, spec_.captionName, spec_.captionRect.x(), spec_.captionRect.y(),
                                spec_.captionRect.width(), spec_.captionRect.height());
  stList->setText(spec_.caption);
  stList->setAlignment(Qt::AlignCenter);

  list = placeControl<RecordList>(this, spec_.listName, spec_.listRect.x(), spec_.listRect.y(),
                                  spec_.listRect.width(), spec_.listRect.height());
  list->setRecordModel(new RecordModel(spec_.headings, spec_.columns, spec_.alignment, list));
  list->setShowGrid(spec_.gridLines);
  QHeaderView* header = list->horizontalHeader();
  header->setVisible(!spec_.headings.isEmpty());
  header->setStretchLastSection(true);
  header->setSectionResizeMode(spec_.resizableColumns ? QHeaderView::Interactive : QHeaderView::Fixed);
  if (!spec_.headings.isEmpty()) header->setDefaultAlignment(Qt::AlignCenter);
  // Rows as compact as a list box's, unless the kind sets their height.
  list->verticalHeader()->setMinimumSectionSize(1);
  list->verticalHeader()->setDefaultSectionSize(spec_.rowHeight > 0 ? spec_.rowHeight
                                                                    : list->fontMetrics().height() + 5);
  // Columns without given widths share the room beside the scroll bar.
  const int room = spec_.listRect.width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c + 1 < spec_.columns; ++c)
    list->setColumnWidth(c, c < spec_.columnWidths.size() ? spec_.columnWidths[c] : room / spec_.columns);
  // The stretched last column never gets narrower than its width before the stretch, so that
  // width is the least: the column then fills just the room the others leave, and its heading
  // stops at the scroll bar.
  list->setColumnWidth(spec_.columns - 1, header->minimumSectionSize());
  list->setEditBlocksInput(spec_.editBlocksList);
  if (spec_.columnDelegate)
    for (int c = 0; c < spec_.columns; ++c)
      if (QAbstractItemDelegate* d = spec_.columnDelegate(c, list)) list->setItemDelegateForColumn(c, d);

  stDo = placeControl<QLabel>(this, "stDo", spec_.doRect.x(), spec_.doRect.y(), spec_.doRect.width(),
                              spec_.doRect.height());
  stDo->setText(QStringLiteral("Действия:"));
  stDo->setAlignment(Qt::AlignCenter);

  for (const RecordButton& b : spec_.buttons) {
    auto* tb = placeControl<QToolButton>(this, b.name, spec_.buttonX, b.y, 30, 30);
    // The buttons take no focus: a click leaves an open cell edit open, which is why each of
    // them first looks at gpED1.
    tb->setFocusPolicy(Qt::NoFocus);
    tb->setToolTip(b.tip);
    tb->setIconSize(QSize(24, 24));
    const QPixmap pm = picture(QString::fromLatin1(b.picture));
    if (!pm.isNull()) tb->setIcon(QIcon(pm));
    switch (b.role) {
      case RecordButtonRole::Add:
        bbAdd = tb;
        connect(tb, &QToolButton::clicked, this, [this] { bbAdd_Action(); });
        break;
      case RecordButtonRole::EditDate:
        bbRen1 = tb;
        connect(tb, &QToolButton::clicked, this, [this] { bbRen1_Action(); });
        break;
      case RecordButtonRole::EditValue:
        bbRen = tb;
        connect(tb, &QToolButton::clicked, this, [this] { bbRen_Action(); });
        break;
      case RecordButtonRole::Delete:
        bbDel = tb;
        connect(tb, &QToolButton::clicked, this, [this] { bbDel_Action(); });
        break;
      case RecordButtonRole::Own:
        break;
    }
  }

  pbOK = placeControl<QPushButton>(this, "pbOK", spec_.okRect.x(), spec_.okRect.y(), spec_.okRect.width(),
                                   spec_.okRect.height());
  pbOK->setText(QStringLiteral("Закрыть"));
  pbOK->setDefault(true);
  setTabOrder(pbOK, list);

  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(list, &RecordList::editCommitted, this, &RecordWindow::list_CellAction);
  connect(list, &RecordList::editCancelled, this, &RecordWindow::list_CellCancel);
  connect(list, &RecordList::cellDoubleClicked, this, [this](int row, int column) { list_DoubleClick(row, column); });
  connect(list, &RecordList::deletePressed, this, [this] { mDel(); });
}

QToolButton* RecordWindow::button(const char* name) const {
  return findChild<QToolButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

std::optional<RecordScope> RecordWindow::scope() const { return currentScope(spec_.kind); }

// ---------------------------------------------------------------------------------------------
// Open, load, close

void RecordWindow::onOpen() {
  mLoad();
  // The latest days are in view, where new rows are added.
  list->scrollToBottom();
  list->setFocus();
}

void RecordWindow::mLoad() {
  std::vector<RecordRow> rows;
  if (const std::optional<std::vector<DayRecord>> stored = readRecords(spec_.kind)) {
    const std::vector<DayRecord>& recs = *stored;
    rows.reserve(recs.size());
    // Each row of a day shows the value of its day's first record (the lowest rowid), as a
    // query of the day's value would give it; an entry shows its own.
    std::vector<size_t> first;
    if (!spec_.entries) first = dayrecords::firstOfDays(recs);
    QString dayText;
    VDate textDay;
    for (size_t i = 0; i < recs.size(); ++i) {
      const VDate day = recs[i].moment.midnight();
      if (i == 0 || day != textDay) {
        textDay = day;
        dayText = day.shortDate();
      }
      RecordRow row;
      row.cells.reserve(spec_.columns);
      row.cells << dayText;
      for (int c = 1; c < spec_.columns; ++c) row.cells << QString();
      row.rowid = recs[i].rowid;
      row.day = spec_.entries ? recs[i].moment : day;
      if (spec_.showValue) spec_.showValue(row, recs[spec_.entries ? i : first[i]].value);
      rows.push_back(std::move(row));
    }
  }
  list->setUpdatesEnabled(false);
  records()->setRows(std::move(rows));
  list->setUpdatesEnabled(true);
}

bool RecordWindow::canClose() {
  if (gpCCwTemp || inCommit_) return false;
  // An edit still open is stored (or refused) before the window closes and recalculates.
  list->finishEdit();
  return !gpCCwTemp && !inCommit_;
}

void RecordWindow::onClose() {
  gpQNoteOpen = false;
  gpED1 = false;
  RecordHost* host = recordHost();
  if (spec_.recalcOnClose) {
    host->calcDays();
    host->calcOvul();
  }
  if (spec_.refreshGrid) host->refreshGrid();
}

void RecordWindow::pbOK_Action() {
  done(QDialog::Accepted);
  if (spec_.refreshGrid) recordHost()->refreshGrid();
}

void RecordWindow::keyPressEvent(QKeyEvent* event) {
  // Esc presses the close button, which is also the cancel button.
  if (event->matches(QKeySequence::Cancel)) {
    pbOK->click();
    return;
  }
  SecondaryWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Beginning an edit

void RecordWindow::bbAdd_Action() {
  if (gpED1) return;
  // An entry is stamped with the moment of the click, however long its edit then takes.
  beginAddRow(spec_.entries ? VDate::now() : VDate::today());
}

void RecordWindow::beginAddRow(const VDate& day) {
  gpED = false;
  gpED1 = true;
  if (spec_.valueTyped && spec_.valueColumn > 0) gpPrevTemp = spec_.presets.value(spec_.valueColumn - 1);
  const QString dayText = day.shortDate();
  if (spec_.addSetsPrevDate) gpPrevDate = dayText;
  RecordRow row;
  row.cells << dayText << spec_.presets;
  while (row.cells.size() < spec_.columns) row.cells << QString();
  row.tags = spec_.presetTags;
  if (spec_.entries) row.day = day;  // the moment the entry will be stored under
  records()->appendRow(std::move(row));
  list->openCell(records()->count() - 1, spec_.addColumn);
}

void RecordWindow::bbRen1_Action() {
  if (gpED1) return;
  const int row = list->selectedRow();
  if (row < 0) {
    services().error(spec_.noDate, list);
    return;
  }
  markStoredEdit(row);
  list->openCell(row, 0);
}

void RecordWindow::markStoredEdit(int row) {
  gpED = true;
  gpED1 = true;
  gpPrevDate = records()->text(row, 0);
  if (spec_.valueTyped && spec_.valueColumn > 0) gpPrevTemp = records()->text(row, spec_.valueColumn);
}

void RecordWindow::bbRen_Action() {
  if (gpED1 || spec_.valueColumn <= 0) return;
  const int row = list->selectedRow();
  if (row < 0) {
    services().error(spec_.noValue, list);
    return;
  }
  beginValueEdit(row);
}

void RecordWindow::beginValueEdit(int row) {
  markStoredEdit(row);
  gpPrevTemp = records()->text(row, spec_.valueColumn);
  list->openCell(row, spec_.valueColumn);
}

void RecordWindow::list_DoubleClick(int row, int column) {
  // The first click of a double-click has ended an edit that was open, unless the editor
  // kept the click: then the edit goes on.
  if (list->isEditing()) return;
  if (spec_.doubleClick == RecordDoubleClick::SelectedRowDate) {
    const int selected = list->selectedRow();
    if (selected < 0) return;
    gpED = true;
    gpED1 = true;
    gpPrevDate = records()->text(selected, 0);
    gpPrevTemp = gpPrevDate;
    list->openCell(selected, 0);
    return;
  }
  if (row < 0 || row >= records()->count()) return;
  // The value text before the edit is the value cell's, whichever cell was double-clicked, so
  // that a refusal never puts a date into the value cell.
  markStoredEdit(row);
  if (column == 0 || spec_.valueColumn <= 0)
    list->openCell(row, 0);
  else
    beginValueEdit(row);
}

bool RecordWindow::beginAddFor(const VDate& day) {
  if (gpED1 || list->isEditing()) return false;
  beginAddRow(day.midnight());
  return true;
}

bool RecordWindow::beginEditFor(const VDate& day) {
  if (gpED1 || list->isEditing()) return false;
  const int row = rowOfDay(day);
  if (row < 0) return false;
  list->selectOnly(row);
  beginEditRow(row);
  return true;
}

void RecordWindow::beginEditRow(int row) {
  markStoredEdit(row);
  list->openCell(row, spec_.editEntryColumn);
}

int RecordWindow::rowOfDay(const VDate& day) const { return records()->rowOfDay(day); }

// ---------------------------------------------------------------------------------------------
// The end of an edit

void RecordWindow::refusalBox(const QString& text) {
  gpCCwTemp = true;
  services().error(text);
  gpCCwTemp = false;
}

void RecordWindow::refuseEdit(int row) {
  if (row < 0 || row >= records()->count()) return;
  if (!records()->rowAt(row).isStored()) {
    records()->removeRowAt(row);
    return;
  }
  // Both texts return, so that the row never shows a day it is not stored under.
  records()->setText(row, 0, gpPrevDate);
  if (spec_.valueTyped && spec_.valueColumn > 0) records()->setText(row, spec_.valueColumn, gpPrevTemp);
}

void RecordWindow::list_CellAction(int row, int /*column*/) {
  gpED1 = false;
  if (row < 0 || row >= records()->count()) return;
  if (spec_.entries) {
    commitEntry(row);
    return;
  }
  const QPointer<RecordWindow> self(this);
  const CommitScope committing(this, inCommit_);
  // Whether the row is stored is the row's own: a new row is inserted, a stored one updated.
  const bool stored = records()->rowAt(row).isStored();

  // 1. The date.
  const std::optional<VDate> parsed = VDate::parseShortDate(records()->text(row, 0));
  if (!parsed) {
    services().error(kBadDate);
    if (self) refuseEdit(row);
    return;
  }
  const VDate day = parsed->midnight();

  // 2. The value.
  std::optional<QString> value;
  if (spec_.storedValue) {
    value = spec_.storedValue(records()->rowAt(row));
    if (!value) {
      refusalBox(spec_.range);
      if (self) refuseEdit(row);
      return;
    }
  }

  const std::optional<RecordScope> sc = scope();
  if (!sc) {
    finishWrite(false);
    return;
  }

  // 3. No other row may hold the day: neither another row of the list nor a stored record.
  const qint64 rowid = records()->rowAt(row).rowid;
  bool taken = false;
  for (int i = 0; i < records()->count() && !taken; ++i)
    taken = i != row && records()->rowAt(i).isStored() && records()->rowAt(i).day == day;
  if (!taken) {
    const std::optional<QVector<qint64>> onDay = dayrecords::rowsOfDay(*sc, day);
    if (!onDay) {
      finishWrite(false);
      return;
    }
    for (const qint64 id : *onDay) taken = taken || id != rowid;
  }
  if (taken) {
    refusalBox(spec_.duplicate);
    if (self) refuseEdit(row);
    return;
  }

  if (stored) {
    // A kind without a value check never rewrites the stored value: a re-dated cycle start
    // keeps its ovulation day, fixed by hand or not.
    const dayrecords::WriteResult written =
        value ? dayrecords::update(*sc, rowid, day, *value) : dayrecords::updateDate(*sc, rowid, day);
    if (!finishWrite(written)) return;
    mLoad();
    gpED = false;
    selectStored(rowid);
    return;
  }

  const std::optional<qint64> id = dayrecords::insert(*sc, day, value ? *value : spec_.insertValue);
  if (!finishWrite(id.has_value())) return;
  // The row keeps its texts as typed and its place until the list is next loaded.
  records()->setStored(row, *id, day);
  if (spec_.recalcAfterInsert) {
    recordHost()->calcDays();
    recordHost()->calcOvul();
  }
}

void RecordWindow::commitEntry(int row) {
  const CommitScope committing(this, inCommit_);
  const RecordRow& r = records()->rowAt(row);
  const QString value = spec_.storedValue ? spec_.storedValue(r).value_or(QString()) : spec_.insertValue;
  const std::optional<RecordScope> sc = scope();
  if (r.isStored()) {
    const qint64 rowid = r.rowid;
    if (!finishWrite(sc ? dayrecords::updateValue(*sc, rowid, value) : false)) return;
    mLoad();
    gpED = false;
    selectStored(rowid);
    return;
  }
  const VDate moment = r.day;
  const std::optional<qint64> id = sc ? dayrecords::insertAt(*sc, moment, value) : std::nullopt;
  if (!finishWrite(id.has_value())) return;
  records()->setStored(row, *id, moment);
}

void RecordWindow::list_CellCancel(int row, int /*column*/) {
  gpED1 = false;
  if (row >= 0 && row < records()->count() && !records()->rowAt(row).isStored()) records()->removeRowAt(row);
}

QString unreadableTextErrorText() {
  return QStringLiteral("Текст записи хранится не в кодировке UTF-8 и не может быть сохранён без потерь: "
                        "замените знаки «\uFFFD» или удалите запись.");
}

bool commitRecordWrite(const dayrecords::WriteResult& written) {
  if (!written.ok) {
    gpDB->rollback();
    services().error(written.textRefused ? unreadableTextErrorText() : dbWriteErrorText());
    return false;
  }
  return gmCommit();
}

bool RecordWindow::finishWrite(const dayrecords::WriteResult& written) {
  const QPointer<RecordWindow> self(this);
  const bool ok = commitRecordWrite(written);
  if (!ok && self) mLoad();
  return ok;
}

bool RecordWindow::rewriteRow(int row, const QString& value) {
  if (row < 0 || row >= records()->count() || !records()->rowAt(row).isStored()) return false;
  const std::optional<RecordScope> sc = scope();
  const RecordRow& r = records()->rowAt(row);
  return finishWrite(sc ? dayrecords::update(*sc, r.rowid, r.day, value) : false);
}

void RecordWindow::selectStored(qint64 rowid) {
  for (int i = 0; i < records()->count(); ++i)
    if (records()->rowAt(i).rowid == rowid) {
      list->selectOnly(i);
      list->scrollTo(records()->index(i, 0));
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// Delete

void RecordWindow::bbDel_Action() {
  if (gpED1) return;
  mDel();
}

void RecordWindow::mDel() {
  const int row = list->selectedRow();
  if (row < 0) {
    services().error(spec_.noDelete, list);
    return;
  }
  const QPointer<RecordWindow> self(this);
  const QString quoted = records()->text(row, spec_.entries ? spec_.deleteNameColumn : 0);
  if (!services().ask(spec_.deleteQuestion + QLatin1Char('"') + quoted + QStringLiteral("\"?"))) return;
  if (!self || row >= records()->count()) return;
  const RecordRow target = records()->rowAt(row);
  // A confirmed delete never ends in silence.
  if (!target.isStored()) {
    services().error(kBadDate);
    return;
  }
  const std::optional<RecordScope> sc = scope();
  if (spec_.entries) {
    // Only the entry itself goes; other entries of its day stay.
    if (!finishWrite(sc && dayrecords::removeRow(*sc, target.rowid))) return;
    records()->removeRowAt(row);
    return;
  }
  const std::optional<int> removed = sc ? dayrecords::removeDay(*sc, target.day) : std::nullopt;
  if (!finishWrite(removed.has_value())) return;
  // Every record of the day is gone, so every row of the day leaves the list.
  records()->removeRowsOfDay(target.day);
  if (spec_.statsAfterDelete) recordHost()->calcDays();
}

// ---------------------------------------------------------------------------------------------
// A value chosen from a pop-up

void RecordWindow::beginChoice(QComboBox* popup) {
  gpED1 = true;
  popup->setEnabled(true);
  list->setInputBlocked(true);
}

bool RecordWindow::storeChoice(QComboBox* popup, int column, int index,
                               const std::function<QString(const RecordRow&)>& valueOf) {
  const int row = list->selectedRow();
  if (row < 0 || index < 0) return false;
  records()->setText(row, column, popup->itemText(index));
  records()->setTag(row, column, index);
  gpED1 = false;
  popup->setEnabled(false);
  list->setInputBlocked(false);
  // The day stays, so no other row can hold it: nothing is checked, and the list keeps its order.
  return rewriteRow(row, valueOf(records()->rowAt(row)));
}
