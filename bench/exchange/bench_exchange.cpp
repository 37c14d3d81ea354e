// bench_exchange [benchmark options]
// Writes the standard fixture into a temporary program folder and times, on it: the backup of
// the database file beside a plain copy of the same file, the import of an export file of about
// 38,000 records, the synchronisation's merge of 38,000 records on each side and the store of
// the merged list; the import and the store each beside a bare prepared insert of their rows.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/properties.h"
#include "engine/engineview.h"
#include "exchange/backup.h"
#include "exchange/calendarlink.h"
#include "exchange/exportfile.h"
#include "exchange/importwrite.h"
#include "exchange/synccodec.h"
#include "exchange/syncstore.h"
#include "fixture/fixture.h"
#include "platform/fakeservices.h"
#include "platform/paths.h"
#include "support/benchprogram.h"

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

// One day record as the yardstick binds it: its texts already in UTF-8.
struct BareRow {
  qint64 userId, calenId;
  QByteArray date, kind, value;
};

// The yardstick of the bulk writes: one insert prepared once, each row bound, stepped and reset,
// in one transaction that is committed when `commit` is set and otherwise left open.
bool bareInsert(const std::vector<BareRow>& rows, bool commit) {
  sqlite3* db = gpDB->handle();
  if (sqlite3_get_autocommit(db) && sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "insert into Users_Dates(UserID,CalenID,Date,Type,Value) values(?,?,?,?,?)", -1, &st,
                         nullptr) != SQLITE_OK)
    return false;
  bool ok = true;
  for (const BareRow& r : rows) {
    sqlite3_bind_int64(st, 1, r.userId);
    sqlite3_bind_int64(st, 2, r.calenId);
    sqlite3_bind_text(st, 3, r.date.constData(), int(r.date.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 4, r.kind.constData(), int(r.kind.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 5, r.value.constData(), int(r.value.size()), SQLITE_STATIC);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    if (!ok) break;
  }
  sqlite3_finalize(st);
  return ok && (!commit || gpDB->commit());
}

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

// The calendar the imports write into (calendar 9 of the 30-year user), emptied by clear(),
// with the engine's view set while the benchmark runs.
class ImportTarget {
 public:
  ImportTarget() {
    gpCurUser = user;
    setEngineView(&view_);
    clear();
  }
  ~ImportTarget() {
    clear();
    setEngineView(nullptr);
  }
  void clear() {
    gpDB->execute(QStringLiteral("delete from Users_Dates where UserID=? and CalenID=9"), {user});
    gpDB->commit();
  }
  // The file's records as the import reads them.
  static QVector<exportfile::Entry> entries() {
    const exportfile::FileText file = exportfile::readFile(gExportFile);
    return std::get<exportfile::Contents>(exportfile::parse(*file.text)).entries;
  }
  // The file read, decoded and parsed, and its records written.
  bool importOnce(bool overwrite) { return importEntries(entries(), overwrite, user, 9); }

  const int user = gFx.thirtyYears.userId;

 private:
  BenchView view_;
};

// The import of the window's "Готово": the file read, decoded and parsed, its records written
// into an empty calendar and committed (argument 0), or over a calendar that already holds them
// all, under "Перезаписать" (argument 1).
void BM_Import(benchmark::State& state) {
  const bool overwrite = state.range(0) == 1;
  ImportTarget target;
  if (overwrite) target.importOnce(true);
  for (auto _ : state) {
    if (!overwrite) {
      state.PauseTiming();
      target.clear();
      state.ResumeTiming();
    }
    if (!target.importOnce(overwrite)) state.SkipWithError("the import failed");
    // Argument 2: what follows in the window, the statistics and ovulation days computed again.
    if (state.range(0) == 2) recomputeCalendar();
  }
  state.SetLabel(QStringLiteral("%1 records, %2 KiB").arg(gExportRecords).arg(QFile(gExportFile).size() / 1024).toStdString());
}

// The import into an empty calendar and the yardstick inserting the same rows, in turns, each
// committed; the counters give their mean times and the ratio of the two.
void BM_ImportVersusYardstick(benchmark::State& state) {
  ImportTarget target;
  std::vector<BareRow> rows;
  for (const exportfile::Entry& e : ImportTarget::entries())
    rows.push_back({target.user, 9, e.day.sqlDateTime().toUtf8(), e.kind.toUtf8(), e.value.toUtf8()});
  double bare = 0, import = 0;
  for (auto _ : state) {
    target.clear();
    const auto t0 = Clock::now();
    if (!bareInsert(rows, true)) state.SkipWithError("the yardstick failed");
    bare += msSince(t0);
    target.clear();
    const auto t1 = Clock::now();
    if (!target.importOnce(false)) state.SkipWithError("the import failed");
    import += msSince(t1);
  }
  const double n = double(state.iterations());
  state.counters["insert_ms"] = bare / n;
  state.counters["import_ms"] = import / n;
  state.counters["ratio"] = import / bare;
  state.SetLabel(QStringLiteral("%1 rows").arg(rows.size()).toStdString());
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

// The store of the merged list and the yardstick inserting the same rows, in turns, each rolled
// back; the counters give their mean times and the ratio of the two.
void BM_StoreVersusYardstick(benchmark::State& state) {
  const fixture::CalendarInfo& c = gFx.thirtyYears;
  const QVector<synctext::DayRecord> mine = *readCalendarRows(c.userId, c.calenId);
  const QString list = synctext::mergeLists(deviceListFor(mine), mine, synctext::Side::Computer);
  std::vector<BareRow> rows;
  for (const QString& piece : synctext::splitList(list)) {
    const auto r = synctext::readRecord(piece);
    if (r && synctext::isValidRecord(*r))
      rows.push_back({c.userId, c.calenId, r->date.toUtf8(), r->kind.toUtf8(),
                      synctext::storedValue(r->value).toUtf8()});
  }
  double bare = 0, store = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!bareInsert(rows, false)) state.SkipWithError("the yardstick failed");
    bare += msSince(t0);
    gpDB->rollback();
    const auto t1 = Clock::now();
    if (!storeList(list, c.userId, c.calenId)) state.SkipWithError("the store failed");
    store += msSince(t1);
    gpDB->rollback();
  }
  const double n = double(state.iterations());
  state.counters["insert_ms"] = bare / n;
  state.counters["store_ms"] = store / n;
  state.counters["ratio"] = store / bare;
  state.SetLabel(QStringLiteral("%1 rows").arg(rows.size()).toStdString());
}

BENCHMARK(BM_ImportVersusYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreVersusYardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupVersusPlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMerged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchProgram program(argc, argv);
  gServices = &program.services();
  gServices->setNow(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
  if (!program.writeFixture(gFx)) return 1;
  gCopy = program.file(QStringLiteral("copy.dat"));
  gExportFile = program.file(QStringLiteral("old.exp"));
  writeExportFile();
  const int status = program.run(argc, argv);
  if (!gServices->texts(BoxKind::Error).isEmpty()) std::fprintf(stderr, "an error was shown\n");
  return status;
}
