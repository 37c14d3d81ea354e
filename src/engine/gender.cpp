#include "engine/gender.h"

#include <QVector>
#include <algorithm>
#include <optional>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/engineview.h"

namespace {

// The intimacy days of one user's calendar, read with one query and kept until the user, the
// calendar or any stored data changes: a whole grid of cycles is then forecast without a query.
struct SexDays {
  bool valid = false;
  int user = 0;
  int calendar = 0;
  qint64 generation = 0;
  QVector<qint64> seconds;  // sorted record moments
};

SexDays gDays;

const SexDays* sexDays(int user, int calendar) {
  const qint64 generation = Database::dataGeneration();
  if (gDays.valid && gDays.user == user && gDays.calendar == calendar && gDays.generation == generation)
    return &gDays;
  gDays.valid = false;
  if (!gpDB) return nullptr;
  gpRSDB = gpDB->select(QStringLiteral("select Date from Users_Dates where UserID=? and CalenID=? and Type='Sex'"),
                        {user, calendar});
  // A failed read forecasts as with no intimacy days and is not kept.
  if (!gpRSDB.isValid()) return nullptr;
  SexDays d{true, user, calendar, generation, {}};
  d.seconds.reserve(gpRSDB.rowCount());
  for (gpRSDB.moveFirst(); !gpRSDB.eof(); gpRSDB.next())
    if (const auto v = engine::parseRecordDate(gpRSDB.field(1).stringValue())) d.seconds << v->totalSecondsInt();
  std::sort(d.seconds.begin(), d.seconds.end());
  gDays = std::move(d);
  return &gDays;
}

// Intimacy days of the user's calendar from `from` to `to` (midnights), both included.
int countSexDays(int user, int calendar, const VDate& from, const VDate& to) {
  const SexDays* d = sexDays(user, calendar);
  if (!d) return 0;
  const auto lo = std::lower_bound(d->seconds.cbegin(), d->seconds.cend(), from.totalSecondsInt());
  const auto hi = std::upper_bound(d->seconds.cbegin(), d->seconds.cend(), to.totalSecondsInt());
  return int(hi - lo);
}

}  // namespace

QString gmCalcGender(const VDate& day, const VDate& ovulDate) {
  EngineView* view = engineView();
  const bool boy = view && view->boyShown();
  const bool girl = view && view->girlShown();
  if (!boy && !girl && !gpQNoteOpen) return QStringLiteral("?");

  const VDate o = ovulDate.midnight();
  const std::optional<int> calendar = engineCalendar();
  // One calendar month back: the same day number, carried forward when the month lacks it.
  const int rc = calendar ? countSexDays(gpCurUser, *calendar, o.addMonths(-1), o) : 0;

  VDate boundary = o;
  if (rc > 4) boundary = o.addDays(-((rc + 1) / 4));
  return day.midnight() < boundary ? QStringLiteral("girl") : QStringLiteral("boy");
}
