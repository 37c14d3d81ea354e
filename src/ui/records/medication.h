#pragma once
// "Приём лекарств": the medicines the user takes, each with how to take it ("Lekar"). A list of
// entries rather than days: every entry is stamped with the moment its add was pressed and kept
// under its own rowid, a day holds any number of them, and nothing typed is checked. Closing
// recalculates and repaints nothing, since the calendar shows no medicines.

#include "ui/records/recordwindow.h"

class wLekar : public RecordWindow {
  Q_OBJECT
 public:
  wLekar();

  // bbRen11 edits the name; bbRen1 (the date edit elsewhere) edits how to take it.
  QToolButton* bbRen11 = nullptr;

  void bbRen11_Action();
  void bbRen1_Action();

 protected:
  // A double-click on the name or on how to take it opens that cell; the date is never edited.
  void list_DoubleClick(int row, int column) override;

 private:
  // Opens a cell of the selected row (a message without one); nothing while an edit is under way.
  void beginEntryEdit(int column, const QString& noneSelected);
};

RecordKindSpec lekarKind();
