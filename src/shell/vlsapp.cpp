/*
 * Sets up the Qt application, stands between Qt and the event handlers to catch what they throw,
 * and brings up the global state. Event_Open() works in a fixed order, start-up state, lock,
 * database, and stops at the first refusal.
 */
#include "shell/vlsapp.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

#include "core/properties.h"
#include "platform/services.h"
#include "shell/version.h"
#include "store/dbinit.h"

VLS::VLS(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("VLS"));
  // No display name: Qt would append it to every window title ("Велиста - Анна — Велиста").
  setApplicationVersion(LongVersion());
  // Qt's own buttons and standard dialogs speak Russian like the rest of the program.
  auto* qtRu = new QTranslator(this);
  if (qtRu->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qtRu);
}

VLS::~VLS() = default;

VLS* App() { return qobject_cast<VLS*>(QCoreApplication::instance()); }

QString VLS::LongVersion() { return QStringLiteral(VLS_LONG_VERSION); }

int VLS::NonReleaseVersion() { return VLS_NON_RELEASE_VERSION; }

void VLS::reportCurrentException() {
  try {
    // Rethrows the exception in flight to sort it by type; with none in flight this would end the
    // program through std::terminate.
    throw;
  } catch (const std::exception& e) {
    services().error(QStringLiteral("Непредвиденная ошибка программы:\r%1").arg(QString::fromLocal8Bit(e.what())));
  } catch (...) {
    services().error(QStringLiteral("Непредвиденная ошибка программы!"));
  }
}

bool VLS::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    reportCurrentException();
  }
  // Reached only after an exception: the event counts as not handled.
  return false;
}

bool VLS::Event_Open() {
  setQuitOnLastWindowClosed(true);  // AutoQuit

  prepareStartupState();

  // True also when the folder cannot hold a lock, so gmInitDB() checks for itself whether the lock
  // is held.
  if (!gmLockDatabase()) return false;
  return gmInitDB();
}

void VLS::quitNow(int code) { QCoreApplication::exit(code); }
