#pragma once
// Every message box, file dialog, colour picker, printer dialog, desktop opener and the
// clock go through one Services object, so that tests answer them and fix "now".

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/color.h"

class QMessageBox;
class QWidget;
class QPrinter;

enum class BoxKind {
  Error,     // stop icon, title "Ошибка", OK
  Notice,    // plain: text and OK, no icon, no title of its own (the program's name shows)
  Info,      // information icon with a title, OK
  Warning,   // warning icon with a title, OK
};

class Services {
 public:
  virtual ~Services() = default;

  // A modal message box. Line breaks given as CR (or CR LF, LF CR) show as line breaks.
  virtual void message(BoxKind kind, const QString& title, const QString& text) = 0;
  // Question icon, OK and Cancel with Cancel the default, title "Подтверждение". True on OK.
  virtual bool ask(const QString& text) = 0;

  // File dialogs; an empty text when cancelled. `filter` uses Qt's "Name (*.ext);;..." form.
  virtual QString openFileName(QWidget* parent, const QString& title, const QString& dir,
                               const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& dir,
                               const QString& suggestedName, const QString& filter) = 0;
  // The colour picker; nullopt when cancelled.
  virtual std::optional<Color> pickColor(QWidget* parent, Color initial, const QString& title) = 0;
  // Printer dialogs editing `printer`; false when cancelled.
  virtual bool pageSetupDialog(QWidget* parent, QPrinter& printer) = 0;
  virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
  // The desktop's opener for a document or web address; never through a command shell.
  virtual bool openUrl(const QUrl& url) = 0;
  // The current local wall-clock time.
  virtual QDateTime now() = 0;
  // Size of the main screen (the one with the menu bar) in pixels.
  virtual QSize mainScreenSize() = 0;

  // Shorthands for the program's three kinds of box.
  void error(const QString& text, QWidget* focusAfter = nullptr);  // "Ошибка", then focus back
  void notice(const QString& text);
  void info(const QString& title, const QString& text);
};

// The services in use: Qt's own unless a test installed others.
Services& services();
// Installs `s` (not owned); nullptr puts Qt's back.
void setServices(Services* s);

// The program's name as the user sees it: "Велиста".
inline QString programDisplayName() { return QStringLiteral("Велиста"); }

// The box that message() shows, not yet shown: its icon, its title (the program's name when it
// has none of its own), the text with its line breaks, and OK.
std::unique_ptr<QMessageBox> makeMessageBox(BoxKind kind, const QString& title, const QString& text,
                                            QWidget* parent = nullptr);

// Name of the first font in the platform's list of installed fonts.
QString firstInstalledFont();

// Where a save dialog starts: the suggested name in `dir`, or in the current folder when `dir`
// is empty (never the root folder).
QString saveDialogStart(const QString& dir, const QString& suggestedName);

// Text of a message with CR, CR LF and LF CR line breaks turned into LF, for display.
QString displayText(const QString& text);
