#pragma once
// Single-instance windows reached through one accessor per class, and the base of every
// secondary (movable modal) window.

#include <QDialog>
#include <QPointer>

template <class W>
QPointer<W>& windowSlot() {
  static QPointer<W> slot;
  return slot;
}

// The one instance of W. The first reference creates it and runs its open handler
// (eventOpen()) to its end before returning.
template <class W>
W* instance() {
  QPointer<W>& slot = windowSlot<W>();
  if (!slot) {
    W* w = new W();
    slot = w;
    if constexpr (requires(W* x) { x->eventOpen(); }) w->eventOpen();
  }
  return slot.data();
}

// The instance of W when one exists, else nullptr; never creates one.
template <class W>
W* existing() {
  return windowSlot<W>().data();
}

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
  // Shows the window, centred over its parent the first time.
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

 private:
  bool setsFlag_;
  bool closed_ = false;
  bool shownOnce_ = false;
};
