/*
 * Sets up the surroundings of a benchmark and runs it: the constructor builds the application,
 * points the program at a temporary folder and gives the globals their start values.
 * writeFixture() then needs those globals, and run() hands the command line to the benchmark
 * library.
 */
#include "support/benchprogram.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "core/properties.h"
#include "platform/paths.h"
#include "store/dbinit.h"

namespace {

// QApplication keeps the reference to argc, so the caller's variable must outlive it. A platform
// already named in the environment wins.
QApplication* offscreenApplication(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return new QApplication(argc, argv);
}

}  // namespace

BenchProgram::BenchProgram(int& argc, char** argv) : app_(offscreenApplication(argc, argv)) {
  apppaths::setAppDir(dir_.path());
  appsettings::setValue(QStringLiteral("Database/Key"), QStringLiteral("bench key"));
  initProperties();
  fillStartupTables();
}

BenchProgram::~BenchProgram() {
  // The connection closes here, before the destructor of dir_ deletes the folder.
  releaseProperties();
  apppaths::setAppDir(QString());
}

bool BenchProgram::writeFixture(fixture::StandardFixture& fx) {
  if (gmInitDB() && fixture::writeStandard(fx)) return true;
  std::fprintf(stderr, "the fixture could not be written\n");
  return false;
}

QString BenchProgram::file(const QString& name) const { return dir_.filePath(name); }

int BenchProgram::run(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
