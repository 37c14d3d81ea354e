#pragma once
// "Заметки": one free-text note per day of the current calendar ("Note"). The list holds the
// days that carry a note; the yellow text area shows the note of the selected day. The window
// has two states, held in the edit button (its help tag, its picture and the text area's
// read-only flag change together): viewing, and writing a note, new (gpED false) or stored
// (gpED true). The edit button begins writing and, pressed again, saves. While writing, the
// list's selection stays where it is, so that the text is saved under the day it belongs to.

#include <QPlainTextEdit>
#include <optional>

#include "platform/windows.h"
#include "store/dayrecords.h"
#include "ui/records/recordlist.h"

class QLabel;
class QPushButton;
class QToolButton;
class Surface;

// A multi-line text area whose typing, pasting and dropping never take the text beyond a given
// number of characters: what would go beyond is cut off the text being inserted, never off the
// text already there. A text shown by showText (a stored note) stands whole, however long;
// changes may then only shorten it. The area keeps the text it was shown, so that a note the
// user leaves unchanged goes back exactly as it came.
class NoteEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NoteEdit(QWidget* parent);
  void setMaxLength(int n) { max_ = n; }
  int maxLength() const { return max_; }
  // Shows a stored text whole, beyond the limit too, its CR LF, CR and LF as the area's line
  // ends. A text shown and not changed since is left as it stands.
  void showText(const QString& text);
  // True when the area holds other characters than the text last shown.
  bool isChanged() const;
  // The text to store: the text last shown, to the character, while the area holds it
  // unchanged; otherwise the characters as typed (no-break spaces too), each line end a LF.
  QString noteText() const;

 protected:
  // A paste or a drop takes as much of its text as the limit leaves room for.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void trim();
  int max_ = 0;
  int length_ = 0;  // the length the last change left
  int lastInsertEnd_ = 0;
  bool trimming_ = false;
  QString shown_;     // the text last shown
  QString shownRaw_;  // the area's characters once it was shown
};

class wNotes : public SecondaryWindow {
  Q_OBJECT
 public:
  wNotes();
  ~wNotes() override;

  static constexpr int kMaxNoteLength = 10000;

  QLabel* stNoteDates = nullptr;
  RecordList* lbNoteDates = nullptr;
  QToolButton* bbAdd = nullptr;
  QToolButton* bbEdit = nullptr;  // edit, and save while writing
  QToolButton* bbDel = nullptr;
  QLabel* stNote = nullptr;
  NoteEdit* taNote = nullptr;
  QPushButton* pbPrint = nullptr;
  QPushButton* pbOK = nullptr;

  RecordModel* records() const { return lbNoteDates->records(); }
  // The writing state: the edit button's help tag reads "Сохранить заметку".
  bool isWriting() const;

  // Loads the days with a note, in date order; no row selected, the text area emptied.
  void mLoadNotes();
  void bbAdd_Action();
  void bbEdit_Action();
  void bbDel_Action();
  // Deletes the selected day's note after the question.
  void mDelNote();
  // Prints every stored note of the calendar through the printer set-up.
  void pbPrint_Action();
  void pbOK_Action();

  // --- Entry operations of the calendar's day actions (the window is open) -----------------
  // Begin a new note for the day: its row is appended and selected, the text area empty and
  // ready for typing. False while a note is being written.
  bool beginAddFor(const VDate& day);
  // Begin rewriting the day's note: its row selected, its text ready for typing. False while a
  // note is being written or when the day has no note.
  bool beginEditFor(const VDate& day);

  // The first list row of a stored note on the day, or -1.
  int rowOfDay(const VDate& day) const;

 protected:
  void onOpen() override;
  bool canClose() override;
  void onClose() override;

 private:
  void buildControls();
  std::optional<RecordScope> scope() const;
  void setWriting(bool on);
  // A new row for the day at the end of the list, selected; the window writing a new note.
  void appendNewRow(const VDate& day);
  // The text area shows the note of the selected row (viewing only).
  void showSelectedNote();
  // The area shows the stored row's note whole; false for no such row.
  bool showNoteOf(int row);
  // Begins rewriting the stored row's note, from its stored text; false for no such row.
  bool beginRewrite(int row);
  // No row selected: rows leave the list so, or it would select a neighbour unshown.
  void unselect();
  void saveNote();
  // The text area takes the typing.
  void focusText();
  // The end of the date cell's edit: the typed date is checked.
  void lbNoteDates_CellAction(int row, int column);
  void lbNoteDates_CellCancel(int row, int column);
  // Opens the row's date cell again, at once or once the current event is over.
  void reopenDateCell(int row, bool later);

  QString prevDate_;     // the new row's last readable date text
  bool dateRefused_ = false;
  bool closing_ = false;
};
