#pragma once
// The abundance pips of the menstruation list: one to five circles at the left end of the
// value cell, filled in the legend colour of menstruation and outlined in black, under the
// cell's text. The row's own background, selection included, is painted first.

#include <QStyledItemDelegate>

class PipDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
