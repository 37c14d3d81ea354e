/*
 * Turns typed text into stored numbers and codes and back into cell text, and works out the
 * squares painted for some of them. Typed numbers outside their range come back as nullopt, while
 * stored text is taken as it is, without refusal. A pop-up code travels from choiceCell into a
 * cell's tag, from there through choiceStored, and simptoValue joins three such tags into the text
 * that simptoFields splits again.
 */
#include "ui/records/recordvalues.h"

#include "platform/textforms.h"

namespace recordvalue {

std::optional<int> temperatureTenths(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<double> degrees = textform::readNumber(t);
  // The range is tested before the tenths are cut, so 40.05 is refused rather than stored as 400.
  if (!degrees || *degrees < 36.0 || *degrees > 40.0) return std::nullopt;
  // The tenths come from the typed digits, not from the binary number: 36.3 is 363 exactly.
  int i = 0;
  while (i < t.size() && t[i].isSpace()) ++i;
  if (i < t.size() && t[i] == u'+') ++i;
  int whole = 0;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) whole = whole * 10 + (t[i].unicode() - u'0');
  int tenth = 0;
  // Without a digit after the point the tenth stays 0: "37" and "37." give 370, and "38,79" gives
  // 387.
  if (i + 1 < t.size() && t[i] == u'.' && t[i + 1] >= u'0' && t[i + 1] <= u'9') tenth = t[i + 1].unicode() - u'0';
  return whole * 10 + tenth;
}

QString temperatureText(int tenths) {
  // Widened first, because negating the lowest int would overflow.
  const qint64 v = tenths;
  qint64 a = v < 0 ? -v : v;
  // The shortest text of tenths / 10 with one decimal, written from the last digit back.
  char16_t text[24];
  int i = 24;
  text[--i] = char16_t(u'0' + a % 10);
  text[--i] = u'.';
  a /= 10;
  // Runs at least once, so 5 becomes "0.5" and not ".5".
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
  // For H = 24, s is 8 and M is 18, which puts the columns at 2, 10 and 18 and the rows at 2, 8
  // and 14.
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

const QStringList& mucusTexts() {
  // The position in the list is the stored code, so reordering the items would change what
  // existing records mean.
  static const QStringList texts{QStringLiteral("Влагалище сухое"), QStringLiteral("Выделения прозрачные и текучие"),
                                 QStringLiteral("Выделения очень тягучие")};
  return texts;
}

const QStringList& cervixTexts(int attribute) {
  static const QStringList texts[3] = {
      {QStringLiteral("Плотная"), QStringLiteral("Мягкая")},
      {QStringLiteral("Сухая"), QStringLiteral("Влажная"), QStringLiteral("Мокрая")},
      {QStringLiteral("Низко"), QStringLiteral("Поднимается"), QStringLiteral("Высоко")}};
  // An attribute outside 0 to 2 is clamped to the nearest list.
  return texts[attribute < 0 ? 0 : attribute > 2 ? 2 : attribute];
}

ChoiceCell choiceCell(const QStringList& items, const QString& stored) {
  const int n = textform::whole(stored);
  // The tag's type carries the distinction: an int is an item's code, a string is kept text.
  if (n >= 0 && n < items.size()) return {items[n], n};
  return {stored, stored};
}

QString choiceStored(const QVariant& tag) {
  if (tag.typeId() == QMetaType::Int) return QString::number(tag.toInt());
  return tag.toString();
}

QStringList simptoFields(const QString& stored) {
  QStringList f = stored.split(QLatin1Char(';'));
  while (f.size() < 4) f << QString();
  return f.mid(0, 4);
}

QString simptoValue(const QVector<QVariant>& tags, const QString& openingText) {
  // value() yields an empty field where a tag is missing. Tags 1, 0, 2 with opening "3" give
  // "1;0;2;3".
  return choiceStored(tags.value(1)) + QLatin1Char(';') + choiceStored(tags.value(2)) + QLatin1Char(';') +
         choiceStored(tags.value(3)) + QLatin1Char(';') + QString::number(textform::whole(openingText));
}

std::optional<int> opening(const QString& text) {
  const int n = textform::whole(text);
  if (n < 1 || n > 3) return std::nullopt;
  return n;
}

std::optional<QRect> openingDot(int H, int n) {
  const double h = H;
  const double M = int(h - h / 4);  // truncated like every other result
  // For H = 24 the squares are 8 wide at (8, 8), 12 wide at (6, 5) and 20 wide at (2, 2).
  switch (n) {
    case 1: return QRect(int(h / 2 - h / 6), int(M / 2 - M / 6 + 2), int(h / 3), int(h / 3));
    case 2: return QRect(int(h / 2 - h / 4), int(M / 2 - M / 4 + 1), int(h / 2), int(h / 2));
    case 3: return QRect(2, 2, H - 4, H - 4);
    default: return std::nullopt;
  }
}

std::pair<QString, QString> splitMedicine(const QString& stored) {
  const qsizetype lf = stored.indexOf(QLatin1Char('\n'));
  if (lf < 0) return {QString(), stored};
  const qsizetype nameEnd = lf > 0 && stored[lf - 1] == u'\r' ? lf - 1 : lf;
  // Later line feeds stay in the second part.
  return {stored.left(nameEnd), stored.mid(lf + 1)};
}

// The name must hold no line feed, or splitMedicine would cut it there.
QString joinMedicine(const QString& name, const QString& howToTake) { return name + QLatin1Char('\n') + howToTake; }

}  // namespace recordvalue
