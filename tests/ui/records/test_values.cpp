// The values of the record kinds as typed and shown, the pips' geometry, and the statements of
// the day records with their scope.
#include <gtest/gtest.h>

#include "core/properties.h"
#include "store/dayrecords.h"
#include "support/testenv.h"
#include "ui/records/recordvalues.h"

using namespace recordvalue;

// Only the number at the start of the text counts, with a point or a comma, and its digits after
// the first decimal are cut, not rounded: "36.25" gives 362. The range of 36 to 40 is tested
// before that cut, so "40.04" is refused although it would cut to 400. An exponent is not read:
// "3.66e1" is no 36.6.
TEST(RecordValues, TypedTemperatures) {
  const struct {
    const char* text;
    std::optional<int> tenths;
  } cases[] = {
      {"36", 360},       {"36.0", 360},   {"36.3", 363},  {"36.25", 362},       {"39.99", 399}, {"40", 400},
      {"40.0", 400},     {"36,6", 366},   {" 37.2 ", 372}, {"37 градусов", 370}, {"+36.9", 369}, {"36.", 360},
      {"35.9", {}},      {"35.99", {}},   {"40.04", {}},  {"40.1", {}},         {"abc", {}},    {"", {}},
      {"-37", {}},       {",5", {}},      {"3.66e1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(temperatureTenths(QString::fromUtf8(c.text)), c.tenths) << c.text;
}

// Showing has no range check, unlike typing: whatever is stored appears with one decimal. The -5
// case guards the sign, which a plain integer division by 10 would lose (-5 / 10 is 0).
TEST(RecordValues, StoredTemperaturesAsShown) {
  const struct {
    int tenths;
    const char* text;
  } cases[] = {{366, "36.6"}, {370, "37.0"}, {400, "40.0"}, {399, "39.9"}, {0, "0.0"}, {-5, "-0.5"}, {1234, "123.4"}};
  for (const auto& c : cases) EXPECT_EQ(temperatureText(c.tenths), QString::fromLatin1(c.text)) << c.tenths;
}

// Here the fraction is cut first and the range of 1 to 5 tested afterwards, the reverse of the
// temperatures: "5.9" becomes 5 and is taken, "0.9" becomes 0 and is refused.
TEST(RecordValues, TypedAbundances) {
  const struct {
    const char* text;
    std::optional<int> v;
  } cases[] = {{"1", 1},   {"5", 5},   {"2.5", 2},   {"2,5", 2}, {"5.9", 5}, {"4 дня", 4}, {" 3", 3},
               {"0", {}},  {"0.9", {}}, {"6", {}},   {"-1", {}}, {"abc", {}}, {"", {}}};
  for (const auto& c : cases) EXPECT_EQ(abundance(QString::fromUtf8(c.text)), c.v) << c.text;
}

TEST(RecordValues, PipsFollowTheRowHeight) {
  // H = 20: pips of 6 in columns 2, 8, 15 and rows 2, 7, 12; H = 30: 10 in 2, 12, 22 and 2, 9, 16.
  const auto sq = [](int x, int y, int s) { return QRect(x, y, s, s); };
  // The vectors are compared in order, so the order is tested too: the centre pip first when the
  // count is odd, then the upper pair, then the lower pair.
  EXPECT_EQ(pipSquares(20, 1), QVector<QRect>({sq(8, 7, 6)}));
  EXPECT_EQ(pipSquares(20, 2), QVector<QRect>({sq(2, 2, 6), sq(15, 2, 6)}));
  EXPECT_EQ(pipSquares(20, 3), QVector<QRect>({sq(8, 7, 6), sq(2, 2, 6), sq(15, 2, 6)}));
  EXPECT_EQ(pipSquares(20, 4), QVector<QRect>({sq(2, 2, 6), sq(15, 2, 6), sq(2, 12, 6), sq(15, 12, 6)}));
  EXPECT_EQ(pipSquares(20, 5),
            QVector<QRect>({sq(8, 7, 6), sq(2, 2, 6), sq(15, 2, 6), sq(2, 12, 6), sq(15, 12, 6)}));
  EXPECT_EQ(pipSquares(30, 5),
            QVector<QRect>({sq(12, 9, 10), sq(2, 2, 10), sq(22, 2, 10), sq(2, 16, 10), sq(22, 16, 10)}));
  // A value outside 1 to 5 draws nothing; it is not clamped to the nearest count.
  for (int v : {0, 6, -1}) EXPECT_TRUE(pipSquares(20, v).isEmpty()) << v;
}

TEST(RecordValues, OpeningDotsGrowWithTheOpening) {
  // H = 20 (M = 15): 6, 7, 6; 5, 4, 10; 2, 2, 16. H = 30 (M = 22): 10, 9, 10; 7, 6, 15; 2, 2, 26.
  const auto sq = [](int x, int y, int s) { return QRect(x, y, s, s); };
  EXPECT_EQ(openingDot(20, 1), sq(6, 7, 6));
  EXPECT_EQ(openingDot(20, 2), sq(5, 4, 10));
  // The widest dot leaves 2 pixels on each side of the row: 20 - 4 = 16 here, 30 - 4 = 26 for the
  // higher row.
  EXPECT_EQ(openingDot(20, 3), sq(2, 2, 16));
  EXPECT_EQ(openingDot(30, 1), sq(10, 9, 10));
  EXPECT_EQ(openingDot(30, 2), sq(7, 6, 15));
  EXPECT_EQ(openingDot(30, 3), sq(2, 2, 26));
  // Numbers outside 1 to 3 give no rectangle at all, which differs from an empty one.
  for (int n : {0, 4, -1}) EXPECT_FALSE(openingDot(20, n)) << n;
  const struct {
    const char* text;
    std::optional<int> n;
  } openings[] = {{"1", 1}, {"3", 3}, {"2.5", 2}, {"2,5", 2}, {"3 x", 3}, {"0", {}}, {"4", {}}, {"abc", {}}, {"", {}}};
  // Typed openings are cut to a whole number like the abundances, then held to 1 to 3.
  for (const auto& o : openings) EXPECT_EQ(opening(QString::fromUtf8(o.text)), o.n) << o.text;
}

TEST(RecordValues, CodesOfThePopUpsAndTheCervixValue) {
  const QStringList& moisture = cervixTexts(1);
  EXPECT_EQ(moisture, QStringList({"Сухая", "Влажная", "Мокрая"}));
  const struct {
    const char* stored;
    QString text;
    QString written;  // what the cell's tag stores again
  } cases[] = {{"0", "Сухая", "0"},   {"2", "Мокрая", "2"}, {"", "Сухая", "0"},  {"1.0", "Влажная", "1"},
               {"3", "3", "3"},       {"-1", "-1", "-1"},   {"x7", "Сухая", "0"}};
  // Text that is no number, the empty one included, falls back to the first choice and is written
  // as 0. A number without a choice, such as 3 or -1, is shown as it stands and written back
  // unchanged, so that saving an untouched cell does not replace it.
  for (const auto& c : cases) {
    const ChoiceCell cell = choiceCell(moisture, QString::fromUtf8(c.stored));
    EXPECT_EQ(cell.text, c.text) << c.stored;
    EXPECT_EQ(choiceStored(cell.tag), c.written) << c.stored;
  }
  // Reading gives four fields whatever is stored: missing ones are filled up as empty, and a fifth
  // is dropped.
  EXPECT_EQ(simptoFields(QStringLiteral(";;;2")), QStringList({"", "", "", "2"}));
  EXPECT_EQ(simptoFields(QStringLiteral("1;2")), QStringList({"1", "2", "", ""}));
  EXPECT_EQ(simptoFields(QStringLiteral("1;2;2;3;9")), QStringList({"1", "2", "2", "3"}));
  // The null first element adds no field. The three tags after it and the opening make the four
  // stored fields, the opening being read as when typed: "2.5" is stored as 2.
  EXPECT_EQ(simptoValue({QVariant(), 1, 2, 2}, QStringLiteral("3")), QStringLiteral("1;2;2;3"));
  EXPECT_EQ(simptoValue({QVariant(), 0, 0, 0}, QStringLiteral("2.5")), QStringLiteral("0;0;0;2"));
  EXPECT_EQ(simptoValue({QVariant(), QStringLiteral("7"), 0, QStringLiteral("-1")}, QStringLiteral("2")),
            QStringLiteral("7;0;-1;2"));
}

// A missing time means midnight and single-digit months and days are accepted, but a date that
// does not exist, such as 30 February, or an hour of 24 gives no moment instead of rolling over to
// the next day.
TEST(DayRecords, StoredDatesReadAsMoments) {
  EXPECT_EQ(dayrecords::readMoment(QStringLiteral("2012-03-08 00:00:00")), VDate::fromFields(2012, 3, 8));
  EXPECT_EQ(dayrecords::readMoment(QStringLiteral("2012-03-08 13:45:10")), VDate::fromFields(2012, 3, 8, 13, 45, 10));
  EXPECT_EQ(dayrecords::readMoment(QStringLiteral("2012-3-8")), VDate::fromFields(2012, 3, 8));
  EXPECT_EQ(dayrecords::readMoment(QStringLiteral("2012-03-08")), VDate::fromFields(2012, 3, 8));
  for (const char* bad : {"2012-02-30 00:00:00", "2012-13-01 00:00:00", "2012-03-08 24:00:00", "08.03.2012", "", "x"})
    EXPECT_EQ(dayrecords::readMoment(QString::fromLatin1(bad)), std::nullopt) << bad;
  for (const char* code : {"Cycle", "Mens", "Sex", "Temp", "Cervik", "Simpto", "Note", "Lekar"})
    EXPECT_EQ(recordTypeCode(*recordKindOfCode(QString::fromLatin1(code))), QString::fromLatin1(code));
  // Codes are matched with their case.
  EXPECT_EQ(recordKindOfCode(QStringLiteral("temp")), std::nullopt);
}

// Each test gets its own fixture object and thus its own environment, with the database opened
// before the first put. The tests rely on this: they name rows by rowid, counted from 1 in the
// order of the puts.
class DayRecordsDb : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(env.openDatabase()); }
  // The statement names no columns, so the values must follow the table's order, where the date
  // comes before the type; the arguments here are the other way round. Nothing is committed: the
  // test does that after its last put.
  static void put(int user, int calen, const char* type, const char* date, const char* value) {
    ASSERT_TRUE(gpDB->execute(QStringLiteral("insert into Users_Dates values(?,?,?,?,?)"),
                              {user, calen, QString::fromLatin1(date), QString::fromLatin1(type), QString::fromLatin1(value)}));
  }
  // Rows come in rowid order, so a changed row keeps its place in the list and an inserted one
  // stands last. Fields are numbered from 1.
  static QStringList all() {
    QStringList out;
    const ResultSet rs = gpDB->select(QStringLiteral("select * from Users_Dates order by rowid"));
    for (ResultSet r = rs; !r.eof(); r.next())
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r.field(1).stringValue(), r.field(2).stringValue(), r.field(3).stringValue(),
                      r.field(4).stringValue(), r.field(5).stringValue());
    return out;
  }
  TestEnv env;
};

