#pragma once
// A colour swatch: a rectangle filled with a colour of its own inside a 1-pixel black border,
// with the help tag "Кликните для изменения". A left-button press reports itself; the swatch
// never takes the keyboard focus. A subclass may paint something else in place of the fill.

#include <QWidget>

#include "platform/color.h"

class ColorRect : public QWidget {
  Q_OBJECT
 public:
  explicit ColorRect(QWidget* parent = nullptr, Color fill = Color(0xFFFFFF));

  Color fillColor() const { return fill_; }
  // Sets the fill colour and repaints.
  void setFillColor(Color c);

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  Color fill_;
};
