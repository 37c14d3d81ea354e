#include "shell/startup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "core/properties.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/splash.h"
#include "shell/vlsapp.h"
#include "store/dbinit.h"
#include "store/storeview.h"
#include "ui/main/wmain.h"

namespace {

// Opens the program's first window, the splash; false when no window is left up (the splash
// may close at once and hand over to a window that does not exist yet).
bool showFirstWindow() {
  instance<wSplash>();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) return true;
  return false;
}

}  // namespace

int runProgram(VLS& app) {
  int rc = 0;
  // The guard of the event handlers also covers the road outside them: an exception out of the
  // start-up or the event loop shows its stop box, then the program leaves by the exit road.
  try {
    registerMenuCommands(app);
    // The settings loader reaches the main window through its accessor: the first log-in creates it.
    setStoreViewProvider([] { return static_cast<StoreView*>(instance<wMain>()); });
    if (!app.Event_Open()) {
      rc = 1;  // the database was refused: the message has been shown
    } else if (showFirstWindow()) {
      // The splash reads the Splash setting, so it is created only after the open handler.
      rc = app.exec();
    }  // else AutoQuit: no window left
  } catch (...) {
    VLS::reportCurrentException();
    rc = 1;
  }
  // Exit road: the windows first, then what the globals own. Menus and dialogs owned by a
  // window go with it, so only windows without an owner are deleted, each once.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parentWidget()) windows << w;
  for (const QPointer<QWidget>& w : windows) delete w.data();
  // The lock outlives the connection, so that no second copy opens the file while this one
  // still holds it open.
  if (gpDB) gpDB->close();
  gmUnlockDatabase();
  return rc;
}
