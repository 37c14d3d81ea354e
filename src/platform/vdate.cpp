/*
 * Keeps a moment as one signed count of seconds and derives every calendar field from it. Field
 * values go in through setFields, which turns them into a day number and then seconds; fields()
 * does the reverse for the getters and the text forms. Single-field setters decode, replace one
 * value and encode again, so out-of-range values carry. The text parsers check ranges first,
 * because encoding would accept an impossible date and shift it.
 */
#include "platform/vdate.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/services.h"

namespace {

constexpr std::int64_t kDay = 86400;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (Howard Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end; January and February belong
  // to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to land in the right
  // 400-year block.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year, from 0. For 1 May the month index is 2 and (153 * 2 + 2) / 5 =
  // 61, the days of March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year block has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + std::int64_t(doe) - 719468;
}

struct Ymd {
  std::int64_t y;
  unsigned m, d;
};

// The inverse of daysFromCivil, with the same March-based years and 400-year blocks.
constexpr Ymd civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
  // year does not spill into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = std::int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

// The epoch of total seconds: 1904-01-01 00:00:00.
constexpr std::int64_t kEpochDays = daysFromCivil(1904, 1, 1);

// Division rounded down, for b above 0 as used here. Moments before 1904 have negative seconds: -1
// / 86400 must give day -1, where plain division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

const char* const kGenitiveMonths[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                         "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

}  // namespace

VDate VDate::fromFields(int year, int month, int day, int hour, int minute, int second) {
  VDate v;
  v.setFields(year, month, day, hour, minute, second);
  return v;
}

VDate VDate::fromTotalSeconds(double seconds) {
  VDate v;
  v.setTotalSeconds(seconds);
  return v;
}

VDate VDate::fromQDateTime(const QDateTime& dt) {
  // An invalid Qt value has no fields (they read as 0): it gives the null date.
  if (!dt.isValid()) return VDate();
  const QDate d = dt.date();
  const QTime t = dt.time();
  return fromFields(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

VDate VDate::fromQDate(const QDate& d) { return d.isValid() ? fromFields(d.year(), d.month(), d.day()) : VDate(); }

VDate VDate::now() { return fromQDateTime(services().now()); }

VDate VDate::today() { return now().midnight(); }

void VDate::setTotalSeconds(double s) {
  // Whole seconds only; a fraction is dropped toward minus infinity so days stay aligned.
  if (!(s == s)) s = 0;
  // The limits keep the cast to an integer in range and stay below 2^53, where a double still
  // holds each whole number exactly.
  if (s > 9.0e15) s = 9.0e15;
  if (s < -9.0e15) s = -9.0e15;
  secs_ = std::int64_t(s);
  // The cast truncates toward zero, so a negative fraction needs one step down: -1.5 becomes -1,
  // then -2.
  if (double(secs_) > s) --secs_;
}

void VDate::setFields(std::int64_t y, std::int64_t mo, std::int64_t d, std::int64_t h, std::int64_t mi,
                      std::int64_t s) {
  // Months carry into years; days, hours, minutes and seconds carry through the day count.
  const std::int64_t m0 = mo - 1;
  // Month 0 gives m0 = -1, so the year drops by one and the month becomes 12; month 13 gives
  // January of the next year.
  y += floorDiv(m0, 12);
  const unsigned m = unsigned(m0 - floorDiv(m0, 12) * 12) + 1;
  // Counts from the first of the month, so day 0 is the last day of the month before, and 31
  // February 2012 becomes 2 March.
  const std::int64_t days = daysFromCivil(y, m, 1) + (d - 1) - kEpochDays;
  secs_ = days * kDay + h * 3600 + mi * 60 + s;
}

VDate::Fields VDate::fields() const {
  const std::int64_t days = floorDiv(secs_, kDay);
  // Floored days keep the remainder within 0..86399 even before the epoch: -1 second is 1903-12-31
  // 23:59:59.
  const std::int64_t rem = secs_ - days * kDay;
  const Ymd ymd = civilFromDays(days + kEpochDays);
  return {int(ymd.y), int(ymd.m), int(ymd.d), int(rem / 3600), int(rem / 60 % 60), int(rem % 60)};
}

int VDate::year() const { return fields().y; }
int VDate::month() const { return fields().mo; }
int VDate::day() const { return fields().d; }
int VDate::hour() const { return fields().h; }
int VDate::minute() const { return fields().mi; }
int VDate::second() const { return fields().s; }

int VDate::dayOfWeek() const {
  // 1904-01-01 was a Friday (5).
  const std::int64_t days = floorDiv(secs_, kDay);
  // Day 0 gives (0 + 7 + 4) % 7 + 1 = 5, Friday. Adding 7 keeps the sum positive when a day before
  // the epoch leaves a negative remainder.
  return int(((days % 7) + 7 + 4) % 7) + 1;
}

int VDate::dayOfYear() const {
  const Fields f = fields();
  return int(daysFromCivil(f.y, unsigned(f.mo), unsigned(f.d)) - daysFromCivil(f.y, 1, 1)) + 1;
}

// Like the setters below, carries when the other fields do not fit: 29 February 2012 set to 2013
// becomes 1 March. When several fields change, the order of the calls can therefore alter the
// result; fromFields sets them together.
void VDate::setYear(int v) {
  const Fields f = fields();
  setFields(v, f.mo, f.d, f.h, f.mi, f.s);
}
void VDate::setMonth(int v) {
  const Fields f = fields();
  setFields(f.y, v, f.d, f.h, f.mi, f.s);
}
void VDate::setDay(int v) {
  const Fields f = fields();
  setFields(f.y, f.mo, v, f.h, f.mi, f.s);
}
void VDate::setHour(int v) {
  const Fields f = fields();
  setFields(f.y, f.mo, f.d, v, f.mi, f.s);
}
void VDate::setMinute(int v) {
  const Fields f = fields();
  setFields(f.y, f.mo, f.d, f.h, v, f.s);
}
void VDate::setSecond(int v) {
  const Fields f = fields();
  setFields(f.y, f.mo, f.d, f.h, f.mi, v);
}

VDate VDate::midnight() const {
  VDate v;
  // Midnight of 1904-01-01 is total seconds 0, so it also counts as null.
  v.secs_ = floorDiv(secs_, kDay) * kDay;
  return v;
}

VDate VDate::addDays(int days) const {
  VDate v = *this;
  v.secs_ += std::int64_t(days) * kDay;
  return v;
}

VDate VDate::addMonths(int months) const {
  VDate v = *this;
  const Fields f = fields();
  // Widened before adding, so a large month count cannot overflow int.
  v.setFields(f.y, std::int64_t(f.mo) + months, f.d, f.h, f.mi, f.s);
  return v;
}

// Time of day does not count: 23:59 to 00:01 the next day is 1. The result is negative when the
// other date is earlier.
int VDate::daysTo(const VDate& other) const {
  return int(floorDiv(other.secs_, kDay) - floorDiv(secs_, kDay));
}

QString VDate::sqlDate() const { return sqlText(false); }

QString VDate::sqlDateTime() const { return sqlText(true); }

QString VDate::sqlText(bool withTime) const {
  const Fields f = fields();
  // Written digit by digit: the bulk writes make this text for every row.
  if (f.y >= 0 && f.y <= 9999) {
    const auto two = [](int v, char16_t* at) {
      at[0] = char16_t(u'0' + v / 10);
      at[1] = char16_t(u'0' + v % 10);
    };
    char16_t text[19] = {char16_t(u'0' + f.y / 1000), char16_t(u'0' + f.y / 100 % 10),
                         char16_t(u'0' + f.y / 10 % 10), char16_t(u'0' + f.y % 10), u'-', 0, 0, u'-', 0, 0,
                         u' ', 0, 0, u':', 0, 0, u':', 0, 0};
    two(f.mo, text + 5);
    two(f.d, text + 8);
    two(f.h, text + 11);
    two(f.mi, text + 14);
    two(f.s, text + 17);
    // The date fills the first 10 characters, so the shorter length cuts off the time.
    return QString(reinterpret_cast<const QChar*>(text), withTime ? 19 : 10);
  }
  // Years outside 0..9999 come here. parseSql does not read this text back, since it takes exactly
  // four year digits.
  const QString date = QStringLiteral("%1-%2-%3")
                           .arg(f.y, 4, 10, QLatin1Char('0'))
                           .arg(f.mo, 2, 10, QLatin1Char('0'))
                           .arg(f.d, 2, 10, QLatin1Char('0'));
  if (!withTime) return date;
  return date + QStringLiteral(" %1:%2:%3")
                    .arg(f.h, 2, 10, QLatin1Char('0'))
                    .arg(f.mi, 2, 10, QLatin1Char('0'))
                    .arg(f.s, 2, 10, QLatin1Char('0'));
}

QString VDate::shortDate() const {
  const Fields f = fields();
  // Written digit by digit: lists of thousands of days make this text for every row.
  if (f.y >= 0 && f.y <= 9999) {
    const char16_t text[10] = {char16_t(u'0' + f.d / 10),    char16_t(u'0' + f.d % 10),          u'.',
                               char16_t(u'0' + f.mo / 10),   char16_t(u'0' + f.mo % 10),         u'.',
                               char16_t(u'0' + f.y / 1000),  char16_t(u'0' + f.y / 100 % 10),
                               char16_t(u'0' + f.y / 10 % 10), char16_t(u'0' + f.y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
  }
  return QStringLiteral("%1.%2.%3")
      .arg(f.d, 2, 10, QLatin1Char('0'))
      .arg(f.mo, 2, 10, QLatin1Char('0'))
      .arg(f.y, 4, 10, QLatin1Char('0'));
}

QString VDate::longDate() const {
  const Fields f = fields();
  // The table starts at index 0 for January; the day is written without a leading zero.
  return QStringLiteral("%1 %2 %3 г.").arg(f.d).arg(QString::fromUtf8(kGenitiveMonths[f.mo - 1])).arg(f.y);
}

QString VDate::shortTime() const {
  const Fields f = fields();
  return QStringLiteral("%1:%2").arg(f.h, 2, 10, QLatin1Char('0')).arg(f.mi, 2, 10, QLatin1Char('0'));
}

std::optional<VDate> VDate::parseSql(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
  // Groups that did not take part are empty and convert to 0, so a date alone means midnight and
  // missing seconds mean 0.
  const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
  // fromFields would carry 2011-02-29 into 1 March, so such dates must be refused here.
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return fromFields(y, mo, d, h, mi, s);
}

// On failure the value stays as it was; a time of day in the text is accepted but dropped.
bool VDate::setSqlDate(const QString& text) {
  const auto v = parseSql(text);
  if (!v) return false;
  *this = v->midnight();
  return true;
}

bool VDate::setSqlDateTime(const QString& text) {
  const auto v = parseSql(text);
  if (!v) return false;
  *this = *v;
  return true;
}

std::optional<VDate> VDate::parseShortDate(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
  // Unlike parseSql, year 0000 is refused.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo)) return std::nullopt;
  return fromFields(y, mo, d);
}

// The null date converts to a valid 1904-01-01 00:00:00, so callers that need "no time set" must
// test isNull first.
QDateTime VDate::toQDateTime() const {
  const Fields f = fields();
  return QDateTime(QDate(f.y, f.mo, f.d), QTime(f.h, f.mi, f.s));
}

QDate VDate::toQDate() const {
  const Fields f = fields();
  return QDate(f.y, f.mo, f.d);
}

bool VDate::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int VDate::daysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // With 0 days for a bad month, no day number from 1 up can pass a check against this result.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}
