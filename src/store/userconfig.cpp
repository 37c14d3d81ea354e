/*
 * Moves settings between rows of key and text and the program's globals. A new user's rows come
 * from walking the full key table and asking for each key's default; saving walks a shorter list
 * and takes each text from the globals. Reading or writing a single setting goes through the
 * global result set gpRSDB, and inserts fill shared records, so each call replaces what the one
 * before left there. Single writes stay uncommitted, while creating a user and saving all settings
 * end the transaction themselves.
 */
#include "store/userconfig.h"

#include "core/properties.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "store/legend.h"

namespace {

// (screen size - area) halved without dropping a half: 665 -> "332.5".
QString halfText(int difference) {
  // A negative odd difference has remainder -1, which also takes the second branch: -1 gives
  // "-0.5".
  return difference % 2 == 0 ? QString::number(difference / 2)
                             : QString::number(difference / 2.0, 'f', 1);
}

// Each key in savedUserKeys() needs a branch here; a key without one falls through to the null
// string at the end, and the save would write that over the stored value.
QString settingText(const QString& key) {
  // The values the save writes, taken from the globals, in the form of each key.
  using namespace textform;
  if (key == QLatin1String("Calens_H")) return writeWhole(gpMonHNum);
  if (key == QLatin1String("Calens_V")) return writeWhole(gpMonVNum);
  if (key == QLatin1String("Cal_BackFill")) return writeColor(gpMonColorBackFill);
  if (key == QLatin1String("Toolbar")) return writeBool(gpTBVisible);
  if (key == QLatin1String("Len_Cycle")) return writeWhole(gpLenCycle);
  if (key == QLatin1String("Tablets")) return writeReminder(gpTabTime);
  if (key == QLatin1String("ActMonRectCol")) return writeColor(gpMonRectColAct);
  if (key == QLatin1String("OffMonRectCol")) return writeColor(gpMonRectColOff);
  if (key == QLatin1String("FontMonName")) return gpsCurMonFont;
  if (key == QLatin1String("FontSizeMonName")) return writeWhole(gpMonFonSize);
  if (key == QLatin1String("FontBoldMonName")) return writeBool(gpbCurMonBold);
  if (key == QLatin1String("FontItalMonName")) return writeBool(gpbCurMonItal);
  if (key == QLatin1String("FontUnderMonName")) return writeBool(gpbCurMonUnder);
  if (key == QLatin1String("FontColMonName")) return writeColor(gpMonColorFont);
  if (key == QLatin1String("FontFillMonName")) return writeColor(gpMonColorBack);
  if (key == QLatin1String("FontWeek")) return gpsWeekFont;
  if (key == QLatin1String("FontSizeWeek")) return writeWhole(gpWeekFonSize);
  if (key == QLatin1String("FontBoldWeek")) return writeBool(gpbWeekBold);
  if (key == QLatin1String("FontItalWeek")) return writeBool(gpbWeekItal);
  if (key == QLatin1String("FontUnderWeek")) return writeBool(gpbWeekUnder);
  if (key == QLatin1String("FontColWeek")) return writeColor(gpWeekCFont);
  if (key == QLatin1String("FontColHolWeek")) return writeColor(gpWeekHCFont);
  if (key == QLatin1String("FontDay")) return gpsDayFont;
  if (key == QLatin1String("FontSizeDay")) return writeWhole(gpDayFonSize);
  if (key == QLatin1String("FontBoldDay")) return writeBool(gpbDayBold);
  if (key == QLatin1String("FontItalDay")) return writeBool(gpbDayItal);
  if (key == QLatin1String("FontUnderDay")) return writeBool(gpbDayUnder);
  if (key == QLatin1String("FontColDay")) return writeColor(gpDayCFont);
  if (key == QLatin1String("FontColHolDay")) return writeColor(gpDayHCFont);
  return QString();
}

// The rows the save writes, in its order: every key but the four of the window geometry.
const QStringList& savedUserKeys() {
  // The order differs from userSettingKeys() and matters only for rows that are missing, since
  // those are inserted in it. Leaving out the wMain_ keys means a save does not touch those rows.
  static const QStringList keys = {
      "Calens_H",        "Calens_V",         "Cal_BackFill",     "Toolbar",          "Len_Cycle",
      "Tablets",         "ActMonRectCol",    "OffMonRectCol",    "FontMonName",      "FontSizeMonName",
      "FontBoldMonName", "FontItalMonName",  "FontUnderMonName", "FontColMonName",   "FontFillMonName",
      "FontWeek",        "FontSizeWeek",     "FontBoldWeek",     "FontItalWeek",     "FontUnderWeek",
      "FontColWeek",     "FontColHolWeek",   "FontDay",          "FontSizeDay",      "FontBoldDay",
      "FontItalDay",     "FontUnderDay",     "FontColDay",       "FontColHolDay"};
  return keys;
}

// Sets the value of the first row that `rs` (rowid, value) found. A value that is the reading of
// stored bytes that are not UTF-8 leaves them as they lie. Any other is written, one holding
// U+FFFD included: a setting is chosen among what the program offers (an installed font's name),
// never typed around unreadable bytes, so such a character is its own.
bool rewriteSetting(ResultSet& rs, const QString& value) {
  // Fields count from 1 and the query names rowid first, so the value is field 2. Keeping the
  // bytes counts as success, so an untouched setting does not make the whole save roll back.
  if (rs.field(2).rewriteBy(value) == DbValue::Rewrite::Keep) return true;
  rs.edit();
  rs.setField(QStringLiteral("value"), value);
  return rs.update();
}

}  // namespace

