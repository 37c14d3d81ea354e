/*
 * Converts between total seconds, calendar days and stored date text, and limits day counts before
 * they are narrowed to int.
 */
#include "engine/daymath.h"

#include "platform/textforms.h"

namespace engine {

int clampDays(qint64 days) {
  if (days > kMaxDays) return kMaxDays;
  if (days < -kMaxDays) return -kMaxDays;
  return int(days);
}

VDate dayOf(double totalSeconds) { return VDate::fromTotalSeconds(totalSeconds).midnight(); }

int daysBetween(const VDate& from, const VDate& to) { return from.daysTo(to); }

int roundedDays(double fromSeconds, double toSeconds) {
  const double d = (toSeconds - fromSeconds) / 86400.0;
  return int(roundHalfAway(d));
}

namespace {

inline int digit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') ? int(u - '0') : -1;
}

// Two or four digits at `pos`; -1 when a character is not a digit.
inline int number(const QString& t, int pos, int len) {
  int v = 0;
  for (int i = 0; i < len; ++i) {
    const int d = digit(t[pos + i]);
    if (d < 0) return -1;
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

std::optional<VDate> parseRecordDate(const QString& text) {
  // The length is tested first, so the fixed positions read here and below lie within the text.
  // Text of another shape goes to the general parser.
  if (text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
      text[16] == ':') {
    const int y = number(text, 0, 4), mo = number(text, 5, 2), d = number(text, 8, 2);
    const int h = number(text, 11, 2), mi = number(text, 14, 2), s = number(text, 17, 2);
    // number() gives -1 for a non-digit, which the lower bounds reject, and the month is checked
    // before daysInMonth() uses it. Month 13 in this shape returns nullopt without trying
    // parseSql().
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > VDate::daysInMonth(y, mo) || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
      return std::nullopt;
    return VDate::fromFields(y, mo, d, h, mi, s);
  }
  return VDate::parseSql(text);
}

}  // namespace engine
