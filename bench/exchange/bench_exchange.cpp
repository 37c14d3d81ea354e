// bench_exchange [benchmark options]
// Writes the standard fixture into a temporary program folder and times, on it: the backup of
// the database file beside a plain copy of the same file, the import of an export file of about
// 38,000 records, and the synchronisation's merge of 38,000 records on each side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "backup.h"
#include "calendarlink.h"
#include "dbinit.h"
#include "engineview.h"
#include "exportfile.h"
#include "fakeservices.h"
#include "fixture.h"
#include "importwrite.h"
#include "paths.h"
#include "properties.h"
#include "synccodec.h"
#include "syncstore.h"

namespace {

// The calendar the recomputation after an import works on.
class BenchView : public EngineView {
 public:
  std::optional<int> currentCalendar() const override { return 9; }
  bool forecastFollowsToday() const override { return false; }
  bool boyShown() const override { return true; }
  bool girlShown() const override { return true; }
  void setForecastText(ForecastLabel, const QString&) override {}
  void setForecastColor(ForecastLabel, Color) override {}
};

fixture::StandardFixture gFx;
QString gCopy;         // where the copies go
QString gExportFile;   // the export file of the import
int gExportRecords = 0;
FakeServices* gServices = nullptr;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void plainCopy() {
  QFile::remove(gCopy);
  QFile::copy(apppaths::dbPath(), gCopy);
}

void BM_PlainFileCopy(benchmark::State& state) {
  state.SetLabel(QStringLiteral("%1 KiB").arg(QFile(apppaths::dbPath()).size() / 1024).toStdString());
  for (auto _ : state) plainCopy();
}

// The menu's backup, its save dialog answered with an existing copy (which it replaces).
void BM_Backup(benchmark::State& state) {
  plainCopy();
  for (auto _ : state) {
    gServices->fileAnswers = {gCopy};
    gmBackupDB();
  }
}

// The two in turns, so that both see the same machine load.
void BM_BackupVersusPlainCopy(benchmark::State& state) {
  double copy = 0, backup = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plainCopy();
    copy += msSince(t0);
    const auto t1 = Clock::now();
    gServices->fileAnswers = {gCopy};
    gmBackupDB();
    backup += msSince(t1);
  }
  const double n = double(state.iterations());
  state.counters["copy_ms"] = copy / n;
  state.counters["backup_ms"] = backup / n;
  state.counters["ratio"] = backup / copy;
}

// An export file of short notes and cycle starts on distinct days, under a million characters.
void writeExportFile() {
  QString notes, starts;
  VDate day = VDate::fromFields(1950, 1, 1);
  for (int i = 0; i < 19000; ++i, day = day.addDays(1)) {
    const QString ymd = day.sqlDate().remove(QLatin1Char('-'));
    notes += QStringLiteral("[Date]") + ymd + QStringLiteral("000000") + QString::number(i) + QStringLiteral("[End]");
    starts += QLatin1Char('#') + ymd;
  }
  gExportRecords = 38000;
  QFile f(gExportFile);
  f.open(QIODevice::WriteOnly);
  f.write((starts + notes).toUtf8());
}

// The import of the window's "Готово": the file read, decoded and parsed, its records written
// into an empty calendar and committed (argument 0), or over a calendar that already holds them
// all, under "Перезаписать" (argument 1).
void BM_Import(benchmark::State& state) {
  const int user = gFx.thirtyYears.userId;
  const bool overwrite = state.range(0) == 1;
  BenchView view;
  gpCurUser = user;
  setEngineView(&view);
  const auto clear = [&] {
    gpDB->execute(QStringLiteral("delete from Users_Dates where UserID=? and CalenID=9"), {user});
    gpDB->commit();
  };
  const auto importOnce = [&] {
    const exportfile::FileText file = exportfile::readFile(gExportFile);
    const auto parsed = exportfile::parse(*file.text);
    return importEntries(std::get<exportfile::Contents>(parsed).entries, overwrite, user, 9);
  };
  clear();
  if (overwrite) importOnce();
  for (auto _ : state) {
    if (!overwrite) {
      state.PauseTiming();
      clear();
      state.ResumeTiming();
    }
    if (!importOnce()) state.SkipWithError("the import failed");
    // Argument 2: what follows in the window, the statistics and ovulation days computed again.
    if (state.range(0) == 2) recomputeCalendar();
  }
  clear();
  setEngineView(nullptr);
  state.SetLabel(QStringLiteral("%1 records, %2 KiB").arg(gExportRecords).arg(QFile(gExportFile).size() / 1024).toStdString());
}

// The device's list: the same days and kinds as the computer's rows, every other record with
// another value, so that half of all records meet one of the other side.
QString deviceListFor(const QVector<synctext::DayRecord>& rows) {
  QString out;
  for (int i = 0; i < rows.size(); ++i) {
    const synctext::DayRecord& r = rows[i];
    const VDate d = *VDate::parseSql(r.date);
    out += synctext::encodeRecord((i % 2 ? d.addDays(40000) : d).sqlDateTime(), r.kind, r.value);
    out += synctext::kSeparator;
  }
  return out;
}

// The merge alone (argument 0), and what the window does for it: the computer's rows read, each
// checked to survive the text form, then merged (argument 1).
void BM_Merge(benchmark::State& state) {
  const fixture::CalendarInfo& c = gFx.thirtyYears;
  const QVector<synctext::DayRecord> rows = *readCalendarRows(c.userId, c.calenId);
  const QString device = deviceListFor(rows);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(synctext::mergeLists(device, rows, synctext::Side::Computer).size());
      continue;
    }
    const auto mine = readCalendarRows(c.userId, c.calenId);
    bool ok = true;
    for (const synctext::DayRecord& r : *mine) ok = ok && synctext::survivesTextForm(r);
    if (!ok) state.SkipWithError("a record cannot travel");
    benchmark::DoNotOptimize(synctext::mergeLists(device, *mine, synctext::Side::Device).size());
  }
  state.SetLabel(QStringLiteral("%1 records on each side").arg(rows.size()).toStdString());
}

// The store of a merged list of the 30-year calendar's records, rolled back (as after a lost
// connection) so that every iteration starts from the same rows.
void BM_StoreMerged(benchmark::State& state) {
  const fixture::CalendarInfo& c = gFx.thirtyYears;
  const QVector<synctext::DayRecord> rows = *readCalendarRows(c.userId, c.calenId);
  const QString list = synctext::mergeLists(deviceListFor(rows), rows, synctext::Side::Computer);
  for (auto _ : state) {
    if (!storeList(list, c.userId, c.calenId)) state.SkipWithError("the store failed");
    state.PauseTiming();
    gpDB->rollback();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_BackupVersusPlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMerged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  QTemporaryDir dir;
  apppaths::setAppDir(dir.path());
  appsettings::setValue(QStringLiteral("Database/Key"), QStringLiteral("bench key"));
  FakeServices services;
  gServices = &services;
  services.setNow(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
  initProperties();
  fillStartupTables();
  if (!gmInitDB() || !fixture::writeStandard(gFx)) {
    std::fprintf(stderr, "the fixture could not be written\n");
    return 1;
  }
  gCopy = dir.filePath(QStringLiteral("copy.dat"));
  gExportFile = dir.filePath(QStringLiteral("old.exp"));
  writeExportFile();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!services.texts(BoxKind::Error).isEmpty()) std::fprintf(stderr, "an error was shown\n");
  releaseProperties();
  return 0;
}
