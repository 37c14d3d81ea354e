#pragma once
// The splash window: the product logo for three seconds or until a click, then the log-in
// window. With the all-user setting Splash off it closes while it opens.

#include <QTimer>
#include <QWidget>

// Shows the log-in window after the splash.
void showLoginWindow();

class wSplash : public QWidget {
  Q_OBJECT
 public:
  wSplash();

  // Open handler, run by instance<wSplash>() once the application's open handler has returned.
  void eventOpen();

  // The 3000 ms repeating timer, running from the window's creation.
  QTimer* Timer1 = nullptr;

  // How many times a splash has handed over to the log-in window in this run.
  static int handOverCount();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Closes the splash, then shows the log-in window; does nothing the second time.
  void mCloseAndShowLogin();
  bool handedOver_ = false;
};
