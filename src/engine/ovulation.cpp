#include "engine/ovulation.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/properties.h"
#include "engine/cyclerows.h"
#include "engine/cyclestats.h"
#include "engine/daymath.h"
#include "engine/engineview.h"
#include "engine/forecast.h"
#include "platform/services.h"
#include "platform/textforms.h"
#include "store/dbinit.h"

namespace {

constexpr qint64 kDay = 86400;

// One observation: its moment, its calendar day and rowid (to find the first record of a day),
// and the value that counts for it.
struct Reading {
  qint64 secs;
  qint64 daySecs;
  qint64 rowid;
  double number;  // Temp, Cervik: the Value as a number
  bool sign;      // Simpto: the Value is exactly "1;2;2;3"
};

// The kinds in the order of the query's kind column (Cycle is 3).
enum Kind { Temp, Cervik, Simpto, KindCount };

// Each reading takes the value of the first record of its kind on its day, as a look-up of
// that day would give; then the readings are put in date order.
void prepare(std::vector<Reading>& r) {
  std::sort(r.begin(), r.end(), [](const Reading& a, const Reading& b) {
    return a.daySecs != b.daySecs ? a.daySecs < b.daySecs : a.rowid < b.rowid;
  });
  for (size_t i = 1; i < r.size(); ++i)
    if (r[i].daySecs == r[i - 1].daySecs) {
      r[i].number = r[i - 1].number;
      r[i].sign = r[i - 1].sign;
    }
  std::stable_sort(r.begin(), r.end(), [](const Reading& a, const Reading& b) { return a.secs < b.secs; });
}

struct Window {
  const Reading* begin;
  const Reading* end;
  qint64 size() const { return end - begin; }
};

// The readings at or after `from` and before `to`.
Window window(const std::vector<Reading>& r, qint64 from, qint64 to) {
  const auto cmp = [](const Reading& x, qint64 s) { return x.secs < s; };
  const Reading* b = r.data() + (std::lower_bound(r.begin(), r.end(), from, cmp) - r.begin());
  if (to <= from) return {b, b};
  const Reading* e = r.data() + (std::lower_bound(r.begin(), r.end(), to, cmp) - r.begin());
  return {b, e};
}

// The temperature sign: the first reading of the rise after the earliest lowest reading, when
// the fall into it and the rise after it are steep and close enough.
std::optional<qint64> temperatureSign(const Window& w) {
  const qint64 n = w.size();
  if (n < 3) return std::nullopt;
  double lowest = 1000;
  qint64 p = -1;
  for (qint64 j = 0; j < n; ++j)
    if (w.begin[j].number < lowest) {
      lowest = w.begin[j].number;
      p = j;
    }
  // No reading below 1000 leaves no position at all.
  if (p <= 0 || p >= n - 1) return std::nullopt;
  const Reading& before = w.begin[p - 1];
  const Reading& low = w.begin[p];
  const Reading& after = w.begin[p + 1];
  if ((low.secs - before.secs) / kDay > 3 || (after.secs - low.secs) / kDay > 3) return std::nullopt;
  if (before.number - low.number < 2 || after.number - low.number < 4) return std::nullopt;
  return after.secs;
}

// The first reading with the ovulation sign of mucus (code 2) or the cervix ("1;2;2;3").
std::optional<qint64> firstSign(const Window& w, Kind kind) {
  if (w.size() < 3) return std::nullopt;
  for (const Reading* r = w.begin; r != w.end; ++r)
    if (kind == Cervik ? r->number == 2 : r->sign) return r->secs;
  return std::nullopt;
}

}  // namespace

namespace ovulation {

int combine(int m, int c, int t) {
  const auto agree = [](int x, int y) { return std::abs(x - y) <= 5; };
  const bool hm = m > 0, hc = c > 0, ht = t > 0;
  if (hm && hc && ht) {
    if (agree(m, c) && agree(m, t) && agree(c, t)) return (m + c + t) / 3;
    if (agree(m, c) && agree(m, t)) return m;
    if (agree(c, m) && agree(c, t)) return c;
    if (agree(t, m) && agree(t, c)) return t;
    return m;
  }
  if (hm && hc) return agree(m, c) ? (m + c) / 2 : m;
  if (hm && ht) return agree(m, t) ? (m + t) / 2 : m;
  if (hc && ht) return agree(c, t) ? (c + t) / 2 : c;
  if (hm) return m;
  if (hc) return c;
  if (ht) return t;
  return 0;
}

}  // namespace ovulation

