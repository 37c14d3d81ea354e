// bench_records [benchmark options]
// Writes the standard fixture into a temporary program folder, with three medicine entries a
// week beside it, opens it once, and times on the 30-year calendar (about 11,000 temperatures):
//   BM_SelectTemps       the bulk select of the calendar's rows of a kind (the yardstick);
//   BM_OpenTemp          creating the kind's window, which loads its whole list;
//   BM_OpenAndShowTemp   the same, then shown and painted once;
//   BM_OpenVersusSelect  the select and the opening in turns, with their ratio;
//   BM_CloseTemp         the close: the recalculation (statistics, ovulation days), beside the
//                        engine's yardstick (the select of the whole calendar), with their ratio;
//   BM_PrintNotes        the notes window's print-out of a calendar of 200 notes to a PDF file,
//                        the printer set-up included.
// The argument of the openings picks the kind: 0 temperatures, 1 menstruation, 2 intimacy,
// 3 cycles, 4 mucus, 5 cervix, 6 notes, 7 medicines.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <chrono>
#include <cstdio>

#include "core/properties.h"
#include "engine/engineview.h"
#include "fixture/fixture.h"
#include "platform/paths.h"
#include "render/renderview.h"
#include "support/benchprogram.h"
#include "ui/records/medication.h"
#include "ui/records/noteprint.h"
#include "ui/records/notes.h"
#include "ui/records/observations.h"
#include "ui/records/recordhost.h"
#include "ui/records/recordwindows.h"

namespace {

StaticViews gViews;
fixture::StandardFixture gFx;
FakeServices* gServices = nullptr;
// The calendar of the print-out's 200 notes, beside the first user's two.
constexpr int kNotesCalendar = 3;

// The 30-year calendar (or the notes' one), the engine through the static view, no grid to repaint.
class BenchHost : public RecordHost {
 public:
  int currentUser() const override { return gFx.thirtyYears.userId; }
  std::optional<int> currentCalendar() const override { return calendar ? calendar : gFx.thirtyYears.calenId; }
  QString currentCalendarName() const override { return QStringLiteral("Заметки"); }
  int calendar = 0;
  void calcDays() override { programRecordHost()->calcDays(); }
  void calcOvul() override { programRecordHost()->calcOvul(); }
  void refreshGrid() override {}
};
BenchHost gHost;

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

const char* const kKinds[] = {"Temp", "Mens", "Sex", "Cycle", "Cervik", "Simpto", "Note", "Lekar"};

ResultSet selectKind(const char* type) {
  return gpDB->select(QStringLiteral("select rowid, Date, Value from Users_Dates where UserID=? and CalenID=? and Type=?"),
                      {gFx.thirtyYears.userId, gFx.thirtyYears.calenId, QString::fromLatin1(type)});
}

// The kind's window, created (which loads its list), and the rows it lists.
struct Opened {
  SecondaryWindow* w;
  int rows;
};

Opened openKind(int kind) {
  const auto rec = [](RecordWindow* w) { return Opened{w, w->records()->count()}; };
  switch (kind) {
    case 1: return rec(instance<wMens>());
    case 2: return rec(instance<wSex>());
    case 3: return rec(instance<wCycle>());
    case 4: return rec(instance<wCervik>());
    case 5: return rec(instance<wSimpto>());
    case 6: {
      wNotes* n = instance<wNotes>();
      return {n, n->records()->count()};
    }
    case 7: return rec(instance<wLekar>());
    default: return rec(instance<wTemp>());
  }
}

void closeUntimed(QWidget* w) {
  delete w;
  gpQNoteOpen = false;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void label(benchmark::State& state) {
  const int kind = int(state.range(0));
  state.SetLabel(QStringLiteral("%1, %2 rows").arg(QString::fromLatin1(kKinds[kind])).arg(selectKind(kKinds[kind]).rowCount()).toStdString());
}

void BM_SelectTemps(benchmark::State& state) {
  label(state);
  for (auto _ : state) benchmark::DoNotOptimize(selectKind(kKinds[state.range(0)]).rowCount());
}

void BM_OpenTemp(benchmark::State& state) {
  label(state);
  for (auto _ : state) {
    const Opened o = openKind(int(state.range(0)));
    benchmark::DoNotOptimize(o.rows);
    state.PauseTiming();
    closeUntimed(o.w);
    state.ResumeTiming();
  }
}

void BM_OpenAndShowTemp(benchmark::State& state) {
  label(state);
  for (auto _ : state) {
    SecondaryWindow* w = openKind(int(state.range(0))).w;
    w->showWindow();
    w->repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    closeUntimed(w);
    state.ResumeTiming();
  }
}

void BM_OpenVersusSelect(benchmark::State& state) {
  label(state);
  const int kind = int(state.range(0));
  double select = 0, open = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(selectKind(kKinds[kind]).rowCount());
    const auto t1 = Clock::now();
    const Opened o = openKind(kind);
    const auto t2 = Clock::now();
    closeUntimed(o.w);
    select += ms(t0, t1);
    open += ms(t1, t2);
  }
  const double n = double(state.iterations());
  state.counters["select_ms"] = select / n;
  state.counters["open_ms"] = open / n;
  state.counters["ratio"] = open / select;
}

void BM_CloseTemp(benchmark::State& state) {
  double yardstick = 0, close = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RecordWindow* w = instance<wTemp>();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    ResultSet rs = gpDB->select(QStringLiteral("select * from Users_Dates where UserID=? and CalenID=?"),
                                {gFx.thirtyYears.userId, gFx.thirtyYears.calenId});
    benchmark::DoNotOptimize(rs.rowCount());
    const auto t1 = Clock::now();
    w->done(QDialog::Accepted);
    const auto t2 = Clock::now();
    state.PauseTiming();
    closeUntimed(w);
    state.ResumeTiming();
    yardstick += ms(t0, t1);
    close += ms(t1, t2);
  }
  const double n = double(state.iterations());
  state.counters["yardstick_ms"] = yardstick / n;
  state.counters["close_ms"] = close / n;
  state.counters["ratio"] = close / yardstick;
}

