#pragma once
// The record windows' two entry operations, by record kind, for the calendar's day actions:
// begin adding a row for a day, and begin editing the day's stored row. Each opens the kind's
// record window (which loads its list) and starts the edit there; the window stores the row
// when the user ends the edit.
//
// The day actions live with the main window, below the record windows in the layers, so they
// cannot name the windows: the records library fills this table at start-up
// (registerRecordEntries(), run by the shell where the menu commands are registered), and the
// day actions call through it.

#include <functional>

#include "platform/vdate.h"
#include "store/dayrecords.h"

// An entry operation for one day; true when the edit began.
using RecordEntryOp = std::function<bool(const VDate& day)>;

struct RecordEntry {
  RecordEntryOp beginAdd;
  RecordEntryOp beginEdit;
};

// Sets the kind's entry operations (an empty entry removes them).
void setRecordEntry(RecordKind kind, RecordEntry entry);
// Empties the table.
void clearRecordEntries();
bool hasRecordEntry(RecordKind kind);

// Open the kind's record window and begin adding a row for the day, or begin editing the day's
// row. False when the kind has no record window or the edit did not begin (another edit is
// under way; for an edit, the day has no stored row of the kind).
bool beginAddingRecord(RecordKind kind, const VDate& day);
bool beginEditingRecord(RecordKind kind, const VDate& day);
