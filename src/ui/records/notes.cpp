#include "ui/records/notes.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolButton>

#include "core/pictures.h"
#include "core/properties.h"
#include "platform/services.h"
#include "ui/records/noteprint.h"
#include "ui/records/recordhost.h"
#include "ui/records/recordwindow.h"

namespace {

const QString kEditTip = QStringLiteral("Редактировать заметку");
const QString kSaveTip = QStringLiteral("Сохранить заметку");
const QString kBadDate = QStringLiteral("Неверный формат даты!");
const QString kNoNote = QStringLiteral("Не выбрана заметка!");

void setPicture(QToolButton* b, const char* name) {
  const QPixmap pm = picture(QString::fromLatin1(name));
  b->setIcon(pm.isNull() ? QIcon() : QIcon(pm));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

NoteEdit::NoteEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void NoteEdit::showText(const QString& text) {
  if (text == shown_ && !isChanged()) {
    // The text stands as it is (and where it was scrolled to); only its undo history goes.
    document()->clearUndoRedoStacks();
    return;
  }
  setPlainText(displayText(text));
  shown_ = text;
  shownRaw_ = document()->toRawText();
}

bool NoteEdit::isChanged() const { return document()->toRawText() != shownRaw_; }

QString NoteEdit::noteText() const {
  QString raw = document()->toRawText();
  if (raw == shownRaw_) return shown_;
  // The document's own paragraph, line and frame marks are line ends; every other character is
  // kept as it was typed (a plain-text copy would turn no-break spaces into spaces).
  for (QChar& c : raw) {
    switch (c.unicode()) {
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
      case 0xFDD0:  // beginning of a frame
      case 0xFDD1:  // end of a frame
        c = QLatin1Char('\n');
        break;
      default: break;
    }
  }
  return raw;
}

QString NoteEdit::fitted(const QString& text, int removed, int before) const {
  if (max_ <= 0) return text;
  const qsizetype room = std::max(max_, before) - (length() - removed);
  if (text.size() <= room) return text;
  if (room <= 0) return {};
  // Cut where a whole character ends (a letter keeps its accents, a pair its halves).
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text);
  f.setPosition(room);
  return text.left(f.isAtBoundary() ? room : std::max<qsizetype>(0, f.toPreviousBoundary()));
}

namespace {

// The characters a key press types, as the text area itself tells typing from its shortcuts:
// Return and Shift+Return put one line end in; a key with Ctrl (and not AltGr) types nothing.
QString typedText(const QKeyEvent* e) {
  if (e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator))
    return QString(QChar::ParagraphSeparator);
  const QString text = e->text();
  if (text.isEmpty()) return {};
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return text;
  if (e->modifiers() == Qt::ControlModifier || e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) return {};
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate() || c == u'\t') return text;
  return {};
}

int selectionLength(const QTextCursor& c) { return c.selectionEnd() - c.selectionStart(); }

}  // namespace

void NoteEdit::keyPressEvent(QKeyEvent* e) {
  const QString typed = isReadOnly() ? QString() : typedText(e);
  const QString fits = typed.isEmpty() ? typed : fitted(typed, selectionLength(textCursor()), length());
  if (fits.size() == typed.size()) {
    QPlainTextEdit::keyPressEvent(e);
    return;
  }
  // A key that does not fit is taken and does nothing (it would otherwise reach the window, where
  // Return presses the default button); one that types several characters types what fits.
  e->accept();
  if (fits.isEmpty()) return;
  QKeyEvent cut(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(), e->nativeModifiers(),
                fits, e->isAutoRepeat(), e->count(), e->device());
  QPlainTextEdit::keyPressEvent(&cut);
}

void NoteEdit::inputMethodEvent(QInputMethodEvent* e) {
  const QString commit = e->commitString();
  if (isReadOnly() || commit.isEmpty()) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  // The commit takes the place of the selection and of the characters around the cursor that the
  // input method names.
  const QTextCursor c = textCursor();
  const int rest = length() - selectionLength(c);
  const int from = std::clamp(c.selectionStart() + e->replacementStart(), 0, rest);
  const int to = std::clamp(from + e->replacementLength(), from, rest);
  const QString fits = fitted(commit, selectionLength(c) + to - from, length());
  if (fits.size() == commit.size()) {
    QPlainTextEdit::inputMethodEvent(e);
    return;
  }
  // What does not fit is left out; refused whole, it replaces nothing either.
  QInputMethodEvent cut(e->preeditString(), e->attributes());
  if (!fits.isEmpty()) cut.setCommitString(fits, e->replacementStart(), e->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
  e->setAccepted(cut.isAccepted());
}

void NoteEdit::dropEvent(QDropEvent* e) {
  // A move within the area takes its text out before it puts it in again: its room is measured
  // from the length before the move, so that a move never loses a character.
  const QScopedValueRollback<int> before(lengthBeforeDrop_, length());
  QPlainTextEdit::dropEvent(e);
}

void NoteEdit::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  // The text as the area will hold it, one character for each line end, so that its length is
  // what it adds.
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text = fitted(text, selectionLength(textCursor()), lengthBeforeDrop_ >= 0 ? lengthBeforeDrop_ : length());
  if (text.isEmpty()) return;
  QMimeData fits;
  fits.setText(text);
  QPlainTextEdit::insertFromMimeData(&fits);
}

