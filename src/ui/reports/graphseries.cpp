/*
 * Turns stored records into curves in three stages. Loading reads one kind's records within a
 * cycle and reduces them to one point per day, in ascending order. Classifying splits the points
 * into runs of consecutive days, and planning turns the runs into lines and dots in page
 * coordinates. Drawing then only carries out the plan, so the shape of a curve can be worked out
 * without a surface. The later stages rely on the ascending, unique days that loading produces.
 */
#include "ui/reports/graphseries.h"

#include <QStringList>
#include <algorithm>

#include "core/properties.h"
#include "engine/daymath.h"
#include "engine/engineview.h"
#include "platform/surface.h"
#include "platform/textforms.h"

namespace graphs {

namespace {

// Levels far beyond any scale are held here: such a point lies off the surface either way.
constexpr double kMostLevels = 10000;

// Drops the fraction towards zero, so 2.9 becomes 2. The bound keeps later pixel coordinates
// within what an int can hold.
double wholeLevel(double v) { return std::clamp(std::trunc(v), -kMostLevels, kMostLevels); }

}  // namespace

// These texts are compared with the Type column in the query, so they must match the stored ones
// exactly.
QString kindType(int kind) {
  switch (kind) {
    case kMens: return QStringLiteral("Mens");
    case kSex: return QStringLiteral("Sex");
    case kTemp: return QStringLiteral("Temp");
    case kCervik: return QStringLiteral("Cervik");
    case kSimpto: return QStringLiteral("Simpto");
    default: return QString();
  }
}

// Text that does not read as a number counts as 0 before the kind's own offset is applied.
double levelOf(int kind, const QString& value) {
  switch (kind) {
    case kMens: return wholeLevel(textform::readNumber(value).value_or(0));
    // Stored in tenths of a degree: 366 gives level 6, the line labelled 36.6.
    case kTemp: return wholeLevel(std::trunc(std::clamp(textform::readNumber(value).value_or(0), -1e9, 1e9)) - 360);
    // Stored values 0 to 2 become levels 1 to 3, since level 0 is the day axis.
    case kCervik: return wholeLevel(textform::readNumber(value).value_or(0) + 1);
    case kSimpto: {
      // An empty or missing fourth field counts as 0.
      const QStringList fields = value.split(QLatin1Char(';'));
      // The level is the fourth field: "1;0;1;2" gives 2.
      return wholeLevel(fields.size() > 3 ? textform::readNumber(fields[3]).value_or(0) : 0);
    }
    default: return 0;
  }
}

// Returns no points without a calendar, a database or at least one day. The rows are copied out
// because gpRSDB is shared and the next call replaces its contents.
std::vector<SeriesPoint> loadSeries(int kind, const Cycle& cycle) {
  std::vector<SeriesPoint> points;
  const std::optional<int> calendar = engineCalendar();
  if (!calendar || !gpDB || cycle.length < 1) return points;
  // The records within the cycle in the order they were stored, so the first of a day comes first.
  // The bounds on the date text let the index find them; they leave out no record whose date
  // reads, since such a text begins with its day.
  gpRSDB = gpDB->select(QStringLiteral("select Date, Value from Users_Dates where UserID=? and CalenID=? and "
                                       "Type=? and Date >= ? and Date < ? and Datetime(Date) >= Datetime(?) and "
                                       "Datetime(Date) < Datetime(?) order by rowid"),
                        {gpCurUser, *calendar, kindType(kind), cycle.start.sqlDate(), cycle.end.sqlDate(),
                         cycle.start.sqlDateTime(), cycle.end.sqlDateTime()});
  struct Row {
    int day;
    int order;
    double level;
  };
  std::vector<Row> rows;
  rows.reserve(size_t(gpRSDB.rowCount()));
  for (ResultSet& r = gpRSDB; !r.eof(); r.next()) {
    const std::optional<VDate> d = engine::parseRecordDate(r.field(1).stringValue());
    if (!d) continue;  // a date that does not read is left out
    const int day = engine::daysBetween(cycle.start, *d);
    // The range is tested again on the parsed day, because the query judged the date text by SQL's
    // own reading. The columns count on 0 <= day < length.
    if (day < 0 || day >= cycle.length) continue;
    // Intimacy has a single height, so its value is not read.
    const double level = kind == kSex ? 0 : levelOf(kind, r.field(2).stringValue());
    rows.push_back({day, int(rows.size()), level});
  }
  // By day; of several records of one day only the first is drawn.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.day < b.day; });
  // Records stored for days 3, 1, 3 are sorted to 1, 3, 3, and the second 3 is skipped. The stable
  // sort keeps stored order within a day, so the earliest stored record wins.
  for (const Row& r : rows)
    if (points.empty() || points.back().day != r.day) points.push_back({r.day, r.level});
  return points;
}

CycleSeries loadCycleSeries(const Cycle& cycle) {
  CycleSeries series;
  for (int kind = 1; kind <= kKindCount; ++kind) series[kind - 1] = loadSeries(kind, cycle);
  return series;
}

// A gap of more than one day ends a run. Days 2, 3, 4, 8 give Begin, Inter, InterEnd, BeginEnd.
std::vector<PointClass> classify(const std::vector<SeriesPoint>& points) {
  std::vector<PointClass> classes;
  classes.reserve(points.size());
  int dp = 0;
  for (size_t j = 0; j < points.size(); ++j) {
    const int i = points[j].day;
    const bool last = j + 1 == points.size() || points[j + 1].day - i > 1;
    const bool first = j == 0 || i - dp > 1;
    if (first)
      classes.push_back(last ? PointClass::BeginEnd : PointClass::Begin);
    else
      classes.push_back(last ? PointClass::InterEnd : PointClass::Inter);
    dp = i;
  }
  return classes;
}

// A run rises from the day axis half a column before its first point and falls back half a column
// after its last. A dot is added after the lines that meet in it, so it lies on top; Begin
// therefore leaves its dot to the next point.
std::vector<SeriesMark> planSeries(int kind, const std::vector<SeriesPoint>& points, const Frame& f,
                                   const Columns& cols) {
  std::vector<SeriesMark> marks;
  if (cols.length < 1) return marks;
  const std::vector<PointClass> classes = classify(points);
  const double half = cols.step / 2.0;
  auto segment = [&marks](QPointF a, QPointF b) { marks.push_back({false, QLineF(a, b), QPointF()}); };
  auto dot = [&marks](QPointF at) { marks.push_back({true, QLineF(), at}); };
  // Read only for Inter and InterEnd, which classify does not give to the first point.
  QPointF prev;
  for (size_t j = 0; j < points.size(); ++j) {
    const int i = points[j].day;
    const QPointF pt(cols.c(i), f.levelY(kind, points[j].level));
    // With step 14 and x0 58, day 3 has x = 100: the line rises from 98 to the point at 105 and
    // falls to 112. The first day starts 4 pixels further left, at 52, next to the edge of the day
    // area.
    const double rise = cols.x(i) - half + (i == 0 ? 1 : 5);
    const QPointF fall(cols.x(i) + half + 5, f.bottom);
    switch (classes[j]) {
      case PointClass::Begin:
        segment(QPointF(rise, f.bottom), pt);
        break;
      case PointClass::BeginEnd:
        segment(QPointF(rise, f.bottom), pt);
        segment(pt, fall);
        dot(pt);
        break;
      case PointClass::Inter:
        segment(prev, pt);
        dot(prev);
        break;
      case PointClass::InterEnd:
        segment(prev, pt);
        dot(prev);
        segment(pt, fall);
        dot(pt);
        break;
    }
    prev = pt;
  }
  return marks;
}

void mDrawGraph(Surface& g, int kind, const std::vector<SeriesPoint>& points, const Frame& f, const Columns& cols,
                int lineWidth) {
  const Color colour = kindColour(kind);
  // The dots use this foreground colour, while the lines are passed their colour directly.
  g.setForeColor(colour);
  for (const SeriesMark& m : planSeries(kind, points, f, cols)) {
    if (m.dot)
      g.fillOval(int(m.at.x()) - 3, int(m.at.y()) - 3, 6, 6);
    else
      g.drawLineShape(m.line.x1(), m.line.y1(), m.line.x2(), m.line.y2(), colour, lineWidth);
  }
}

}  // namespace graphs
