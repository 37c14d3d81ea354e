#pragma once
// The calendars window "Редактирование календарей": the logged-in user's calendars listed,
// added, renamed in place and deleted with their day records and legend rows. Closing it
// refills the main window's calendar chooser.

#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>

#include "platform/windows.h"

class QLabel;
class QPushButton;
class QToolButton;

// The in-place editor of the calendar names: reports each finished edit and can finish an
// edit still open.
class CalenNameDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CalenNameDelegate(QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
  // The editor of the name being typed, or nullptr.
  QWidget* openEditor() const { return editor_.data(); }
  // Stores the text of an editor still open, as if the user had pressed Return.
  void finishEditing();

 signals:
  void edited(int row) const;
  // Esc in the editor: the typed name has been stored and the window is to close.
  void escapePressed();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  mutable QPointer<QWidget> editor_;
};

class wCalens : public SecondaryWindow {
  Q_OBJECT
 public:
  wCalens();
  ~wCalens() override;

  QLabel* stCalList = nullptr;
  QListWidget* lbCal = nullptr;   // one row per calendar, tag CalenID
  QLabel* stDo = nullptr;
  QToolButton* bbAdd = nullptr;
  QToolButton* bbRen = nullptr;
  QToolButton* bbDel = nullptr;
  QPushButton* pbOK = nullptr;

  void bbAdd_Action();
  void bbRen_Action();
  void bbDel_Action() { mDelCal(); }
  void lbCal_DoubleClick();
  void lbCal_CellAction(int row);
  void mDelCal();
  void pbOK_Action();

  // The editor of a calendar name being typed, or nullptr.
  QWidget* nameEditor() const { return names_->openEditor(); }

  static constexpr int kTagRole = Qt::UserRole;
  static QString newCalendarName() { return QStringLiteral("Календарь без имени"); }
  // The error box of a changed name refused because the stored name is not UTF-8 and the new one
  // still holds the U+FFFD that stand for its unreadable bytes.
  static QString unreadableNameText() {
    return QStringLiteral("Название календаря хранится не в кодировке UTF-8 и не может быть сохранено без потерь: "
                          "замените знаки «\uFFFD».");
  }

 protected:
  void onOpen() override;
  void onClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidgetItem* appendRow(const QString& name, int calenId);
  CalenNameDelegate* names_ = nullptr;
  bool listUnread_ = false;  // the calendars could not be read: closing refills nothing
};
