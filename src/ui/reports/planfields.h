#pragma once
// Controls shared by the report windows: the two planning windows (birth-date forecast and
// conception planner) and the two statistics windows.

#include <QObject>

#include "platform/color.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace planfields {

// A push button that Return never presses unless it has the focus: the planning windows have
// no default button.
QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h);
// A plain-text label in bold `colour`; the windows show their results in red.
QLabel* resultLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h,
                    Qt::Alignment align, Color colour = Color(0xFF0000));
// Widens a right-aligned label to the left, its right edge kept, so that a date with a
// five-digit year fits it: the forecasts count on past the year 9999.
void fitLongDate(QLabel* label);
// A date field taking the short form dd.MM.yyyy digit by digit, its text aligned by `align`.
QLineEdit* dateField(QWidget* parent, const char* name, int x, int y, int w, int h,
                     Qt::Alignment align = Qt::AlignCenter);

// Return or Enter typed in `field` clicks `button`; the field then handles the key as usual.
// Works whether or not the field's mask is complete, so a half-typed date gets its message.
void clickOnReturn(QLineEdit* field, QPushButton* button);

}  // namespace planfields
