#include "platform/services.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

#include <sys/stat.h>

namespace {

// Qt's file dialogs keep the folders last used (those of backups, restores, imports and files
// printed to) in "QtProject.conf" in the user's configuration folder. While a dialog is up,
// files are made readable by their owner only, and the history file is kept so, also one an
// older version left readable by all.
class PrivateDialogHistory {
 public:
  PrivateDialogHistory() : oldMask_(::umask(S_IRWXG | S_IRWXO)) { restrict(); }
  ~PrivateDialogHistory() {
    restrict();
    ::umask(oldMask_);
  }
  PrivateDialogHistory(const PrivateDialogHistory&) = delete;
  PrivateDialogHistory& operator=(const PrivateDialogHistory&) = delete;

  static QString file() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/QtProject.conf");
  }

 private:
  static void restrict() {
    const QString f = file();
    if (QFile::exists(f)) QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  mode_t oldMask_;
};

class QtServices final : public Services {
 public:
  void message(BoxKind kind, const QString& title, const QString& text) override {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(kind, title, text, QApplication::activeWindow());
    box->exec();
  }

  bool ask(const QString& text) override {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Подтверждение"));
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
  }

  QString openFileName(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
    const PrivateDialogHistory history;
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
  }

  QString saveFileName(QWidget* parent, const QString& title, const QString& dir, const QString& suggestedName,
                       const QString& filter) override {
    const PrivateDialogHistory history;
    return QFileDialog::getSaveFileName(parent, title, saveDialogStart(dir, suggestedName), filter);
  }

  std::optional<Color> pickColor(QWidget* parent, Color initial, const QString& title) override {
    const QColor c = QColorDialog::getColor(initial.toQColor(), parent, title);
    if (!c.isValid()) return std::nullopt;
    return Color::fromQColor(c);
  }

  bool pageSetupDialog(QWidget* parent, QPrinter& printer) override {
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
  }

  bool printDialog(QWidget* parent, QPrinter& printer) override {
    // Its "print to file" chooser is one of Qt's file dialogs.
    const PrivateDialogHistory history;
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
  }

  bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

  QDateTime now() override { return QDateTime::currentDateTime(); }

  QSize mainScreenSize() override {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
  }
};

QtServices& qtServices() {
  static QtServices s;
  return s;
}

Services* gCurrent = nullptr;

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(BoxKind kind, const QString& title, const QString& text, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  switch (kind) {
    case BoxKind::Error:
      box->setIcon(QMessageBox::Critical);
      break;
    case BoxKind::Notice:
      box->setIcon(QMessageBox::NoIcon);
      break;
    case BoxKind::Info:
      box->setIcon(QMessageBox::Information);
      break;
    case BoxKind::Warning:
      box->setIcon(QMessageBox::Warning);
      break;
  }
  // A box without a title of its own carries the program's name, never the executable's
  // ("VLS"), which the window system would show for an empty title.
  box->setWindowTitle(title.isEmpty() ? programDisplayName() : title);
  // Messages are plain text: a name typed by the user must not be taken for markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(displayText(text));
  box->setStandardButtons(QMessageBox::Ok);
  return box;
}

Services& services() { return gCurrent ? *gCurrent : qtServices(); }

void setServices(Services* s) { gCurrent = s; }

void Services::error(const QString& text, QWidget* focusAfter) {
  message(BoxKind::Error, QStringLiteral("Ошибка"), text);
  if (focusAfter) focusAfter->setFocus();
}

void Services::notice(const QString& text) { message(BoxKind::Notice, QString(), text); }

void Services::info(const QString& title, const QString& text) { message(BoxKind::Info, title, text); }

QString firstInstalledFont() {
  static const QString name = QFontDatabase::families().value(0);
  return name;
}

QString saveDialogStart(const QString& dir, const QString& suggestedName) {
  if (suggestedName.isEmpty()) return dir;
  if (dir.isEmpty()) return suggestedName;
  return QDir(dir).filePath(suggestedName);
}

QString displayText(const QString& text) {
  // One pass from the left, so that a pair (CR LF or LF CR) is one break and the lone CR or LF
  // after it another one ("a\r\n\rb" has two breaks).
  QString t;
  t.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
      t += c;
      continue;
    }
    t += QLatin1Char('\n');
    if (i + 1 < text.size() && (text[i + 1] == QLatin1Char('\r') || text[i + 1] == QLatin1Char('\n')) &&
        text[i + 1] != c)
      ++i;
  }
  return t;
}
