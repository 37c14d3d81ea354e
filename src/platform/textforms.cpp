/*
 * Turns whole numbers, decimals, booleans, colours and reminder times into text and back. The two
 * number readers scan from the start and ignore whatever follows the number, while the boolean and
 * colour readers must match the whole text. A missing number or malformed colour comes back as an
 * empty optional. The reminder reader falls back to the null date instead, using the whole-number
 * scan as a first test before the date parse.
 */
#include "platform/textforms.h"

#include <cmath>
#include <limits>

namespace textform {

namespace {

// Position after leading blanks.
int skipBlanks(const QString& t) {
  int i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  return i;
}

}  // namespace

std::optional<int> readWhole(const QString& text) {
  int i = skipBlanks(text);
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    neg = text[i] == '-';
    ++i;
  }
  const int start = i;
  qint64 v = 0;
  constexpr qint64 kCap = qint64(std::numeric_limits<int>::max()) + 1;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Digits past the cap are consumed but not added, so a long run cannot overflow qint64. The
    // cap is one above the int maximum so that "-2147483648" still reads exactly.
    if (v < kCap) v = v * 10 + (text[i].unicode() - '0');
    ++i;
  }
  if (i == start) return std::nullopt;
  if (neg) v = -v;
  if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) v = std::numeric_limits<int>::min();
  return int(v);
}

int wholeOr(const QString& text, int fallback) { return readWhole(text).value_or(fallback); }

QString writeWhole(qint64 v) { return QString::number(v); }

std::optional<double> readNumber(const QString& text) {
  int i = skipBlanks(text);
  const int start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int digits = 0;
  qint64 whole = 0;
  while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
    // Stops growing after 15 digits to stay within qint64; longer numbers are converted from the
    // text below.
    whole = digits < 15 ? whole * 10 + (text[i].unicode() - '0') : whole;
    ++i, ++digits;
  }
  // A whole number of up to 15 digits is exact as a double: no conversion of the text is needed.
  if (digits > 0 && digits <= 15 && !(i < text.size() && text[i] == '.'))
    return text[start] == '-' ? -double(whole) : double(whole);
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  bool ok = false;
  // Only the scanned stretch is converted, so an exponent is ignored: "1.5e3" reads as 1.5.
  const double d = QStringView(text).mid(start, i - start).toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}

bool readBool(const QString& text) { return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

QString writeBool(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<Color> readColor(const QString& text) {
  if (text.size() != 8 || text[0] != '&' || (text[1] != 'h' && text[1] != 'H')) return std::nullopt;
  std::uint32_t v = 0;
  for (int i = 2; i < 8; ++i) {
    const char16_t c = text[i].unicode();
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    v = v * 16 + std::uint32_t(d);
  }
  return Color(v);
}

QString writeColor(Color c) {
  // toUpper also raises the prefix, hence the replacement that restores the small h.
  return QStringLiteral("&h%1").arg(c.rgb, 6, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("&H"), QLatin1String("&h"));
}

VDate readReminder(const QString& text) {
  // For a date-time this reads just the year: "2012-03-08 09:30" gives 2012, which is not 0, so
  // the full parse follows.
  const auto n = readWhole(text);
  if (!n || *n == 0) return VDate();
  return VDate::parseSql(text).value_or(VDate());
}

QString writeReminder(const VDate& v) { return v.isNull() ? QStringLiteral("0") : v.sqlDateTime(); }

}  // namespace textform

long long roundHalfAway(double v) { return static_cast<long long>(std::llround(v)); }
