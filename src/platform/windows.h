#pragma once
// Single-instance windows reached through one accessor per class, and the base of every
// secondary (movable modal) window.

#include <QDialog>
#include <QFontMetrics>
#include <QPointer>

#include "platform/color.h"

template <class W>
QPointer<W>& windowSlot() {
  static QPointer<W> slot;
  return slot;
}

// The instance of W unless there is none or it has closed (a closed window lingers until its
// deferred deletion, but it is gone for the program).
template <class W>
W* liveInstance() {
  W* w = windowSlot<W>().data();
  if constexpr (requires(W* x) { x->isClosing(); }) {
    if (w && w->isClosing()) return nullptr;
  }
  return w;
}

// The one instance of W. The first reference, and the first after the window closed, creates
// it and runs its open handler (eventOpen()) to its end before returning.
template <class W>
W* instance() {
  if (W* w = liveInstance<W>()) return w;
  W* w = new W();
  windowSlot<W>() = w;
  if constexpr (requires(W* x) { x->eventOpen(); }) w->eventOpen();
  return w;
}

// The instance of W when one is open, else nullptr; never creates one.
template <class W>
W* existing() {
  return liveInstance<W>();
}

// A control of type T made on `parent` at its design place and size, named `name`.
template <class T>
T* placeControl(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* c = new T(parent);
  if (name) c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(x, y, w, h);
  return c;
}

// Sets the colour of a control's text (its palette's window-text colour).
void setTextColor(QWidget* w, Color c);
// The width of the widest short date text in a font, a five-digit year included: dates
// counted on from a day of the year 9999 pass into the year 10000.
int longestShortDateWidth(const QFontMetrics& fm);

// A movable, application-modal dialog shown with show() (never exec()), deleted when it
// closes. Its close handler runs exactly once however it closes: OK, Cancel, Esc or the
// close box all go through done().
class SecondaryWindow : public QDialog {
  Q_OBJECT
 public:
  // `setsDialogFlag`: the window raises the program's dialog-open flag while it is open.
  explicit SecondaryWindow(bool setsDialogFlag = true);
  ~SecondaryWindow() override;

  // Run once by instance<>(): raises the dialog-open flag, then the window's own open handler.
  void eventOpen();
  // Shows the window, the first time centred over its parent unless the window was already
  // placed (by its open handler, for instance).
  void showWindow();
  bool isClosing() const { return closed_; }

  void done(int result) override;

  // The flag that every secondary window (but those created with false) holds up while open.
  static void bindDialogOpenFlag(bool* flag);

 protected:
  virtual void onOpen() {}
  // False keeps the window open (an error box of the window is still up, for instance).
  virtual bool canClose() { return true; }
  virtual void onClose() {}
  // QDialog turns the close box into reject() only while the window is visible; this also
  // sends a close before the first show through done().
  void closeEvent(QCloseEvent* e) override;

 private:
  bool setsFlag_;
  bool closed_ = false;
  bool shownOnce_ = false;
};
