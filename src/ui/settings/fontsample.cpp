/*
 * Every setter stores one attribute and then rebuilds the whole font through applyFace, so the
 * drawn text follows at once. The constructor first gives the drop-down list its own font, which
 * keeps the list out of these changes.
 */
#include "ui/settings/fontsample.h"

#include <QAbstractItemView>
#include <QApplication>

#include "platform/surface.h"

FontSample::FontSample(QWidget* parent) : QComboBox(parent) {
  // The list of fonts stays in the ordinary face, whatever size the sample takes.
  view()->setFont(QApplication::font());
  applyFace();
}

void FontSample::setTextFont(const QString& name) {
  font_ = name;
  applyFace();
}

void FontSample::setTextSize(int size) {
  size_ = size;
  applyFace();
}

void FontSample::setBold(bool on) {
  bold_ = on;
  applyFace();
}

void FontSample::setItalic(bool on) {
  italic_ = on;
  applyFace();
}

void FontSample::setUnderline(bool on) {
  underline_ = on;
  applyFace();
}

void FontSample::applyFace() { setFont(Surface::makeFont(font_, size_, bold_, italic_, underline_)); }
