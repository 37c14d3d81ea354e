/*
 * Draws the marks of a single day cell: a coloured background shape, or a small pictogram built
 * from vector figures. Both drawing functions first check that the date belongs to the month at
 * the given position, then get the cell from gmDayCell and gmDayGrid. For a pictogram,
 * gmPictogramFigures builds figures around a local origin in sizes relative to the box,
 * gmPictogramAnchor picks where that origin goes, and gmDrawDayPics joins the two in surface
 * coordinates.
 */
#include "render/dayshapes.h"

#include <algorithm>

#include "core/properties.h"
#include "render/calendar.h"

namespace {
constexpr Color kBlack(0x000000);
constexpr Color kWhite(0xFFFFFF);
constexpr Color kRed(0xFF0000);

// Gives a figure the common one-pixel black border and returns the same figure, so it can wrap the
// call that adds it to the group.
Figure& outlined(Figure& f, Color fill) {
  f.fill = fill;
  f.border = kBlack;
  f.borderWidth = 1;
  return f;
}
}  // namespace

void gmDrawDayFon(int p, Surface& g, int day, int month, int year, Color colour, int shape, int x, int y, int w,
                  int h) {
  if (!gmInPositionMonth(p, month, year)) return;
  const DayCell cell = gmDayCell(day, month, year);
  const DayGrid grid = gmDayGrid(g, x, y, w, h);
  // The edges lie 2 pixels inside the cell: with cw = 40, column 2 runs from 82 to 118 for a
  // drawing box at x = 0, so bw is 36.
  const int L = grid.x + cell.col * grid.cw + 2;
  const int R = grid.x + (cell.col + 1) * grid.cw - 2;
  const int T = grid.y + grid.top + cell.row * grid.rh + 2;
  const int B = grid.y + grid.top + (cell.row + 1) * grid.rh - 2;
  const int bw = R - L;
  const int bh = B - T;
  g.setForeColor(colour);
  // A cell too small for its 2-pixel margins has no shape box: nothing would fit in it.
  if (bw <= 0 || bh <= 0) return;
  switch (shape) {
    case 0:
      g.fillRect(L, T, bw, bh);
      break;
    case 1:
      g.fillPolygon({{L, T}, {L, B}, {R, B}});
      break;
    case 2:
      g.fillPolygon({{R, T}, {R, B}, {L, B}});
      break;
    case 3:
      g.fillPolygon({{L, T}, {R, T}, {L, B}});
      break;
    case 4:
      g.fillPolygon({{L, T}, {R, T}, {R, B}});
      break;
    case 5:
      g.fillOval(L, T, bw, bh);
      break;
    case 6:
      g.fillPolygon({{L, int(T + bh / 2.0)}, {int(L + bw / 2.0), T}, {R, int(B - bh / 2.0)}, {int(L + bw / 2.0), B}});
      break;
    case 7:
      g.fillRect(L, T, int(bw / 2.0), bh);
      break;
    // Halves drop the odd pixel: with bw = 35 each is 17 wide and this one starts at L + 17, so
    // the two meet without overlapping.
    case 8:
      g.fillRect(int(L + bw / 2.0), T, int(bw / 2.0), bh);
      break;
    case 9:
      g.fillRoundRect(L, T, bw, bh, int(bw / 2.0), int(bh / 2.0));
      break;
    case 10:
      // A wedge below the diagonal, with the bottom left corner cut off a third of the way along
      // each side. It leaves part of the cell open, so today's mark does not hide a cycle start
      // filled beneath it.
      g.fillPolygon({{L, T}, {R - 1, B - 1}, {int(L + bw / 3.0), B - 1}, {L, int(B - bh / 3.0 - 1)}});
      break;
    default:
      break;
  }
}

