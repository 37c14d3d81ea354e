/*
 * Builds and takes down the surroundings of each users' test: a database, a fixed clock and a main
 * link that counts calls before passing them on. The helpers act on the windows through key events
 * and read the results straight from the tables. SetUp must open the database before any window is
 * asked for.
 */
#include "ui/users/usersfixture.h"

#include <QLineEdit>

#include "core/properties.h"
#include "platform/windows.h"
#include "store/userconfig.h"
#include "ui/main/wmain.h"
#include "ui/users/login.h"

// Clearing the link first makes mainLink() return the program's own one, not a counter left from
// before.
CountingLink::CountingLink() {
  setMainLink(nullptr);
  program_ = mainLink();
}

void CountingLink::loadCalens() {
  ++loadCalensRuns;
  // Read before the call is passed on, so it shows the flag as the refill finds it.
  flagDuringLastRefill = gpQNoteOpen;
  program_->loadCalens();
}

void UsersTest::SetUp() {
  env_ = std::make_unique<TestEnv>();
  ASSERT_TRUE(env_->openDatabase());
  fake().setNow(QDateTime(QDate(2026, 3, 17), QTime(9, 15)));
  prepareStartupState();  // the open handler's dates: today, this month in the centre
  setStoreViewProvider([] { return static_cast<StoreView*>(instance<wMain>()); });
  setMainLink(&link_);
}

// Windows go before the environment they use. The main link is reset because link_ dies with the
// test.
void UsersTest::TearDown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(w)) delete w;
  delete existing<wLogin>();
  flushDeletes();
  delete existing<wMain>();
  setMainLink(nullptr);
  setStoreViewProvider({});
  env_.reset();
}

wLogin* UsersTest::login() { return loginWindow(); }

wMain& UsersTest::main() {
  wMain* w = existing<wMain>();
  EXPECT_NE(w, nullptr) << "no log-in has created the main window";
  return *w;
}

int UsersTest::addUser(const QString& name, const QString& password) { return env_->addUser(name, password); }

void UsersTest::logIn(int row, const QString& password) {
  wLogin* w = login();
  w->show();
  w->selectUserRow(row);
  w->tfPass->clear();
  typeText(w->tfPass, password);
  QTest::keyClick(w->tfPass, Qt::Key_Return);
}

// A calenId of 0 counts the rows of all calendars.
int UsersTest::countRows(const QString& table, int userId, int calenId) {
  const QString sql = calenId ? QStringLiteral("select count(*) from %1 where UserID=? and CalenID=?").arg(table)
                              : QStringLiteral("select count(*) from %1 where UserID=?").arg(table);
  const ResultSet rs = calenId ? gpDB->select(sql, {userId, calenId}) : gpDB->select(sql, {userId});
  return rs.field(1).integerValue();
}

// The order by rowid makes two dumps comparable line by line.
QStringList UsersTest::dump(const QString& table) {
  QStringList out;
  ResultSet rs = gpDB->select(QStringLiteral("select * from %1 order by rowid").arg(table));
  for (; !rs.eof(); rs.next()) {
    QStringList row;
    for (int c = 1; c <= rs.columnCount(); ++c) row << rs.field(c).stringValue();
    out << row.join(QLatin1Char('|'));
  }
  return out;
}

// The letter travels as the event's text, so Cyrillic needs no key code.
void UsersTest::typeText(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void UsersTest::flushDeletes() {
  // Outside a running event loop, processEvents alone would leave deferred deletions waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

bool UsersTest::setSetting(int userId, const QString& key, const QString& value) {
  return writeUserSetting(userId, key, value) && gpDB->commit();
}
