// Every test binary runs inside an application object on the offscreen platform, so widgets
// can be created and driven without a display.
#include <gtest/gtest.h>

#include <QApplication>

// The application object of the test binary: a plain QApplication unless the binary's own
// tests define this function to make another (the shell's tests use the program's own).
__attribute__((weak)) QApplication* makeTestApplication(int& argc, char** argv) {
  return new QApplication(argc, argv);
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication* app = makeTestApplication(argc, argv);
  const int rc = RUN_ALL_TESTS();
  delete app;
  return rc;
}
