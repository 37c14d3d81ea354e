#include "startup.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "commands.h"
#include "properties.h"
#include "splash.h"
#include "storeview.h"
#include "vlsapp.h"
#include "windows.h"
#include "wmain.h"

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
  registerMenuCommands(app);
  // The settings loader reaches the main window through its accessor: the first log-in creates it.
  setStoreViewProvider([] { return static_cast<StoreView*>(instance<wMain>()); });
  if (!app.Event_Open()) return 0;
  // The splash reads the Splash setting, so it is created only after the open handler.
  int rc = 0;
  if (showFirstWindow()) rc = app.exec();  // else AutoQuit: no window left
  // Exit road: the windows first, then what the globals own. Windows closed just before the end
  // go first; a dialog goes with the window it belongs to, so only windows without one are
  // deleted here (deleting a dialog's owner before the dialog would delete it twice).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
  for (const QPointer<QWidget>& w : windows)
    if (w && !w->parentWidget()) delete w.data();
  return rc;
}
