#include "exchange/synccodec.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTime>

namespace synctext {

namespace {

const QString kPrefix = QStringLiteral("INSERT INTO Users_Dates VALUES (#UID,#CID,");
const QString kCid = QStringLiteral("#CID");
const QString kFieldGap = QStringLiteral("\",\"");
const QString kEnd = QStringLiteral("\")");

bool isDigits(QStringView s, qsizetype from, qsizetype n) {
  for (qsizetype i = from; i < from + n; ++i)
    if (s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9')) return false;
  return true;
}

int number(QStringView s, qsizetype from, qsizetype n) { return s.mid(from, n).toInt(); }

// "yyyy-MM-dd HH:mm:ss" exactly, naming a real day and time.
bool isDateTime(QStringView s) {
  if (s.size() != 19) return false;
  if (!isDigits(s, 0, 4) || s[4] != QLatin1Char('-') || !isDigits(s, 5, 2) || s[7] != QLatin1Char('-') ||
      !isDigits(s, 8, 2) || s[10] != QLatin1Char(' ') || !isDigits(s, 11, 2) || s[13] != QLatin1Char(':') ||
      !isDigits(s, 14, 2) || s[16] != QLatin1Char(':') || !isDigits(s, 17, 2))
    return false;
  return QDate::isValid(number(s, 0, 4), number(s, 5, 2), number(s, 8, 2)) &&
         QTime::isValid(number(s, 11, 2), number(s, 14, 2), number(s, 17, 2));
}

bool isCode(QStringView s, char lo, char hi) {
  return s.size() == 1 && s[0] >= QLatin1Char(lo) && s[0] <= QLatin1Char(hi);
}

bool fitsKind(const QString& kind, QStringView v) {
  if (kind == QLatin1String("Cycle")) {
    // Empty until the engine has looked at the cycle; negative when fixed by hand.
    if (v.isEmpty()) return true;
    const qsizetype from = v.startsWith(QLatin1Char('-')) ? 1 : 0;
    return v.size() > from && v.size() - from <= 9 && isDigits(v, from, v.size() - from);
  }
  if (kind == QLatin1String("Mens")) return isCode(v, '1', '5');
  if (kind == QLatin1String("Temp")) return !v.isEmpty() && v.size() <= 4 && isDigits(v, 0, v.size());
  if (kind == QLatin1String("Cervik")) return isCode(v, '0', '2');
  if (kind == QLatin1String("Simpto")) {
    const auto f = v.split(QLatin1Char(';'));
    return f.size() == 4 && isCode(f[0], '0', '1') && isCode(f[1], '0', '2') && isCode(f[2], '0', '2') &&
           isCode(f[3], '1', '3');
  }
  // Notes and medication rows hold free text; an intimacy row's value is never read.
  return kind == QLatin1String("Sex") || kind == QLatin1String("Note") || kind == QLatin1String("Lekar");
}

QString encodeBreaks(QString s) {
  s.replace(QLatin1String("\r\n"), QString(kLineBreak));
  s.replace(QLatin1Char('\n'), kLineBreak);
  s.replace(QLatin1Char('\r'), kLineBreak);
  return s;
}

// Every line break of a stored value in the form a synchronisation gives it back: CR LF.
QString breaksAsCrLf(const QString& value) { return storedValue(encodeBreaks(value)); }

QString rewritten(const ReadRecord& r) {
  QString out;
  out.reserve(kPrefix.size() + r.dayKey.size() + r.kind.size() + r.value.size() + 12);
  out += kPrefix;
  out += QLatin1Char('"');
  out += r.dayKey;
  out += kFieldGap;
  out += r.kind;
  out += kFieldGap;
  // A device may have sent raw line breaks; the computer's own text never holds one.
  out += encodeBreaks(r.value);
  out += kEnd;
  out += kSeparator;
  return out;
}

// The day and kind that make two records of the two sides match.
QString matchKey(const ReadRecord& r) { return r.dayKey + QChar(0x1F) + r.kind; }

QVector<ReadRecord> readAll(const QString& list, bool validOnly) {
  QVector<ReadRecord> out;
  for (const QString& piece : splitList(list)) {
    auto r = readRecord(piece);
    if (r && (!validOnly || isValidRecord(*r))) out << std::move(*r);
  }
  return out;
}

}  // namespace

QString encodeRecord(const QString& date, const QString& kind, const QString& value) {
  QString out;
  out.reserve(kPrefix.size() + date.size() + kind.size() + value.size() + 9);
  out += kPrefix;
  out += QLatin1Char('"');
  out += date;
  out += kFieldGap;
  out += kind;
  out += kFieldGap;
  out += value;
  out += kEnd;
  return encodeBreaks(std::move(out));
}

QStringList splitList(const QString& list) {
  QStringList out;
  qsizetype from = 0;
  for (qsizetype at = list.indexOf(kSeparator); at >= 0; at = list.indexOf(kSeparator, from)) {
    out << list.mid(from, at - from);
    from = at + kSeparator.size();
  }
  return out;
}

std::optional<ReadRecord> readRecord(const QString& text) {
  const qsizetype p = text.indexOf(kCid);
  if (p < 0) return std::nullopt;
  const qsizetype dateAt = p + 6;
  if (dateAt + 19 + 3 > text.size()) return std::nullopt;
  if (QStringView(text).mid(dateAt + 19, 3) != kFieldGap) return std::nullopt;
  const qsizetype kindAt = p + 28;
  const qsizetype kindEnd = text.indexOf(QLatin1Char('"'), kindAt);
  if (kindEnd < 0 || QStringView(text).mid(kindEnd, 3) != kFieldGap) return std::nullopt;
  const qsizetype valueAt = kindEnd + 3;
  const qsizetype valueEnd = text.indexOf(kEnd, valueAt);
  if (valueEnd < 0) return std::nullopt;
  ReadRecord r;
  r.date = text.mid(dateAt, 19);
  r.dayKey = r.date.left(10) + QStringLiteral(" 00:00:00");
  r.kind = text.mid(kindAt, kindEnd - kindAt);
  r.value = text.mid(valueAt, valueEnd - valueAt);
  return r;
}

QString storedValue(const QString& travellingValue) {
  QString v = travellingValue;
  v.replace(kLineBreak, QStringLiteral("\r\n"));
  return v;
}

bool isValidRecord(const ReadRecord& r) { return isDateTime(r.date) && fitsKind(r.kind, r.value); }

bool survivesTextForm(const DayRecord& row) {
  // The text form is UTF-8: bytes that are not would come back as U+FFFD.
  if (!row.exact) return false;
  // A U+FFFC of the value itself would come back as a line break.
  if (row.value.contains(kLineBreak)) return false;
  const QString text = encodeRecord(row.date, row.kind, row.value);
  if (text.contains(kSeparator)) return false;
  const auto back = readRecord(text);
  return back && back->date == row.date && back->kind == row.kind &&
         storedValue(back->value) == breaksAsCrLf(row.value) && isValidRecord(*back);
}

QString writeList(const QVector<DayRecord>& rows) {
  QString out;
  for (const DayRecord& row : rows) {
    out += encodeRecord(row.date, row.kind, row.value);
    out += kSeparator;
  }
  return out;
}

QString mergeLists(const QString& deviceText, const QVector<DayRecord>& computerRows, Side preferred) {
  const QString computerList = writeList(computerRows);
  if (deviceText == kNoData) return computerRows.isEmpty() ? kNothing : computerList;
  if (computerRows.isEmpty()) return deviceText;

  // Records the computer could not store take no part: they neither survive nor outvote.
  const QVector<ReadRecord> device = readAll(deviceText, true);
  const QVector<ReadRecord> computer = readAll(computerList, false);

  // The same outcome as comparing every device record with every computer record: a record of
  // the losing side goes when the winning side holds any record of its day and kind.
  const QVector<ReadRecord>& winners = preferred == Side::Computer ? computer : device;
  QSet<QString> held;
  held.reserve(winners.size());
  for (const ReadRecord& r : winners) held.insert(matchKey(r));
  const auto keep = [&](const ReadRecord& r, bool winningSide) { return winningSide || !held.contains(matchKey(r)); };

  QString out;
  out.reserve(deviceText.size() + computerList.size());
  for (const ReadRecord& r : device)
    if (keep(r, preferred == Side::Device)) out += rewritten(r);
  for (const ReadRecord& r : computer)
    if (keep(r, preferred == Side::Computer)) out += rewritten(r);
  return out;
}

}  // namespace synctext
