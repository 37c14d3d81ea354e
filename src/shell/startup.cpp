#include "startup.h"

#include <QWidget>

#include "properties.h"
#include "vlsapp.h"

namespace {

// Opens the program's first window; false when there is none to show.
bool showFirstWindow() { return false; }

}  // namespace

int runProgram(VLS& app) {
  if (!app.Event_Open()) return 0;
  if (!showFirstWindow()) return 0;  // AutoQuit: no window left
  const int rc = app.exec();
  // Exit road: the windows first, then what the globals own.
  qDeleteAll(QApplication::topLevelWidgets());
  return rc;
}
