// vls_manual <manual.md> <VLS.pdf> <version>
// Lays out the user manual on A4 pages with Qt's own PDF output: a title page from the text
// before the first "## " heading, a page of contents, then the numbered sections with a running
// head and page numbers.
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

const QColor kAccent(0x9c, 0x2a, 0x5a);  // the product's plum
const QColor kMuted(0x70, 0x70, 0x70);
const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kSans = QStringLiteral("DejaVu Sans");

// The title is the first "# " line and lines holds every other non-blank line before the body, in
// source order. The last of these lines has a special role: it is joined to the title in the PDF
// metadata and the running head, and the title page sets it larger, bold and black.
struct TitleBlock {
  QString title;
  QStringList lines;
};

// Filled only once the layout is final. The text already carries the number that styleBody
// inserted, so the contents page prints it as it stands.
struct Heading {
  int level;
  QString text;
  int page;  // physical page number, counted from 1
};

// Splits the text at its first "## " heading: the title block before it, the body from it.
std::pair<TitleBlock, QString> splitManual(const QString& text) {
  TitleBlock tb;
  // The multiline option lets ^ match at each line start, and the space in the pattern keeps "###
  // " from matching. With no match the title block stays empty and the whole text becomes the
  // body.
  const qsizetype bodyAt = text.indexOf(QRegularExpression(QStringLiteral("^## "), QRegularExpression::MultilineOption));
  const QString head = bodyAt < 0 ? QString() : text.left(bodyAt);
  for (const QString& raw : head.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    // Only the first "# " line becomes the title. A later one goes to lines with its marker still
    // on it.
    if (line.startsWith(QLatin1String("# ")) && tb.title.isEmpty())
      tb.title = line.mid(2).trimmed();
    else
      tb.lines << line;
  }
  return {tb, bodyAt < 0 ? text : text.mid(bodyAt)};
}

QFont font(const QString& family, qreal pt, bool bold = false, bool italic = false) {
  QFont f(family);
  f.setPointSizeF(pt);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// Numbers the section headings ("1. ", "1.2. ") and gives every kind of block its look.
void styleBody(QTextDocument& doc) {
  // Headings of levels 2, 3, 3, 2, 3 become "1. ", "1.1. ", "1.2. ", "2. ", "2.1. ", as each level
  // 2 heading resets h3. Other heading levels get no number and fall through to the look of plain
  // text.
  int h2 = 0, h3 = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    QTextBlockFormat bf = b.blockFormat();
    const int level = bf.headingLevel();
    if (level == 2 || level == 3) {
      const QString number =
          level == 2 ? QStringLiteral("%1. ").arg(++h2) : QStringLiteral("%1.%2. ").arg(h2).arg(++h3);
      if (level == 2) h3 = 0;
      c.movePosition(QTextCursor::StartOfBlock);
      c.insertText(number);
      // Inserting the number left the cursor behind it. Going back to the start and selecting to
      // the end makes the heading format cover the number as well as the text.
      c.movePosition(QTextCursor::StartOfBlock);
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      QTextCharFormat cf;
      cf.setFont(font(kSans, level == 2 ? 16 : 12.5, true));
      cf.setForeground(level == 2 ? kAccent : QColor(Qt::black));
      c.mergeCharFormat(cf);
      bf.setTopMargin(level == 2 ? 22 : 12);
      bf.setBottomMargin(level == 2 ? 8 : 4);
      c.setBlockFormat(bf);
      continue;
    }
    if (bf.hasProperty(QTextFormat::BlockQuoteLevel) && bf.intProperty(QTextFormat::BlockQuoteLevel) > 0) {
      bf.setLeftMargin(14);
      bf.setRightMargin(14);
      bf.setBackground(QColor(0xf7, 0xee, 0xf2));
      bf.setTopMargin(6);
      bf.setBottomMargin(6);
      c.setBlockFormat(bf);
      c.movePosition(QTextCursor::StartOfBlock);
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      QTextCharFormat cf;
      cf.setFontItalic(true);
      c.mergeCharFormat(cf);
      continue;
    }
    // Whatever is neither a numbered heading nor a quote ends here, including the paragraphs
    // inside table cells, since the block walk enters tables too.
    bf.setBottomMargin(5);
    bf.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(bf);
  }
  // Tables: thin rules, some air in the cells, a tinted header row.
  for (QTextFrame* f : doc.rootFrame()->childFrames()) {
    auto* t = qobject_cast<QTextTable*>(f);
    if (!t) continue;
    QTextTableFormat tf = t->format();
    tf.setBorder(0.6);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderBrush(QColor(0xb8, 0xb8, 0xb8));
    tf.setBorderCollapse(true);
    tf.setCellPadding(4);
    tf.setCellSpacing(0);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // A header row is repeated at the top of each page that the table runs on to.
    tf.setHeaderRowCount(1);
    tf.setTopMargin(4);
    tf.setBottomMargin(8);
    t->setFormat(tf);
    for (int col = 0; col < t->columns(); ++col) {
      // The tint belongs to the cell format, so it fills the whole cell, while bold is a property
      // of the characters and needs a selection. Merging it keeps the other formatting of the
      // header text.
      QTextTableCell cell = t->cellAt(0, col);
      QTextCharFormat cf = cell.format();
      cf.setBackground(QColor(0xf2, 0xe4, 0xea));
      cell.setFormat(cf);
      QTextCursor c = cell.firstCursorPosition();
      c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
      QTextCharFormat bold;
      bold.setFontWeight(QFont::Bold);
      c.mergeCharFormat(bold);
    }
  }
}

