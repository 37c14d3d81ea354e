#pragma once
// Background shapes of a day cell (full cell, triangles, oval, diamond, halves, rounded cell,
// wedge) and the pictograms of a day (sex forecast, temperature, note, drops, intimacy,
// mucus, cervix ring). Both find the day's cell from the date and draw nothing for a date
// outside the month shown at the grid position they are given.

#include "platform/color.h"
#include "platform/surface.h"

// Fills shape `shape` (0..10) in `colour` into the cell of day/month/year of the month at grid
// position p. x, y, w, h: the drawing box (w or h 0: screen mode, the surface's size).
// The drawing colour of g is left at `colour`, also for an unknown shape number.
void gmDrawDayFon(int p, Surface& g, int day, int month, int year, Color colour, int shape, int x, int y,
                  int w, int h);

// Pictogram kinds and places.
enum PictogramKind { kPicBoy = 1, kPicGirl, kPicThermometer, kPicNote, kPicDrops, kPicIntimacy, kPicMucus,
                     kPicCervix };
enum PictogramPlace { kPlaceTopLeft = 0, kPlaceTopCentre, kPlaceTopRight, kPlaceMiddleRight, kPlaceBottomRight,
                      kPlaceBottomCentre, kPlaceBottomLeft, kPlaceMiddleLeft };

// Draws pictogram `kind` (1..8) with `value` at `place` (0..7) of the day's cell.
void gmDrawDayPics(int p, Surface& g, int day, int month, int year, int place, int kind, int value, int x, int y,
                   int w, int h);

// The figures of a pictogram for a pictogram box of w x h pixels, in the legend colours as
// they stand; an empty group for an unknown kind.
FigureGroup gmPictogramFigures(int kind, int value, int w, int h);
// The anchor of a place in the pictogram box (l, t, r, b relative to the drawing box).
QPoint gmPictogramAnchor(int place, int l, int t, int r, int b);
