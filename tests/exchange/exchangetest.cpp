/*
 * Builds the state the exchange tests start from and reads back what an exchange left behind.
 * SetUp fills the calendars of two users through addRow and only then logs Anna in, so a test
 * begins with her as the current user. The readers return records, file contents and folder names
 * as plain values, which a test can compare before and after.
 */
#include "exchange/exchangetest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include "core/properties.h"
#include "store/legend.h"

void ExchangeTest::SetUp() {
  UsersTest::SetUp();
  anna = addUser(QStringLiteral("Анна"));
  vera = addUser(QStringLiteral("Вера"));
  gpDB->execute(QStringLiteral("insert into Users_Calendars (UserID, CalenID, Calen_Name) values (?, 2, 'Второй')"),
                {anna});
  gmCreateUserLegend(anna, 2);
  ASSERT_TRUE(gpDB->commit());
  addRow(anna, 1, QStringLiteral("2024-01-03 00:00:00"), QStringLiteral("Cycle"), QStringLiteral("-14"));
  addRow(anna, 1, QStringLiteral("2024-01-10 00:00:00"), QStringLiteral("Note"), QStringLiteral("Первая\r\nзаметка"));
  addRow(anna, 2, QStringLiteral("2024-01-10 00:00:00"), QStringLiteral("Note"), QStringLiteral("другой календарь"));
  addRow(vera, 1, QStringLiteral("2024-01-10 00:00:00"), QStringLiteral("Note"), QStringLiteral("Верина"));
  logIn(1, QStringLiteral("1"));
  // Ends the set-up here if the log-in failed, as the tests count on Anna being the current user.
  ASSERT_TRUE(gpMainOpen);
  ASSERT_EQ(gpCurUser, anna);
}

// Has to return void, because ASSERT_TRUE leaves the function with a bare return.
void ExchangeTest::addRow(int user, int calen, const QString& date, const QString& type, const QString& value) {
  ASSERT_TRUE(gpDB->execute(
      QStringLiteral("insert into Users_Dates (UserID, CalenID, Date, Type, Value) values (?, ?, ?, ?, ?)"),
      {user, calen, date, type, value}));
  ASSERT_TRUE(gpDB->commit());
}

QStringList ExchangeTest::rows(int user, int calen) {
  QStringList out;
  ResultSet rs = gpDB->select(
      QStringLiteral("select Date, Type, Value from Users_Dates where UserID=? and CalenID=? order by rowid"),
      {user, calen});
  for (; !rs.eof(); rs.next())
    out << rs.field(1).stringValue() + QLatin1Char('|') + rs.field(2).stringValue() + QLatin1Char('|') +
               rs.field(3).stringValue();
  return out;
}

QByteArray ExchangeTest::fileBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads the same as an empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ExchangeTest::folderFiles() const {
  return QDir(env_->dir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void ExchangeTest::closeDialogs() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->close();
  flushDeletes();
}
