#pragma once
// Writing an export file's records into one calendar.

#include <QVector>

#include "exchange/exportfile.h"

// Adds the records to the user's calendar in one transaction, committed at the end. A day that
// already holds a record of the same kind keeps it, unless `overwrite`: then its first record
// takes the note's text (a cycle start keeps its ovulation day and moves to 00:00:00). Records of
// one day and kind in the file end as one row: the last note's text wins under `overwrite`, the
// first one otherwise. False when a write or the commit failed: nothing has then changed.
bool importEntries(const QVector<exportfile::Entry>& entries, bool overwrite, int userId, int calenId);
