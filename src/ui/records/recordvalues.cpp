#include "recordvalues.h"

#include "textforms.h"

namespace recordvalue {

std::optional<int> temperatureTenths(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<double> degrees = textform::readNumber(t);
  if (!degrees || *degrees < 36.0 || *degrees > 40.0) return std::nullopt;
  // The tenths come from the typed digits, not from the binary number: 36.3 is 363 exactly.
  int i = 0;
  while (i < t.size() && t[i].isSpace()) ++i;
  if (i < t.size() && t[i] == u'+') ++i;
  int whole = 0;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) whole = whole * 10 + (t[i].unicode() - u'0');
  int tenth = 0;
  if (i + 1 < t.size() && t[i] == u'.' && t[i + 1] >= u'0' && t[i + 1] <= u'9') tenth = t[i + 1].unicode() - u'0';
  return whole * 10 + tenth;
}

QString temperatureText(int tenths) {
  const qint64 v = tenths;
  qint64 a = v < 0 ? -v : v;
  // The shortest text of tenths / 10 with one decimal, written from the last digit back.
  char16_t text[24];
  int i = 24;
  text[--i] = char16_t(u'0' + a % 10);
  text[--i] = u'.';
  a /= 10;
  do {
    text[--i] = char16_t(u'0' + a % 10);
    a /= 10;
  } while (a > 0);
  if (v < 0) text[--i] = u'-';
  return QString(reinterpret_cast<const QChar*>(text + i), 24 - i);
}

std::optional<int> abundance(const QString& text) {
  const int v = textform::whole(text);
  if (v < 1 || v > 5) return std::nullopt;
  return v;
}

QVector<QRect> pipSquares(int H, int v) {
  const double h = H;
  const int s = int(h / 3);
  const double M = int(h - h / 4);  // truncated like every other result
  const int left = 2, middle = int(h / 2 - h / 6 + 2), right = int(h - h / 3 + 2);
  const int top = 2, centre = int(M / 2 - M / 6 + 2), bottom = int(M - M / 3 + 2);
  const auto sq = [s](int x, int y) { return QRect(x, y, s, s); };
  switch (v) {
    case 1: return {sq(middle, centre)};
    case 2: return {sq(left, top), sq(right, top)};
    case 3: return {sq(middle, centre), sq(left, top), sq(right, top)};
    case 4: return {sq(left, top), sq(right, top), sq(left, bottom), sq(right, bottom)};
    case 5: return {sq(middle, centre), sq(left, top), sq(right, top), sq(left, bottom), sq(right, bottom)};
    default: return {};
  }
}

}  // namespace recordvalue
