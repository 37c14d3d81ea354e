#pragma once
// The list of a record window: one row per day record, column 0 the day's short date text and
// the other columns the kind's value. Cells are never edited by a click: only the window's
// protocol opens a cell, and the list reports the end of that edit once, at once, with the
// editor's own row and column.

#include <QAbstractTableModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <vector>

#include "platform/vdate.h"

// One list row: its cell texts, a hidden value per cell (the codes of pop-up columns), and the
// stored row it shows (rowid 0 and a null day while it is not stored yet).
struct RecordRow {
  QStringList cells;
  QVector<QVariant> tags;
  qint64 rowid = 0;
  VDate day;

  bool isStored() const { return rowid != 0; }
};

// The rows of the list. Each column has one alignment for all its cells, added rows included.
class RecordModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordModel(QStringList headings, int columns, Qt::Alignment alignment, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // All rows at once (the load).
  void setRows(std::vector<RecordRow> rows);
  void appendRow(RecordRow row);
  void removeRowAt(int row);
  const RecordRow& rowAt(int row) const { return rows_[size_t(row)]; }
  int count() const { return int(rows_.size()); }
  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  void setStored(int row, qint64 rowid, const VDate& day);
  void setTag(int row, int column, const QVariant& tag);
  // The first row stored on the day (-1: none), and the removal of every row stored on it.
  int rowOfDay(const VDate& day) const;
  void removeRowsOfDay(const VDate& day);

 private:
  QStringList headings_;
  int columns_;
  Qt::Alignment alignment_;
  std::vector<RecordRow> rows_;
};

class RecordList : public QTableView {
  Q_OBJECT
 public:
  explicit RecordList(QWidget* parent);

  RecordModel* records() const { return model_; }
  void setRecordModel(RecordModel* model);

  // The selected row, or -1. A list that merely holds a current cell has none selected.
  int selectedRow() const;
  void selectOnly(int row);
  // Selects the row, shows it and opens the cell's editor; false when no editor opened.
  bool openCell(int row, int column);
  bool isEditing() const { return editor_ != nullptr; }
  QWidget* editor() const { return editor_.data(); }
  // Ends an open edit as Return does: the edit's end is reported before this returns.
  void finishEdit();
  // Ends an open edit as Esc does (reported as cancelled), keeping the cell's text.
  void cancelEdit();
  // While blocked, clicks and keys that would move the selection or open a cell are ignored.
  void setInputBlocked(bool blocked) { blocked_ = blocked; }
  // With this set, an open cell blocks the list as well: a click elsewhere in the list neither
  // ends the edit nor moves the selection.
  void setEditBlocksInput(bool on) { editBlocks_ = on; }
  bool inputBlocked() const { return blocked_ || (editBlocks_ && isEditing()); }

 signals:
  // An edit ended with Return, Tab or a click elsewhere (committed), or with Esc (cancelled).
  void editCommitted(int row, int column);
  void editCancelled(int row, int column);
  // A double-click over a cell, and the Delete key typed into the list while no cell is edited.
  void cellDoubleClicked(int row, int column);
  void deletePressed();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void updateGeometries() override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  // While an open cell blocks the list, a click on the list must not take the focus: the focus
  // leaving the editor would end the edit.
  void holdFocus(bool hold);
  // Ends an open edit whose row is leaving (removed, or the rows loaded anew) before the view
  // would drop its editor unclosed: nothing is committed or reported, and the list gets its
  // focus back.
  void dropEdit();

  RecordModel* model_ = nullptr;
  QPointer<QWidget> editor_;
  QPersistentModelIndex editIndex_;
  bool blocked_ = false;
  bool editBlocks_ = false;
  bool focusHeld_ = false;
  Qt::FocusPolicy heldPolicy_ = Qt::StrongFocus;
};