const QVector<SettingKey>& userSettingKeys() {
  using F = SettingForm;
  // gmCreateUserConfig() inserts one row for each entry, so a key added here also needs a default
  // in defaultSettingText(), and a branch in settingText() if it is to be saved.
  static const QVector<SettingKey> keys = {
      {"wMain_W", F::Whole},          {"wMain_H", F::Whole},          {"wMain_X", F::Whole},
      {"wMain_Y", F::Whole},          {"Calens_H", F::Whole},         {"Calens_V", F::Whole},
      {"Len_Cycle", F::Whole},        {"Tablets", F::Reminder},       {"Cal_BackFill", F::Colour},
      {"Toolbar", F::Boolean},        {"ActMonRectCol", F::Colour},   {"OffMonRectCol", F::Colour},
      {"FontMonName", F::FontName},   {"FontSizeMonName", F::Whole},  {"FontBoldMonName", F::Boolean},
      {"FontItalMonName", F::Boolean}, {"FontUnderMonName", F::Boolean}, {"FontColMonName", F::Colour},
      {"FontFillMonName", F::Colour}, {"FontWeek", F::FontName},      {"FontSizeWeek", F::Whole},
      {"FontBoldWeek", F::Boolean},   {"FontItalWeek", F::Boolean},   {"FontUnderWeek", F::Boolean},
      {"FontColWeek", F::Colour},     {"FontColHolWeek", F::Colour},  {"FontDay", F::FontName},
      {"FontSizeDay", F::Whole},      {"FontBoldDay", F::Boolean},    {"FontItalDay", F::Boolean},
      {"FontUnderDay", F::Boolean},   {"FontColDay", F::Colour},      {"FontColHolDay", F::Colour},
  };
  return keys;
}

QString defaultSettingText(const QString& key) {
  using textform::writeColor;
  // Read anew on each call, so the position defaults follow the screen as it is when the user is
  // created.
  const QSize screen = services().mainScreenSize();
  if (key == QLatin1String("wMain_W")) return QStringLiteral("800");
  if (key == QLatin1String("wMain_H")) return QStringLiteral("550");
  // On a 1920 by 1080 screen this gives (1920 - 700) / 2 = "610", and the next line (1080 - 450) /
  // 2 = "315".
  if (key == QLatin1String("wMain_X")) return halfText(screen.width() - 700);
  if (key == QLatin1String("wMain_Y")) return halfText(screen.height() - 450);
  if (key == QLatin1String("Calens_H") || key == QLatin1String("Calens_V")) return QStringLiteral("3");
  if (key == QLatin1String("Len_Cycle")) return QStringLiteral("28");
  if (key == QLatin1String("Tablets")) return QStringLiteral("0");
  if (key == QLatin1String("Cal_BackFill")) return writeColor(Color(0xFFFFFF));
  if (key == QLatin1String("Toolbar")) return QStringLiteral("True");
  if (key == QLatin1String("ActMonRectCol")) return writeColor(Color(0xFF7F00));
  if (key == QLatin1String("OffMonRectCol")) return writeColor(Color(0x007FFF));
  if (key == QLatin1String("FontMonName") || key == QLatin1String("FontWeek") || key == QLatin1String("FontDay"))
    return firstInstalledFont();
  // The prefix covers the month name, week and day sizes together; a new key that begins this way
  // gets "0" too.
  if (key.startsWith(QLatin1String("FontSize"))) return QStringLiteral("0");
  // Three prefixes over three text areas: nine keys share this default.
  if (key.startsWith(QLatin1String("FontBold")) || key.startsWith(QLatin1String("FontItal")) ||
      key.startsWith(QLatin1String("FontUnder")))
    return QStringLiteral("False");
  if (key == QLatin1String("FontColMonName") || key == QLatin1String("FontColWeek") ||
      key == QLatin1String("FontColDay"))
    return writeColor(Color(0x000000));
  if (key == QLatin1String("FontFillMonName")) return writeColor(Color(0xB9DCFF));
  if (key == QLatin1String("FontColHolWeek") || key == QLatin1String("FontColHolDay"))
    return writeColor(Color(0xFF0000));
  return QString();
}

