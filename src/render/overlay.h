#pragma once
// The forecast overlay of one month: projected cycle starts, ovulation days, days of high and
// low chance of conception and the sex forecast's pictograms, for every cycle that can reach
// the month, recorded or projected.

#include <QString>

class Surface;

// Paints the overlay of the month given by its key "YYYY-MM-" at grid position p;
// x, y, w, h as the month painter received them.
void gmCalcMonFon(int p, Surface& g, const QString& monthKey, int x, int y, int w, int h);
