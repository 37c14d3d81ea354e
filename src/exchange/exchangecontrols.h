#pragma once
// Controls that the import and synchronisation windows share.

#include <QRect>
#include <QString>

#include "platform/color.h"

class QButtonGroup;
class QFrame;
class QRadioButton;
class QWidget;

// The two radio buttons rbRewr(0) and rbRewr(1), one group with ids 0 and 1; the second is on.
QButtonGroup* placeSideChoice(QWidget* parent, QRadioButton* (&buttons)[2], QRect first, const QString& firstText,
                              QRect second, const QString& secondText);
// A horizontal separator line.
QFrame* placeSeparator(QWidget* parent, const char* name, int x, int y, int w);
