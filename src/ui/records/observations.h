#pragma once
// The record windows of the observations that feed the ovulation detection beside the
// temperatures: the cervical mucus and the cervix examination. Each value, or part of a value,
// that is not typed is chosen from a pop-up below the list, enabled only while that edit is
// under way; the choice stores the row at once.

#include "ui/records/recordwindow.h"

class QComboBox;
class QToolButton;

// "Цервикальные данные": one mucus observation per day ("Cervik"), the code 0, 1 or 2 of the
// three descriptions; 2 is the mucus sign of ovulation. The date is edited in its cell, the
// description chosen in pmSelect.
class wCervik : public RecordWindow {
  Q_OBJECT
 public:
  wCervik();

  QComboBox* pmSelect = nullptr;

  // Begins the value edit of the selected row: the pop-up is enabled (a message without one).
  void mEditCervik();
  // The choice in the pop-up: the selected row gets the description and its code, stored.
  void pmSelect_Change(int index);

 protected:
  void beginValueEdit(int row) override;
  // The day actions' edit of a day opens the value choice; the protocol's texts stay as they are.
  void beginEditRow(int row) override;
};

// "Симптотермальные данные": one cervix examination per day ("Simpto"): firmness, moisture and
// position, each chosen in its own pop-up, and the opening 1 to 3 typed into its cell and shown
// as a dot that grows with it. The row is stored as "firmness;moisture;position;opening".
class wSimpto : public RecordWindow {
  Q_OBJECT
 public:
  wSimpto();

  // The attribute pop-ups by column 1 to 3: firmness, moisture, position.
  QComboBox* pmSelPlot = nullptr;
  QComboBox* pmSelVlazh = nullptr;
  QComboBox* pmSelRaspol = nullptr;
  QToolButton* bbDate = nullptr;
  QToolButton* bbPlotn = nullptr;
  QToolButton* bbVlazhn = nullptr;
  QToolButton* bbRaspol = nullptr;
  QToolButton* bbRaskr = nullptr;

  // Begins an attribute edit of the selected row (column 1, 2 or 3): the column's pop-up is
  // enabled, or its message shown without a selected row.
  void mEditAttribute(int column);
  // The choice in a column's pop-up: the row gets the item and its code, and is stored.
  void pmSel_Change(int column, int index);

 protected:
  void list_DoubleClick(int row, int column) override;

 private:
  QComboBox* popupOf(int column) const;
};

RecordKindSpec cervikKind();
RecordKindSpec simptoKind();