// ---------------------------------------------------------------------------------------------

wNotes::wNotes() : SecondaryWindow(true) {
  setObjectName(QStringLiteral("wNotes"));
  setWindowTitle(QStringLiteral("Заметки"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(469, 319);
  buildControls();
}

wNotes::~wNotes() {
  // A date edit still open ends while the dialog part hides during destruction: its end must
  // not reach this half-destroyed window.
  lbNoteDates->disconnect(this);
  lbNoteDates->selectionModel()->disconnect(this);
}

void wNotes::buildControls() {
  stNoteDates = placeControl<QLabel>(this, "stNoteDates", 20, 14, 125, 20);
  stNoteDates->setText(QStringLiteral("Даты заметок"));
  stNoteDates->setAlignment(Qt::AlignCenter);

  lbNoteDates = placeControl<RecordList>(this, "lbNoteDates", 20, 46, 125, 219);
  lbNoteDates->setRecordModel(new RecordModel({}, 1, Qt::AlignLeft | Qt::AlignVCenter, lbNoteDates));
  lbNoteDates->horizontalHeader()->hide();
  lbNoteDates->horizontalHeader()->setStretchLastSection(true);
  lbNoteDates->setShowGrid(false);
  lbNoteDates->verticalHeader()->setMinimumSectionSize(1);
  lbNoteDates->verticalHeader()->setDefaultSectionSize(lbNoteDates->fontMetrics().height() + 5);

  const auto bevel = [this](const char* name, int y, const QString& tip, const char* pic) {
    auto* b = placeControl<QToolButton>(this, name, 157, y, 30, 30);
    // The buttons take no focus, so a click leaves the date cell's edit open.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    b->setIconSize(QSize(24, 24));
    setPicture(b, pic);
    return b;
  };
  bbAdd = bevel("bbAdd", 46, QStringLiteral("Добавить заметку"), "note_add24");
  bbEdit = bevel("bbEdit", 88, kEditTip, "note_edit24");
  bbDel = bevel("bbDel", 130, QStringLiteral("Удалить заметку"), "note_delete24");

  stNote = placeControl<QLabel>(this, "stNote", 199, 14, 250, 20);
  stNote->setText(QStringLiteral("Заметка"));
  stNote->setAlignment(Qt::AlignCenter);

  taNote = placeControl<NoteEdit>(this, "taNote", 199, 46, 250, 219);
  taNote->setMaxLength(kMaxNoteLength);
  taNote->setReadOnly(true);
  taNote->setTabChangesFocus(false);
  taNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  taNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette p = taNote->palette();
  p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0x00));
  p.setColor(QPalette::Text, Qt::black);
  taNote->setPalette(p);

  pbPrint = placeControl<QPushButton>(this, "pbPrint", 20, 277, 80, 22);
  pbPrint->setText(QStringLiteral("Печать..."));
  pbPrint->setAutoDefault(false);
  pbOK = placeControl<QPushButton>(this, "pbOK", 369, 277, 80, 22);
  pbOK->setText(QStringLiteral("Закрыть"));
  pbOK->setDefault(true);

  setTabOrder(pbOK, pbPrint);
  setTabOrder(pbPrint, lbNoteDates);
  setTabOrder(lbNoteDates, taNote);

  connect(bbAdd, &QToolButton::clicked, this, [this] { bbAdd_Action(); });
  connect(bbEdit, &QToolButton::clicked, this, [this] { bbEdit_Action(); });
  connect(bbDel, &QToolButton::clicked, this, [this] { bbDel_Action(); });
  connect(pbPrint, &QPushButton::clicked, this, [this] { pbPrint_Action(); });
  connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Action(); });
  connect(lbNoteDates, &RecordList::editCommitted, this, &wNotes::lbNoteDates_CellAction);
  connect(lbNoteDates, &RecordList::editCancelled, this, &wNotes::lbNoteDates_CellCancel);
  connect(lbNoteDates, &RecordList::deletePressed, this, [this] { mDelNote(); });
  // A selection moved by a click or by the keys shows its note, and so does a click on the row
  // already selected.
  connect(lbNoteDates->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { showSelectedNote(); });
  connect(lbNoteDates, &QAbstractItemView::pressed, this, [this] { showSelectedNote(); });
}

