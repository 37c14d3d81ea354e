// Reading the older version's export file: decoding, sizes and the fixed positions.
#include <gtest/gtest.h>

#include "support/qtprint.h"

#include <QFile>
#include <QTemporaryDir>

#include "exchange/exportfile.h"

using namespace exportfile;

namespace {

// The records as "yyyy-MM-dd|kind|value"; "refused: length" or "refused: broken".
QStringList read(const QString& text) {
  const auto parsed = parse(text);
  if (const auto* r = std::get_if<Refusal>(&parsed))
    return {*r == Refusal::Length ? QStringLiteral("refused: length") : QStringLiteral("refused: broken")};
  QStringList out;
  for (const Entry& e : std::get<Contents>(parsed).entries)
    out << e.day.sqlDate() + QLatin1Char('|') + e.kind + QLatin1Char('|') + e.value;
  return out;
}

int skipped(const QString& text) { return std::get<Contents>(parse(text)).skipped; }

TEST(ExportFile, SectionsAndPositions) {
  struct Case {
    const char* text;
    QStringList expected;
  };
  const Case cases[] = {
      {"#20120101#20120129#20120228[Date]20120308000000First line\r\nsecond[End][Date]20120309000000[End]",
       {"2012-03-08|Note|First line\r\nsecond", "2012-03-09|Note|", "2012-01-01|Cycle|0", "2012-01-29|Cycle|0",
        "2012-02-28|Cycle|0"}},
      // Exactly nine characters: one cycle start.
      {"x20120101", {"2012-01-01|Cycle|0"}},
      // Twenty characters: two starts, two characters not read.
      {"x20120101y20120202zz", {"2012-01-01|Cycle|0", "2012-02-02|Cycle|0"}},
      // Notes only; later entries start right after "[End]" and are not checked for "[Date]".
      {"[Date]20120308xxxxxxa[End]XXXXXX20120309yyyyyyb[End]", {"2012-03-08|Note|a", "2012-03-09|Note|b"}},
      // A line break between records shifts what follows it: "\nx2012020" names no day.
      {"x20120101\nx20120202", {"2012-01-01|Cycle|0"}},
      // White space after the last entry ends the file; anything else is one more entry.
      {"x20120101[Date]20120308000000a[End]\r\n", {"2012-03-08|Note|a", "2012-01-01|Cycle|0"}},
      {"x20120101[Date]20120308000000a[End] \t\n", {"2012-03-08|Note|a", "2012-01-01|Cycle|0"}},
      {"x20120101[Date]20120308000000a[End]x", {"refused: broken"}},
      {"[Date]20120308000000a[End][Date]20120309000000b", {"refused: broken"}},
      // "[End]" inside the fixed head of an entry.
      {"[Date]2012030800[End]xxxxxxxxx", {"refused: broken"}},
      {"x2012010", {"refused: length"}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ExportFile, ImpossibleDaysAreSkipped) {
  const QString text = QStringLiteral("x20121301x20120230x20120000x00000101x2012a101x20240229"
                                      "[Date]20121332000000bad[End][Date]20120308000000good[End]");
  EXPECT_EQ(read(text), (QStringList{"2012-03-08|Note|good", "2024-02-29|Cycle|0"}));
  EXPECT_EQ(skipped(text), 6);
}

TEST(ExportFile, LengthCountsCharacters) {
  const QString cycles = QStringLiteral("x20120101");
  QString exact = cycles.repeated(111111) + QStringLiteral("x");  // 1,000,000 characters
  ASSERT_EQ(exact.size(), kMaxChars);
  EXPECT_EQ(read(exact).size(), 111111);
  EXPECT_EQ(read(exact + QStringLiteral("x")), QStringList{"refused: length"});
  // A character outside the basic plane counts once.
  QString wide = QStringLiteral("[Date]20120308000000") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("[End]");
  wide += QString(kMaxChars - 26, QLatin1Char(' '));
  EXPECT_EQ(read(wide), QStringList{QStringLiteral("2012-03-08|Note|") + QString::fromUcs4(U"\U0001F600")});
}

TEST(ExportFile, Utf8OrWindows1251) {
  const QString note = QStringLiteral("Ёжик, №5 «тест» — Привет");
  const QByteArray utf8 = note.toUtf8();
  const QByteArray cp1251 = QByteArray::fromHex("a8e6e8ea2c20b93520abf2e5f1f2bb209720cff0e8e2e5f2");
  EXPECT_EQ(decode(utf8), note);
  EXPECT_EQ(decode("\xEF\xBB\xBF" + utf8), note);
  EXPECT_EQ(decode(cp1251), note);
  // Invalid UTF-8 (a cut sequence at the end) falls back too.
  EXPECT_EQ(decode(QByteArray("abc\xD0")), QStringLiteral("abcР"));
}

TEST(ExportFile, FilesAreCheckedBeforeTheyAreRead) {
  QTemporaryDir dir;
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  const QString big = dir.filePath(QStringLiteral("big.exp"));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxBytes + 1));  // sparse: never read
  }
  struct Case {
    QString path;
    QString refusal;
  };
  const Case cases[] = {
      {QString(), noPathText()},
      {dir.filePath(QStringLiteral("missing.exp")), notFoundText()},
      {dir.path(), invalidFileText()},
      {write("short.exp", "x2012010"), invalidFileText()},
      {big, invalidFileText()},
      {write("good.exp", "x20120101"), QString()},
  };
  for (const Case& c : cases) {
    const FileText f = readFile(c.path);
    EXPECT_EQ(f.refusal, c.refusal) << c.path.toStdString();
    EXPECT_EQ(f.text.has_value(), c.refusal.isEmpty());
  }
}

}  // namespace