// Layout coordinates run on through all pages: page i, counted from 0, starts at i times the page
// height.
qreal blockTop(QTextDocument& doc, const QTextBlock& b) {
  return doc.documentLayout()->blockBoundingRect(b).top();
}

// Moves a heading that would end a page, with no room for its first lines, to the next page.
void keepHeadingsWithText(QTextDocument& doc, qreal pageHeight, qreal room) {
  // Moving one heading shifts everything after it, so each pass moves at most one and then scans
  // again from the start. The pass count is a ceiling: no more than 50 headings are moved.
  for (int pass = 0; pass < 50; ++pass) {
    bool moved = false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
      if (b.blockFormat().headingLevel() == 0) continue;
      const QRectF r = doc.documentLayout()->blockBoundingRect(b);
      // The end of the page on which the heading starts. With a page height of 3000 and a top of
      // 5800, floor gives 1 and the page ends at 6000; a heading whose bottom is at 5850 has 150
      // left and moves if room is 270.
      const qreal pageEnd = (std::floor(r.top() / pageHeight) + 1) * pageHeight;
      // The policy test skips headings that already have a forced break. Without it a heading
      // could be picked again in every pass.
      if (pageEnd - r.bottom() < room && b.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_Auto) {
        QTextBlockFormat bf = b.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(bf);
        // Qt relays out only part of the document after such a change: lay it all out anew.
        doc.markContentsDirty(0, doc.characterCount());
        moved = true;
        break;  // the layout below has changed
      }
    }
    if (!moved) return;
  }
}

void drawTitlePage(QPainter& p, const QRectF& page, const TitleBlock& tb, const QString& version) {
  const qreal w = page.width();
  // The product's emblem, drawn as vectors so that it prints sharply: a flower of six petals in
  // a ring of dots, the ring marking the days of a cycle.
  p.setRenderHint(QPainter::Antialiasing);
  // Positions and sizes on this page are fractions of the page or of the ring, or come from font
  // metrics, so the emblem keeps its proportions at any resolution.
  const QPointF c(page.center().x(), page.top() + page.height() * 0.24);
  const qreal ring = w * 0.17;
  const int days = 28;
  for (int i = 0; i < days; ++i) {
    // Starts at the top and, as y grows downwards, runs clockwise in steps of 360/28 degrees.
    // Index 7 lies at the right and index 14, the larger dot, at the bottom. The index counts from
    // 0, so the ranges below cover days 1 to 5 and 13 to 17.
    const qreal a = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / days;
    const QPointF at(c.x() + ring * std::cos(a), c.y() + ring * std::sin(a));
    QColor dot(0xf0, 0xc4, 0xd2);                                 // an ordinary day
    if (i < 5) dot = QColor(0xd9, 0x4a, 0x6e);                    // menstruation
    if (i >= 12 && i <= 16) dot = QColor(0x3f, 0xb0, 0xa8);       // the fertile days
    const qreal r = ring * (i == 14 ? 0.085 : 0.06);
    p.setPen(QPen(dot.darker(115), ring * 0.008));
    p.setBrush(dot);
    p.drawEllipse(at, r, r);
  }
  const qreal petal = ring * 0.62;
  for (int i = 0; i < 6; ++i) {
    // Each petal is drawn pointing straight up from the origin, and its gradient turns with it.
    // Save and restore keep the rotations from adding up.
    p.save();
    p.translate(c);
    p.rotate(i * 60);
    QLinearGradient g(0, 0, 0, -petal);
    g.setColorAt(0, QColor(0xf4, 0x8f, 0xa8));
    g.setColorAt(1, QColor(0xfb, 0xc9, 0xb4));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xc9, 0x5a, 0x78), ring * 0.01));
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(petal * 0.45, -petal * 0.3, petal * 0.38, -petal * 0.95, 0, -petal);
    leaf.cubicTo(-petal * 0.38, -petal * 0.95, -petal * 0.45, -petal * 0.3, 0, 0);
    p.drawPath(leaf);
    p.restore();
  }
  // Drawn after the petals so that it covers the point where they meet.
  QRadialGradient heart(c, ring * 0.16);
  heart.setColorAt(0, QColor(0xff, 0xd8, 0x5a));
  heart.setColorAt(1, QColor(0xf0, 0xa0, 0x20));
  p.setBrush(heart);
  p.setPen(QPen(QColor(0xc8, 0x80, 0x10), ring * 0.01));
  p.drawEllipse(c, ring * 0.16, ring * 0.16);

  qreal y = page.top() + page.height() * 0.42;
  p.setPen(kAccent);
  p.setFont(font(kSans, 40, true));
  QRectF r(page.left(), y, w, p.fontMetrics().height() * 1.3);
  p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, tb.title);
  y = r.bottom();
  p.setPen(QPen(kAccent, 3));
  p.drawLine(QPointF(page.center().x() - w * 0.2, y), QPointF(page.center().x() + w * 0.2, y));
  // The 40-point title font is still set here, so the gap below the rule scales with the title.
  y += p.fontMetrics().height() * 0.4;
  for (int i = 0; i < tb.lines.size(); ++i) {
    p.setPen(i == tb.lines.size() - 1 ? QColor(Qt::black) : kMuted);
    p.setFont(font(kSans, i == tb.lines.size() - 1 ? 20 : 15, i == tb.lines.size() - 1));
    const QRectF lr(page.left(), y, w, p.fontMetrics().height() * 1.5);
    p.drawText(lr, Qt::AlignHCenter | Qt::AlignVCenter, tb.lines[i]);
    y = lr.bottom();
  }
  p.setPen(kMuted);
  p.setFont(font(kSans, 12));
  p.drawText(QRectF(page.left(), page.bottom() - page.height() * 0.1, w, page.height() * 0.1),
             Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Версия программы %1").arg(version));
}

