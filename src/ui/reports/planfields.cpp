/*
 * Builds the buttons, result labels and date fields of the report windows, placing each through
 * placeControl, and adds behaviour to finished controls. clickOnReturn hangs an event filter on a
 * field so that Return reaches a button that is not the default one, and fitLongDate stretches a
 * label for long dates. The module keeps no state between calls.
 */
#include "ui/reports/planfields.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/windows.h"

namespace planfields {

namespace {

class ReturnClicks : public QObject {
 public:
  // The field is the filter's parent and deletes it with itself, so nobody else has to own the
  // object.
  ReturnClicks(QLineEdit* field, QPushButton* button) : QObject(field), button_(button) {}

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button_ && button_->isEnabled()) button_->click();
    }
    return false;
  }

 private:
  QPushButton* button_;
};

}  // namespace

QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h) {
  auto* b = placeControl<QPushButton>(parent, name, x, y, w, h);
  b->setText(QString::fromUtf8(text));
  // Inside a dialog a QPushButton is auto-default unless told otherwise, and Return could then
  // press it from another control.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QLabel* resultLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h,
                    Qt::Alignment align, Color colour) {
  auto* l = placeControl<QLabel>(parent, name, x, y, w, h);
  l->setTextFormat(Qt::PlainText);
  l->setText(QString::fromUtf8(text));
  l->setAlignment(align | Qt::AlignVCenter);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  setTextColor(l, colour);
  return l;
}

void fitLongDate(QLabel* label) {
  const int need = longestShortDateWidth(label->fontMetrics());
  if (need <= label->width()) return;
  QRect g = label->geometry();
  // QRect::right() is left + width - 1, hence the + 1: a label at 100, 50 wide, ends at 149, and a
  // need of 60 moves its left to 90.
  g.setLeft(g.right() + 1 - need);
  label->setGeometry(g);
}

QLineEdit* dateField(QWidget* parent, const char* name, int x, int y, int w, int h, Qt::Alignment align) {
  auto* f = placeControl<QLineEdit>(parent, name, x, y, w, h);
  f->setInputMask(QStringLiteral("99.99.9999"));
  f->setAlignment(align);
  return f;
}

void clickOnReturn(QLineEdit* field, QPushButton* button) { field->installEventFilter(new ReturnClicks(field, button)); }

}  // namespace planfields
