/*
 * Turns the logged-in user's stored rows into typed globals and main-window state. The small
 * loaders parse a row's text and fall back on the key's default text. gmOpenUserConfig runs them
 * around the creation of the main window and ends in gmLoadUserCalendars, whose result it returns.
 * gmOpenUserLegend works on whichever calendar the window reports as current. User rows are looked
 * up by gpCurUser, so it must be set before any of these run.
 */
#include "store/userload.h"

#include <QVariantList>
#include <algorithm>
#include <optional>

#include "core/properties.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "store/dbinit.h"
#include "store/legend.h"
#include "store/storeview.h"
#include "store/userconfig.h"

namespace {

// A missing row comes back as an empty string, so a caller cannot tell it from a row stored empty.
QString stored(const char* key) {
  const QString k = QString::fromLatin1(key);
  return readUserSetting(gpCurUser, k).value_or(QString());
}

// A key's whole number, or its default when the row is missing or holds no number.
int loadWhole(const char* key) {
  const auto v = textform::readWhole(stored(key));
  return v ? *v : textform::wholeOr(defaultSettingText(QString::fromLatin1(key)), 0);
}

// The default stands in only for a missing row; a row that exists goes to readBool whatever it
// holds, unlike in loadWhole and loadColor.
bool loadBool(const char* key) {
  const auto t = readUserSetting(gpCurUser, QString::fromLatin1(key));
  return textform::readBool(t ? *t : defaultSettingText(QString::fromLatin1(key)));
}

// Falls back twice: a missing or unreadable row takes the default text's colour, and a default
// that does not parse gives Color().
Color loadColor(const char* key) {
  const auto c = textform::readColor(stored(key));
  return c ? *c : textform::readColor(defaultSettingText(QString::fromLatin1(key))).value_or(Color());
}

QString loadFont(const char* key) {
  const auto t = readUserSetting(gpCurUser, QString::fromLatin1(key));
  return t ? *t : defaultSettingText(QString::fromLatin1(key));
}

// Counts the settings window can produce; anything else is a damaged row.
int loadGridCount(const char* key) {
  const int v = loadWhole(key);
  // Too small a count becomes 3, not 1, while too large a one is cut to the limit: 0 gives 3, 5
  // stays 5, 12 gives 9.
  return v < 1 ? 3 : std::min(v, 9);
}

// The user's calendars in stored order: (name, id); nullopt when they cannot be read.
std::optional<QList<QPair<QString, int>>> userCalendars() {
  ResultSet rs = gpDB->select(
      QStringLiteral("select Calen_Name, CalenID from Users_Calendars where UserID=? order by rowid"), {gpCurUser});
  // Callers must keep a failed read apart from an empty list, because only the empty list leads to
  // a first calendar being inserted.
  if (!rs.isValid()) return std::nullopt;
  QList<QPair<QString, int>> out;
  for (; !rs.eof(); rs.next()) out << qMakePair(rs.field(1).stringValue(), rs.field(2).integerValue());
  return out;
}

// A damaged file may hold a user without calendars: give them a first one, as a new user gets.
// False (after the error box) when it could not be stored.
bool ensureFirstCalendar() {
  gpDRDBUCals->integerColumn(QStringLiteral("UserID"), gpCurUser);
  gpDRDBUCals->integerColumn(QStringLiteral("CalenID"), 1);
  gpDRDBUCals->column(QStringLiteral("Calen_Name"), QStringLiteral("Календарь без имени"));
  // The legend is tried only once the calendar row is in, and a failure of either rolls back, so
  // that no calendar is left without its legend.
  if (!gpDB->insert(*gpDRDBUCals) || !gmCreateUserLegend(gpCurUser, 1)) {
    gpDB->rollback();
    services().error(dbWriteErrorText());
    return false;
  }
  return gmCommit();
}

}  // namespace

