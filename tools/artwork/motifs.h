#pragma once
// The motifs of the icons, each drawn into a square box of pixels (16 or 24 wide), and the
// badges laid over the bottom right corner of composite icons.

#include <QPainter>
#include <QRectF>

namespace art {

enum class Motif {
  Drop, Mucus, Heart, Thermometer, Capsule, Cycle, Calendar, Calendars, DateCell, Today, Events,
  Note, Chart, ChartRose, ChartBlue, Graph, Baby, Flower, Ovule, Symptothermal, Person, People,
  Gear, Exit, Help, About, Home, Refresh, Sync, Printer, Floppy, Folder, Field, Spring, Wetness,
  Position, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Warning
};

enum class Badge { None, Add, Edit, Remove, Save, Clock, Go, Down, Up, Into };

void drawMotif(QPainter& p, Motif m, const QRectF& box);
// Clears the badge's surroundings and draws it in the bottom right corner of a size x size icon.
void drawBadge(QPainter& p, Badge b, int size);

}  // namespace art
