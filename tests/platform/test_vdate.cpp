// The date value: carries, leap years, naive seconds, SQL and Russian texts, typed dates.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <ctime>
#include <functional>

#include "platform/fakeservices.h"
#include "platform/vdate.h"

namespace {

// Checks a date value that counts seconds from the start of 1904 and knows no time zone, comparing
// it with fixed texts and with Qt's own calendar. Setting fields carries overflow into the
// neighbouring fields, while parsing refuses any date or time that does not exist, and the tests
// keep these two behaviours apart. Zero seconds doubles as the null date, so that one instant
// cannot be told from no date. The sql() helper builds start values from text; a text that fails
// to parse is reported as a failure and the test goes on with a null date.
VDate sql(const char* text) {
  const auto v = VDate::parseSql(QString::fromLatin1(text));
  EXPECT_TRUE(v.has_value()) << text;
  return v.value_or(VDate());
}

// Seconds from 1904-01-01 as a UTC clock counts them, which has no daylight-saving time.
qint64 naiveSeconds(const QDate& d, const QTime& t = QTime(0, 0)) {
  // In UTC each day has 86400 seconds, and days before 1904 come out negative.
  const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::utc());
  return epoch.secsTo(QDateTime(d, t, QTimeZone::utc()));
}

TEST(VDate, SettingAFieldCarriesIntoTheOthers) {
  struct Case {
    const char* start;
    // Changes the value in place, so a setter and a method that returns a new date, assigned back,
    // fit the same table.
    std::function<void(VDate&)> change;
    const char* expected;
  };
  // Fields count on past their ends: month 0 of 2012 is December 2011 and month -11 is January
  // 2011, while day 0 is the last day of the month before. A day that the new month lacks runs
  // over and is not cut to the month's end, so 31 January 2012 plus one month is 31 February,
  // which is 2 March.
  const Case cases[] = {
      {"2012-05-15 10:20:30", [](VDate& v) { v.setMonth(13); }, "2013-01-15 10:20:30"},
      {"2012-05-15 10:20:30", [](VDate& v) { v.setMonth(0); }, "2011-12-15 10:20:30"},
      {"2012-05-15 10:20:30", [](VDate& v) { v.setMonth(-11); }, "2011-01-15 10:20:30"},
      {"2012-05-15 10:20:30", [](VDate& v) { v.setMonth(25); }, "2014-01-15 10:20:30"},
      {"2012-03-15 08:00:00", [](VDate& v) { v.setDay(0); }, "2012-02-29 08:00:00"},
      {"2013-03-15 08:00:00", [](VDate& v) { v.setDay(0); }, "2013-02-28 08:00:00"},
      {"2013-01-15 08:00:00", [](VDate& v) { v.setDay(0); }, "2012-12-31 08:00:00"},
      {"2012-01-15 08:00:00", [](VDate& v) { v.setDay(32); }, "2012-02-01 08:00:00"},
      {"2012-12-15 08:00:00", [](VDate& v) { v.setDay(32); }, "2013-01-01 08:00:00"},
      {"2013-02-10 08:00:00", [](VDate& v) { v.setDay(29); }, "2013-03-01 08:00:00"},
      {"2012-10-10 00:00:00", [](VDate& v) { v.setDay(v.day() - 266); }, "2012-01-18 00:00:00"},
      {"2013-01-01 00:00:00", [](VDate& v) { v.setDay(v.day() - 266); }, "2012-04-10 00:00:00"},
      {"2012-12-31 12:00:00", [](VDate& v) { v.setHour(24); }, "2013-01-01 00:00:00"},
      {"2012-03-01 12:00:00", [](VDate& v) { v.setHour(-1); }, "2012-02-29 23:00:00"},
      {"2012-03-01 00:00:00", [](VDate& v) { v.setMinute(-1); }, "2012-02-29 23:59:00"},
      {"2012-03-01 10:30:00", [](VDate& v) { v.setMinute(60); }, "2012-03-01 11:00:00"},
      {"2012-03-01 10:30:00", [](VDate& v) { v.setSecond(-1); }, "2012-03-01 10:29:59"},
      {"2012-03-01 10:30:00", [](VDate& v) { v.setSecond(86400); }, "2012-03-02 10:30:00"},
      {"2012-02-29 10:30:00", [](VDate& v) { v.setYear(2013); }, "2013-03-01 10:30:00"},
      {"2012-01-31 10:30:00", [](VDate& v) { v = v.addMonths(1); }, "2012-03-02 10:30:00"},
      {"2013-01-31 10:30:00", [](VDate& v) { v = v.addMonths(1); }, "2013-03-03 10:30:00"},
      {"2013-03-31 10:30:00", [](VDate& v) { v = v.addMonths(-1); }, "2013-03-03 10:30:00"},
      {"2012-12-31 10:30:00", [](VDate& v) { v = v.addDays(1); }, "2013-01-01 10:30:00"},
      {"1900-03-01 00:00:00", [](VDate& v) { v = v.addDays(-1); }, "1900-02-28 00:00:00"},
      {"2012-03-01 23:59:59", [](VDate& v) { v = v.midnight(); }, "2012-03-01 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.expected);
    VDate v = sql(c.start);
    c.change(v);
    EXPECT_EQ(v.sqlDateTime(), QString::fromLatin1(c.expected));
  }
  EXPECT_EQ(VDate::fromFields(2013, 2, 29).sqlDate(), QStringLiteral("2013-03-01"));
  // Month 13 is January 2013, its day 0 is 31 December 2012, and hour 24 of that day is midnight
  // on 1 January 2013.
  EXPECT_EQ(VDate::fromFields(2012, 13, 0, 24, 0, 0).sqlDateTime(), QStringLiteral("2013-01-01 00:00:00"));
}

TEST(VDate, DayMinusAnyCountMatchesTheCalendar) {
  // The two first days of March follow a February of 29 days in 2000 and one of 28 days in 1900,
  // so going back one day tells the century rule apart.
  for (const QDate start : {QDate(2012, 10, 10), QDate(2013, 1, 1), QDate(2000, 3, 1), QDate(1900, 3, 1)}) {
    for (int back : {1, 28, 29, 31, 59, 60, 266, 365, 366, 1461}) {
      VDate v = VDate::fromQDate(start);
      // The day goes far below zero here: 10 - 266 = -256 in October 2012 must land on 18 January.
      v.setDay(v.day() - back);
      EXPECT_EQ(v.toQDate(), start.addDays(-back)) << start.toString(Qt::ISODate).toStdString() << " - " << back;
    }
  }
}

TEST(VDate, LeapYearsAreGregorian) {
  struct Case {
    int year;
    bool leap;
  };
  // 1900 and 2100 divide by 100 but not by 400 and are common years; 2000 divides by 400 and is a
  // leap year.
  for (const Case c : {Case{1900, false}, Case{2000, true}, Case{2012, true}, Case{2100, false}, Case{2013, false},
                       Case{1904, true}, Case{1899, false}, Case{2096, true}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(VDate::isLeapYear(c.year), c.leap);
    EXPECT_EQ(VDate::daysInMonth(c.year, 2), c.leap ? 29 : 28);
    const QString feb29 = QStringLiteral("%1-02-29").arg(c.year);
    // Parsing must refuse 29 February in a common year, where fromFields() would carry it to 1
    // March.
    EXPECT_EQ(VDate::parseSql(feb29).has_value(), c.leap);
    EXPECT_EQ(VDate::parseShortDate(QStringLiteral("29.02.%1").arg(c.year)).has_value(), c.leap);
    EXPECT_EQ(VDate::fromFields(c.year, 12, 31).dayOfYear(), c.leap ? 366 : 365);
  }
  EXPECT_EQ(VDate::daysInMonth(2013, 4), 30);
  // A month outside 1 to 12 has no days and is not carried into another year.
  EXPECT_EQ(VDate::daysInMonth(2013, 0), 0);
  EXPECT_EQ(VDate::daysInMonth(2013, 13), 0);
}

TEST(VDate, FieldsWeekdaysAndSecondsAgreeWithTheCalendarFrom1899To2100) {
  // Steps of 13 days move through all the weekdays, because 13 is no multiple of 7, and keep the
  // loop to some thousands of dates.
  for (QDate d(1899, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(13)) {
    // Builds a changing time that is always valid: hours 0 to 23, minutes 4 to 48, seconds 0 to
    // 59.
    const QTime t(d.day() % 24, d.month() * 4, d.year() % 60);
    const VDate v = VDate::fromFields(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    // These are ASSERTs so that one wrong date ends the test and does not repeat the failure for
    // the dates after it.
    ASSERT_EQ(v.toQDate(), d);
    ASSERT_EQ(v.hour(), t.hour());
    ASSERT_EQ(v.minute(), t.minute());
    ASSERT_EQ(v.second(), t.second());
    ASSERT_EQ(v.dayOfWeek(), d.dayOfWeek()) << d.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(v.dayOfYear(), d.dayOfYear());
    ASSERT_EQ(v.totalSecondsInt(), naiveSeconds(d, t));
    ASSERT_EQ(VDate::fromTotalSeconds(v.totalSeconds()), v);
    ASSERT_EQ(VDate::parseSql(v.sqlDateTime()), v);
  }
}

TEST(VDate, KnownWeekdaysAndTheLimits) {
  // Weekdays run from 1 for Monday to 7 for Sunday, as in QDate.
  EXPECT_EQ(VDate::fromFields(2012, 3, 8).dayOfWeek(), 4);    // Thursday
  EXPECT_EQ(VDate::fromFields(1904, 1, 1).dayOfWeek(), 5);    // Friday
  EXPECT_EQ(VDate::fromFields(1900, 1, 1).dayOfWeek(), 1);    // Monday
  EXPECT_EQ(VDate::fromFields(1899, 12, 31).dayOfWeek(), 7);  // Sunday
  EXPECT_EQ(VDate::fromFields(2000, 1, 1).dayOfWeek(), 6);    // Saturday
  EXPECT_EQ(VDate::fromFields(2100, 12, 31).dayOfWeek(), 5);  // Friday

  const VDate first = VDate::fromFields(1899, 1, 1);
  EXPECT_EQ(first.sqlDate(), QStringLiteral("1899-01-01"));
  EXPECT_LT(first.totalSeconds(), 0);
  // A negative count is an ordinary date; only exactly zero is null.
  EXPECT_FALSE(first.isNull());
  EXPECT_EQ(VDate::fromFields(2100, 12, 31, 23, 59, 59).sqlDateTime(), QStringLiteral("2100-12-31 23:59:59"));
  // Four digits of year, with leading zeros, and more when the year needs them.
  EXPECT_EQ(VDate::fromFields(7, 2, 3, 4, 5, 6).sqlDateTime(), QStringLiteral("0007-02-03 04:05:06"));
  EXPECT_EQ(VDate::fromFields(999, 12, 31).sqlDate(), QStringLiteral("0999-12-31"));
  EXPECT_EQ(VDate::fromFields(9999, 12, 31, 23, 59, 59).sqlDateTime(), QStringLiteral("9999-12-31 23:59:59"));
  EXPECT_EQ(VDate::fromFields(10000, 1, 3, 10, 0, 0).sqlDateTime(), QStringLiteral("10000-01-03 10:00:00"));
  EXPECT_EQ(VDate::fromFields(10000, 1, 3).sqlDate(), QStringLiteral("10000-01-03"));
}

TEST(VDate, TotalSecondsCountFrom1904AndZeroMeansNoTime) {
  EXPECT_TRUE(VDate().isNull());
  EXPECT_EQ(VDate().totalSeconds(), 0);
  // The starting instant itself has a count of zero and therefore reads as no date.
  EXPECT_TRUE(VDate::fromFields(1904, 1, 1).isNull());
  EXPECT_EQ(VDate::fromFields(1904, 1, 2).totalSeconds(), 86400);
  EXPECT_EQ(VDate::fromFields(1903, 12, 31, 23, 59, 59).totalSeconds(), -1);
  EXPECT_EQ(VDate::fromTotalSeconds(-1).sqlDateTime(), QStringLiteral("1903-12-31 23:59:59"));
  // A fraction of a second is dropped toward the past, so the day stays the same.
  EXPECT_EQ(VDate::fromTotalSeconds(86400.75).sqlDateTime(), QStringLiteral("1904-01-02 00:00:00"));
  // Cutting toward zero would turn -0.5 into 0, which is the null date; rounding down gives -1,
  // the last second of 1903.
  EXPECT_EQ(VDate::fromTotalSeconds(-0.5).sqlDateTime(), QStringLiteral("1903-12-31 23:59:59"));
  VDate v;
  v.setTotalSeconds(VDate::fromFields(2012, 3, 8, 9, 30).totalSeconds());
  EXPECT_EQ(v, VDate::fromFields(2012, 3, 8, 9, 30));
  EXPECT_LT(VDate::fromFields(2012, 3, 8), VDate::fromFields(2012, 3, 9));
}

// Puts the process in another time zone for one test.
class TimeZoneGuard {
 public:
  // Reads the old setting before replacing it, and tzset() makes the C library take up the new
  // one. The variable belongs to the whole process, so nothing else that uses local time should
  // run alongside.
  explicit TimeZoneGuard(const char* zone) : old_(qgetenv("TZ")), hadOld_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~TimeZoneGuard() {
    // An unset variable must be removed again and not left behind as an empty one.
    if (hadOld_)
      qputenv("TZ", old_);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray old_;
  // Needed beside old_, because qgetenv() returns an empty array both for an unset variable and
  // for an empty one.
  bool hadOld_;
};

TEST(VDate, DaysAcrossADaylightSavingChangeAreWhole) {
  // Must be a named object: a temporary would put the old zone back at the end of this line.
  const TimeZoneGuard zone("Europe/Berlin");
  // The local clock really skips an hour on 31 March 2013 here.
  const QDateTime before(QDate(2013, 3, 30), QTime(0, 0));
  const QDateTime after(QDate(2013, 4, 1), QTime(0, 0));
  // Proves that the zone took effect: two days less one hour are 169200 seconds. Without the
  // skipped hour, the checks below would show nothing.
  ASSERT_EQ(before.secsTo(after), 2 * 86400 - 3600);

  const VDate a = VDate::fromQDateTime(before), b = VDate::fromQDateTime(after);
  EXPECT_EQ(a.daysTo(b), 2);
  // The count is built from the clock's date and time, so the lost hour does not appear and the
  // difference is the full 172800.
  EXPECT_EQ(b.totalSeconds() - a.totalSeconds(), 2 * 86400);
  EXPECT_EQ(b.daysTo(a), -2);
  EXPECT_EQ(VDate::fromFields(2013, 10, 26).daysTo(VDate::fromFields(2013, 10, 28)), 2);
  // Counts changes of date and not spans of 24 hours: from 23:00 to 01:00 is two hours but one
  // day.
  EXPECT_EQ(VDate::fromFields(2013, 3, 30, 23, 0).daysTo(VDate::fromFields(2013, 3, 31, 1, 0)), 1);
  EXPECT_EQ(b.toQDateTime(), after);
}

TEST(VDate, SqlTextsBothWays) {
  const VDate v = VDate::fromFields(2012, 3, 8, 9, 5, 7);
  EXPECT_EQ(v.sqlDate(), QStringLiteral("2012-03-08"));
  EXPECT_EQ(v.sqlDateTime(), QStringLiteral("2012-03-08 09:05:07"));
  EXPECT_EQ(v.shortTime(), QStringLiteral("09:05"));

  struct Good {
    const char* text;
    VDate value;
  };
  // Month, day and hour may have a single digit, and the seconds or the whole time may be left
  // out.
  for (const Good& g : {Good{"2012-03-08", VDate::fromFields(2012, 3, 8)},
                        Good{"2012-03-08 09:30:00", VDate::fromFields(2012, 3, 8, 9, 30)},
                        Good{"2012-03-08 09:30", VDate::fromFields(2012, 3, 8, 9, 30)},
                        Good{"2012-3-8 9:30:05", VDate::fromFields(2012, 3, 8, 9, 30, 5)},
                        Good{"2000-02-29 23:59:59", VDate::fromFields(2000, 2, 29, 23, 59, 59)},
                        Good{"1899-12-31 00:00:00", VDate::fromFields(1899, 12, 31)}}) {
    SCOPED_TRACE(g.text);
    const auto parsed = VDate::parseSql(QString::fromLatin1(g.text));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, g.value);
  }
  // Nothing is carried when parsing, so day 32 and hour 24 are refused. The year needs four
  // digits, an hour needs its minutes, and no text may follow.
  for (const char* bad : {"2013-02-29", "2013-13-01", "2013-00-10", "2013-01-32", "2013-01-00", "2013-01-01 24:00:00",
                          "2013-01-01 10:60:00", "2013-01-01 10:00:60", "garbage", "", "08.03.2012", "2013/03/01",
                          "13-03-01", "2013-03-01 10", "2013-03-01x"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(VDate::parseSql(QString::fromLatin1(bad)).has_value());
    // A fresh copy for each bad text, so a setter that changed the value before failing would be
    // caught.
    VDate keep = v;
    EXPECT_FALSE(keep.setSqlDate(QString::fromLatin1(bad)));
    EXPECT_FALSE(keep.setSqlDateTime(QString::fromLatin1(bad)));
    EXPECT_EQ(keep, v) << "a text that does not parse leaves the value alone";
  }

  VDate d;
  // A text with a time is accepted here, but the time is dropped and the value is set to midnight.
  ASSERT_TRUE(d.setSqlDate(QStringLiteral("2012-03-08 09:30:00")));
  EXPECT_EQ(d, VDate::fromFields(2012, 3, 8)) << "a date keeps no time of day";
  ASSERT_TRUE(d.setSqlDateTime(QStringLiteral("2012-03-08 09:30:00")));
  EXPECT_EQ(d, VDate::fromFields(2012, 3, 8, 9, 30));
}

TEST(VDate, ShortAndLongRussianTexts) {
  EXPECT_EQ(VDate::fromFields(2012, 3, 8).shortDate(), QStringLiteral("08.03.2012"));
  EXPECT_EQ(VDate::fromFields(1899, 12, 31).shortDate(), QStringLiteral("31.12.1899"));
  EXPECT_EQ(VDate::fromFields(999, 1, 5).shortDate(), QStringLiteral("05.01.0999"));
  EXPECT_EQ(VDate::fromFields(10000, 10, 20).shortDate(), QStringLiteral("20.10.10000"));
  // The long form writes the day without a leading zero, unlike the short one.
  EXPECT_EQ(VDate::fromFields(2012, 3, 8).longDate(), QStringLiteral("8 марта 2012 г."));
  // Russian puts the month in the genitive after a day number, so these differ from the names a
  // calendar heading would use.
  const char* const genitive[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                    "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(VDate::fromFields(2013, m, 21).longDate(), QStringLiteral("21 %1 2013 г.").arg(QString::fromUtf8(genitive[m - 1])));
}

TEST(VDate, ParseShortDate) {
  struct Good {
    const char* text;
    int y, m, d;
  };
  // Blanks around the text are ignored, and the day and month may have one digit.
  for (const Good& g : {Good{"08.03.2012", 2012, 3, 8}, Good{"8.3.2012", 2012, 3, 8}, Good{"  8.03.2012  ", 2012, 3, 8},
                        Good{"31.12.1899", 1899, 12, 31}, Good{"29.02.2000", 2000, 2, 29},
                        Good{"1.1.2100", 2100, 1, 1}}) {
    SCOPED_TRACE(g.text);
    const auto v = VDate::parseShortDate(QString::fromLatin1(g.text));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, VDate::fromFields(g.y, g.m, g.d));
    // Compares two optionals, so a short text that failed to read back would fail the check and
    // not crash it.
    EXPECT_EQ(VDate::parseShortDate(v->shortDate()), v) << "the short text reads back";
  }
  // The year must have exactly four digits, so both "8.3.12" and "08.03.02012" are refused, as are
  // a blank inside the text and a day the month lacks.
  for (const char* bad : {"", "   ", "abc", "8.3.12", "8.3.", "32.01.2012", "00.01.2012", "29.02.2013", "31.04.2013",
                          "1.13.2012", "1.0.2012", "8/3/2012", "8.3.2012x", "8 .3.2012", "2012-03-08", "08.03.02012",
                          "-1.3.2012"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(VDate::parseShortDate(QString::fromLatin1(bad)).has_value());
  }
}

TEST(VDate, FromQtValues) {
  EXPECT_EQ(VDate::fromQDate(QDate(2012, 3, 8)), VDate::fromFields(2012, 3, 8));
  EXPECT_EQ(VDate::fromQDateTime(QDateTime(QDate(2012, 3, 8), QTime(9, 30, 5))), VDate::fromFields(2012, 3, 8, 9, 30, 5));
  // Equal only if the result is in local time, since the QDateTime it is compared with is built
  // without a zone.
  EXPECT_EQ(VDate::fromFields(2012, 3, 8, 9, 30, 5).toQDateTime(), QDateTime(QDate(2012, 3, 8), QTime(9, 30, 5)));
  // A Qt value that holds no date gives no date, not some day before year 1.
  EXPECT_TRUE(VDate::fromQDate(QDate()).isNull());
  EXPECT_TRUE(VDate::fromQDateTime(QDateTime()).isNull());
}

TEST(VDate, NowAndTodayComeFromTheServicesClock) {
  FakeServices fake;
  // The clock has to be set before now() is asked, as now() takes no argument and finds the time
  // by itself.
  fake.setNow(QDateTime(QDate(2013, 3, 17), QTime(9, 30, 15)));
  EXPECT_EQ(VDate::now(), VDate::fromFields(2013, 3, 17, 9, 30, 15));
  // The same day at midnight: the 9:30:15 of the clock is dropped.
  EXPECT_EQ(VDate::today(), VDate::fromFields(2013, 3, 17));
}

}  // namespace
