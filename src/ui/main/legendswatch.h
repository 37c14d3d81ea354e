#pragma once
// The colour swatches of the legend: a canvas that paints its entry's pictogram in the
// entry's colour global, and a rectangle filled with a colour of its own.

#include "ui/main/colorrect.h"

struct LegendEntry;

// A 20 x 20 canvas swatch. It paints over whatever lies beneath it (no background of its
// own), so the tab page shows wherever the pictogram leaves the canvas uncovered.
class LegendCanvas : public ColorRect {
  Q_OBJECT
 public:
  LegendCanvas(const LegendEntry& entry, QWidget* parent);
  const LegendEntry& entry() const { return entry_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const LegendEntry& entry_;
};

// A 20 x 20 rectangle swatch of a legend entry: a 1-pixel black border around its fill colour.
class LegendRect : public ColorRect {
  Q_OBJECT
 public:
  LegendRect(const LegendEntry& entry, QWidget* parent);
  const LegendEntry& entry() const { return entry_; }

 private:
  const LegendEntry& entry_;
};

// Draws the pictogram of the entry `legName` onto a W x H area at the painter's origin,
// in the colour `colour`. Unknown names draw nothing.
void paintLegendPictogram(QPainter& p, const QString& legName, Color colour, int w, int h);
