#pragma once
// A temporary program folder for one test: "VLS.ini" with a key, the services double,
// globals at their initial values. Nothing touches the real program folder.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/fakeservices.h"
#include "support/qtprint.h"

class TestEnv {
 public:
  // `withKey` false leaves "VLS.ini" without a database key.
  explicit TestEnv(bool withKey = true);
  ~TestEnv();

  QString dir() const { return tmp_.path(); }
  QString file(const QString& name) const { return tmp_.path() + QLatin1Char('/') + name; }
  FakeServices& services() { return *services_; }

  // Runs the start-up's table filling and opens or creates "VLS.dat" (gmInitDB). True on success.
  bool openDatabase();
  // Creates a user row and its settings, first calendar and legend; returns its UserID.
  int addUser(const QString& name, const QString& password = QStringLiteral("1"));

  // Writes garbage over the first page of `table` in "VLS.dat" and connects gpDB again, as a
  // damaged sector would leave the file: every read of that table fails, the rest reads.
  static bool damageTable(const QString& table);

  // Every row of `table` by rowid, each column as its storage type and the hex of its stored
  // bytes ("text:61FF62C0"), to see that not a byte changed.
  static QStringList storedBytes(const QString& table);

  static QString testKey() { return QStringLiteral("test key"); }

 private:
  QTemporaryDir tmp_;
  std::unique_ptr<FakeServices> services_;
};

// Folder where tests leave pictures and PDF pages for a look (VLS_TEST_ARTIFACTS).
QString artifactDir();
