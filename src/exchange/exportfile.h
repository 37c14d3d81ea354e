#pragma once
// The export file of the older version 2.7 (".exp"): one text without line structure. Before the
// first "[Date]" stand cycle starts of 9 characters each (one character not read, then year,
// month and day as 4, 2 and 2 digits); from it on, note entries: "[Date]", year, month, day,
// 6 characters not read, the note text, "[End]".

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>

#include "platform/vdate.h"

namespace exportfile {

// The text holds at least this many characters and at most kMaxChars.
inline constexpr qsizetype kMinChars = 9;
inline constexpr qsizetype kMaxChars = 1000000;
// The most bytes such a text can take (four per character in UTF-8, and a byte-order mark):
// a larger file is refused before it is read.
inline constexpr qint64 kMaxBytes = 4 * kMaxChars + 3;

// One day record the file asks for.
struct Entry {
  VDate day;      // at 00:00:00
  QString kind;   // "Note" or "Cycle"
  QString value;  // the note text; "0" for a cycle start
};

struct Contents {
  QVector<Entry> entries;  // the notes in file order, then the cycle starts
  int skipped = 0;         // records whose year, month and day name no real day
};

enum class Refusal {
  Length,  // fewer than kMinChars or more than kMaxChars characters
  Broken,  // a note entry without its "[End]", or with "[End]" inside its fixed head
};

// The file's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1251.
QString decode(const QByteArray& bytes);

// The day records of the text, counted and placed by characters. White space after the last note
// entry is no entry.
std::variant<Contents, Refusal> parse(const QString& text);

// The messages of the import.
QString noPathText();
QString notFoundText();
QString invalidFileText();
QString importErrorText();

// What reading the file gave: its text, or the message that refuses it.
struct FileText {
  std::optional<QString> text;
  QString refusal;
};
// Reads the file at `path` whole, after checking that it is a regular file of a size the text
// can have.
FileText readFile(const QString& path);

}  // namespace exportfile
