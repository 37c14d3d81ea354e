#pragma once
// Two users in a real database, Anna logged in through the log-in window with two calendars of
// records, Vera with one: what the exchange changes is read back from the tables.

#include <QByteArray>
#include <QStringList>

#include "ui/users/usersfixture.h"

class ExchangeTest : public UsersTest {
 protected:
  void SetUp() override;

  // Adds and commits one day record.
  static void addRow(int user, int calen, const QString& date, const QString& type, const QString& value);
  // One calendar's records as "Date|Type|Value", in table order.
  static QStringList rows(int user, int calen);
  // Every record of every user and calendar, to see that nothing changed.
  static QStringList allRows() { return dump(QStringLiteral("Users_Dates")); }
  static QByteArray fileBytes(const QString& path);
  // The names in the program's folder, to see that nothing was left behind.
  QStringList folderFiles() const;

  // Closes every secondary window still open, as its close box would.
  static void closeDialogs();

  int anna = 0;
  int vera = 0;
};