bool gmOpenUserConfig() {
  // Raised before storeView() because that call may create the window, and held until the size and
  // position are set. The early return has to lower it too.
  gpwMainResize = true;
  gpTBVisible = loadBool("Toolbar");
  StoreView* w = storeView();  // the first reference creates the main window
  if (!w) {
    gpwMainResize = false;
    return false;
  }
  w->applyToolbar(gpTBVisible);

  // This setting belongs to the program, not the user; without a row gpShowSplash keeps its
  // present value.
  if (const auto splash = readGlobalSetting(QStringLiteral("Splash"))) gpShowSplash = textform::readBool(*splash);

  if (gpResetWindow) {
    w->setWindowWidth(800);
    w->setWindowHeight(600);
    w->setWindowLeft(100);
    w->setWindowTop(200);
  } else {
    w->setWindowWidth(loadWhole("wMain_W"));
    w->setWindowHeight(loadWhole("wMain_H"));
    w->setWindowLeft(loadWhole("wMain_X"));
    w->setWindowTop(loadWhole("wMain_Y"));
  }
  gpwMainResize = false;

  gpMonHNum = loadGridCount("Calens_H");
  gpMonVNum = loadGridCount("Calens_V");
  gpMonColorBackFill = loadColor("Cal_BackFill");
  {
    const int len = loadWhole("Len_Cycle");
    // A length below 1 becomes 28 and one above 99 becomes 99: 0 gives 28, 30 stays, 120 gives 99.
    gpLenCycle = len < 1 ? 28 : std::min(len, 99);
  }
  // No default text is consulted here; for a missing row readReminder gets the empty string.
  gpTabTime = textform::readReminder(stored("Tablets"));
  gpMonRectColAct = loadColor("ActMonRectCol");
  gpMonRectColOff = loadColor("OffMonRectCol");

  gpsCurMonFont = loadFont("FontMonName");
  gpMonFonSize = loadWhole("FontSizeMonName");
  gpbCurMonBold = loadBool("FontBoldMonName");
  gpbCurMonItal = loadBool("FontItalMonName");
  gpbCurMonUnder = loadBool("FontUnderMonName");
  gpMonColorFont = loadColor("FontColMonName");
  gpMonColorBack = loadColor("FontFillMonName");

  gpsWeekFont = loadFont("FontWeek");
  gpWeekFonSize = loadWhole("FontSizeWeek");
  gpbWeekBold = loadBool("FontBoldWeek");
  gpbWeekItal = loadBool("FontItalWeek");
  gpbWeekUnder = loadBool("FontUnderWeek");
  gpWeekCFont = loadColor("FontColWeek");
  gpWeekHCFont = loadColor("FontColHolWeek");

  gpsDayFont = loadFont("FontDay");
  gpDayFonSize = loadWhole("FontSizeDay");
  gpbDayBold = loadBool("FontBoldDay");
  gpbDayItal = loadBool("FontItalDay");
  gpbDayUnder = loadBool("FontUnderDay");
  gpDayCFont = loadColor("FontColDay");
  gpDayHCFont = loadColor("FontColHolDay");

  w->normalWH();

  // A false result concerns the calendars only: the settings above are already in the globals and
  // on the window.
  return gmLoadUserCalendars();
}

bool gmLoadUserCalendars() {
  StoreView* w = storeView();
  if (!w) return false;
  auto calendars = userCalendars();
  // A table that cannot be read is not an empty one: nothing is added and the chooser stays.
  if (!calendars) {
    showReadError(QStringLiteral("список календарей"));
    return false;
  }
  if (calendars->isEmpty()) {
    if (!ensureFirstCalendar()) return false;
    // Read again rather than built by hand, so the chooser shows what the table now holds.
    calendars = userCalendars();
    if (!calendars) {
      showReadError(QStringLiteral("список календарей"));
      return false;
    }
  }
  // Cleared only after every read has succeeded, which is what leaves the old entries in place on
  // failure.
  w->chooserClear();
  for (int i = 0; i < calendars->size(); ++i) {
    w->chooserAdd(calendars->at(i).first);
    // The tag carries the CalenID, and index i matches the entry just added because the chooser
    // was emptied first.
    w->chooserSetTag(i, calendars->at(i).second);
  }
  // Selecting runs the calendar switch, so all entries and tags must be in place by now.
  if (!calendars->isEmpty()) w->chooserSelect(0);
  return !calendars->isEmpty();
}

void gmOpenUserLegend() {
  StoreView* w = storeView();
  if (!w) return;
  const auto calen = w->currentCalendar();
  if (!calen) return;

  // The check boxes' actions store their flag without redrawing while this is set.
  struct NoRefresh {
    NoRefresh() { gpNoRefresh = true; }
    ~NoRefresh() { gpNoRefresh = false; }
  };
  {
    // Lowered at the end of this block, on any way out of it. The destructor writes false rather
    // than the earlier value, so these guards must not be nested.
    NoRefresh guard;
    for (const LegendEntry& e : legendEntries()) {
      const QString name = QString::fromLatin1(e.name);
      gpRSDB = gpDB->select(QStringLiteral("select Leg_Color, Leg_Check from Users_Legend "
                                           "where UserID=? and CalenID=? and Leg_Name=? order by rowid limit 1"),
                            {gpCurUser, *calen, name});
      const bool found = gpRSDB.rowCount() > 0;
      // Without a row both values come from the legend entry. With a row whose colour cannot be
      // read, only the colour does, and the stored check still counts.
      const auto colour = found ? textform::readColor(gpRSDB.field(1).stringValue()) : std::nullopt;
      const bool shown = found ? gpRSDB.field(2).booleanValue() : e.defaultShown;
      *e.colour = colour.value_or(e.defaultColor);
      if (e.swatch == SwatchKind::Canvas) w->repaintLegendSwatch(name);
      w->setLegendShown(name, shown);
    }
  }
  // The lookup result is dereferenced untested, so these four names must stay in the legend table.
  for (const char* name : {"MesBeg", "MesNext", "HighVer", "LowVer"})
    w->setLegendRectColor(QString::fromLatin1(name), *legendEntry(QString::fromLatin1(name))->colour);
}
