/*
 * Paints circles beneath the text of a list cell. A function given at construction turns the
 * cell's height and text into squares, and paint() draws a circle in each between the row's
 * background and the text. The two factories at the end supply the geometry and colour for pips
 * and for opening dots.
 */
#include "ui/records/markdelegate.h"

#include <QApplication>
#include <QPainter>

#include "core/properties.h"
#include "platform/textforms.h"
#include "ui/records/recordvalues.h"

MarkDelegate::MarkDelegate(Squares squares, std::function<QColor()> fill, QObject* parent)
    : QStyledItemDelegate(parent), squares_(std::move(squares)), fill_(std::move(fill)) {}

void MarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  // Fills in the text, font and palette for this index; the squares are worked out from that text.
  initStyleOption(&opt, index);
  const QVector<QRect> marks = squares_(opt.rect.height(), opt.text);
  if (marks.isEmpty()) {
    // Gets the untouched option, since the base class initialises its own copy.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setBrush(fill_());
  painter->setPen(QPen(Qt::black, 1));
  for (const QRect& sq : marks) {
    // The half-pixel inset keeps the one-pixel outline inside the square: a 10-pixel square gives
    // a 9-pixel ellipse whose pen reaches exactly to the edges.
    const QRectF r = QRectF(sq.translated(opt.rect.topLeft())).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->drawEllipse(r);
  }
  painter->restore();

  // The text over the circles, as the list would draw it.
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
  const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  painter->save();
  painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
  painter->setFont(opt.font);
  // Text too long for the cell is shortened with an ellipsis rather than running past it.
  painter->drawText(textRect, int(opt.displayAlignment), opt.fontMetrics.elidedText(opt.text, opt.textElideMode, textRect.width()));
  painter->restore();
}

MarkDelegate* pipDelegate(QObject* parent) {
  return new MarkDelegate([](int H, const QString& text) { return recordvalue::pipSquares(H, textform::whole(text)); },
                          [] { return gpColMens.toQColor(); }, parent);
}

MarkDelegate* openingDotDelegate(QObject* parent) {
  return new MarkDelegate(
      [](int H, const QString& text) {
        // No dot becomes an empty vector, which sends the cell to the ordinary painting.
        const std::optional<QRect> dot = recordvalue::openingDot(H, textform::whole(text));
        return dot ? QVector<QRect>{*dot} : QVector<QRect>();
      },
      [] { return gpColSimpto.toQColor(); }, parent);
}
