/*
 * Builds the radio pair and the divider lines on top of placeControl, which gets their names and
 * positions.
 */
#include "exchange/exchangecontrols.h"

#include <QButtonGroup>
#include <QFrame>
#include <QRadioButton>

#include "platform/windows.h"

QButtonGroup* placeSideChoice(QWidget* parent, QRadioButton* (&buttons)[2], QRect first, const QString& firstText,
                              QRect second, const QString& secondText) {
  const QRect places[2] = {first, second};
  const QString texts[2] = {firstText, secondText};
  // The group is a child of the parent widget, so Qt deletes it together with that widget.
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < 2; ++i) {
    buttons[i] = placeControl<QRadioButton>(parent, i ? "rbRewr1" : "rbRewr0", places[i].x(), places[i].y(),
                                            places[i].width(), places[i].height());
    buttons[i]->setText(texts[i]);
    group->addButton(buttons[i], i);
  }
  // Ids equal array indexes, so the group's checkedId() is 1 until the user picks the first
  // button.
  buttons[1]->setChecked(true);
  return group;
}

QFrame* placeSeparator(QWidget* parent, const char* name, int x, int y, int w) {
  auto* line = placeControl<QFrame>(parent, name, x, y, w, 4);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

