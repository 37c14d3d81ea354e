#pragma once
// The values of the record kinds as the windows read them from typed text and show them.

#include <QRect>
#include <QString>
#include <QVector>
#include <optional>

namespace recordvalue {

// A typed temperature in degrees: the number at the start of the text (a decimal comma reads
// as a point). Accepted from 36 to 40 inclusive, judged on the typed number; the stored value
// is the count of tenths with further decimals dropped (36.25 gives 362, 40 gives 400). Nullopt
// when the text holds no number or the number is out of range.
std::optional<int> temperatureTenths(const QString& text);
// A stored count of tenths as the list shows it: 366 is "36.6", 370 is "37.0".
QString temperatureText(int tenths);

// A typed menstrual abundance: the whole number at the start of the text (fraction dropped),
// accepted from 1 to 5.
std::optional<int> abundance(const QString& text);

// The abundance pips of a value cell H pixels high: the squares, relative to the cell's top
// left corner, of the circles painted for abundance v (1 to 5), in painting order; empty for
// any other v.
QVector<QRect> pipSquares(int H, int v);

}  // namespace recordvalue
