#pragma once
// The day records of a calendar (rows of Users_Dates): the record kinds with their stored type
// codes, and the statements that read and write the rows of one kind. Every value is bound.
// A day's rows are those whose stored date text begins with the day's SQL date; a row that has
// been found is changed and deleted by its rowid, always within its user, calendar and kind.
// Nothing here commits: the caller commits, or rolls back when a write failed.

#include <QString>
#include <QVector>
#include <optional>
#include <vector>

#include "platform/vdate.h"

// The kinds of day record, by their `Type` code.
enum class RecordKind { Cycle, Mens, Sex, Temp, Cervik, Simpto, Note, Lekar };

// "Cycle", "Mens", "Sex", "Temp", "Cervik", "Simpto", "Note", "Lekar".
QString recordTypeCode(RecordKind kind);
std::optional<RecordKind> recordKindOfCode(const QString& code);

// Whose rows of which kind a statement concerns.
struct RecordScope {
  int userId = 0;
  int calenId = 0;
  RecordKind kind = RecordKind::Temp;
};

// One stored row as a list reads it.
struct DayRecord {
  qint64 rowid = 0;
  VDate moment;  // the stored date and time
  QString value;
};

namespace dayrecords {

// The stored date text of a row read as a moment: SQL date or date-time text; nullopt when
// it does not read. The program's own form "YYYY-MM-DD hh:mm:ss" is read without a pattern match.
std::optional<VDate> readMoment(const QString& text);

// Every row of the scope's kind whose date reads, by stored moment and then rowid. Nullopt when
// the query failed.
std::optional<std::vector<DayRecord>> list(const RecordScope& scope);

// The rowids of the scope's rows on the day, lowest first; nullopt when the query failed.
std::optional<QVector<qint64>> rowsOfDay(const RecordScope& scope, const VDate& day);

// Inserts a row for the day at midnight with all five columns set; its rowid, or nullopt when
// the write failed.
std::optional<qint64> insert(const RecordScope& scope, const VDate& day, const QString& value);

// What a write of a stored row's value came to: `ok` when it is done; `textRefused` when
// nothing was written because the value still holds U+FFFD where the stored text has bytes that
// are not UTF-8 (DbValue::Rewrite::Refuse). A plain success or failure converts from bool.
struct WriteResult {
  WriteResult(bool written = false) : ok(written) {}
  bool ok = false;
  bool textRefused = false;
};

// Moves a stored row to the day (midnight); update() also sets its value, updateValue() sets only
// its value. Not done when the write failed or no row of the scope has that rowid.
// A stored value whose bytes are not UTF-8 reads with U+FFFD in their place, and update() and
// updateValue() never write such a reading back over it: a value equal to the reading leaves the
// stored bytes as they are (update() then only moves the row), and one that still holds a U+FFFD
// is refused, nothing written.
bool updateDate(const RecordScope& scope, qint64 rowid, const VDate& day);
[[nodiscard]] WriteResult update(const RecordScope& scope, qint64 rowid, const VDate& day, const QString& value);
[[nodiscard]] WriteResult updateValue(const RecordScope& scope, qint64 rowid, const QString& value);

// Deletes every row of the scope on the day, each by its rowid; the number deleted, or nullopt
// when a statement failed.
std::optional<int> removeDay(const RecordScope& scope, const VDate& day);

// Entries stamped with their moment (the medication list): a row stored at the exact moment,
// and the deletion of one row. removeRow is false when the write failed or no row of the scope
// has that rowid.
std::optional<qint64> insertAt(const RecordScope& scope, const VDate& moment, const QString& value);
bool removeRow(const RecordScope& scope, qint64 rowid);

// For rows as list() gives them, the index of each row's day's first row (the lowest rowid of
// the rows on the same day): the row whose value a query of the day reads.
std::vector<size_t> firstOfDays(const std::vector<DayRecord>& rows);

}  // namespace dayrecords
