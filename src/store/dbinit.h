#pragma once
// Opening or creating the database file, and the commit that reports its failure.

#include <QString>

// Creates the connection and the six insert records, then opens "VLS.dat" or creates it with
// its schema and the all-user settings rows; from an existing file reads Splash and Tray.
// False when the file could be neither opened nor created: the message has been shown and
// the program must quit.
bool gmInitDB();

// The six statements of the schema, in their order.
const QStringList& schemaStatements();

// Refuses a second copy of the program on the same database: false (after the message
// "Программа уже запущена!") when another process holds the lock beside the database.
bool gmLockDatabase();
void gmUnlockDatabase();

// Commits on gpDB; a failure is rolled back and shown in an "Ошибка" box. Returns success.
bool gmCommit();
// The message shown when a change could not be stored.
QString dbWriteErrorText();
// The message of a read of gpDB that failed (`what`: "список пользователей", ...), with a short
// cause from the database's last error. A failed read is never taken for an empty table.
QString dbReadErrorText(const QString& what);
// Shows that message in an "Ошибка" box.
void showReadError(const QString& what);
