#pragma once
// A date-and-time value counted in naive wall-clock seconds: every day has 86,400 seconds,
// whatever the daylight-saving rules. The calendar is the proleptic Gregorian one.
// Setting a field carries into the others (month 13 is January of the next year, day 0 the
// last day of the previous month, day - 266 goes back 266 days).
// Total seconds count from 1904-01-01 00:00:00; total seconds 0 stands for "no time set".

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

class VDate {
 public:
  VDate() = default;  // total seconds 0
  static VDate fromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static VDate fromTotalSeconds(double seconds);
  // Its local wall-clock fields; an invalid value gives the null date.
  static VDate fromQDateTime(const QDateTime& dt);
  static VDate fromQDate(const QDate& d);
  // The current moment from the services layer's clock (tests fix it).
  static VDate now();
  // Today at 00:00:00.
  static VDate today();

  int year() const;
  int month() const;     // 1..12
  int day() const;       // 1..31
  int hour() const;
  int minute() const;
  int second() const;
  int dayOfWeek() const; // 1 = Monday .. 7 = Sunday
  int dayOfYear() const; // 1..366

  void setYear(int v);
  void setMonth(int v);
  void setDay(int v);
  void setHour(int v);
  void setMinute(int v);
  void setSecond(int v);
  // The same day at 00:00:00.
  VDate midnight() const;
  VDate addDays(int days) const;
  VDate addMonths(int months) const;  // day kept, with carry (31 January + 1 month = 3 March)

  double totalSeconds() const { return double(secs_); }
  qint64 totalSecondsInt() const { return secs_; }
  void setTotalSeconds(double s);
  bool isNull() const { return secs_ == 0; }

  // Whole days from this date's midnight to other's midnight.
  int daysTo(const VDate& other) const;

  QString sqlDate() const;      // YYYY-MM-DD
  QString sqlDateTime() const;  // YYYY-MM-DD HH:MM:SS
  QString shortDate() const;    // dd.MM.yyyy
  QString longDate() const;     // 8 марта 2012 г.
  QString shortTime() const;    // HH:MM

  // SQL date ("YYYY-MM-DD") or date-time ("YYYY-MM-DD HH:MM[:SS]") text.
  static std::optional<VDate> parseSql(const QString& text);
  bool setSqlDate(const QString& text);
  bool setSqlDateTime(const QString& text);
  // A date typed by the user in the short form (d.M.yyyy, blanks around it allowed).
  static std::optional<VDate> parseShortDate(const QString& text);

  QDateTime toQDateTime() const;  // local time with the same wall-clock fields
  QDate toQDate() const;

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);

  friend bool operator==(const VDate& a, const VDate& b) { return a.secs_ == b.secs_; }
  friend bool operator!=(const VDate& a, const VDate& b) { return a.secs_ != b.secs_; }
  friend bool operator<(const VDate& a, const VDate& b) { return a.secs_ < b.secs_; }
  friend bool operator<=(const VDate& a, const VDate& b) { return a.secs_ <= b.secs_; }
  friend bool operator>(const VDate& a, const VDate& b) { return a.secs_ > b.secs_; }
  friend bool operator>=(const VDate& a, const VDate& b) { return a.secs_ >= b.secs_; }

 private:
  struct Fields { int y, mo, d, h, mi, s; };
  Fields fields() const;
  QString sqlText(bool withTime) const;  // sqlDate(), with the time of day when `withTime`
  void setFields(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi, std::int64_t s);

  std::int64_t secs_ = 0;
};
