#pragma once
// The print-out of the notes: every stored note of the current calendar in date order under a
// header of three lines (the user's name, the calendar's name, "Заметки:"), each broken like a
// note's line when it is wider than the printable width. Each note is its date in bold, its text
// broken into lines of at most 70 characters and never wider than the printable width, and an
// empty line. A note that runs past the bottom of a page goes on at the top of the next.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

#include "platform/vdate.h"

class Surface;

// Breaks a text into lines of at most n characters, counting in characters: line feeds are
// dropped, a carriage return ends a line, and a longer line is cut after every n-th character
// (inside a word too), each cut marked by a carriage return. The rest of the text, once it is no
// longer than n characters, follows unchanged. A text of at most n characters comes back as it is.
QString gmInsCRLF(const QString& text, int n);
// The number of carriage returns in the text.
int gmNumLines(const QString& text);
// The text with each CR LF pair, lone CR and lone LF turned into one carriage return.
QString crLineEnds(const QString& text);

// One note of the print-out.
struct PrintedNote {
  VDate day;
  QString text;
};

// The heights the page is laid out with, in the surface's pixels.
struct NotePageMetrics {
  int header = 0;    // a line of the 14-point header font
  int regular = 0;   // a line of the 12-point font
  int bold = 0;      // a line of the 12-point bold font
  int pageHeight = 0;
  // The printable width and the widths of a line of note text in the 12-point font and of a
  // header line in the 14-point header font; no width break without them.
  int pageWidth = 0;
  std::function<double(const QString&)> textWidth = nullptr;
  std::function<double(const QString&)> headerWidth = nullptr;
};

// One line of the print-out: its page (0 for the first), its top, its font and its text.
struct PrintedLine {
  enum class Font { Header, Date, Text };
  int page = 0;
  int top = 0;
  Font font = Font::Text;
  QString text;
  bool operator==(const PrintedLine&) const = default;
};

// Where each line of the print-out stands. A header line or a line of a note's text wider than
// the page breaks after its last character that fits. The first date line lies one empty header
// line below the header's last line (four header lines below the top when each header text
// fits a line); any line that would not fit on the rest of its page begins the next page.
QVector<PrintedLine> gmLayNotes(const QStringList& header, const std::vector<PrintedNote>& notes,
                                const NotePageMetrics& m);

// Draws the print-out of the current calendar's notes on a print surface of `pageWidth` by
// `pageHeight`; `newPage` begins a page. False (after the error box) when the notes could not be
// read.
bool mPrintNotes(Surface& g, int pageWidth, int pageHeight, const std::function<bool()>& newPage);
// The print button: the printer set-up, then the print-out. Nothing when a dialog is cancelled.
void gmPrintNotes();
