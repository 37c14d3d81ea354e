/*
 * Reads the stored notes, lays them out as positioned lines and draws those on a print surface.
 * gmPrintNotes gets the printer surface and hands it to mPrintNotes, which measures the fonts and
 * passes the heights and width functions to gmLayNotes. That step draws nothing: it returns lines
 * with page, top and font, so the layout depends only on its arguments. The drawing loop then
 * follows that order, asking for a new page whenever the page number rises.
 */
#include "ui/records/noteprint.h"

#include <algorithm>
#include <functional>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/surface.h"
#include "render/printing.h"
#include "store/dayrecords.h"
#include "ui/records/recordhost.h"

// The count starts again after each carriage return, whether found or inserted. With n = 70, 150
// characters become 70, 70 and 10; 140 become two lines with no return at the end, because the
// loop stops once at most n characters remain.
QString gmInsCRLF(const QString& text, int n) {
  QString t = text;
  t.remove(QLatin1Char('\n'));
  // A limit of zero or less must leave here, before the division below; line feeds are already
  // gone by then.
  if (n <= 0 || t.size() <= n) return t;
  QString out;
  out.reserve(t.size() + t.size() / n + 1);
  qsizetype pos = 0;
  while (t.size() - pos > n) {
    int count = 0;
    while (pos < t.size()) {
      const QChar c = t[pos++];
      out += c;
      if (c == u'\r') break;
      if (++count == n) {
        out += QLatin1Char('\r');
        break;
      }
    }
  }
  out += QStringView(t).mid(pos);
  return out;
}

int gmNumLines(const QString& text) { return int(text.count(QLatin1Char('\r'))); }

QString crLineEnds(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      out += c;
      // Skips the LF of a pair, so that CR LF gives one line end and not two.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += QLatin1Char('\r');
    } else {
      out += c;
    }
  }
  return out;
}

QVector<PrintedLine> gmLayNotes(const QStringList& header, const std::vector<PrintedNote>& notes,
                                const NotePageMetrics& m) {
  QVector<PrintedLine> lines;
  int page = 0;
  int y = 0;
  // A line that would not fit on the rest of the page begins the next one (a page holds at
  // least one line, however small it is).
  const auto place = [&](int height) {
    if (y > 0 && y + height > m.pageHeight) {
      ++page;
      y = 0;
    }
  };
  for (const QString& text : header) {
    for (const QString& line : breakToWidth(text, m.pageWidth, m.headerWidth)) {
      // May change both page and y, so it must run before they are copied into the line.
      place(m.header);
      lines.push_back({page, y, PrintedLine::Font::Header, line});
      y += m.header;
    }
  }
  if (notes.empty()) return lines;
  // One empty line below the header, which keeps its three lines' room on the first page.
  if (page == 0) y = std::max(y, 3 * m.header);
  // With a header height of 20 and three unbroken header lines, y goes from 60 to 80 for the first
  // date; a fourth header line makes it 100.
  y += m.header;
  for (const PrintedNote& note : notes) {
    place(m.bold);
    lines.push_back({page, y, PrintedLine::Font::Date, note.day.shortDate()});
    y += m.regular;
    // Line ends are unified first because gmInsCRLF drops line feeds, which would join lines
    // separated by a lone LF.
    const QStringList textLines = gmInsCRLF(crLineEnds(note.text), 70).split(QLatin1Char('\r'));
    for (const QString& cut : textLines) {
      for (const QString& line : breakToWidth(cut, m.pageWidth, m.textWidth)) {
        place(m.regular);
        lines.push_back({page, y, PrintedLine::Font::Text, line});
        y += m.bold;
      }
    }
    // No page check here: if this space passes the bottom, the next date's check turns the page.
    y += m.bold;  // the empty line after the note
  }
  return lines;
}

namespace {

// The three fonts of the print-out, in the surface's default face.
void setFont(Surface& g, PrintedLine::Font f) {
  switch (f) {
    case PrintedLine::Font::Header: g.setFont(QString(), 14, true, true, false); break;
    case PrintedLine::Font::Date: g.setFont(QString(), 12, true, false, false); break;
    case PrintedLine::Font::Text: g.setFont(QString(), 12, false, false, false); break;
  }
}

// Leaves its font set on the surface, so callers must set the one they need afterwards.
int lineHeight(Surface& g, PrintedLine::Font f) {
  setFont(g, f);
  return g.textHeight();
}

}  // namespace

bool mPrintNotes(Surface& g, int pageWidth, int pageHeight, const std::function<bool()>& newPage) {
  RecordHost* host = recordHost();
  const QStringList header{gpCurUserText, host->currentCalendarName(), QStringLiteral("Заметки:")};
  std::vector<PrintedNote> notes;
  // After a failed read the notes stay empty: the header is still drawn, and the result is false.
  const std::optional<std::vector<DayRecord>> stored = readRecords(RecordKind::Note);
  if (stored) {
    // Every stored note prints with its own text, several of one day included.
    notes.reserve(stored->size());
    for (const DayRecord& r : *stored) notes.push_back({r.moment.midnight(), r.value});
  }
  NotePageMetrics m;
  m.header = lineHeight(g, PrintedLine::Font::Header);
  m.regular = lineHeight(g, PrintedLine::Font::Text);
  m.bold = lineHeight(g, PrintedLine::Font::Date);
  m.pageHeight = pageHeight;
  m.pageWidth = pageWidth;
  setFont(g, PrintedLine::Font::Header);
  m.headerWidth = printedTextWidth(g);
  setFont(g, PrintedLine::Font::Text);
  m.textWidth = printedTextWidth(g);
  int page = 0;
  // Tracks the font set on the surface, so that the loop sets it only on a change.
  PrintedLine::Font font = PrintedLine::Font::Text;
  setFont(g, font);
  g.setForeColor(Color(0x000000u));
  for (const PrintedLine& line : gmLayNotes(header, notes, m)) {
    // A refused page ends the drawing, yet the result still tells only whether the notes were
    // read.
    for (; page < line.page; ++page)
      if (!newPage()) return stored.has_value();
    if (line.font != font) setFont(g, font = line.font);
    // The line's top at its place: text is drawn on its baseline.
    g.drawText(line.text, 0, line.top + g.textAscent());
  }
  return stored.has_value();
}

void gmPrintNotes() {
  std::unique_ptr<PrintSurface> g;
  std::unique_ptr<PrinterSetup> ps;
  if (!gmPrinterSetup(g, ps)) return;
  mPrintNotes(g->surface(), ps->pageWidth(), ps->pageHeight(), [&g] { return g->newPage(); });
  g->end();
}
