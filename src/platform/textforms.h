#pragma once
// The text forms in which settings, legend colours and record values are stored.

#include <QString>
#include <optional>

#include "platform/color.h"
#include "platform/vdate.h"

namespace textform {

// Whole number: the decimal number at the start of the text (sign allowed, blanks before it
// skipped), fraction dropped, clamped to the 32-bit range. No number at the start: nullopt.
std::optional<int> readWhole(const QString& text);
// The whole number, or `fallback` when the text holds none.
int wholeOr(const QString& text, int fallback);
// The whole number, or 0 when the text holds none (an empty value counts as 0).
inline int whole(const QString& text) { return wholeOr(text, 0); }
QString writeWhole(qint64 v);

// A decimal number with an optional fraction at the start of the text; nullopt when none.
std::optional<double> readNumber(const QString& text);

// Boolean: true exactly when the text is "true" in any letter case.
bool readBool(const QString& text);
QString writeBool(bool v);  // "True" / "False"

// Colour: "&hRRGGBB" (either case of h and of the digits accepted on reading).
std::optional<Color> readColor(const QString& text);
QString writeColor(Color c);  // "&hRRGGBB", upper-case digits

// Daily reminder time: "0" for none, else an SQL date-time whose hour and minute count.
// Reading gives total seconds 0 for none (a leading 0, no number, or a text that is not a date-time).
VDate readReminder(const QString& text);
QString writeReminder(const VDate& v);

}  // namespace textform

// Rounds to the nearest whole number, halves away from zero.
long long roundHalfAway(double v);
