#include "platform/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>

void setTextColor(QWidget* w, Color c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c.toQColor());
  w->setPalette(p);
}

int longestShortDateWidth(const QFontMetrics& fm) {
  QChar widest = QLatin1Char('0');
  for (char16_t d = u'1'; d <= u'9'; ++d)
    if (fm.horizontalAdvance(QChar(d)) > fm.horizontalAdvance(widest)) widest = QChar(d);
  const QString two(2, widest);
  return fm.horizontalAdvance(two + QLatin1Char('.') + two + QLatin1Char('.') + QString(5, widest));
}

namespace {
bool* gDialogOpenFlag = nullptr;

// The program's visible main or log-in window, which secondary windows open over.
QWidget* ownerWindow() {
  if (QWidget* w = QApplication::activeWindow()) {
    if (QWidget* top = w->window(); qobject_cast<QMainWindow*>(top)) return top;
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
  return nullptr;
}
}  // namespace

void SecondaryWindow::bindDialogOpenFlag(bool* flag) { gDialogOpenFlag = flag; }

SecondaryWindow::SecondaryWindow(bool setsDialogFlag) : QDialog(ownerWindow()), setsFlag_(setsDialogFlag) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

SecondaryWindow::~SecondaryWindow() = default;

void SecondaryWindow::eventOpen() {
  if (setsFlag_ && gDialogOpenFlag) *gDialogOpenFlag = true;
  onOpen();
}

void SecondaryWindow::showWindow() {
  if (closed_) return;
  if (!shownOnce_) {
    shownOnce_ = true;
    // A position the open handler set (one kept from an earlier showing) stays as it is.
    QWidget* p = parentWidget();
    if (p && !testAttribute(Qt::WA_Moved)) {
      if (!testAttribute(Qt::WA_Resized)) adjustSize();
      const QRect pr = p->frameGeometry();
      move(pr.center() - QPoint(width() / 2, height() / 2));
    }
  }
  show();
  raise();
  activateWindow();
}

void SecondaryWindow::done(int result) {
  if (closed_) return;
  if (!canClose()) return;
  closed_ = true;
  onClose();
  if (setsFlag_ && gDialogOpenFlag) *gDialogOpenFlag = false;
  QDialog::done(result);
  // A window closed before it was ever shown is not deleted by Qt's close: do it here.
  if (!isVisible()) deleteLater();
}

void SecondaryWindow::closeEvent(QCloseEvent* e) {
  if (!closed_ && !isVisible()) {
    done(QDialog::Rejected);
    if (!closed_) {
      e->ignore();
      return;
    }
  }
  QDialog::closeEvent(e);
}
