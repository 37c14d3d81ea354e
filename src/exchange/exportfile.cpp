#include "exchange/exportfile.h"

#include <QFile>
#include <QFileInfo>
#include <string>
#include <string_view>

#include "exchange/textdecode.h"

namespace exportfile {

namespace {

using View = std::u32string_view;

// The decimal number a field begins with; 0 when it begins with none.
int fieldNumber(View field) {
  int n = 0;
  for (const char32_t c : field) {
    if (c < U'0' || c > U'9') break;
    n = n * 10 + int(c - U'0');
  }
  return n;
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

bool onlyBlanks(View v) {
  for (const char32_t c : v)
    if (!isBlank(c)) return false;
  return true;
}

// A real day, or nothing: month 13 or 31 February never carry over into another day.
bool realDay(int y, int m, int d, VDate& out) {
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > VDate::daysInMonth(y, m)) return false;
  out = VDate::fromFields(y, m, d);
  return true;
}

void add(Contents& c, View year, View month, View day, const char* kind, QString value) {
  VDate d;
  if (!realDay(fieldNumber(year), fieldNumber(month), fieldNumber(day), d)) {
    ++c.skipped;
    return;
  }
  c.entries.append({d, QString::fromLatin1(kind), std::move(value)});
}

QString fromView(View v) { return QString::fromUcs4(v.data(), qsizetype(v.size())); }

}  // namespace

QString noPathText() { return QStringLiteral("Не указан файл с данными!"); }
QString notFoundText() { return QStringLiteral("Файл не найден!"); }
QString invalidFileText() { return QStringLiteral("Неверный файл с данными!"); }
QString importErrorText() { return QStringLiteral("Ошибка при импорте!"); }

QString decode(const QByteArray& bytes) {
  if (auto text = strictUtf8(bytes)) return *text;
  return fromCp1251(bytes);
}

std::variant<Contents, Refusal> parse(const QString& text) {
  // Positions count characters, so the text is read as code points.
  const std::u32string all = text.toStdU32String();
  if (qsizetype(all.size()) < kMinChars || qsizetype(all.size()) > kMaxChars) return Refusal::Length;
  const View whole(all);
  const size_t split = whole.find(U"[Date]");
  const View starts = whole.substr(0, split);
  View rest = split == View::npos ? View() : whole.substr(split);

  Contents c;
  while (!rest.empty()) {
    // A line break or blanks after the last entry end the file, as in any text file.
    if (onlyBlanks(rest)) break;
    const size_t e = rest.find(U"[End]");
    if (e == View::npos || e < 20) return Refusal::Broken;
    add(c, rest.substr(6, 4), rest.substr(10, 2), rest.substr(12, 2), "Note", fromView(rest.substr(20, e - 20)));
    rest = rest.substr(e + 5);
  }
  for (size_t k = 0; (k + 1) * 9 <= starts.size(); ++k) {
    const View r = starts.substr(k * 9, 9);
    add(c, r.substr(1, 4), r.substr(5, 2), r.substr(7, 2), "Cycle", QStringLiteral("0"));
  }
  return c;
}

FileText readFile(const QString& path) {
  if (path.isEmpty()) return {std::nullopt, noPathText()};
  const QFileInfo info(path);
  if (!info.exists()) return {std::nullopt, notFoundText()};
  // A folder, a device or a file whose size no export text can have is never read.
  if (!info.isFile() || info.size() < kMinChars || info.size() > kMaxBytes) return {std::nullopt, invalidFileText()};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, invalidFileText()};
  const QByteArray bytes = f.read(kMaxBytes + 1);
  if (f.error() != QFileDevice::NoError || bytes.size() > kMaxBytes) return {std::nullopt, invalidFileText()};
  return {decode(bytes), QString()};
}

}  // namespace exportfile
