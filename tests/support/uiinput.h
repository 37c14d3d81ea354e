#pragma once
// Controls driven as a user drives them.

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

// Clicks a radio button on its indicator.
inline void clickRadio(QRadioButton* rb) { QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2)); }

// Chooses a row of a pop-up from the keyboard.
inline void chooseRow(QComboBox* c, int row) {
  c->setFocus();
  while (c->currentIndex() < row) QTest::keyClick(c, Qt::Key_Down);
  while (c->currentIndex() > row) QTest::keyClick(c, Qt::Key_Up);
}
