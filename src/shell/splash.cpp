#include "shell/splash.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/pictures.h"
#include "core/properties.h"
#include "platform/services.h"
#include "ui/users/login.h"

namespace {
int gHandOvers = 0;
}

void showLoginWindow() {
  // The first showing creates the log-in window and runs its open handler.
  wLogin* w = loginWindow();
  w->show();
  w->activateWindow();
}

wSplash::wSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Qt leaves splash-type windows out of the last-window rule; this one is the program's
  // first window, and with nothing after it the program ends when it closes.
  setAttribute(Qt::WA_QuitOnClose, true);
  setWindowTitle(QStringLiteral("Велиста"));
  setFixedSize(300, 330);
  const QSize screen = services().mainScreenSize();
  move((screen.width() - width()) / 2, (screen.height() - height()) / 2);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(3000);
  Timer1->setSingleShot(false);
  connect(Timer1, &QTimer::timeout, this, &wSplash::mCloseAndShowLogin);
  Timer1->start();
}

void wSplash::eventOpen() {
  if (!gpShowSplash) {
    mCloseAndShowLogin();
    return;
  }
  show();
}

int wSplash::handOverCount() { return gHandOvers; }

void wSplash::paintEvent(QPaintEvent*) {
  const QPixmap logo = picture(QStringLiteral("logo300ru"));
  if (logo.isNull()) return;
  QPainter p(this);
  p.drawPixmap(0, 0, logo);
}

void wSplash::mousePressEvent(QMouseEvent* event) {
  mCloseAndShowLogin();
  event->ignore();  // neither the drag nor the release is claimed
}

void wSplash::mCloseAndShowLogin() {
  if (handedOver_) return;
  handedOver_ = true;
  // The window is deleted later: its timer must not fire again meanwhile.
  Timer1->stop();
  close();
  ++gHandOvers;
  showLoginWindow();
}
