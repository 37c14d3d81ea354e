#pragma once
// The program a benchmark runs in: an offscreen application, a temporary program folder with
// "VLS.ini", the services double and the globals at their start values. writeFixture() then
// creates "VLS.dat" and writes the standard fixture into it.

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "fixture/fixture.h"
#include "platform/fakeservices.h"

class QApplication;

class BenchProgram {
 public:
  BenchProgram(int& argc, char** argv);
  ~BenchProgram();  // releases the globals (the database first)
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

  // Opens the database and writes the standard fixture; false, with a line on stderr, when
  // either fails.
  bool writeFixture(fixture::StandardFixture& fx);
  // A file of the temporary program folder.
  QString file(const QString& name) const;
  FakeServices& services() { return services_; }

  // Runs the benchmarks the command line asks for; the exit status of main.
  int run(int& argc, char** argv);

 private:
  std::unique_ptr<QApplication> app_;
  QTemporaryDir dir_;
  FakeServices services_;
};
