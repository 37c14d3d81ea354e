#pragma once
// Backup and restore of the database file "VLS.dat", from the "Файл" menu.

#include <QString>
#include <functional>
#include <optional>

// Saves a byte-for-byte copy of the database file under a name the user chooses. The copy is
// written to a temporary file and renamed into place, so an older copy of that name survives a
// copy that fails.
void gmBackupDB();

// Replaces the database with a copy the user chooses, then logs the user out to the log-in
// window, which lists the restored users. The copy must open with the database key and hold
// exactly this program's six tables; what a write-ahead log beside it holds is restored with it.
// It is put in place by renaming, and when anything fails the previous file is put back and
// reopened, and the user stays logged in.
void gmRestoreDB();

// Whether the file opens with `key` as a database of this program: exactly the six tables,
// declared as the program declares them, word for word as SQLite reads them (types and
// constraints too, a quoted name counting as one name, the case of ASCII letters aside), no index
// but the program's own, no view or trigger, a passing integrity check, and every row of every
// table read once without an error. Opening it turns a file in WAL mode, with the "-wal" beside
// it, into one complete file with a rollback journal; a file that cannot be turned does not pass.
bool isProgramDatabase(const QString& path, const QString& key);

// Copies a file byte for byte, readable by the owner only, through a partial copy beside the
// target that is renamed over it at the end; false (the target untouched) when any step fails.
// Partial copies that an earlier backup cut short left in that folder are removed first.
bool writeFileCopy(const QString& from, const QString& to);

// Steps of the file handling that a test can make fail, to see that nothing is lost.
enum class FileStep { WriteCopy, MoveAside, PutInPlace, Reconnect };
void setFailingFileStep(std::optional<FileStep> step);
// Called as each step is about to run; a test stops the process there, as a crash would.
void setFileStepObserver(std::function<void(FileStep)> observer);
