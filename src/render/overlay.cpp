#include "render/overlay.h"

#include <QHash>
#include <algorithm>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/engineview.h"
#include "engine/gender.h"
#include "engine/rules.h"
#include "render/calendar.h"
#include "render/dayshapes.h"
#include "render/renderview.h"

namespace {

// The sex forecast's answers, kept while nothing they depend on changes: the user, the
// calendar and the stored data. A repaint of the grid then asks for the forecast's count
// once per cycle at most, and not again. While neither sex entry is shown and no dialog is
// open the forecast answers at once and is asked directly.
class GenderAnswers {
 public:
  QString answer(const VDate& day, const VDate& ovul) {
    EngineView* view = engineView();
    if (!(view && (view->boyShown() || view->girlShown())) && !gpQNoteOpen) return gmCalcGender(day, ovul);
    const State now{view, view->currentCalendar(), gpCurUser, Database::dataGeneration()};
    if (!(now == state_) || answers_.size() > 20000) {
      answers_.clear();
      state_ = now;
    }
    const qint64 key = (ovul.totalSecondsInt() / 86400) * 4000000 + day.totalSecondsInt() / 86400;
    const auto it = answers_.constFind(key);
    if (it != answers_.constEnd()) return *it;
    const qint64 statements = Database::statementCount();
    const QString a = gmCalcGender(day, ovul);
    // An answer whose count failed, or made while the data changed, is not kept.
    const bool failed = Database::statementCount() != statements && gpDB && gpDB->error();
    if (!failed && Database::dataGeneration() == state_.generation) answers_.insert(key, a);
    return a;
  }

 private:
  struct State {
    EngineView* view = nullptr;
    std::optional<int> calendar;
    int user = 0;
    qint64 generation = -1;
    bool operator==(const State&) const = default;
  };
  State state_;
  QHash<qint64, QString> answers_;
};

GenderAnswers& genderAnswers() {
  static GenderAnswers a;
  return a;
}

struct Month {
  int month, year;
  VDate first, end;  // day 1, and day 1 of the next month
  bool contains(const VDate& d) const { return d.month() == month && d.year() == year; }
};

class Overlay {
 public:
  Overlay(int p, Surface& g, const Month& m, int x, int y, int w, int h)
      : p_(p), g_(g), m_(m), x_(x), y_(y), w_(w), h_(h) {}

  // The marks of one cycle (start s, end e, ovulation date o), in their order.
  void cycle(const VDate& s, const VDate& e, const VDate& o) {
    const int k = engine::daysBetween(s, o);
    const int k2 = engine::daysBetween(o, e);
    if (m_.contains(o) && gpAverCycle > 1) mark(o, o, LegendBox::Ovul, gpColOvul, 5);
    if (k > 7) mark(o.addDays(-7), o, LegendBox::LowVer, gpColLowVer, 0);
    if (k > 8) mark(o.addDays(-8), o, LegendBox::LowVer, gpColLowVer, 0);
    for (int j = 1; j <= std::min(k - 1, 6); ++j) mark(o.addDays(-j), o, LegendBox::HighVer, gpColHighVer, 0);
    for (int j = 1; j <= std::min(k2 - 1, 3); ++j) mark(o.addDays(j), o, LegendBox::HighVer, gpColHighVer, 0);
    if (o.addDays(4) < e) mark(o.addDays(4), o, LegendBox::LowVer, gpColLowVer, 0);
    if (o.addDays(5) < e) mark(o.addDays(5), o, LegendBox::LowVer, gpColLowVer, 0);
  }

  void projectedStart(const VDate& start) {
    if (m_.contains(start) && legendChecked(LegendBox::MesNext)) fill(start, gpColMesNext, 0);
  }

 private:
  void mark(const VDate& d, const VDate& o, LegendBox box, Color colour, int shape) {
    if (legendChecked(box)) fill(d, colour, shape);
    const QString sex = genderAnswers().answer(d, o);
    if (sex == QLatin1String("boy")) {
      if (legendChecked(LegendBox::Boy))
        gmDrawDayPics(p_, g_, d.day(), d.month(), d.year(), kPlaceTopLeft, kPicBoy, 0, x_, y_, w_, h_);
    } else if (legendChecked(LegendBox::Girl)) {
      gmDrawDayPics(p_, g_, d.day(), d.month(), d.year(), kPlaceBottomLeft, kPicGirl, 0, x_, y_, w_, h_);
    }
  }

  void fill(const VDate& d, Color colour, int shape) {
    gmDrawDayFon(p_, g_, d.day(), d.month(), d.year(), colour, shape, x_, y_, w_, h_);
  }

  int p_;
  Surface& g_;
  const Month& m_;
  int x_, y_, w_, h_;
};

// A cycle draws only on days from its start to its end (its ovulation date included), so a
// cycle that ends before the month or starts after it is passed over.
bool reaches(const VDate& start, const VDate& end, const Month& m) { return start < m.end && !(end < m.first); }

}  // namespace

void gmCalcMonFon(int p, Surface& g, const QString& monthKey, int x, int y, int w, int h) {
  const int a = gpAverCycle;
  if (a <= 0 || gpDD.isEmpty()) return;
  Month m;
  m.year = monthKey.left(4).toInt();
  m.month = monthKey.mid(5, 2).toInt();
  if (m.month < 1 || m.month > 12) return;
  m.first = VDate::fromFields(m.year, m.month, 1);
  m.end = m.first.addDays(gmDaysInMonth(m.month, m.year));
  Overlay overlay(p, g, m, x, y, w, h);

  // Projected cycles, from the one after the open cycle; those ending before the month are
  // stepped over at once, and the walk ends with the first one starting on or after its end.
  const int last = rules::startCount() - 1;
  const VDate lastStart = rules::startDate(last);
  const qint64 toMonth = engine::daysBetween(lastStart, m.first);
  qint64 step = 1;
  if (toMonth > a) step = (toMonth + a - 1) / a - 1;
  for (;; ++step) {
    const qint64 offset = step * a;
    if (offset > engine::kMaxDays) break;
    const VDate start = lastStart.addDays(int(offset));
    if (!(start < m.end)) break;
    const rules::CycleSpan c = rules::projectedCycle(start);
    if (!reaches(c.start, c.end, m)) continue;
    overlay.projectedStart(c.start);
    overlay.cycle(c.start, c.end, c.ovulation);
  }

  // Recorded cycles, the open one last, from the first that ends in or after the month; the
  // walk ends after the first cycle whose ovulation date is on or after the month's end.
  const auto firstEnd = std::lower_bound(gpDD.cbegin() + 1, gpDD.cend(), m.first.totalSeconds());
  for (int i = int(firstEnd - gpDD.cbegin()) - 1; i <= last; ++i) {
    const rules::CycleSpan c = rules::overlayRecordedCycle(i);
    if (!(c.start < m.end)) break;
    if (reaches(c.start, c.end, m) || m.contains(c.ovulation)) overlay.cycle(c.start, c.end, c.ovulation);
    if (!(c.ovulation < m.end)) break;
  }
}
