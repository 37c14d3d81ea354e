#include "gender.h"

#include <optional>

#include "daymath.h"
#include "engineview.h"
#include "properties.h"

namespace {

// The last count made, with what it was made for.
struct GenderCount {
  bool valid = false;
  int user = 0;
  std::optional<int> calendar;
  qint64 generation = 0;
  VDate dovul;
  int rc = 0;
};

GenderCount gCount;

// Intimacy days of the user's calendar from `from` to `to` (midnights), both included;
// nullopt when the query fails.
std::optional<int> countSexDays(int user, int calendar, const VDate& from, const VDate& to) {
  if (!gpDB) return std::nullopt;
  gpRSDB = gpDB->select(QStringLiteral("select Date from Users_Dates where UserID=? and CalenID=? and "
                                       "Type='Sex' and Date>=? and Date<=?"),
                        {user, calendar, from.sqlDateTime(), to.sqlDateTime()});
  if (!gpRSDB.isValid()) return std::nullopt;
  int n = 0;
  for (gpRSDB.moveFirst(); !gpRSDB.eof(); gpRSDB.next())
    if (engine::parseRecordDate(gpRSDB.field(1).stringValue())) ++n;
  return n;
}

}  // namespace

QString gmCalcGender(const VDate& day, const VDate& ovulDate) {
  EngineView* view = engineView();
  const bool boy = view && view->boyShown();
  const bool girl = view && view->girlShown();
  if (!boy && !girl && !gpQNoteOpen) return QStringLiteral("?");

  const VDate o = ovulDate.midnight();
  const std::optional<int> calendar = view ? view->currentCalendar() : std::nullopt;
  const qint64 generation = Database::dataGeneration();
  if (!gCount.valid || gCount.dovul != o || gCount.user != gpCurUser || gCount.calendar != calendar ||
      gCount.generation != generation) {
    // One calendar month back: the same day number, carried forward when the month lacks it.
    const VDate m = o.addMonths(-1);
    const std::optional<int> n = calendar ? countSexDays(gpCurUser, *calendar, m, o) : std::optional<int>(0);
    // A failed count forecasts as with no intimacy days and is not kept.
    gCount = GenderCount{n.has_value(), gpCurUser, calendar, generation, o, n.value_or(0)};
  }

  VDate boundary = o;
  if (gCount.rc > 4) boundary = o.addDays(-((gCount.rc + 1) / 4));
  return day.midnight() < boundary ? QStringLiteral("girl") : QStringLiteral("boy");
}
