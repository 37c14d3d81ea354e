#pragma once
// The application object: it stands for the running program, catches exceptions that escape
// event handlers, carries the menu commands of both menu bars and prepares the global state.

#include <QApplication>
#include <QString>

#include "core/menucommands.h"

// The menu commands (registerCommand, runCommand) are the application object's table: menu
// actions of both menu bars run their commands from it.
class VLS : public QApplication, public MenuCommands {
  Q_OBJECT
 public:
  VLS(int& argc, char** argv);
  ~VLS() override;

  // The version text (exactly five characters) and the build number.
  static QString LongVersion();
  static int NonReleaseVersion();

  // Exception guard: an exception escaping a handler is reported in a stop box and the
  // program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
  // The stop box of the guard for the exception being handled; only inside a catch block.
  static void reportCurrentException();

  // Fills the start-up tables and dates, then opens or creates the database. False when the
  // database could be neither opened nor created: the program must quit.
  bool Event_Open();
  void Event_Close() {}

  // Ends the event loop at once, without close events to the windows.
  static void quitNow(int code = 0);
};

// The application object.
VLS* App();
