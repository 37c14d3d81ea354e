#pragma once
// A Services double for tests: records every box and dialog, answers from queues, fixes "now".

#include <QList>
#include <QPrinter>
#include <QStringList>
#include <functional>

#include "platform/services.h"

class FakeServices : public Services {
 public:
  struct Box {
    BoxKind kind;
    QString title;
    QString text;
  };

  FakeServices();   // installs itself
  ~FakeServices() override;  // puts Qt's services back

  void message(BoxKind kind, const QString& title, const QString& text) override;
  bool ask(const QString& text) override;
  QString openFileName(QWidget*, const QString& title, const QString& dir, const QString& filter) override;
  QString saveFileName(QWidget*, const QString& title, const QString& dir, const QString& suggestedName,
                       const QString& filter) override;
  std::optional<Color> pickColor(QWidget*, Color initial, const QString& title) override;
  bool pageSetupDialog(QWidget*, QPrinter& printer) override;
  bool printDialog(QWidget*, QPrinter& printer) override;
  bool openUrl(const QUrl& url) override;
  QDateTime now() override;
  QSize mainScreenSize() override { return screenSize; }
  QSize screenSize{1440, 900};

  // What was shown.
  QList<Box> boxes;
  QStringList questions;
  QStringList dialogTitles;   // file, colour and printer dialogs, in order
  QList<QUrl> openedUrls;
  QList<Color> colorStarts;   // the colour each colour picker opened on

  // Answers. An empty queue gives the default.
  QList<bool> askAnswers;
  bool defaultAsk = true;
  QStringList fileAnswers;            // "" = cancelled
  QList<std::optional<Color>> colorAnswers;
  bool pageSetupAnswer = true;
  bool printAnswer = true;
  // Lets a test point the printer at a PDF file when a print dialog is confirmed.
  std::function<void(QPrinter&)> preparePrinter;
  bool openUrlResult = true;
  // Called after each box is recorded (e.g. to check state while a box is up).
  std::function<void(const Box&)> onBox;

  // The clock: a fixed moment when set, the real clock otherwise.
  QDateTime fixedNow;
  void setNow(const QDateTime& dt) { fixedNow = dt; }
  void advance(qint64 ms) { fixedNow = fixedNow.addMSecs(ms); }

  // Texts of all boxes of one kind.
  QStringList texts(BoxKind kind) const;
  QStringList allTexts() const;
};
