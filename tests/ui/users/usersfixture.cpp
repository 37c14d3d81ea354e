#include "usersfixture.h"

#include <QLineEdit>

#include "login.h"
#include "properties.h"
#include "userconfig.h"
#include "windows.h"

FakeMain::FakeMain() {
  setWindowTitle(QStringLiteral("Велиста"));
  pmCalMon = new QComboBox(this);
  tTablets = new QTimer(this);
  tTablets->setInterval(10000);
}

void FakeMain::chooserClear() {
  const QSignalBlocker b(pmCalMon);
  pmCalMon->clear();
}

void FakeMain::chooserAdd(const QString& text) {
  const QSignalBlocker b(pmCalMon);
  pmCalMon->addItem(text);
}

void FakeMain::chooserSetTag(int row, int calenId) { pmCalMon->setItemData(row, calenId); }

void FakeMain::chooserSelect(int row) {
  {
    const QSignalBlocker b(pmCalMon);
    pmCalMon->setCurrentIndex(row);
  }
  ++switches;
  flagDuringLastSwitch = gpQNoteOpen;
}

std::optional<int> FakeMain::currentCalendar() const {
  if (pmCalMon->currentIndex() < 0) return std::nullopt;
  return pmCalMon->currentData().toInt();
}

void FakeMain::saveXY() {
  writeUserSetting(gpCurUser, QStringLiteral("wMain_X"), QString::number(x()));
  writeUserSetting(gpCurUser, QStringLiteral("wMain_Y"), QString::number(y()));
  gpDB->commit();
}

void FakeMain::setReminderTimer(bool enabled) {
  if (enabled)
    tTablets->start();
  else
    tTablets->stop();
}

void FakeMain::loadCalens() {
  ++loadCalensRuns;
  chooserClear();
  const ResultSet rs = gpDB->select(
      QStringLiteral("select Calen_Name, CalenID from Users_Calendars where UserID=? order by rowid"), {gpCurUser});
  int row = 0;
  for (ResultSet r = rs; !r.eof(); r.next(), ++row) {
    chooserAdd(r.field(1).stringValue());
    chooserSetTag(row, r.field(2).integerValue());
  }
  if (row > 0) chooserSelect(0);
}

void UsersTest::SetUp() {
  env_ = std::make_unique<TestEnv>();
  ASSERT_TRUE(env_->openDatabase());
  fake().setNow(QDateTime(QDate(2026, 3, 17), QTime(9, 15)));
  main_ = std::make_unique<FakeMain>();
  FakeMain* m = main_.get();
  setStoreViewProvider([m] { return static_cast<StoreView*>(m); });
  setMainLink(m);
}

void UsersTest::TearDown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(w)) delete w;
  delete existing<wLogin>();
  flushDeletes();
  setMainLink(nullptr);
  setStoreViewProvider({});
  main_.reset();
  env_.reset();
}

wLogin* UsersTest::login() { return loginWindow(); }

int UsersTest::addUser(const QString& name, const QString& password) { return env_->addUser(name, password); }

void UsersTest::logIn(int row, const QString& password) {
  wLogin* w = login();
  w->show();
  w->selectUserRow(row);
  w->tfPass->clear();
  typeText(w->tfPass, password);
  QTest::keyClick(w->tfPass, Qt::Key_Return);
}

int UsersTest::countRows(const QString& table, int userId, int calenId) {
  const QString sql = calenId ? QStringLiteral("select count(*) from %1 where UserID=? and CalenID=?").arg(table)
                              : QStringLiteral("select count(*) from %1 where UserID=?").arg(table);
  const ResultSet rs = calenId ? gpDB->select(sql, {userId, calenId}) : gpDB->select(sql, {userId});
  return rs.field(1).integerValue();
}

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

void UsersTest::typeText(QWidget* w, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void UsersTest::flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

bool UsersTest::setSetting(int userId, const QString& key, const QString& value) {
  return writeUserSetting(userId, key, value) && gpDB->commit();
}
