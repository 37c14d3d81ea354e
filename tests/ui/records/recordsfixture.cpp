/*
 * Drives the record windows as a user would, with synthetic mouse and key events, and reads or
 * writes Users_Dates directly so that a test can compare what a list shows with what is stored.
 * SetUp logs in and then installs the counting host. TearDown deletes leftover windows while that
 * host is still in place, and only then withdraws it. Commits made through a window and rows put
 * in by store() end up in the same table, which stored() and everything() read back in rowid
 * order.
 */
#include "ui/records/recordsfixture.h"

#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QHeaderView>

#include "core/pictures.h"
#include "platform/paths.h"
#include "ui/records/medication.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"

void RecordsTest::SetUp() {
  MainWindowTest::SetUp();
  // The buttons show the pictures the build painted.
  const QDir from(QStringLiteral(VLS_BUILT_APP_DIR "/Resources"));
  const QString to = env.file(QStringLiteral("Resources"));
  QDir().mkpath(to);
  // QDir::Files leaves subfolders out, and QFile::copy does not overwrite a file that is already
  // there.
  for (const QString& f : from.entryList(QDir::Files)) QFile::copy(from.filePath(f), to + QLatin1Char('/') + f);
  pic::releaseAll();
  main = logIn(user);
  // The host goes in after the login, so its log starts with what the record windows cause and not
  // with the login's own work.
  setRecordHost(&host);
}

void RecordsTest::TearDown() {
  // A window takes its own top-level children (a pop-up's list) with it.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<RecordWindow*>(w) || qobject_cast<wNotes*>(w)) windows << w;
  // A QPointer is null once its window has gone, and deleting null does nothing, so a window
  // destroyed together with an earlier one is not deleted twice.
  for (const QPointer<QWidget>& w : windows) delete w.data();
  flushDeletes();
  // The host is a member of the fixture and dies with it, so the pointer to it is withdrawn here.
  setRecordHost(nullptr);
  pic::releaseAll();
  MainWindowTest::TearDown();
}

// Turns a run-time kind into the window type that the template needs at compile time. A kind
// without a case gives nullptr.
RecordWindow* RecordsTest::openKind(RecordKind kind) {
  RecordWindow* w = nullptr;
  switch (kind) {
    case RecordKind::Temp: w = showRecordWindow<wTemp>(); break;
    case RecordKind::Mens: w = showRecordWindow<wMens>(); break;
    case RecordKind::Sex: w = showRecordWindow<wSex>(); break;
    case RecordKind::Cycle: w = showRecordWindow<wCycle>(); break;
    case RecordKind::Cervik: w = showRecordWindow<wCervik>(); break;
    case RecordKind::Simpto: w = showRecordWindow<wSimpto>(); break;
    case RecordKind::Lekar: w = showRecordWindow<wLekar>(); break;
    default: break;
  }
  QCoreApplication::processEvents();
  return w;
}

// With everything selected, the first typed character replaces the old text. Empty text types no
// character, so Delete has to clear the cell. The ASSERT leaves only this helper, and the calling
// test runs on.
void RecordsTest::type(RecordWindow* w, const QString& text) {
  QLineEdit* e = editor(w);
  ASSERT_NE(e, nullptr) << "no cell is open";
  e->selectAll();
  if (text.isEmpty())
    QTest::keyClick(e, Qt::Key_Delete);
  else
    typeInto(e, text);
}

void RecordsTest::key(RecordWindow* w, int k) {
  QLineEdit* e = editor(w);
  ASSERT_NE(e, nullptr) << "no cell is open";
  // Return or Esc can close the cell and take the editor with it, so e is not touched after this
  // key.
  QTest::keyClick(e, Qt::Key(k));
  QCoreApplication::processEvents();
}

