#pragma once
// Circles painted at the left end of a value cell, under the cell's text: the abundance pips of
// the menstruation list and the opening dots of the symptothermal list. Each circle is filled
// in a legend colour and outlined in black. The row's own background, selection included, is
// painted first; a cell without circles is painted as the list paints any cell.

#include <QColor>
#include <QRect>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>

class MarkDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // The squares (relative to the cell's top-left corner) of the circles of a cell H pixels high
  // showing `text`; the colour is read at each paint, since the legend's colour may change.
  using Squares = std::function<QVector<QRect>(int H, const QString& text)>;
  MarkDelegate(Squares squares, std::function<QColor()> fill, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Squares squares_;
  std::function<QColor()> fill_;
};

// The abundance pips (one to five, in gpColMens) and the opening dot (in gpColSimpto).
MarkDelegate* pipDelegate(QObject* parent);
MarkDelegate* openingDotDelegate(QObject* parent);
