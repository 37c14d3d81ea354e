#include "ui/records/recordlist.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

RecordModel::RecordModel(QStringList headings, int columns, Qt::Alignment alignment, QObject* parent)
    : QAbstractTableModel(parent), headings_(std::move(headings)), columns_(columns), alignment_(alignment) {}

int RecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int RecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant RecordModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count() || index.column() >= columns_) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignment_);
    case Qt::UserRole:
      return rowAt(index.row()).tags.value(index.column());
    default:
      return QVariant();
  }
}

bool RecordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= count()) return false;
  setText(index.row(), index.column(), value.toString());
  return true;
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headings_.value(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

void RecordModel::setRows(std::vector<RecordRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void RecordModel::appendRow(RecordRow row) {
  beginInsertRows(QModelIndex(), count(), count());
  rows_.push_back(std::move(row));
  endInsertRows();
}

void RecordModel::removeRowAt(int row) {
  if (row < 0 || row >= count()) return;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

QString RecordModel::text(int row, int column) const {
  if (row < 0 || row >= count()) return QString();
  return rowAt(row).cells.value(column);
}

void RecordModel::setText(int row, int column, const QString& text) {
  if (row < 0 || row >= count() || column < 0 || column >= columns_) return;
  QStringList& cells = rows_[size_t(row)].cells;
  while (cells.size() <= column) cells << QString();
  cells[column] = text;
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i);
}

void RecordModel::setStored(int row, qint64 rowid, const VDate& day) {
  if (row < 0 || row >= count()) return;
  rows_[size_t(row)].rowid = rowid;
  rows_[size_t(row)].day = day;
}

void RecordModel::setTag(int row, int column, const QVariant& tag) {
  if (row < 0 || row >= count() || column < 0 || column >= columns_) return;
  QVector<QVariant>& tags = rows_[size_t(row)].tags;
  while (tags.size() <= column) tags << QVariant();
  tags[column] = tag;
}

int RecordModel::rowOfDay(const VDate& day) const {
  const VDate d = day.midnight();
  for (int i = 0; i < count(); ++i)
    if (rows_[size_t(i)].isStored() && rows_[size_t(i)].day == d) return i;
  return -1;
}

void RecordModel::removeRowsOfDay(const VDate& day) {
  for (int i = count() - 1; i >= 0; --i)
    if (rows_[size_t(i)].isStored() && rows_[size_t(i)].day == day) removeRowAt(i);
}

// ---------------------------------------------------------------------------------------------

RecordList::RecordList(QWidget* parent) : QTableView(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabKeyNavigation(false);
  setWordWrap(false);
  verticalHeader()->hide();
  // Every row is as high as the first: the list never measures its rows one by one.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

void RecordList::setRecordModel(RecordModel* model) {
  model_ = model;
  setModel(model);
  if (model) connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RecordList::dropEdit);
}

int RecordList::selectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void RecordList::selectOnly(int row) {
  if (!model_ || row < 0 || row >= model_->count()) return;
  selectionModel()->setCurrentIndex(model_->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool RecordList::openCell(int row, int column) {
  if (!model_ || isEditing() || row < 0 || row >= model_->count()) return false;
  const QModelIndex index = model_->index(row, column);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
  QTableView::edit(index);
  if (auto* line = qobject_cast<QLineEdit*>(editor())) {
    // The typed text stands where the cell's text stood, all of it chosen for typing over.
    line->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    line->selectAll();
  }
  return isEditing();
}

bool RecordList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opened = QTableView::edit(index, trigger, event);
  if (opened && !editor_) {
    if (QWidget* w = indexWidget(index)) {
      editor_ = w;
      editIndex_ = index;
      holdFocus(editBlocks_);
    }
  }
  return opened;
}

void RecordList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // A delegate may close one editor twice (Return, then the focus leaving it): only the first
  // close of the open editor ends the edit.
  if (!editor || editor != editor_) {
    QTableView::closeEditor(editor, hint);
    return;
  }
  const int row = editIndex_.row(), column = editIndex_.column();
  editor_.clear();
  editIndex_ = QPersistentModelIndex();
  // The list takes the focus back from the closing editor.
  holdFocus(false);
  const bool cancelled = hint == QAbstractItemDelegate::RevertModelCache;
  // Tab ends the edit like Return: no further cell opens.
  if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
    hint = QAbstractItemDelegate::SubmitModelCache;
  QTableView::closeEditor(editor, hint);
  if (cancelled)
    emit editCancelled(row, column);
  else
    emit editCommitted(row, column);
}

void RecordList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  if (editor_ && !parent.isValid() && editIndex_.row() >= start && editIndex_.row() <= end) dropEdit();
  QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void RecordList::dropEdit() {
  QWidget* e = editor_.data();
  if (!e) return;
  editor_.clear();
  editIndex_ = QPersistentModelIndex();
  holdFocus(false);
  // Closed while its cell still exists, so that the view gives the list the focus and lets the
  // editor go; no hint, so no commit follows.
  QTableView::closeEditor(e, QAbstractItemDelegate::NoHint);
}

void RecordList::finishEdit() {
  if (QWidget* e = editor_.data()) {
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::SubmitModelCache);
  }
}

void RecordList::cancelEdit() {
  if (QWidget* e = editor_.data()) closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

void RecordList::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool passesUp = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
  if (inputBlocked()) {
    // The window's default and cancel buttons still answer Return and Esc, unless the keys
    // come from an open cell's editor, whose edit they end.
    if (passesUp && !isEditing())
      event->ignore();
    else
      event->accept();
    return;
  }
  // The Delete key (and the backspace key where it stands in for it) deletes the selected row;
  // the list goes on with its own handling of the key.
  if (!isEditing() && (key == Qt::Key_Delete || key == Qt::Key_Backspace) && event->modifiers() == Qt::NoModifier)
    emit deletePressed();
  QTableView::keyPressEvent(event);
}

bool RecordList::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (inputBlocked()) {
        event->accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QTableView::viewportEvent(event);
}

void RecordList::holdFocus(bool hold) {
  if (hold == focusHeld_) return;
  focusHeld_ = hold;
  if (hold) {
    heldPolicy_ = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
  } else {
    setFocusPolicy(heldPolicy_);
  }
}

void RecordList::updateGeometries() {
  QTableView::updateGeometries();
  // The list never scrolls sideways: showing a cell of the last column, or an editor a little
  // wider than its cell, must not push the date column out of sight with no scroll bar to
  // bring it back.
  horizontalScrollBar()->setRange(0, 0);
}
