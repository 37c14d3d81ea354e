// The synchronisation's record text and merge, without a database or a socket.
#include <gtest/gtest.h>

#include "support/qtprint.h"

#include <QRandomGenerator>

#include "exchange/synccodec.h"

using namespace synctext;

namespace {

// Checks the text form of a record, the rules for what may be stored, and the merge of two lists,
// using plain strings and no window. rec() builds device text and read() turns a merged list back
// into comparable lines, so most merge tests state their result as "date|kind|value" in order. The
// last test compares the merge with a plain double loop over random tables. Line breaks inside a
// value travel as U+FFFC, which is why that character appears in the expected texts.
const QString kFffc = QString(QChar(0xFFFC));

// A list is its records one after another, each followed by the separator, the last one included.
QString rec(const QString& date, const QString& kind, const QString& value) {
  return encodeRecord(date, kind, value) + kSeparator;
}

// The merged list as "date|kind|value" lines.
QStringList read(const QString& list) {
  QStringList out;
  for (const QString& piece : splitList(list))
    if (const auto r = readRecord(piece)) out << r->date + QLatin1Char('|') + r->kind + QLatin1Char('|') + r->value;
  return out;
}

TEST(SyncText, RecordLayoutAndLineBreaks) {
  EXPECT_EQ(encodeRecord(QStringLiteral("2013-05-29 00:00:00"), QStringLiteral("Cycle"), QStringLiteral("14")),
            QStringLiteral("INSERT INTO Users_Dates VALUES (#UID,#CID,\"2013-05-29 00:00:00\",\"Cycle\",\"14\")"));
  struct Case {
    const char* stored;
    const char* travels;
    const char* back;
  };
  // Each of "\r\n", "\n" and "\r" counts as one break: "\r\n\n\r" gives three characters and comes
  // back as three "\r\n". The literals are split before "b" because it is a hex digit and would be
  // drawn into the escape "\xBC". Quotes travel unescaped; a final quote survives because the
  // value ends at the first quote directly followed by a bracket.
  const Case cases[] = {
      {"a\nb", "a\xEF\xBF\xBC" "b", "a\r\nb"},
      {"a\r\nb", "a\xEF\xBF\xBC" "b", "a\r\nb"},
      {"a\rb", "a\xEF\xBF\xBC" "b", "a\r\nb"},
      {"a\r\n\n\rb", "a\xEF\xBF\xBC\xEF\xBF\xBC\xEF\xBF\xBC" "b", "a\r\n\r\n\r\nb"},
      {"", "", ""},
      {"say \"hi\" \"", "say \"hi\" \"", "say \"hi\" \""},
  };
  for (const Case& c : cases) {
    const auto r = readRecord(encodeRecord(QStringLiteral("2013-06-01 00:00:00"), QStringLiteral("Note"),
                                           QString::fromUtf8(c.stored)));
    ASSERT_TRUE(r) << c.stored;
    EXPECT_EQ(r->value, QString::fromUtf8(c.travels)) << c.stored;
    EXPECT_EQ(storedValue(r->value), QString::fromUtf8(c.back)) << c.stored;
  }
}

TEST(SyncText, ReadingByPosition) {
  // The fields are found from "#CID" onwards, so neither the words before it nor the tail after
  // the closing bracket matter. The date keeps its 14:05, while dayKey is the same day at
  // midnight.
  const auto r = readRecord(QStringLiteral("junk(#UID,#CID,\"2012-03-08 14:05:00\",\"Lekar\",\"Аспирин" ) + kFffc +
                            QStringLiteral("утром\") tail"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->date, QStringLiteral("2012-03-08 14:05:00"));
  EXPECT_EQ(r->dayKey, QStringLiteral("2012-03-08 00:00:00"));
  EXPECT_EQ(r->kind, QStringLiteral("Lekar"));
  EXPECT_EQ(r->value, QStringLiteral("Аспирин") + kFffc + QStringLiteral("утром"));

  const char* malformed[] = {
      "INSERT INTO Users_Dates VALUES (#UID,#XID,\"2012-03-08 00:00:00\",\"Note\",\"x\")",  // no #CID
      "INSERT INTO Users_Dates VALUES (#UID,#CID,\"2012-03-08\",\"Note\",\"x\")",           // short date
      "INSERT INTO Users_Dates VALUES (#UID,#CID,\"2012-03-08 00:00:00\",\"Note\"",         // kind unclosed
      "INSERT INTO Users_Dates VALUES (#UID,#CID,\"2012-03-08 00:00:00\",\"Note\",\"x\"",   // no ")
      "#CID",
  };
  for (const char* m : malformed) EXPECT_FALSE(readRecord(QString::fromUtf8(m))) << m;

  // Text after the last separator is no record, even a whole one.
  const QString one = rec(QStringLiteral("2012-03-08 00:00:00"), QStringLiteral("Sex"), QString());
  // chopped(3) removes the second record's "$#%". What remains is complete but unterminated, as
  // after a cut transmission, and must not count.
  EXPECT_EQ(splitList(one + one.chopped(3)).size(), 1);
  EXPECT_TRUE(splitList(QString()).isEmpty());
  // "NoData" contains no separator, so splitting yields no pieces from it, with or without a line
  // break.
  EXPECT_TRUE(splitList(kNoData + QLatin1Char('\n')).isEmpty());
}

TEST(SyncText, WhatTheComputerMayStore) {
  struct Case {
    const char* date;
    const char* kind;
    const char* value;
    bool valid;
  };
  // The pairs mark the edges of each kind: "Mens" takes 5 but not 6, "Cervik" 2 but not 3, and
  // "Temp" whole numbers such as 366 but not "36.6". "Simpto" needs four parts, and the last may
  // not be 0 when the others are set as here. Kinds are case-sensitive. Among the dates, 30
  // February, hour 24, a "T" between day and time, and year 0 are refused.
  const Case cases[] = {
      {"2012-03-08 00:00:00", "Cycle", "", true},        {"2012-03-08 00:00:00", "Cycle", "-14", true},
      {"2012-03-08 00:00:00", "Cycle", "x", false},      {"2012-03-08 00:00:00", "Mens", "5", true},
      {"2012-03-08 00:00:00", "Mens", "6", false},       {"2012-03-08 00:00:00", "Temp", "366", true},
      {"2012-03-08 00:00:00", "Temp", "36.6", false},    {"2012-03-08 00:00:00", "Cervik", "2", true},
      {"2012-03-08 00:00:00", "Cervik", "3", false},     {"2012-03-08 00:00:00", "Simpto", "1;2;2;3", true},
      {"2012-03-08 00:00:00", "Simpto", "1;2;2;0", false}, {"2012-03-08 00:00:00", "Simpto", "1;2;2", false},
      {"2012-03-08 00:00:00", "Sex", "", true},          {"2012-03-08 13:45:10", "Lekar", "любой текст", true},
      {"2012-03-08 00:00:00", "cycle", "", false},       {"2012-02-30 00:00:00", "Note", "x", false},
      {"2012-03-08 24:00:00", "Note", "x", false},       {"2012-03-08T00:00:00", "Note", "x", false},
      {"0000-01-01 00:00:00", "Note", "x", false},
  };
  for (const Case& c : cases) {
    // dayKey is left empty, so the valid cases also show that the verdict rests on date, kind and
    // value. Only the value is decoded as UTF-8 because only it contains Cyrillic.
    const ReadRecord r{QString::fromLatin1(c.date), QString(), QString::fromLatin1(c.kind), QString::fromUtf8(c.value)};
    EXPECT_EQ(isValidRecord(r), c.valid) << c.date << " " << c.kind << " " << c.value;
  }
}

TEST(SyncText, RecordsThatCannotTravelAreFound) {
  struct Case {
    const char* date;
    const char* kind;
    const char* value;
    bool survives;
    bool exact = true;  // the row's stored texts were UTF-8
  };
  // The second and third rows hold the same text with U+FFFD; only the exact flag tells a
  // character the user really stored from one that replaced unreadable bytes. Line breaks may
  // change their form and still count as surviving. The others fail because the value would end
  // early, the list would split, a break would appear from nowhere, or the record would be refused
  // on reading.
  const Case cases[] = {
      {"2012-03-08 00:00:00", "Note", "line one\nline two", true},
      {"2012-03-08 00:00:00", "Note", "a\xEF\xBF\xBD" "b", false, false},
      {"2012-03-08 00:00:00", "Note", "a\xEF\xBF\xBD" "b", true},
      {"2012-03-08 00:00:00", "Note", "a quote \" stays", true},
      {"2012-03-08 00:00:00", "Note", "ends the value\") early", false},
      {"2012-03-08 00:00:00", "Note", "splits $#% the list", false},
      {"2012-03-08 00:00:00", "Note", "\xEF\xBF\xBC would come back as a break", false},
      {"2012-03-08", "Note", "short date", false},
      {"2012-03-08 00:00:00", "Mens", "7", false},
      {"2012-03-08 00:00:00", "Unknown", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(survivesTextForm(
                  {QString::fromLatin1(c.date), QString::fromLatin1(c.kind), QString::fromUtf8(c.value), c.exact}),
              c.survives)
        << c.value;
}

TEST(SyncMerge, TheShortCuts) {
  const QVector<DayRecord> none;
  // The time 10:20:30 is there to show which way was taken: the short cut keeps it, the real merge
  // cuts it to midnight.
  const QVector<DayRecord> mine = {{QStringLiteral("2013-05-29 10:20:30"), QStringLiteral("Lekar"), QStringLiteral("a\nb")}};
  EXPECT_EQ(mergeLists(kNoData, none, Side::Computer), kNothing);
  // The computer's own list, each date as stored.
  EXPECT_EQ(mergeLists(kNoData, mine, Side::Device), writeList(mine));
  EXPECT_EQ(read(mergeLists(kNoData, mine, Side::Device)),
            QStringList{QStringLiteral("2013-05-29 10:20:30|Lekar|a") + kFffc + QStringLiteral("b")});
  // Nothing on the computer: the device's text as it came, malformed parts included.
  const QString device = rec(QStringLiteral("2013-05-29 10:20:30"), QStringLiteral("Note"), QStringLiteral("x")) +
                         QStringLiteral("garbage$#%tail");
  // Returned character for character, so text that holds no readable record passes through as
  // well. Whoever stores the result has to check its records.
  EXPECT_EQ(mergeLists(device, none, Side::Computer), device);
  // "NoData" with a line break is a list without records.
  EXPECT_EQ(read(mergeLists(kNoData + QLatin1Char('\n'), mine, Side::Computer)),
            QStringList{QStringLiteral("2013-05-29 00:00:00|Lekar|a") + kFffc + QStringLiteral("b")});
}

TEST(SyncMerge, TheDayAndKindDecide) {
  // The two "Lekar" rows share a day but not a time, to show that one device record can meet
  // several on the computer.
  const QVector<DayRecord> computer = {
      {QStringLiteral("2013-05-29 00:00:00"), QStringLiteral("Cycle"), QStringLiteral("14")},
      {QStringLiteral("2013-06-01 00:00:00"), QStringLiteral("Note"), QStringLiteral("x\ny")},
      {QStringLiteral("2013-06-02 08:00:00"), QStringLiteral("Lekar"), QStringLiteral("c1")},
      {QStringLiteral("2013-06-02 20:00:00"), QStringLiteral("Lekar"), QStringLiteral("c2")},
  };
  const QString device = rec(QStringLiteral("2013-05-29 00:00:00"), QStringLiteral("Cycle"), QStringLiteral("0")) +
                         rec(QStringLiteral("2013-05-30 00:00:00"), QStringLiteral("Note"), QStringLiteral("a\nb")) +
                         rec(QStringLiteral("2013-06-01 00:00:00"), QStringLiteral("Temp"), QStringLiteral("366")) +
                         rec(QStringLiteral("2013-06-02 12:00:00"), QStringLiteral("Lekar"), QStringLiteral("d"));
  const QString b = kFffc;
  // The device's "Lekar" of 12:00 meets both c1 and c2 by day. With the computer preferred "d"
  // goes and both stay; with the device preferred "d" removes both. On 1 June "Temp" and "Note"
  // differ in kind, so neither displaces the other. What is left of the device's list comes first,
  // then the computer's, each in its own order.
  EXPECT_EQ(read(mergeLists(device, computer, Side::Computer)),
            (QStringList{"2013-05-30 00:00:00|Note|a" + b + "b", "2013-06-01 00:00:00|Temp|366",
                         "2013-05-29 00:00:00|Cycle|14", "2013-06-01 00:00:00|Note|x" + b + "y",
                         "2013-06-02 00:00:00|Lekar|c1", "2013-06-02 00:00:00|Lekar|c2"}));
  EXPECT_EQ(read(mergeLists(device, computer, Side::Device)),
            (QStringList{"2013-05-29 00:00:00|Cycle|0", "2013-05-30 00:00:00|Note|a" + b + "b",
                         "2013-06-01 00:00:00|Temp|366", "2013-06-02 00:00:00|Lekar|d",
                         "2013-06-01 00:00:00|Note|x" + b + "y"}));
}

TEST(SyncMerge, UnreadableDeviceRecordsNeitherSurviveNorOutvote) {
  const QVector<DayRecord> computer = {{QStringLiteral("2013-05-29 00:00:00"), QStringLiteral("Mens"), QStringLiteral("3")}};
  // "Mens" 9 is out of range. It must be discarded before days are compared, or it would push out
  // the computer's valid 3 even though it cannot be stored itself.
  const QString device = rec(QStringLiteral("2013-05-29 00:00:00"), QStringLiteral("Mens"), QStringLiteral("9")) +
                         rec(QStringLiteral("2013-13-01 00:00:00"), QStringLiteral("Note"), QStringLiteral("x")) +
                         rec(QStringLiteral("2013-05-30 00:00:00"), QStringLiteral("Bogus"), QString()) +
                         QStringLiteral("no placeholder at all$#%") +
                         rec(QStringLiteral("2013-05-31 00:00:00"), QStringLiteral("Sex"), QString());
  EXPECT_EQ(read(mergeLists(device, computer, Side::Device)),
            (QStringList{"2013-05-31 00:00:00|Sex|", "2013-05-29 00:00:00|Mens|3"}));
}

// The merge as its first description gives it: every device record compared with every
// computer record, losers flagged.
QStringList doubleLoop(const QString& deviceText, const QVector<DayRecord>& computerRows, Side preferred) {
  QVector<ReadRecord> dev, comp;
  for (const QString& p : splitList(deviceText))
    if (auto r = readRecord(p); r && isValidRecord(*r)) dev << *r;
  for (const QString& p : splitList(writeList(computerRows)))
    if (auto r = readRecord(p)) comp << *r;
  // Losers are flagged, not removed, so a record that has already lost is still compared with the
  // rest. This lets one record displace several without upsetting the indexes. The flags start out
  // false.
  QVector<bool> dropDev(dev.size()), dropComp(comp.size());
  for (int i = 0; i < dev.size(); ++i)
    for (int j = 0; j < comp.size(); ++j)
      if (dev[i].dayKey == comp[j].dayKey && dev[i].kind == comp[j].kind) {
        if (preferred == Side::Computer)
          dropDev[i] = true;
        else
          dropComp[j] = true;
      }
  QStringList out;
  for (int i = 0; i < dev.size(); ++i)
    if (!dropDev[i]) out << dev[i].dayKey + QLatin1Char('|') + dev[i].kind + QLatin1Char('|') + dev[i].value;
  for (int j = 0; j < comp.size(); ++j)
    if (!dropComp[j]) out << comp[j].dayKey + QLatin1Char('|') + comp[j].kind + QLatin1Char('|') + comp[j].value;
  return out;
}

TEST(SyncMerge, GivesTheDoubleLoopsResultOnRandomTables) {
  const QStringList kinds = {"Cycle", "Mens", "Temp", "Sex", "Cervik", "Simpto", "Note", "Lekar", "Bogus"};
  const QStringList values = {"", "1", "2", "366", "0;1;0;1", "текст", "a\nb", "-3"};
  // A constant seed gives the same tables on each run, so a failing round number can be
  // reproduced.
  QRandomGenerator rng(20240115);
  for (int round = 0; round < 40; ++round) {
    // Few days, so that days and kinds meet often; times of day vary.
    const auto randomRecord = [&] {
      // Days run from 1 to 6 and hours from 0 to 23, both padded to two digits as the date format
      // requires.
      const QString date = QStringLiteral("2024-02-%1 %2:00:00")
                               .arg(1 + rng.bounded(6), 2, 10, QLatin1Char('0'))
                               .arg(rng.bounded(24), 2, 10, QLatin1Char('0'));
      return DayRecord{date, kinds[rng.bounded(kinds.size())], values[rng.bounded(values.size())]};
    };
    QVector<DayRecord> computer;
    for (int i = rng.bounded(30); i > 0; --i)
      if (DayRecord r = randomRecord(); survivesTextForm(r)) computer << r;
    QString device;
    for (int i = rng.bounded(30); i > 0; --i) {
      const DayRecord r = randomRecord();
      device += rec(r.date, r.kind, r.value);
    }
    for (const Side side : {Side::Device, Side::Computer}) {
      // With no rows on the computer the merge returns the device's text unchanged, invalid
      // records and times included, which the double loop does not imitate.
      if (computer.isEmpty()) continue;
      EXPECT_EQ(read(mergeLists(device, computer, side)), doubleLoop(device, computer, side)) << "round " << round;
    }
  }
}

}  // namespace
