/*
 * Keeps up to two entry operations per record kind in one process-wide hash. Setting and clearing
 * change it, and the two begin functions look the kind up and call the operation picked by member
 * pointer.
 */
#include "ui/main/recordentries.h"

#include <QHash>

namespace {

QHash<int, RecordEntry>& table() {
  static QHash<int, RecordEntry> entries;
  return entries;
}

}  // namespace

void setRecordEntry(RecordKind kind, RecordEntry entry) {
  // One operation is enough to keep an entry; the begin function of the missing one returns false.
  if (!entry.beginAdd && !entry.beginEdit)
    table().remove(int(kind));
  else
    table().insert(int(kind), std::move(entry));
}

void clearRecordEntries() { table().clear(); }

bool hasRecordEntry(RecordKind kind) { return table().contains(int(kind)); }

namespace {

// A copy of the operation runs, so that the table may change while the window opens.
bool run(RecordKind kind, RecordEntryOp RecordEntry::*which, const VDate& day) {
  const auto it = table().constFind(int(kind));
  if (it == table().cend()) return false;
  const RecordEntryOp op = (*it).*which;
  return op && op(day);
}

}  // namespace

bool beginAddingRecord(RecordKind kind, const VDate& day) { return run(kind, &RecordEntry::beginAdd, day); }

bool beginEditingRecord(RecordKind kind, const VDate& day) { return run(kind, &RecordEntry::beginEdit, day); }