// Sends each character as the text of an unknown key, which works for letters that have no Qt key
// code of their own. A line feed is pressed as Return.
void RecordsTest::typeInto(QWidget* w, const QString& text) {
  for (const QChar ch : text) {
    if (ch == u'\n')
      QTest::keyClick(w, Qt::Key_Return);
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void RecordsTest::click(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton);
  QCoreApplication::processEvents();
}

// The loop counts rows itself and does not ask the view again, so it relies on one arrow key
// moving one row: from row 1 to index 3 it presses Down twice.
void RecordsTest::choose(QComboBox* popup, int index) {
  QTest::mouseClick(popup, Qt::LeftButton);
  QAbstractItemView* view = popup->view();
  if (!view->isVisible()) return;
  // The item is reached with the arrow keys in the open list and taken with Return.
  for (int row = view->currentIndex().row(); row != index; row += row < index ? 1 : -1)
    QTest::keyClick(view, row < index ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(view, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// The point is in viewport coordinates, which is why the clicks go to the viewport and not to the
// list. A row scrolled out of sight gives a point outside it.
QPoint RecordsTest::cellCentre(RecordWindow* w, int row, int column) {
  return w->list->visualRect(w->records()->index(row, column)).center();
}

void RecordsTest::clickCell(RecordWindow* w, int row, int column) {
  QTest::mouseClick(w->list->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(w, row, column));
  QCoreApplication::processEvents();
}

void RecordsTest::doubleClickCell(RecordWindow* w, int row, int column) {
  const QPoint p = cellCentre(w, row, column);
  // A double-click as the platform delivers it: a click, then the second press as a double-click.
  QTest::mouseClick(w->list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(w->list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QCoreApplication::processEvents();
}

void RecordsTest::doubleClickBelowRows(RecordWindow* w) {
  // Five pixels above the lower edge is blank only while the rows do not fill the list.
  const QPoint p(w->list->viewport()->width() / 2, w->list->viewport()->height() - 5);
  QTest::mouseClick(w->list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(w->list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QCoreApplication::processEvents();
}

// Reads the model and not the screen, so rows scrolled out of sight are included. A list with one
// column gives its text without a bar.
QStringList RecordsTest::shown(RecordWindow* w) {
  QStringList out;
  for (int r = 0; r < w->records()->count(); ++r) {
    QStringList cells;
    for (int c = 0; c < w->records()->columnCount(); ++c) cells << w->records()->text(r, c);
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

void RecordsTest::flushDeletes() {
  // processEvents() does not carry out deleteLater() requests, so they are sent explicitly first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// A userId of 0 stands for the logged-in user. Rows come in the order they were inserted, not by
// date, and fields count from 1.
QStringList RecordsTest::stored(RecordKind kind, int calenId, int userId) const {
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Date, Value from Users_Dates where UserID=? and CalenID=? and Type=? order by rowid"),
      {userId ? userId : user, calenId, recordTypeCode(kind)});
  QStringList out;
  for (ResultSet r = rs; !r.eof(); r.next()) out << r.field(1).stringValue() + QLatin1Char('|') + r.field(2).stringValue();
  return out;
}

qint64 RecordsTest::store(RecordKind kind, const QString& date, const QString& value, int calenId, int userId) {
  EXPECT_TRUE(gpDB->execute(QStringLiteral("insert into Users_Dates(UserID,CalenID,Date,Type,Value) values(?,?,?,?,?)"),
                            {userId ? userId : user, calenId, date, recordTypeCode(kind), value}));
  // The rowid is read straight after the insert, before another statement can change it.
  const qint64 id = gpDB->lastInsertRowid();
  EXPECT_TRUE(gpDB->commit());
  return id;
}

// The rowid is part of the text, so a row replaced by an equal one under another rowid still shows
// as a change.
QStringList RecordsTest::everything() {
  const ResultSet rs = gpDB->select(QStringLiteral("select rowid, * from Users_Dates order by rowid"));
  QStringList out;
  for (ResultSet r = rs; !r.eof(); r.next()) {
    QStringList f;
    for (int c = 1; c <= r.columnCount(); ++c) f << r.field(c).stringValue();
    out << f.join(QLatin1Char('|'));
  }
  return out;
}

// Clears the boxes of every kind, not just the errors, so the next call reports only what came
// after this one.
QStringList RecordsTest::takeErrors() {
  QStringList out = fake().texts(BoxKind::Error);
  fake().boxes.clear();
  return out;
}
