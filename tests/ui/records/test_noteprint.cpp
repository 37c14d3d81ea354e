// The print-out of the notes: the line breaking at 70 characters, the page layout, and a real
// print to PDF read back with pdftotext.
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include "core/properties.h"
#include "support/pdftools.h"
#include "ui/records/noteprint.h"
#include "ui/records/notes.h"
#include "ui/records/recordsfixture.h"

// A laid-out line as its page, top, font and text in failure messages.
void PrintTo(const PrintedLine& l, std::ostream* os) {
  *os << '{' << l.page << ", " << l.top << ", " << int(l.font) << ", \"" << l.text.toStdString() << "\"}";
}

namespace {

// The cut length is an argument, so several rows use 3 and can be followed by eye. "abcdefghi"
// gives abc, def, ghi with no line end after the last piece: a cut is made only where text follows
// it.
TEST(NoteLines, BreakingAtSeventyCharacters) {
  const QString a70(70, QLatin1Char('a'));
  const struct {
    QString text;
    int n;
    // The count starts again after a carriage return already in the text: "a\rbcdefgh" at 3 gives
    // a, bcd, efg, h.
    QString broken;
  } cases[] = {
      {a70, 70, a70},
      {a70 + "b", 70, a70 + "\rb"},
      {"abcdefgh", 3, "abc\rdef\rgh"},
      {"abcdefghi", 3, "abc\rdef\rghi"},
      {"ab\ncdefgh", 3, "abc\rdef\rgh"},  // a line feed is dropped
      {"a\rbcdefgh", 3, "a\rbcd\refg\rh"},  // a carriage return ends a line
      {"abcd\refg", 3, "abc\rd\refg"},       // the rest, once short enough, follows unchanged
      {a70 + "\r" + a70, 70, a70 + "\r\r" + a70},  // the cut's line end and the note's own
      {"Слово, которое пересекает край", 20, "Слово, которое перес\rекает край"},
      {"", 70, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gmInsCRLF(c.text, c.n), c.broken) << c.text.toStdString();
  }
  // Carriage returns are counted, not lines: the text has four lines, three carriage returns and a
  // final line feed that adds nothing.
  EXPECT_EQ(gmNumLines(QStringLiteral("a\rb\r\rc\n")), 3);
  EXPECT_EQ(gmNumLines(QString()), 0);
  // CR LF, CR and LF are each one line end.
  EXPECT_EQ(crLineEnds(QStringLiteral("a\r\nb\rc\nd\n\re")), QStringLiteral("a\rb\rc\rd\r\re"));
}

TEST(NoteLines, TheLayoutGoesOnToTheNextPageInsteadOfDroppingLines) {
  // Header lines step by 20, the first text line stands 16 below its date, further text lines step
  // by 17, and the page is 200 high. The steps differ, so one used in the place of another shows
  // in the tops.
  const NotePageMetrics m{20, 16, 17, 200};
  const QStringList header{"Анна", "Календарь", "Заметки:"};
  using F = PrintedLine::Font;
  // No notes: the header alone.
  EXPECT_EQ(gmLayNotes(header, {}, m),
            QVector<PrintedLine>({{0, 0, F::Header, "Анна"}, {0, 20, F::Header, "Календарь"}, {0, 40, F::Header, "Заметки:"}}));

  const VDate d1 = VDate::fromFields(2012, 3, 8), d2 = VDate::fromFields(2012, 3, 9);
  const QVector<PrintedLine> lines = gmLayNotes(header, {{d1, "один\r\nдва"}, {d2, "три\nчетыре\rпять"}}, m);
  // Three header lines and an empty one give 4 * 20 = 80 for the first date, its text follows at
  // 96 and 113, and the next date two bold lines on at 113 + 34 = 147. After 180 the next top
  // would be 197, and 197 + 16 passes 200, so the last line opens page 1.
  const QVector<PrintedLine> expected = {
      {0, 0, F::Header, "Анна"},
      {0, 20, F::Header, "Календарь"},
      {0, 40, F::Header, "Заметки:"},
      {0, 80, F::Date, d1.shortDate()},  // four header lines down
      {0, 96, F::Text, "один"},          // a regular line below its date
      {0, 113, F::Text, "два"},          // the text's lines a bold line apart
      {0, 147, F::Date, d2.shortDate()},  // after one empty line
      {0, 163, F::Text, "три"},
      {0, 180, F::Text, "четыре"},  // ends at 196, within the page
      {1, 0, F::Text, "пять"},      // would end below 200: the next page
  };
  EXPECT_EQ(lines, expected);

  // A date line that would not fit goes to the next page with its text.
  const QVector<PrintedLine> late = gmLayNotes(header, {{d1, "a"}, {d1, "b"}, {d2, "c"}}, {20, 16, 17, 190});
  // Three header lines and three pairs of date and text. The dates fall at 80, 130 and 180; on a
  // page of 190 the third would reach 196, so it moves on. The size is asserted first because the
  // checks below index into the vector.
  ASSERT_EQ(late.size(), 9);
  EXPECT_EQ(late[7], (PrintedLine{1, 0, F::Date, d2.shortDate()}));
  EXPECT_EQ(late[8], (PrintedLine{1, 16, F::Text, "c"}));
}

TEST(NoteLines, ALineWiderThanThePageBreaksAfterTheLastCharacterThatFits) {
  // Letters 10 wide and W 25 on a page 200 wide.
  NotePageMetrics m{20, 16, 17, 10000};
  m.pageWidth = 200;
  // Fixed widths make the fit computable: twenty letters are 20 * 10 = 200 and eight W are 8 * 25
  // = 200, both exactly the page width, which still fits. A combining accent counts 10 as well, so
  // ten accented letters fill a line.
  m.textWidth = [](const QString& s) {
    double w = 0;
    for (const QChar c : s) w += c == u'W' ? 25 : 10;
    return w;
  };
  const QString a20(20, QLatin1Char('a')), w8(8, QLatin1Char('W')), accented = QStringLiteral("e\u0301");
  const struct {
    const char* name;
    QString text;
    // The note's text lines without its date. The cut at seventy comes before the width breaks,
    // and its pieces are not joined again: 75 letters become 70 and 5, the 70 breaks into 20, 20,
    // 20 and 10, and the 5 keep a line of their own.
    QStringList lines;
  } cases[] = {
      {"as wide as the page", a20, {a20}},
      {"one letter wider", a20 + "b", {a20, "b"}},
      {"wide letters", w8 + "Wz", {w8, "Wz"}},
      {"seventy wide letters", QString(70, QLatin1Char('W')), {w8, w8, w8, w8, w8, w8, w8, w8, "WWWWWW"}},
      {"after the cut at seventy", QString(75, QLatin1Char('a')), {a20, a20, a20, QString(10, QLatin1Char('a')), "aaaaa"}},
      {"each line of the note", "ab\r\n" + w8 + "W\rc", {"ab", w8, "W", "c"}},
      {"never inside a letter and its accent", accented.repeated(11), {accented.repeated(10), accented}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList text;
    for (const PrintedLine& l : gmLayNotes({}, {{VDate::fromFields(2012, 3, 8), c.text}}, m))
      if (l.font == PrintedLine::Font::Text) text << l.text;
    EXPECT_EQ(text, c.lines);
  }
  // The lines a width break adds are laid out as any other line of the note.
  const QVector<PrintedLine> laid = gmLayNotes({}, {{VDate::fromFields(2012, 3, 8), w8 + "W"}}, m);
  // The date, eight W and the ninth. The date stands at 80 although the header is empty, so the
  // tops below count from there.
  ASSERT_EQ(laid.size(), 3);
  EXPECT_EQ(laid[1].top, 80 + 16);
  EXPECT_EQ(laid[2].top, 80 + 16 + 17);
}

TEST(NoteLines, AHeaderWiderThanThePageBreaksLikeTheNoteLines) {
  // Letters 12 wide on a page 200 wide: 16 to a line; five header lines to a page 100 high.
  NotePageMetrics m{20, 16, 17, 10000};
  m.pageWidth = 200;
  // Header and note lines are measured by separate callbacks; here both get the same rule. 200 /
  // 12 leaves 16 letters to a line, so a name of fifty becomes 16, 16, 16 and 2.
  m.textWidth = m.headerWidth = [](const QString& s) { return 12.0 * s.size(); };
  const QString sh50(50, QChar(0x0428)), sh16(16, QChar(0x0428)), sh2(2, QChar(0x0428));
  const QString huge(200, QChar(0x0428));
  using F = PrintedLine::Font;
  const VDate d = VDate::fromFields(2012, 3, 8);
  const struct {
    const char* name;
    QStringList header;
    int pageHeight;
    // One empty header line separates the header from the first date. Nine header lines end with
    // the one at 160, so the date is at 200. In the last case the name and four pieces fill page
    // 0, the remaining 16, 16 and 4 letters go to page 1 with the third header line at 60, and the
    // empty line uses that page up, so the date opens page 2.
    QVector<PrintedLine> lines;
  } cases[] = {
      {"names that fit stay as they were",
       {"Анна", "Календарь", "Заметки:"},
       10000,
       {{0, 0, F::Header, "Анна"}, {0, 20, F::Header, "Календарь"}, {0, 40, F::Header, "Заметки:"},
        {0, 80, F::Date, d.shortDate()}, {0, 96, F::Text, "a"}}},
      {"fifty letters in each name",
       {sh50, sh50, "Заметки:"},
       10000,
       {{0, 0, F::Header, sh16}, {0, 20, F::Header, sh16}, {0, 40, F::Header, sh16}, {0, 60, F::Header, sh2},
        {0, 80, F::Header, sh16}, {0, 100, F::Header, sh16}, {0, 120, F::Header, sh16}, {0, 140, F::Header, sh2},
        {0, 160, F::Header, "Заметки:"}, {0, 200, F::Date, d.shortDate()}, {0, 216, F::Text, "a"}}},
      {"a header longer than the page goes on over the next",
       {"Анна", huge.left(100), "Заметки:"},
       100,
       {{0, 0, F::Header, "Анна"}, {0, 20, F::Header, sh16}, {0, 40, F::Header, sh16}, {0, 60, F::Header, sh16},
        {0, 80, F::Header, sh16}, {1, 0, F::Header, sh16}, {1, 20, F::Header, sh16}, {1, 40, F::Header, huge.left(4)},
        {1, 60, F::Header, "Заметки:"}, {2, 0, F::Date, d.shortDate()}, {2, 16, F::Text, "a"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.pageHeight = c.pageHeight;
    const QVector<PrintedLine> laid = gmLayNotes(c.header, {{d, "a"}}, m);
    EXPECT_EQ(laid, c.lines);
    // Every letter of the header is printed, in order.
    QString header;
    for (const PrintedLine& l : laid)
      if (l.font == F::Header) header += l.text;
    // The pieces are joined with nothing between them, so a letter lost or doubled at a break
    // makes the strings differ.
    EXPECT_EQ(header, c.header.join(QString()));
  }
}

using NotePrint = RecordsTest;

TEST_F(NotePrint, ANoteLongerThanAPageGoesOnOverTheNextPages) {
  gpCurUserText = QStringLiteral("Анна");
  QStringList longLines;
  for (int i = 1; i <= 90; ++i) longLines << QStringLiteral("Строка %1 длинной заметки").arg(i);
  // Two letters make the cuts visible: 150 characters give 70 x, then 5 x with 65 y, then 10 y.
  // The notes are stored out of date order, while the print is expected in it.
  const QString a150 = QString(75, QLatin1Char('x')) + QString(75, QLatin1Char('y'));
  store(RecordKind::Note, sqlDay(12), longLines.join(QStringLiteral("\r\n")));
  store(RecordKind::Note, sqlDay(3), QStringLiteral("Первая\nвторая строка\rтретья"));
  store(RecordKind::Note, sqlDay(20), a150);
  store(RecordKind::Note, sqlDay(5), QStringLiteral("Та, что не сохранена"));

  wNotes* n = open<wNotes>();
  // A note being written prints as it is stored.
  QTest::mouseClick(n->lbNoteDates->viewport(), Qt::LeftButton, Qt::NoModifier,
                    n->lbNoteDates->visualRect(n->records()->index(1, 0)).center());
  // Row 1 is the note of day 5, the second by date. The text typed next is not saved, so it must
  // not appear in the print.
  click(n->bbEdit);
  typeInto(n->taNote, QStringLiteral(" и ещё текст"));

  const QString pdf = env.file(QStringLiteral("notes.pdf"));
  fake().preparePrinter = [pdf](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
  };
  click(n->pbPrint);
  EXPECT_EQ(fake().dialogTitles, QStringList({"page setup", "print"}));
  EXPECT_EQ(takeErrors(), QStringList());
  EXPECT_TRUE(n->isWriting()) << "printing leaves the window's state alone";
  ASSERT_TRUE(QFile::exists(pdf));

  const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
  // The exact number depends on the fonts in use; two pages already show that the ninety lines
  // went over a page end.
  EXPECT_GE(pages.match(info).captured(1).toInt(), 2);

  QStringList read;
  // pdftotext ends a page with a form feed, so that separates lines here as well as the line feed.
  // Blank lines are only vertical gaps of the layout and are dropped.
  for (const QString& line : runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                     .split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
    if (!line.trimmed().isEmpty()) read << line.trimmed();
  QStringList expected{QStringLiteral("Анна"), QStringLiteral("Календарь без имени"), QStringLiteral("Заметки:"),
                       dayText(3), QStringLiteral("Первая"), QStringLiteral("вторая строка"), QStringLiteral("третья"),
                       dayText(5), QStringLiteral("Та, что не сохранена"), dayText(12)};
  expected << longLines;
  expected << dayText(20) << QString(70, QLatin1Char('x')) << QString(5, QLatin1Char('x')) + QString(65, QLatin1Char('y'))
           << QString(10, QLatin1Char('y'));
  EXPECT_EQ(read, expected);

  // A page to look at.
  const QString png = QDir(artifactDir()).filePath(QStringLiteral("records_notes_print"));
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"),
                                       pdf, png});
}

TEST_F(NotePrint, ACancelledDialogPrintsNothingAndNoNotesPrintTheHeader) {
  const QString pdf = env.file(QStringLiteral("none.pdf"));
  fake().preparePrinter = [pdf](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
  };
  wNotes* n = open<wNotes>();
  fake().pageSetupAnswer = false;
  click(n->pbPrint);
  fake().pageSetupAnswer = true;
  fake().printAnswer = false;
  click(n->pbPrint);
  // A refused page setup ends the print there, which gives one title for the first click. The
  // second click passes it and is refused in the print dialog, which gives two more.
  EXPECT_EQ(fake().dialogTitles, QStringList({"page setup", "page setup", "print"}));
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(fake().allTexts(), QStringList());

  gpCurUserText = QStringLiteral("Анна");
  fake().printAnswer = true;
  click(n->pbPrint);
  ASSERT_TRUE(QFile::exists(pdf));
  // The line end in the pattern makes it exactly one page; without it 10 would match too.
  EXPECT_NE(runTool(QStringLiteral("pdfinfo"), {pdf}).indexOf(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), -1);
  QStringList read;
  for (const QString& line : runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) read << line.trimmed();
  EXPECT_EQ(read, QStringList({"Анна", "Календарь без имени", "Заметки:"}));
}

TEST_F(NotePrint, ALineOfWideLettersStaysWithinThePrintableWidth) {
  gpCurUserText = QStringLiteral("Анна");
  // Each note is exactly 70 characters, so the cut at seventy leaves it whole and any break comes
  // from the width.
  const QString notes[] = {QString(69, QLatin1Char('A')) + "z", QString(70, QLatin1Char('W')),
                           QString(70, QChar(0x0428))};  // Ш
  for (int i = 0; i < 3; ++i) store(RecordKind::Note, sqlDay(3 + i), notes[i]);
  const QString pdf = env.file(QStringLiteral("wide.pdf"));
  QRectF printable;  // in points, on the page
  fake().preparePrinter = [pdf, &printable](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageSize(QPageSize(QPageSize::A4));
    // Read after the page size is set, because the rectangle depends on it.
    printable = p.pageLayout().paintRect(QPageLayout::Point);
  };
  wNotes* n = open<wNotes>();
  click(n->pbPrint);
  ASSERT_TRUE(QFile::exists(pdf));

  // Every note is read back whole, over as many lines as it takes.
  QStringList read;
  for (const QString& line : runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) read << line.trimmed();
  ASSERT_GE(read.size(), 3);
  EXPECT_EQ(read.mid(0, 3), QStringList({"Анна", "Календарь без имени", "Заметки:"}));
  QStringList texts;
  // A date opens a new entry and the lines after it are appended without a separator, so the
  // joined pieces must equal the stored note however many lines the fonts made of it.
  for (const QString& line : read.mid(3)) {
    if (line == dayText(3) || line == dayText(4) || line == dayText(5))
      texts << QString();
    else if (!texts.isEmpty())
      texts.last() += line;
  }
  EXPECT_EQ(texts, QStringList(std::begin(notes), std::end(notes)));

  // No word passes the printable width.
  const QVector<PdfWord> words = pdfWords(pdf);
  EXPECT_EQ(wordsOutside(words, printable), QStringList());
  // An empty word list would pass the check above as well, so a minimum is required.
  EXPECT_GE(words.size(), 9);

  const QString png = QDir(artifactDir()).filePath(QStringLiteral("records_notes_wide"));
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                       QStringLiteral("-singlefile"), pdf, png});
}

TEST_F(NotePrint, AHeaderOfLongNamesBreaksWithinThePrintableWidthWithEveryLetter) {
  const QString sh50(50, QChar(0x0428));  // Ш
  gpCurUserText = sh50;
  ASSERT_TRUE(gpDB->execute(QStringLiteral("update Users_Calendars set Calen_Name=? where UserID=?"), {sh50, user}));
  ASSERT_TRUE(gpDB->commit());
  main->mLoadCalens();
  // The update goes straight to the database, so the main window has to load the calendars again.
  // Without the new name in place the print would prove nothing about long ones.
  ASSERT_EQ(main->mGetCalenName(), sh50);
  store(RecordKind::Note, sqlDay(3), QStringLiteral("Первая заметка"));
  const QString pdf = env.file(QStringLiteral("header.pdf"));
  QRectF printable;
  fake().preparePrinter = [pdf, &printable](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageSize(QPageSize(QPageSize::A4));
    printable = p.pageLayout().paintRect(QPageLayout::Point);
  };
  click(open<wNotes>()->pbPrint);
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(pdfPages(pdf), 1);

  const QVector<PdfWord> words = pdfWords(pdf);
  EXPECT_EQ(wordsOutside(words, printable), QStringList());
  // The two names over several lines, each letter once, then the rest of the page below them.
  QString names;
  QStringList rest;
  double headerBottom = 0;
  for (const PdfWord& w : words) {
    // Words made of Ш alone are pieces of the two names. The empty word is ruled out first,
    // because its count of 0 equals its size of 0.
    if (!w.text.isEmpty() && w.text.count(QChar(0x0428)) == w.text.size()) {
      EXPECT_TRUE(rest.isEmpty()) << "a name's line below the header";
      names += w.text;
      headerBottom = w.box.bottom();
    } else {
      rest << w.text;
      if (rest.size() == 1) {
        EXPECT_GT(w.box.top(), headerBottom - 0.5);
      }
    }
  }
  EXPECT_EQ(names, sh50 + sh50);
  EXPECT_EQ(rest, QStringList({"Заметки:", dayText(3), "Первая", "заметка"}));

  const QString png = QDir(artifactDir()).filePath(QStringLiteral("records_notes_header"));
  runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                       QStringLiteral("-singlefile"), pdf, png});
}

}  // namespace
