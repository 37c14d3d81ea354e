#include "ui/users/calens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

#include "core/pictures.h"
#include "core/properties.h"
#include "platform/services.h"
#include "store/dbinit.h"
#include "store/legend.h"
#include "ui/users/mainlink.h"

namespace {


QToolButton* bevel(QWidget* parent, const char* name, int y, const char* pictureName, const char* tip) {
  auto* b = placeControl<QToolButton>(parent, name, 253, y, 30, 30);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(QString::fromUtf8(tip));
  b->setIconSize(QSize(24, 24));
  const QPixmap pm = picture(QString::fromLatin1(pictureName));
  if (!pm.isNull()) b->setIcon(QIcon(pm));
  return b;
}

}  // namespace

CalenNameDelegate::CalenNameDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* CalenNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QWidget* e = QStyledItemDelegate::createEditor(parent, option, index);
  editor_ = e;
  return e;
}

void CalenNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  QStyledItemDelegate::setModelData(editor, model, index);
  emit edited(index.row());
}

void CalenNameDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (editor == editor_) editor_.clear();
  QStyledItemDelegate::destroyEditor(editor, index);
}

bool CalenNameDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && editor == editor_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Esc presses "Закрыть", which keeps the typed name, as the close box does.
    finishEditing();
    emit escapePressed();
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void CalenNameDelegate::finishEditing() {
  if (QWidget* e = editor_.data()) {
    emit commitData(e);
    emit closeEditor(e, QAbstractItemDelegate::NoHint);
  }
}