void gmCalcOvul() {
  const std::optional<int> calendar = engineCalendar();

  std::vector<engine::StartRow> starts;
  std::vector<Reading> readings[KindCount];
  if (calendar && gpDB) {
    // Every record the run needs, in one query; the kind comes as a number (no text per row).
    gpRSDB = gpDB->select(QStringLiteral("select rowid, case Type when 'Temp' then 0 when 'Cervik' then 1 when "
                                         "'Simpto' then 2 else 3 end, Date, Value from Users_Dates where UserID=? "
                                         "and CalenID=? and Type in ('Cycle','Temp','Cervik','Simpto')"),
                          {gpCurUser, *calendar});
    ResultSet& rs = gpRSDB;
    for (rs.moveFirst(); !rs.eof(); rs.next()) {
      const int kindCode = rs.field(2).integerValue();
      const auto date = engine::parseRecordDate(rs.field(3).stringValue());
      if (!date) continue;
      const qint64 rowid = rs.field(1).int64Value();
      if (kindCode == KindCount) {
        starts.push_back({date->midnight(), rowid, rs.field(4), 0});
        continue;
      }
      const Kind kind = Kind(kindCode);
      Reading r{date->totalSecondsInt(), date->midnight().totalSecondsInt(), rowid, 0, false};
      if (kind == Simpto)
        r.sign = rs.field(4).stringValue() == QLatin1String("1;2;2;3");
      else
        r.number = rs.field(4).doubleValue();
      readings[kind].push_back(r);
    }
    engine::sortStartRows(starts);
    for (auto& r : readings) prepare(r);
  }

  // The start record of a day: the first one; its Value as this run leaves it.
  const auto recordOf = [&](const VDate& d) -> engine::StartRow* {
    const auto it = std::lower_bound(starts.begin(), starts.end(), d,
                                     [](const engine::StartRow& s, const VDate& x) { return s.day < x; });
    return (it != starts.end() && it->day == d) ? &*it : nullptr;
  };

  bool failed = false;
  const int n = int(gpDD.size());
  for (int i = 0; i < n && !failed; ++i) {
    const VDate s = engine::dayOf(gpDD[i]);
    const VDate e = i + 1 < n ? engine::dayOf(gpDD[i + 1]) : s.addDays(gpAverCycle);
    const qint64 from = s.totalSecondsInt(), to = e.totalSecondsInt();

    const auto tSign = temperatureSign(window(readings[Temp], from, to));
    const auto cSign = firstSign(window(readings[Cervik], from, to), Cervik);
    const auto mSign = firstSign(window(readings[Simpto], from, to), Simpto);

    engine::StartRow* record = recordOf(s);
    // A day fixed by hand in the ovulation editor is never rewritten.
    if (record && engine::clampDays(textform::whole(record->value.stringValue())) < 0) continue;

    // Whole days from the start; a sign on the start's own day counts as none.
    const auto offset = [&](const std::optional<qint64>& sign) {
      return sign ? engine::clampDays((*sign - from) / kDay) : 0;
    };
    const int r = ovulation::combine(offset(mSign), offset(cSign), offset(tSign));
    if (i < gpDDO.size()) gpDDO[i] = r;
    if (!record) continue;

    const QString text = QString::number(r);
    const QVariant& stored = record->value.variant();
    if (!stored.isNull() && stored.typeId() == QMetaType::QString && stored.toString() == text) continue;
    if (!gpDB->execute(QStringLiteral("update Users_Dates set Value=? where rowid=?"), {text, record->rowid})) {
      failed = true;
      break;
    }
    record->value = DbValue(QVariant(text));
  }

  // One commit for the whole run; a failure rolls it back and says so.
  if (gpDB) {
    if (failed) {
      gpDB->rollback();
      services().error(dbWriteErrorText());
    } else {
      gmCommit();
    }
  }
  gmCalcDays();
  if (const EngineView* view = engineView(); view && view->forecastFollowsToday()) gmFillDayProgn(VDate::now());
}