void drawContentsPage(QPainter& p, const QRectF& page, const QList<Heading>& headings) {
  p.setPen(kAccent);
  p.setFont(font(kSans, 20, true));
  const qreal titleH = p.fontMetrics().height() * 2;
  p.drawText(QRectF(page.left(), page.top(), page.width(), titleH), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Содержание"));
  qreal y = page.top() + titleH;
  for (const Heading& h : headings) {
    const QFont f = font(h.level == 2 ? kSans : kSerif, h.level == 2 ? 12 : 11, h.level == 2);
    p.setFont(f);
    // Measured for the output device: the same point size has other widths at another resolution,
    // and the page numbers would no longer align at the right.
    const QFontMetricsF fm(f, p.device());
    const qreal indent = h.level == 2 ? 0 : fm.height() * 1.5;
    const qreal lineH = fm.height() * (h.level == 2 ? 1.9 : 1.45);
    const QString number = QString::number(h.page);
    const qreal textW = fm.horizontalAdvance(h.text);
    const qreal numW = fm.horizontalAdvance(number);
    // Centres the text in its line. With a height of 50, a descent of 10 and a line of 95, the
    // baseline is at y + 62.5 and the text spans y + 22.5 to y + 72.5.
    const qreal base = y + lineH - fm.descent() - (lineH - fm.height()) / 2;
    p.setPen(Qt::black);
    p.drawText(QPointF(page.left() + indent, base), h.text);
    p.drawText(QPointF(page.right() - numW, base), number);
    p.setPen(QPen(kMuted, fm.height() * 0.08, Qt::DotLine));
    const qreal gap = fm.height() * 0.4;
    // Dots are drawn only where there is space between text and number. Otherwise the line would
    // run backwards over both.
    if (page.left() + indent + textW + gap < page.right() - numW - gap)
      p.drawLine(QPointF(page.left() + indent + textW + gap, base), QPointF(page.right() - numW - gap, base));
    y += lineH;
  }
}

// The head takes the outer 60% of the top band and the number the outer 60% of the bottom band.
// The remaining 40% separates them from the body, whose root frame margins equal the band.
void drawRunningHeadAndFoot(QPainter& p, const QRectF& page, qreal band, const QString& head, int number) {
  p.setFont(font(kSans, 8.5));
  p.setPen(kMuted);
  const QRectF top(page.left(), page.top(), page.width(), band * 0.6);
  p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, head);
  p.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 2));
  p.drawLine(top.bottomLeft(), top.bottomRight());
  p.setPen(kMuted);
  p.drawText(QRectF(page.left(), page.bottom() - band * 0.6, page.width(), band * 0.6), Qt::AlignHCenter | Qt::AlignVCenter,
             QString::number(number));
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and text layout need the application object. It also removes the options Qt itself
  // recognises from argc, so the count is checked after it.
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: vls_manual <manual.md> <VLS.pdf> <version>\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "vls_manual: cannot read %s\n", argv[1]);
    return 1;
  }
  const auto [title, body] = splitManual(QString::fromUtf8(in.readAll()));
  const QString version = QString::fromLocal8Bit(argv[3]);
  const QString outPath = QString::fromLocal8Bit(argv[2]);

  QPdfWriter writer(outPath);
  // With no lines the index is -1, and value() then yields an empty string instead of failing.
  writer.setTitle(title.title + QStringLiteral(". ") + title.lines.value(title.lines.size() - 1));
  writer.setCreator(QStringLiteral("Велиста"));
  writer.setResolution(300);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(22, 18, 22, 16), QPageLayout::Millimeter);
  // The writer's width and height leave out the margins, so (0, 0) is the corner of the printable
  // area. Resolution, page size and margins must be set before this; they give about 1960 by 3106
  // units.
  const QRectF page(0, 0, writer.width(), writer.height());
  const qreal band = writer.resolution() * 0.45;  // room for the running head and the page number

  QTextDocument doc;
  // Makes the layout measure fonts at the writer's 300 dpi, so that its coordinates are the units
  // the pages are painted in.
  doc.documentLayout()->setPaintDevice(&writer);
  doc.setDefaultFont(font(kSerif, 10.5));
  doc.setMarkdown(body, QTextDocument::MarkdownDialectGitHub);
  // Needs the parsed document, and must come before pagination is judged, because numbers, fonts
  // and margins change the block heights.
  styleBody(doc);
  doc.setPageSize(page.size());
  // The layout reads frame margins in pixels of 96 dpi and scales them to the device.
  const qreal bandPx = band * 96.0 / writer.resolution();
  QTextFrameFormat root = doc.rootFrame()->frameFormat();
  root.setMargin(0);
  // The band of 135 units becomes 43.2 here. These margins repeat on each page and keep the body
  // clear of the running head and page number.
  root.setTopMargin(bandPx);
  root.setBottomMargin(bandPx);
  doc.rootFrame()->setFrameFormat(root);
  // The room of 270 units is measured to the page end and so includes the bottom band of 135,
  // which leaves 135 for text under a heading. Page numbers may be collected only after this step.
  keepHeadingsWithText(doc, page.height(), writer.resolution() * 0.9);
  // A block of text with no height was left out of the layout: never ship such a manual.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (!b.text().isEmpty() && doc.documentLayout()->blockBoundingRect(b).height() <= 0) {
      std::fprintf(stderr, "vls_manual: not laid out: %s\n", b.text().left(40).toUtf8().constData());
      return 1;
    }
  }

  // Body pages follow the title page and the contents.
  constexpr int kFirstBodyPage = 3;
  QList<Heading> headings;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const int level = b.blockFormat().headingLevel();
    // A block top of 7000 on pages 3106 high gives 2.25, cut to 2, hence page 5. The offset counts
    // on one title page and exactly one contents page; another page in front would shift every
    // number.
    if (level == 2 || level == 3)
      headings << Heading{level, b.text(), kFirstBodyPage + int(blockTop(doc, b) / page.height())};
  }

  // Starting the painter opens the first page, so the title needs no newPage() while each later
  // page does.
  QPainter p(&writer);
  drawTitlePage(p, page, title, version);
  writer.newPage();
  drawContentsPage(p, page, headings);
  const QString head = title.title + QStringLiteral(" · ") + title.lines.value(title.lines.size() - 1);
  for (int i = 0; i < doc.pageCount(); ++i) {
    writer.newPage();
    // Drawn before the translation below, because it works in page coordinates. Its number uses
    // the same offset as the contents entries.
    drawRunningHeadAndFoot(p, page, band, head, kFirstBodyPage + i);
    p.save();
    const QRectF view(0, i * page.height(), page.width(), page.height());
    // Shifts the document up so that slice i lands at the top of the page. The clip is set after
    // the shift and is therefore in document coordinates; it cuts off what belongs to neighbouring
    // pages.
    p.translate(0, -view.top());
    p.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Tells the layout which slice is wanted, so it can skip blocks outside it.
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
  }
  // Ending the painter completes the PDF, so a failure to finish the output is reported here.
  if (!p.end()) {
    std::fprintf(stderr, "vls_manual: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