bool gmCreateUserConfig(int userId) {
  // Set once for the whole loop, which changes only the parameter and the value between inserts.
  gpDRDBUConf->integerColumn(QStringLiteral("UserID"), userId);
  bool ok = true;
  for (const SettingKey& k : userSettingKeys()) {
    const QString key = QString::fromLatin1(k.key);
    gpDRDBUConf->column(QStringLiteral("parameter"), key);
    gpDRDBUConf->column(QStringLiteral("value"), defaultSettingText(key));
    // The insert is evaluated before ok, so the remaining rows are still tried after a failure and
    // ok stays false.
    ok = gpDB->insert(*gpDRDBUConf) && ok;
  }
  gpDRDBUCals->integerColumn(QStringLiteral("UserID"), userId);
  // The calendar number must equal the one passed to gmCreateUserLegend() below, or the legend
  // rows would belong to another calendar.
  gpDRDBUCals->integerColumn(QStringLiteral("CalenID"), 1);
  gpDRDBUCals->column(QStringLiteral("Calen_Name"), QStringLiteral("Календарь без имени"));
  ok = gpDB->insert(*gpDRDBUCals) && ok;
  ok = gmCreateUserLegend(userId, 1) && ok;
  if (!ok) {
    // The rollback covers everything uncommitted on gpDB, so the caller's new Users row goes as
    // well.
    gpDB->rollback();
    return false;
  }
  return gpDB->commit();
}

std::optional<QString> readUserSetting(int userId, const QString& key) {
  // If a key has duplicate rows, the one with the lowest rowid counts. writeUserSetting() picks
  // its row by the same order, so a value written is the value read next. The result replaces
  // whatever gpRSDB held, so a caller still stepping through gpRSDB must finish first.
  gpRSDB = gpDB->select(
      QStringLiteral("select value from Users_Config where UserID=? and parameter=? order by rowid limit 1"),
      {userId, key});
  if (gpRSDB.rowCount() == 0) return std::nullopt;
  return gpRSDB.field(1).stringValue();
}

bool writeUserSetting(int userId, const QString& key, const QString& value) {
  gpRSDB = gpDB->select(
      QStringLiteral("select rowid,value from Users_Config where UserID=? and parameter=? order by rowid limit 1"),
      {userId, key});
  // A failed query must not pass for a missing row: the insert below would then add a duplicate.
  if (!gpRSDB.isValid()) return false;
  if (gpRSDB.rowCount() > 0) return rewriteSetting(gpRSDB, value);
  // The record is shared with gmCreateUserConfig() and may still hold another user's number, so
  // all three columns are filled.
  gpDRDBUConf->integerColumn(QStringLiteral("UserID"), userId);
  gpDRDBUConf->column(QStringLiteral("parameter"), key);
  gpDRDBUConf->column(QStringLiteral("value"), value);
  return gpDB->insert(*gpDRDBUConf);
}

std::optional<QString> readGlobalSetting(const QString& key) {
  // Same first-row rule as for a user's key, but without a user: these rows are common to all.
  gpRSDB = gpDB->select(QStringLiteral("select value from Global_Config where parameter=? order by rowid limit 1"),
                        {key});
  if (gpRSDB.rowCount() == 0) return std::nullopt;
  return gpRSDB.field(1).stringValue();
}

bool writeGlobalSetting(const QString& key, const QString& value) {
  gpRSDB = gpDB->select(
      QStringLiteral("select rowid,value from Global_Config where parameter=? order by rowid limit 1"), {key});
  if (!gpRSDB.isValid()) return false;
  if (gpRSDB.rowCount() > 0) return rewriteSetting(gpRSDB, value);
  gpDRDB->column(QStringLiteral("parameter"), key);
  gpDRDB->column(QStringLiteral("value"), value);
  // Filled only when the row is new; an update of an existing row changes just the value column.
  gpDRDB->column(QStringLiteral("value1"), QString(""));
  return gpDB->insert(*gpDRDB);
}

bool gmSaveUserConfig() {
  bool ok = true;
  // Each key costs one query and then an update, an insert or nothing. The write stands before the
  // &&, so a failure does not skip the keys after it.
  for (const QString& key : savedUserKeys()) ok = writeUserSetting(gpCurUser, key, settingText(key)) && ok;
  ok = writeGlobalSetting(QStringLiteral("Splash"), textform::writeBool(gpShowSplash)) && ok;
  ok = writeGlobalSetting(QStringLiteral("Tray"), textform::writeBool(gpTray)) && ok;
  // One failed write discards them all, so the file keeps the complete old settings rather than a
  // mixture of old and new.
  if (!ok) {
    gpDB->rollback();
    return false;
  }
  return gpDB->commit();
}
