/*
 * Stands in for the user and the system in tests: each dialog call first logs what it was asked,
 * then returns a scripted answer without waiting. Queued answers are used up in call order, so a
 * test must queue them in the order the code under test will ask.
 */
#include "platform/fakeservices.h"

FakeServices::FakeServices() { setServices(this); }

FakeServices::~FakeServices() { setServices(nullptr); }

void FakeServices::message(BoxKind kind, const QString& title, const QString& text) {
  boxes.append(Box{kind, title, text});
  if (onBox) onBox(boxes.last());
}

bool FakeServices::ask(const QString& text) {
  questions << text;
  // With askAnswers holding one false and defaultAsk true, the first question gets false and later
  // ones true.
  return askAnswers.isEmpty() ? defaultAsk : askAnswers.takeFirst();
}

QString FakeServices::openFileName(QWidget*, const QString& title, const QString&, const QString&) {
  dialogTitles << title;
  return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString FakeServices::saveFileName(QWidget*, const QString& title, const QString&, const QString&,
                                   const QString&) {
  dialogTitles << title;
  return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

std::optional<Color> FakeServices::pickColor(QWidget*, Color initial, const QString& title) {
  dialogTitles << title;
  colorStarts << initial;
  // A queued nullopt and an empty queue look the same to the caller: no colour chosen.
  return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

bool FakeServices::pageSetupDialog(QWidget*, QPrinter&) {
  dialogTitles << QStringLiteral("page setup");
  return pageSetupAnswer;
}

bool FakeServices::printDialog(QWidget*, QPrinter& printer) {
  dialogTitles << QStringLiteral("print");
  // Runs before returning, so the caller prints with the changed settings.
  if (printAnswer && preparePrinter) preparePrinter(printer);
  return printAnswer;
}

bool FakeServices::openUrl(const QUrl& url) {
  openedUrls << url;
  return openUrlResult;
}

// An unset fixedNow is invalid and stays so through advance(), which then has no effect.
QDateTime FakeServices::now() { return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime(); }

QStringList FakeServices::texts(BoxKind kind) const {
  QStringList out;
  for (const Box& b : boxes)
    if (b.kind == kind) out << b.text;
  return out;
}

QStringList FakeServices::allTexts() const {
  QStringList out;
  for (const Box& b : boxes) out << b.text;
  return out;
}