void BM_PrintNotes(benchmark::State& state) {
  gHost.calendar = kNotesCalendar;
  const QString pdf = QDir(apppaths::appDir()).filePath(QStringLiteral("notes.pdf"));
  gServices->preparePrinter = [pdf](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
  };
  for (auto _ : state) gmPrintNotes();
  state.SetLabel(QStringLiteral("200 notes, %1 bytes of PDF").arg(QFileInfo(pdf).size()).toStdString());
  gServices->preparePrinter = nullptr;
  gHost.calendar = 0;
}

BENCHMARK(BM_SelectTemps)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTemp)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndShowTemp)->Arg(0)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenVersusSelect)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseTemp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintNotes)->Unit(benchmark::kMillisecond);

// Three medicine entries a week over the 30-year calendar, stamped with their moments, and a
// calendar of 200 notes of one to six lines, some longer than a printed line.
bool writeExtras() {
  const int user = gFx.thirtyYears.userId, calen = gFx.thirtyYears.calenId;
  const char* const names[] = {"Витаминки", "Фолиевая кислота", "Магний B6", "Железо"};
  int i = 0;
  for (VDate d = gFx.thirtyYears.firstStart; d < VDate::fromFields(2025, 1, 1); d = d.addDays(2), ++i) {
    if (i % 7 == 6) continue;
    VDate moment = d;
    moment.setHour(8 + i % 12);
    moment.setMinute(i % 60);
    if (!gpDB->execute(QStringLiteral("insert into Users_Dates(UserID,CalenID,Date,Type,Value) values(?,?,?,?,?)"),
                       {user, calen, moment.sqlDateTime(), QStringLiteral("Lekar"),
                        QString::fromUtf8(names[i % 4]) + QStringLiteral("\nПо одной таблетке три раза в день")}))
      return false;
  }
  if (!fixture::addCalendar(user, kNotesCalendar, QStringLiteral("Заметки"))) return false;
  for (int n = 0; n < 200; ++n) {
    QStringList lines;
    for (int l = 0; l <= n % 6; ++l)
      lines << QStringLiteral("Строка %1 заметки %2: самочувствие, температура, приём лекарств%3")
                   .arg(l + 1)
                   .arg(n + 1)
                   .arg(l % 3 == 2 ? QStringLiteral(" и всё, что ещё хотелось бы записать в этот день") : QString());
    if (!gpDB->execute(QStringLiteral("insert into Users_Dates(UserID,CalenID,Date,Type,Value) values(?,?,?,?,?)"),
                       {user, kNotesCalendar, VDate::fromFields(2024, 1, 1).addDays(n).sqlDateTime(),
                        QStringLiteral("Note"), lines.join(QStringLiteral("\r\n"))}))
      return false;
  }
  return gpDB->commit();
}

}  // namespace

int main(int argc, char** argv) {
  BenchProgram program(argc, argv);
  const QDir pictures(QStringLiteral(VLS_BUILT_APP_DIR "/Resources"));
  QDir().mkpath(apppaths::resourceDir());
  for (const QString& f : pictures.entryList(QDir::Files))
    QFile::copy(pictures.filePath(f), apppaths::resourceDir() + QLatin1Char('/') + f);
  gServices = &program.services();
  gServices->setNow(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
  prepareStartupState();
  if (!program.writeFixture(gFx)) return 1;
  if (!writeExtras()) {
    std::fprintf(stderr, "the extra records could not be written\n");
    return 1;
  }
  gpCurUser = gFx.thirtyYears.userId;
  gViews.calendarId = gFx.thirtyYears.calenId;
  setEngineView(&gViews);
  setRecordHost(&gHost);
  const int status = program.run(argc, argv);
  setRecordHost(nullptr);
  setEngineView(nullptr);
  return status;
}