wCalens::wCalens() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wCalens"));
  setWindowTitle(QStringLiteral("Редактирование календарей"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(318, 266);

  stCalList = placeControl<QLabel>(this, "stCalList", 20, 14, 200, 20);
  stCalList->setText(QStringLiteral("Список календарей:"));
  lbCal = placeControl<QListWidget>(this, "lbCal", 20, 46, 200, 200);
  lbCal->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing opens only through the rename button, a double-click or a new calendar.
  lbCal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  names_ = new CalenNameDelegate(lbCal);
  lbCal->setItemDelegate(names_);
  lbCal->installEventFilter(this);

  stDo = placeControl<QLabel>(this, "stDo", 218, 14, 100, 20);
  stDo->setText(QStringLiteral("Действия:"));
  bbAdd = bevel(this, "bbAdd", 46, "add24", "Добавить календарь");
  bbRen = bevel(this, "bbRen", 88, "ren24", "Переименовать календарь");
  bbDel = bevel(this, "bbDel", 130, "delete24", "Удалить календарь");

  pbOK = placeControl<QPushButton>(this, "pbOK", 228, 224, 80, 22);
  pbOK->setText(QStringLiteral("Закрыть"));
  pbOK->setDefault(true);

  connect(bbAdd, &QToolButton::clicked, this, [this] { bbAdd_Action(); });
  connect(bbRen, &QToolButton::clicked, this, [this] { bbRen_Action(); });
  connect(bbDel, &QToolButton::clicked, this, [this] { bbDel_Action(); });
  connect(lbCal, &QListWidget::itemDoubleClicked, this, [this] { lbCal_DoubleClick(); });
  connect(names_, &CalenNameDelegate::edited, this, [this](int row) { lbCal_CellAction(row); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(names_, &CalenNameDelegate::escapePressed, this, [this] { pbOK->click(); });
}

wCalens::~wCalens() {
  // The list's editor may still be open: its last commit, sent while the list is destroyed,
  // must not reach this half-destroyed window.
  names_->disconnect(this);
}

QListWidgetItem* wCalens::appendRow(const QString& name, int calenId) {
  auto* item = new QListWidgetItem(name);
  item->setData(kTagRole, calenId);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  lbCal->addItem(item);
  return item;
}

void wCalens::onOpen() {
  lbCal->clear();
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Calen_Name, CalenID from Users_Calendars where UserID=? order by rowid"), {gpCurUser});
  if (!rs.isValid()) {
    // A list that cannot be read is not an empty one: nothing to edit, and nothing changes.
    showReadError(QStringLiteral("список календарей"));
    listUnread_ = true;
    reject();
    return;
  }
  for (ResultSet r = rs; !r.eof(); r.next()) appendRow(r.field(1).stringValue(), r.field(2).integerValue());
  if (lbCal->count() > 0) lbCal->setCurrentRow(0);
  lbCal->setFocus();
}

void wCalens::bbAdd_Action() {
  names_->finishEditing();
  // One more than the user's highest number, so a number is never given twice.
  const ResultSet rs =
      gpDB->select(QStringLiteral("select max(CalenID) from Users_Calendars where UserID=?"), {gpCurUser});
  if (!rs.isValid()) {
    showReadError(QStringLiteral("список календарей"));
    return;
  }
  const int calenId = rs.field(1).integerValue() + 1;

  lbCal->clearSelection();
  QListWidgetItem* item = appendRow(newCalendarName(), calenId);
  lbCal->setCurrentItem(item);
  lbCal->setFocus();

  // The calendar row and its legend are stored together or not at all.
  gpDRDBUCals->integerColumn(QStringLiteral("UserID"), gpCurUser);
  gpDRDBUCals->integerColumn(QStringLiteral("CalenID"), calenId);
  gpDRDBUCals->column(QStringLiteral("Calen_Name"), newCalendarName());
  bool stored = gpDB->insert(*gpDRDBUCals) && gmCreateUserLegend(gpCurUser, calenId);
  if (!stored) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
  } else {
    stored = gmCommit();
  }
  if (!stored) {
    // The list shows only stored calendars.
    delete item;
    if (lbCal->count() > 0) lbCal->setCurrentRow(lbCal->count() - 1);
    return;
  }
  lbCal->editItem(item);
}

void wCalens::bbRen_Action() {
  names_->finishEditing();
  QListWidgetItem* item = lbCal->currentItem();
  if (!item || !item->isSelected()) {
    services().error(QStringLiteral("Не выбран календарь!"));
    return;
  }
  lbCal->editItem(item);
}

void wCalens::lbCal_DoubleClick() {
  QListWidgetItem* item = lbCal->currentItem();
  if (item && item->isSelected()) lbCal->editItem(item);
}

void wCalens::lbCal_CellAction(int row) {
  QListWidgetItem* item = lbCal->item(row);
  if (!item) return;
  const int calenId = item->data(kTagRole).toInt();
  const auto storedName = [calenId] {
    return gpDB->select(
        QStringLiteral("select Calen_Name from Users_Calendars where UserID=? and CalenID=? order by rowid limit 1"),
        {gpCurUser, calenId});
  };
  const QString name = item->text();
  // A stored name that is not UTF-8 shows with U+FFFD: left as shown it keeps its bytes, and
  // while a U+FFFD of it is left in an edited name the change is refused.
  const DbValue::Rewrite rewrite =
      DbValue::mayKeepStored(name) ? storedName().field(1).rewriteBy(name) : DbValue::Rewrite::Write;
  if (rewrite == DbValue::Rewrite::Keep) return;
  bool ok = false;
  if (rewrite == DbValue::Rewrite::Refuse) {
    services().error(unreadableNameText());
  } else {
    ok = gpDB->execute(QStringLiteral("update Users_Calendars set Calen_Name=? where UserID=? and CalenID=?"),
                       {name, gpCurUser, calenId});
    if (!ok) {
      gpDB->rollback();
      services().error(dbWriteErrorText());
    }
  }
  if (ok && gmCommit()) return;
  // The list shows what is stored: the name stays as it was.
  const ResultSet rs = storedName();
  if (rs.rowCount() == 0) return;
  const QSignalBlocker block(lbCal);
  item->setText(rs.field(1).stringValue());
}

void wCalens::mDelCal() {
  // A name being typed is stored first: the buttons take no focus, so the edit is still open.
  names_->finishEditing();
  QListWidgetItem* item = lbCal->currentItem();
  if (!item || !item->isSelected()) {
    services().error(QStringLiteral("Не выбран календарь!"));
    return;
  }
  if (lbCal->count() == 1) {
    services().error(QStringLiteral("Должен быть хотя бы один календарь!"));
    return;
  }
  if (!services().ask(QStringLiteral("Вы уверены, что хотите удалить календарь \"") + item->text() +
                      QStringLiteral("\"?")))
    return;

  const int calenId = item->data(kTagRole).toInt();
  // The day records, the legend and the calendar go together or not at all.
  bool ok = true;
  for (const char* table : {"Users_Dates", "Users_Legend", "Users_Calendars"}) {
    ok = ok && gpDB->execute(QStringLiteral("delete from %1 where UserID=? and CalenID=?").arg(QLatin1String(table)),
                             {gpCurUser, calenId});
  }
  if (!ok) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
    return;
  }
  if (!gmCommit()) return;
  // The row that takes the deleted one's place is selected, so that a second delete or a
  // rename needs no click first.
  const int row = lbCal->row(item);
  delete item;
  lbCal->setCurrentRow(std::min(row, lbCal->count() - 1));
}

bool wCalens::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbCal && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The delete key (and the backspace key where it stands in for it) deletes the calendar;
    // the list goes on with its own handling of the key.
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) mDelCal();
  }
  return SecondaryWindow::eventFilter(watched, event);
}

void wCalens::pbOK_Action() { accept(); }

void wCalens::onClose() {
  // A name still being typed is stored before the chooser is refilled, once, however the
  // window closes; the calendar switch then runs with the dialog flag still up.
  names_->finishEditing();
  if (!listUnread_) mainLink()->loadCalens();
}
