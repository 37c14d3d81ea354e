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

// A multi-line text area that holds at most a given number of characters of what the user
// adds: typing, an input method's text, a paste and a drop from elsewhere are cut to what fits
// before they go in (never inside a character: a surrogate pair or a letter with its accents goes
// in whole or not at all), so a refused insertion leaves no trace in the undo history. What the
// area already holds is never cut: a stored note longer than the limit stands whole, a move by a
// drag keeps every character, and undo and redo bring back exactly what was there. The area
// keeps the text it was last shown, so that a note the user leaves unchanged goes back exactly
// as it came.
class NoteEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit NoteEdit(QWidget* parent);
  void setMaxLength(int n) { max_ = n; }
  int maxLength() const { return max_; }
  // Shows a text whole, beyond the limit too, its CR LF, CR and LF as the area's line ends, with
  // a new undo history; the empty text for a new note. A text shown and not changed since is
  // left as it stands.
  void showText(const QString& text);
  // True when the area holds other characters than the text last shown.
  bool isChanged() const;
  // The text to store: the text last shown, to the character, while the area holds it
  // unchanged; otherwise the characters as typed (no-break spaces too), each line end a LF; the
  // empty text for an emptied area.
  QString noteText() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // A paste or a drop takes as much of its text as the limit leaves room for.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int length() const { return document()->characterCount() - 1; }
  // What of `text` may go in for `removed` characters that give way: the whole while the area
  // stays within the limit, or within `before`, the length it had before the user's act when
  // that was longer; otherwise its longest start that ends with a whole character.
  QString fitted(const QString& text, int removed, int before) const;
  int max_ = 0;
  int lengthBeforeDrop_ = -1;  // while a drop runs: the length before it, its move included
  QString shown_;              // the text last shown
  QString shownRaw_;           // the area's characters once it was shown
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