FigureGroup gmPictogramFigures(int kind, int value, int wi, int hi) {
  // Floating-point sizes keep the proportions in small cells, where integer division would lose
  // whole pixels.
  const double w = wi, h = hi;
  FigureGroup f;
  switch (kind) {
    case kPicBoy:
      outlined(f.polygon({{0, h / 7}, {w / 7.5, h / 3.8}, {w / 3.7, h / 7}}), gpColBoy);
      outlined(f.oval(w / 7, h / 12, w / 7, h / 7), gpColBoy);
      break;
    case kPicGirl:
      outlined(f.polygon({{0, h / 7}, {w / 7.5, 0}, {w / 3.7, h / 7}}), gpColGirl);
      outlined(f.oval(w / 7, -h / 20, w / 7, h / 7), gpColGirl);
      break;
    case kPicThermometer:
      outlined(f.roundRect(0, h / 7, w / 7, h / 3.5, w / 16, h / 16), gpColBazal);
      f.roundRect(0, h / 8, w / 24, h / 4.5, w / 28, h / 28).fill = kBlack;
      f.roundRect(0, h / 6, w / 24, h / 5.5, w / 28, h / 28).fill = kRed;
      f.oval(w / 80, h / 4.5, w / 10.5, h / 11).fill = kRed;
      break;
    case kPicNote:
      outlined(f.rect(0, 0, w / 4, h / 4), gpColNote);
      // Three lines at about -0.07h, 0 and 0.07h, each ending 2 pixels short of half the note's
      // width on either side of the origin.
      for (const double ly : {h / 4 - h / 3.1, 0.0, h / 4 - h / 5.5}) f.line(2 - w / 8, ly, w / 8 - 2, ly, kBlack);
      break;
    case kPicDrops:
      // For values 1 to 5 the number of ovals equals the value: 3 draws the centre and the upper
      // pair, 4 draws both pairs without the centre. 0 draws one oval as well; other values leave
      // the group empty.
      if (value == 0 || value == 1 || value == 3 || value == 5) outlined(f.oval(0, 0, w / 9, h / 9), gpColMens);
      if (value >= 2 && value <= 5) {
        outlined(f.oval(-w / 10, -h / 12, w / 9, h / 9), gpColMens);
        outlined(f.oval(w / 10, -h / 12, w / 9, h / 9), gpColMens);
      }
      if (value == 4 || value == 5) {
        outlined(f.oval(-w / 10, h / 12, w / 9, h / 9), gpColMens);
        outlined(f.oval(w / 10, h / 12, w / 9, h / 9), gpColMens);
      }
      break;
    case kPicIntimacy:
      outlined(f.oval(0, 0, w / 6, h / 4), gpColSex);
      break;
    case kPicMucus:
      outlined(f.roundRect(w / 6.5, h / 20, w / 12, h / 6, w / 16, h / 8), gpColCervik);
      outlined(f.oval(w / 6, -h / 16, w / 6, h / 6), gpColCervik);
      break;
    case kPicCervix: {
      outlined(f.oval(0, 0, w / 4, h / 4), kWhite);
      // The ring's border thins as the value grows: 1 gives 4.2, 3 gives 1.4, and 4 or more gives
      // 0.
      Figure& ring = f.oval(0, 0, w / 4 - 8, h / 4 - 8);
      ring.fill = kWhite;
      ring.border = gpColSimpto;
      // The opening is 1 to 3 (0 when it did not read); a stored number beyond that is taken as
      // the nearest end of 0 to 4 before the arithmetic, so no value can overflow it.
      ring.borderWidth = (4 - std::clamp(value, 0, 4)) * 1.4;
      break;
    }
    default:
      break;
  }
  return f;
}

QPoint gmPictogramAnchor(int place, int l, int t, int r, int b) {
  const double w = r - l, h = b - t;
  switch (place) {
    case kPlaceTopLeft:
      return {l + 2, t + 2};
    case kPlaceTopCentre:
      return {int(l + w / 2), int(t + h / 5)};
    case kPlaceTopRight:
      // Places on the right step back from the edge by a share of the width to leave room for the
      // figure: with l = 1 and r = 51 the anchor is at 42.
      return {int(r - w / 6.2), t + 2};
    case kPlaceMiddleRight:
      return {int(r - w / 6.2), int(t + h / 2 + 1)};
    case kPlaceBottomRight:
      return {int(r - w / 5.5), int(b - h / 5.5)};
    case kPlaceBottomCentre:
      return {int(l + w / 2), int(b - h / 5.5)};
    case kPlaceBottomLeft:
      return {l + 2, int(b - h / 5.5)};
    case kPlaceMiddleLeft:
      return {l + 2, int(t + h / 2)};
    default:
      return {0, 0};
  }
}

void gmDrawDayPics(int p, Surface& g, int day, int month, int year, int place, int kind, int value, int x, int y,
                   int w, int h) {
  if (!gmInPositionMonth(p, month, year)) return;
  if (kind < kPicBoy || kind > kPicCervix) return;
  const DayCell cell = gmDayCell(day, month, year);
  const DayGrid grid = gmDayGrid(g, x, y, w, h);
  // The pictogram box, relative to the drawing box.
  const int l = cell.col * grid.cw + 1;
  // One pixel inside the cell on each side, so this box is a pixel larger all round than the one
  // gmDrawDayFon fills.
  const int r = (cell.col + 1) * grid.cw - 1;
  const int t = grid.top + cell.row * grid.rh + 1;
  const int b = grid.top + (cell.row + 1) * grid.rh - 1;
  if (r - l <= 0 || b - t <= 0) return;
  const FigureGroup figures = gmPictogramFigures(kind, value, r - l, b - t);
  const QPoint anchor = gmPictogramAnchor(place, l, t, r, b);
  // The anchor is relative to the drawing box, so the box's origin is added here and nowhere
  // earlier.
  g.drawFigures(figures, grid.x + anchor.x(), grid.y + anchor.y());
}
