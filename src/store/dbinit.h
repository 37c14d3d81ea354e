#pragma once
// Opening or creating the database file, and the commit that reports its failure.

#include <QString>

// Creates the connection and the six insert records, then opens "VLS.dat" or creates it with
// its schema and the all-user settings rows; from an existing file reads Splash and Tray.
// While this process holds the lock it first settles what a restore cut short left beside the
// file: its copies are removed, a previous file is put back where the file is missing, and once
// the file has opened, the previous files are removed.
// False when the file could be neither opened nor created: the message has been shown and
// the program must quit.
bool gmInitDB();

// Adds the index of Users_Dates that the day-record queries read from, where the file lacks it
// (a file of an earlier version, a restored copy). A file that cannot take it is used without it.
void createDayIndexes();

// The six statements of the schema, in their order.
const QStringList& schemaStatements();
// The statements of the indexes that createDayIndexes() adds: the only indexes a file may hold.
const QStringList& dayIndexStatements();

// Names of the files a restore keeps beside the database file `dbFile` while it swaps them, as
// QTemporaryFile templates (the six Xs become letters): the checked copy before it is put in
// place, and the previous file until the copy is open. The next start finds exactly these.
QString restoreCopyTemplate(const QString& dbFile);
QString previousFileTemplate(const QString& dbFile);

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