std::optional<RecordScope> wNotes::scope() const { return currentScope(RecordKind::Note); }

bool wNotes::isWriting() const { return bbEdit->toolTip() == kSaveTip; }

void wNotes::setWriting(bool on) {
  bbEdit->setToolTip(on ? kSaveTip : kEditTip);
  setPicture(bbEdit, on ? "save_note24" : "note_edit24");
  taNote->setReadOnly(!on);
  // Clicks and keys leave the selection alone while writing (the Delete key included).
  lbNoteDates->setInputBlocked(on);
}

// ---------------------------------------------------------------------------------------------
// Open, load, close

void wNotes::onOpen() {
  mLoadNotes();
  lbNoteDates->scrollToBottom();
  lbNoteDates->setFocus();
}

void wNotes::mLoadNotes() {
  std::vector<RecordRow> rows;
  if (const std::optional<std::vector<DayRecord>> stored = readRecords(RecordKind::Note)) {
    const std::vector<DayRecord>& recs = *stored;
    // A day's rows all show its first note (the lowest rowid), as a query of the day reads it.
    const std::vector<size_t> first = dayrecords::firstOfDays(recs);
    rows.reserve(recs.size());
    for (size_t i = 0; i < recs.size(); ++i) {
      RecordRow row;
      row.day = recs[i].moment.midnight();
      row.cells << row.day.shortDate();
      row.tags << recs[first[i]].value;
      row.rowid = recs[i].rowid;
      rows.push_back(std::move(row));
    }
  }
  lbNoteDates->setUpdatesEnabled(false);
  records()->setRows(std::move(rows));
  lbNoteDates->setUpdatesEnabled(true);
  taNote->showText(QString());
}

bool wNotes::canClose() {
  if (isWriting()) {
    const QPointer<wNotes> self(this);
    const bool drop = services().ask(QStringLiteral("Заметка не сохранена, всё равно закрыть?"));
    if (!self) return false;
    if (!drop) {
      // The writing goes on: the typing goes where it went before the question.
      if (QWidget* cell = lbNoteDates->editor())
        cell->setFocus();
      else
        taNote->setFocus();
      return false;
    }
    // The unsaved text is dropped, and a date cell still open with it.
    closing_ = true;
    lbNoteDates->cancelEdit();
  }
  return true;
}

void wNotes::onClose() {
  closing_ = true;
  // The note marks of the calendar follow; notes feed no calculation.
  recordHost()->refreshGrid();
}

void wNotes::pbOK_Action() { done(QDialog::Accepted); }

// ---------------------------------------------------------------------------------------------
// Showing, adding, writing

void wNotes::showSelectedNote() {
  if (isWriting()) return;
  showNoteOf(lbNoteDates->selectedRow());
}

bool wNotes::showNoteOf(int row) {
  if (row < 0 || row >= records()->count() || !records()->rowAt(row).isStored()) return false;
  taNote->showText(records()->rowAt(row).tags.value(0).toString());
  return true;
}

bool wNotes::beginRewrite(int row) {
  // Whatever the area held before, the rewrite starts from the day's stored note.
  if (!showNoteOf(row)) return false;
  gpED = true;
  setWriting(true);
  focusText();
  return true;
}

void wNotes::unselect() { lbNoteDates->selectionModel()->clear(); }

void wNotes::appendNewRow(const VDate& day) {
  gpED = false;
  setWriting(true);
  taNote->showText(QString());
  RecordRow row;
  row.cells << day.shortDate();
  row.tags << QString();
  prevDate_ = row.cells[0];
  records()->appendRow(std::move(row));
  const int last = records()->count() - 1;
  lbNoteDates->selectOnly(last);
  lbNoteDates->scrollTo(records()->index(last, 0));
}

void wNotes::bbAdd_Action() {
  if (isWriting()) return;
  appendNewRow(VDate::today());
  lbNoteDates->openCell(records()->count() - 1, 0);
}

bool wNotes::beginAddFor(const VDate& day) {
  if (isWriting() || lbNoteDates->isEditing()) return false;
  // The day is readable: the date cell needs no edit, and the text area takes the typing.
  appendNewRow(day.midnight());
  focusText();
  return true;
}

bool wNotes::beginEditFor(const VDate& day) {
  if (isWriting() || lbNoteDates->isEditing()) return false;
  const int row = rowOfDay(day);
  if (row < 0) return false;
  lbNoteDates->selectOnly(row);
  lbNoteDates->scrollTo(records()->index(row, 0));
  return beginRewrite(row);
}

int wNotes::rowOfDay(const VDate& day) const { return records()->rowOfDay(day); }

