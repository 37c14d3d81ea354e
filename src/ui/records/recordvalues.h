#pragma once
// The values of the record kinds as the windows read them from typed text and show them.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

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

// --- Codes chosen from a pop-up (mucus, and firmness, moisture and position of the cervix) ---

// The mucus descriptions by code 0 to 2 ("Влагалище сухое", ...), the items of the mucus pop-up.
const QStringList& mucusTexts();
// The items of the cervix pop-ups by code: attribute 0 firmness, 1 moisture, 2 position.
const QStringList& cervixTexts(int attribute);

// A stored code as its cell shows it: the text of the pop-up's item and the code as the cell's
// tag. A stored code that is no item of the pop-up (another writer's) is shown as it is stored
// and kept as that text, so that a later write puts it back unchanged.
struct ChoiceCell {
  QString text;
  QVariant tag;
};
ChoiceCell choiceCell(const QStringList& items, const QString& stored);
// The text a cell's tag stores: the code's digits, or the kept text.
QString choiceStored(const QVariant& tag);

// --- The symptothermal value -------------------------------------------------------------

// The four fields of a stored value "firmness;moisture;position;opening" (a missing field is
// empty, fields after the fourth are dropped).
QStringList simptoFields(const QString& stored);
// The value stored for a row: the tags of its three attribute cells and its opening text read
// as a whole number, joined by ";" in plain digits.
QString simptoValue(const QVector<QVariant>& tags, const QString& openingText);
// The cervix opening as the list reads it: the whole number at the start of the text (a
// fraction dropped), accepted from 1 to 3.
std::optional<int> opening(const QString& text);
// The opening dot of an opening cell H pixels high: the square, relative to the cell's top-left
// corner, of the circle painted for opening n (1 to 3); nullopt for any other n.
std::optional<QRect> openingDot(int H, int n);

// --- Medicines ---------------------------------------------------------------------------

// The medicine's name and how to take it, stored as the name, a line feed and how to take it.
// Reading splits at the first line feed; a carriage return just before it belongs to the line
// end (CR LF reads as one line end). Without a line feed the name is empty.
std::pair<QString, QString> splitMedicine(const QString& stored);
QString joinMedicine(const QString& name, const QString& howToTake);

}  // namespace recordvalue
