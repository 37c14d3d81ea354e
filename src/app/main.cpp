// The start-up road: globals, application object, open handler, first window, event loop,
// and out again.
#include "core/properties.h"
#include "shell/startup.h"
#include "shell/vlsapp.h"

int main(int argc, char** argv) {
  initProperties();
  int rc = 0;
  {
    VLS app(argc, argv);
    rc = runProgram(app);
    releaseProperties();
  }
  return rc;
}