void wNotes::lbNoteDates_CellAction(int row, int /*column*/) {
  if (closing_ || row < 0 || row >= records()->count()) return;
  if (VDate::parseShortDate(records()->text(row, 0))) {
    prevDate_ = records()->text(row, 0);
    return;
  }
  dateRefused_ = true;
  const QPointer<wNotes> self(this);
  services().error(kBadDate);
  if (!self || row >= records()->count()) return;
  // The note being written stays: the last readable date returns and its cell opens again.
  records()->setText(row, 0, prevDate_);
  reopenDateCell(row, true);
}

void wNotes::lbNoteDates_CellCancel(int row, int /*column*/) {
  if (closing_ || gpED || row < 0 || row >= records()->count()) return;
  // Esc gives the new note up: its row goes, the text stays shown but can no longer be edited
  // and belongs to no row.
  unselect();
  records()->removeRowAt(row);
  setWriting(false);
}

void wNotes::reopenDateCell(int row, bool later) {
  const QPointer<wNotes> self(this);
  const auto reopen = [self, row] {
    if (!self || self->closing_ || !self->isWriting() || row >= self->records()->count()) return;
    self->lbNoteDates->openCell(row, 0);
  };
  // From within the end of an edit, the cell opens once that has run its course.
  if (later)
    QTimer::singleShot(0, this, reopen);
  else
    reopen();
}

void wNotes::bbEdit_Action() {
  if (isWriting()) {
    saveNote();
    return;
  }
  if (!beginRewrite(lbNoteDates->selectedRow())) services().error(kNoNote, lbNoteDates);
}

void wNotes::focusText() {
  // Typing goes on at the end of the note.
  taNote->moveCursor(QTextCursor::End);
  taNote->setFocus();
}

void wNotes::saveNote() {
  const QPointer<wNotes> self(this);
  // A date still being typed counts: its edit ends first, and a refused date stops the save.
  if (lbNoteDates->isEditing()) {
    dateRefused_ = false;
    lbNoteDates->finishEdit();
    if (!self || dateRefused_) return;
  }
  const int row = lbNoteDates->selectedRow();
  if (row < 0) return;
  const std::optional<VDate> parsed = VDate::parseShortDate(records()->text(row, 0));
  if (!parsed) {
    services().error(kBadDate);
    if (self) reopenDateCell(row, false);
    return;
  }
  const VDate day = parsed->midnight();
  const std::optional<RecordScope> sc = scope();
  const std::optional<QVector<qint64>> onDay = sc ? dayrecords::rowsOfDay(*sc, day) : std::nullopt;
  if (!onDay) {
    commitRecordWrite(false);
    return;
  }
  const QString text = taNote->noteText();

  if (gpED && !onDay->isEmpty()) {
    // A rewrite changes the day's first note; the row stays selected with its new text. A note
    // left unchanged is not written: the stored row stays as it lies in the file.
    if (taNote->isChanged() && !commitRecordWrite(dayrecords::updateValue(*sc, onDay->first(), text))) return;
    if (!self) return;
    gpED = false;
    setWriting(false);
    for (int i = 0; i < records()->count(); ++i)
      if (records()->rowAt(i).isStored() && records()->rowAt(i).day == day) records()->setTag(i, 0, text);
    lbNoteDates->setFocus();
    return;
  }
  if (!gpED && !onDay->isEmpty()) {
    services().error(QStringLiteral("Заметка с такой датой уже есть!"));
    if (self) reopenDateCell(records()->count() - 1, false);
    return;
  }
  // A new note, or one whose stored row has gone meanwhile: it is stored as a new note, so
  // that what was typed is never lost. A failed write keeps the window writing, text and all.
  const std::optional<qint64> id = dayrecords::insert(*sc, day, text);
  if (!commitRecordWrite(id.has_value()) || !self) return;
  gpED = false;
  setWriting(false);
  mLoadNotes();
}

// ---------------------------------------------------------------------------------------------
// Delete, print

void wNotes::bbDel_Action() {
  if (isWriting()) return;
  mDelNote();
}

void wNotes::mDelNote() {
  const int row = lbNoteDates->selectedRow();
  if (row < 0) {
    services().error(kNoNote, lbNoteDates);
    return;
  }
  const QPointer<wNotes> self(this);
  if (!services().ask(QStringLiteral("Вы уверены, что хотите удалить заметку за \"") + records()->text(row, 0) +
                      QStringLiteral("\"?")))
    return;
  if (!self || row >= records()->count()) return;
  const RecordRow target = records()->rowAt(row);
  if (!target.isStored()) {
    services().error(kBadDate);
    return;
  }
  const std::optional<RecordScope> sc = scope();
  const std::optional<int> removed = sc ? dayrecords::removeDay(*sc, target.day) : std::nullopt;
  if (!commitRecordWrite(removed.has_value()) || !self) return;
  // Every note of the day is gone, so every row of the day leaves the list.
  unselect();
  records()->removeRowsOfDay(target.day);
  taNote->showText(QString());
}

void wNotes::pbPrint_Action() { gmPrintNotes(); }