TEST_F(DayRecordsDb, EveryStatementStaysWithinItsUserCalendarAndKind) {
  // These rows get the rowids 1 to 7, which the calls below use.
  put(1, 1, "Temp", "2012-03-08 00:00:00", "366");
  put(1, 1, "Temp", "2012-03-18 00:00:00", "367");
  put(1, 1, "Temp", "2012-03-08 07:30:00", "368");   // a second record of the day, later in it
  put(1, 2, "Temp", "2012-03-08 00:00:00", "369");   // another calendar
  put(2, 1, "Temp", "2012-03-08 00:00:00", "370");   // another user
  put(1, 1, "Mens", "2012-03-08 00:00:00", "2");     // another kind
  put(1, 1, "Temp", "2012-03-07 23:59:59", "371");   // the day before
  ASSERT_TRUE(gpDB->commit());
  const RecordScope temps{1, 1, RecordKind::Temp};
  const VDate day = VDate::fromFields(2012, 3, 8);

  // The list is sorted by moment, not by rowid: the row written last, 371, comes first.
  const auto listed = dayrecords::list(temps);
  ASSERT_TRUE(listed);
  QStringList seen;
  for (const DayRecord& r : *listed) seen << r.moment.sqlDateTime() + QLatin1Char('=') + r.value;
  EXPECT_EQ(seen, QStringList({"2012-03-07 23:59:59=371", "2012-03-08 00:00:00=366", "2012-03-08 07:30:00=368",
                               "2012-03-18 00:00:00=367"}));
  // The time within the day does not matter: 07:30 belongs to it, while 23:59:59 of the day before
  // does not.
  EXPECT_EQ(dayrecords::rowsOfDay(temps, day), QVector<qint64>({1, 3}));

  // Taken right after the commit, so it is also the state a rollback returns to.
  const QStringList before = all();
  // A rowid of another scope is no row of this one.
  EXPECT_FALSE(dayrecords::update(temps, 4, day, QStringLiteral("1")).ok);
  // Each call breaks one part of the scope: row 4 is in another calendar, row 6 is of another
  // kind, and row 1 is a temperature addressed as "Mens".
  EXPECT_FALSE(dayrecords::updateDate(temps, 6, day));
  EXPECT_FALSE(dayrecords::updateValue({1, 1, RecordKind::Mens}, 1, QStringLiteral("1")).ok);
  gpDB->rollback();
  EXPECT_EQ(all(), before);

  // Row 2 leaves the 18th for the 20th, and the 9 o'clock given with the new day is dropped.
  EXPECT_TRUE(dayrecords::update(temps, 2, VDate::fromFields(2012, 3, 20, 9), QStringLiteral("372")).ok);
  const auto id = dayrecords::insert(temps, VDate::fromFields(2012, 3, 21, 15, 5), QStringLiteral("373"));
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, 8);
  // The count is that of rows 1 and 3. Rows 4, 5 and 6 have the same date but differ in calendar,
  // user or kind, so they stay.
  EXPECT_EQ(dayrecords::removeDay(temps, day), 2);
  ASSERT_TRUE(gpDB->commit());
  EXPECT_EQ(all(), QStringList({"1 1 2012-03-20 00:00:00 Temp 372", "1 2 2012-03-08 00:00:00 Temp 369",
                                "2 1 2012-03-08 00:00:00 Temp 370", "1 1 2012-03-08 00:00:00 Mens 2",
                                "1 1 2012-03-07 23:59:59 Temp 371", "1 1 2012-03-21 00:00:00 Temp 373"}))
      << "days are written at midnight; only the scope's rows of the day went";
}

// The day is compared with the beginning of the stored text, without reading that text as a date.
// Row 2 holds the day's text from its second character on and is left out.
TEST_F(DayRecordsDb, ADayMatchesNoRowThatOnlyContainsItsText) {
  put(1, 1, "Note", "2012-03-08 00:00:00", "a");
  put(1, 1, "Note", "x2012-03-08", "b");
  put(1, 1, "Note", "2012-03-080", "c");  // begins with the day's text: counts as that day's
  ASSERT_TRUE(gpDB->commit());
  EXPECT_EQ(dayrecords::rowsOfDay({1, 1, RecordKind::Note}, VDate::fromFields(2012, 3, 8)), QVector<qint64>({1, 3}));
}
