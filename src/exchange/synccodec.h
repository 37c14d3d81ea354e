#pragma once
// The text in which a calendar's day records travel between the computer and a mobile device,
// and the merge of the two sides' records. Pure functions: no database, no socket.
//
// One record: "INSERT INTO Users_Dates VALUES (#UID,#CID," + "\"" + date + "\",\"" + kind +
// "\",\"" + value + "\")", with every line break written as U+FFFC. A list is records each
// followed by "$#%". The text is read by position only: it is never run as SQL.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace synctext {

// The device's whole reply when it holds no record.
inline const QString kNoData = QStringLiteral("NoData");
// The merge's answer when neither side holds a record.
inline const QString kNothing = QStringLiteral("111");
// What follows every record of a list.
inline const QString kSeparator = QStringLiteral("$#%");
// What stands for a line break inside a travelling record.
inline constexpr QChar kLineBreak = QChar(0xFFFC);

// One row of Users_Dates as the computer holds it.
struct DayRecord {
  QString date;   // the Date text as stored
  QString kind;   // Type
  QString value;  // Value, with its line breaks as stored
  // The three texts read as they are stored: false when one of them was not UTF-8 (it then
  // holds U+FFFD in place of the bytes that were not).
  bool exact = true;
};

// What reading one travelling record gives.
struct ReadRecord {
  QString date;    // 19 characters, as carried
  QString dayKey;  // the date's first 10 characters and " 00:00:00"
  QString kind;
  QString value;   // line breaks still as U+FFFC
};

// The record text of a row, its line breaks encoded (CR LF, then LF, then CR, each to U+FFFC).
QString encodeRecord(const QString& date, const QString& kind, const QString& value);
// The records of a list: the text before each separator. Text after the last one is no record.
QStringList splitList(const QString& list);
// Reads one record by position; nullopt when it is malformed.
std::optional<ReadRecord> readRecord(const QString& text);
// A value as it is stored: every U+FFFC becomes CR LF.
QString storedValue(const QString& travellingValue);

// A record the computer may store: a real date-time of exactly "yyyy-MM-dd HH:mm:ss", one of the
// eight kinds, and a value of the form its kind keeps (numbers and codes in their ranges; notes,
// medication and intimacy rows take any text).
bool isValidRecord(const ReadRecord& r);

// Whether a row of the computer comes back from the text form as it is (its line breaks as
// CR LF) and is a record the computer may store. A note holding "\")" or "$#%", a date that is
// not 19 characters long, an unknown kind, or a stored text that is not UTF-8 does not.
bool survivesTextForm(const DayRecord& row);

// The computer's list: every row in the order given, dates as stored.
QString writeList(const QVector<DayRecord>& rows);

// Which side keeps its records where both hold a record of one day and kind.
enum class Side { Device, Computer };

// The merged list of the device's reply and the computer's rows (each of which must survive the
// text form):
// - reply "NoData": kNothing when the computer holds no row, else the computer's list as written;
// - no computer row: the reply unchanged;
// - otherwise the device's readable, valid records that were not outvoted, in the device's
//   order, then the computer's that were not, in the computer's order; each rewritten at
//   00:00:00 of its day. A record loses when the other side (the preferred one) holds a record
//   of the same day and kind.
QString mergeLists(const QString& deviceText, const QVector<DayRecord>& computerRows, Side preferred);

}  // namespace synctext
