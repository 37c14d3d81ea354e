/*
 * Turns a picture name into a finished image. The name is looked up in one constant table whose
 * rows pair a pixel size and a motif with an optional badge; the motif is painted on a transparent
 * square and the badge then goes over it. A name the table lacks is passed on to paintLarge(),
 * which knows the bigger pictures and returns a null image for the rest, so callers have to test
 * the result. Another icon made of existing parts needs just one more row, while a new drawing
 * also needs its own enumerator and painting code.
 */
#include <QHash>
#include <QPainter>

#include "artwork/artwork.h"
#include "artwork/motifs.h"

namespace art {
namespace {

// One row of the table: the recipe for a square icon, holding no pixels, so an icon is painted
// afresh at each request.
struct Icon {
  // Width and height in pixels, 16 or 24 in this table. It also picks the layout: drawBadge()
  // takes sizes below 20 as small and uses other coordinates for them.
  int size;
  Motif motif;
  // Painted after the motif, in the lower right corner; B::None leaves the motif whole.
  Badge badge;
};

using M = Motif;
using B = Badge;

// Hands out a reference to one shared table. paint() compares an iterator with cend() from a
// second call, which is valid because both calls reach the same hash; returning a copy would break
// that.
const QHash<QString, Icon>& icons() {
  // Built once, on the first call. The keys must match the names callers ask for letter by letter,
  // and a key listed twice would keep its later row.
  static const QHash<QString, Icon> table = {
      // menus "События" and "Отчёты"
      {"cycle16", {16, M::Cycle, B::None}},
      {"mens16", {16, M::Drop, B::None}},
      {"sex16", {16, M::Heart, B::None}},
      {"temp16", {16, M::Thermometer, B::None}},
      {"cervik16", {16, M::Mucus, B::None}},
      {"simpto16", {16, M::Symptothermal, B::None}},
      {"note16", {16, M::Note, B::None}},
      {"lekar16", {16, M::Capsule, B::None}},
      {"cycle_stat16", {16, M::ChartRose, B::None}},
      {"sexstat16", {16, M::ChartBlue, B::None}},
      {"graphs16", {16, M::Graph, B::None}},
      {"baby16", {16, M::Baby, B::None}},
      {"zachday16", {16, M::Flower, B::None}},
      // the day context menu
      {"ovul_edit16", {16, M::Ovule, B::Edit}},
      {"cycle_add16", {16, M::Cycle, B::Add}},
      {"cycle_edit16", {16, M::Cycle, B::Edit}},
      {"cycle_del16", {16, M::Cycle, B::Remove}},
      {"mens_add16", {16, M::Drop, B::Add}},
      {"mens_edit16", {16, M::Drop, B::Edit}},
      {"mens_del16", {16, M::Drop, B::Remove}},
      {"users_add16", {16, M::Heart, B::Add}},
      {"users_edit16", {16, M::Heart, B::Edit}},
      {"users_del16", {16, M::Heart, B::Remove}},
      {"temp_add16", {16, M::Thermometer, B::Add}},
      {"temp_edit16", {16, M::Thermometer, B::Edit}},
      {"temp_delete16", {16, M::Thermometer, B::Remove}},
      {"cervik_add16", {16, M::Mucus, B::Add}},
      {"cervik_edit16", {16, M::Mucus, B::Edit}},
      {"cervik_del16", {16, M::Mucus, B::Remove}},
      {"simpto_add16", {16, M::Symptothermal, B::Add}},
      {"simpto_edit16", {16, M::Symptothermal, B::Edit}},
      {"simpto_del16", {16, M::Symptothermal, B::Remove}},
      {"note_add16", {16, M::Note, B::Add}},
      {"note_edit16", {16, M::Note, B::Edit}},
      {"note_delete16", {16, M::Note, B::Remove}},
      // menus "Файл" and "Справка"
      {"backup16", {16, M::Floppy, B::Down}},
      {"restore16", {16, M::Floppy, B::Up}},
      {"import16", {16, M::Folder, B::Into}},
      {"sync16", {16, M::Sync, B::None}},
      {"printer16", {16, M::Printer, B::None}},
      {"help16", {16, M::Help, B::None}},
      {"update16", {16, M::Refresh, B::None}},
      {"home16", {16, M::Home, B::None}},
      // 16-pixel icons with their own transparency
      {"user_change16", {16, M::People, B::None}},
      {"exit16", {16, M::Exit, B::None}},
      {"calens16", {16, M::Calendars, B::None}},
      {"user_edit16", {16, M::Person, B::Edit}},
      {"user_delete16", {16, M::Person, B::Remove}},
      {"prefs16", {16, M::Gear, B::None}},
      {"about116", {16, M::About, B::None}},
      {"date_cell16", {16, M::DateCell, B::None}},
      // the tool bar
      {"user_change24", {24, M::People, B::None}},
      {"calens24", {24, M::Calendars, B::None}},
      {"edit_dates24", {24, M::Events, B::Edit}},
      {"stat24", {24, M::Chart, B::None}},
      {"prefs24", {24, M::Gear, B::None}},
      {"exit24", {24, M::Exit, B::None}},
      // navigation
      {"up24", {24, M::ArrowUp, B::None}},
      {"down24", {24, M::ArrowDown, B::None}},
      {"left24", {24, M::ArrowLeft, B::None}},
      {"right24", {24, M::ArrowRight, B::None}},
      {"today24", {24, M::Today, B::None}},
      {"go_mon24", {24, M::Calendar, B::Go}},
      // the record windows
      {"add24", {24, M::Calendar, B::Add}},
      {"delete24", {24, M::Calendar, B::Remove}},
      {"temp_add24", {24, M::Thermometer, B::Add}},
      {"temp_edit24", {24, M::Thermometer, B::Edit}},
      {"temp_del24", {24, M::Thermometer, B::Remove}},
      {"users24_add", {24, M::Heart, B::Add}},
      {"users24_edit", {24, M::Heart, B::Edit}},
      {"users24_del", {24, M::Heart, B::Remove}},
      {"mens24_add", {24, M::Drop, B::Add}},
      {"mens24_edit", {24, M::Drop, B::Edit}},
      {"mens24_del", {24, M::Drop, B::Remove}},
      {"cycle_add24", {24, M::Cycle, B::Add}},
      {"cycle_edit24", {24, M::Cycle, B::Edit}},
      {"cycle_del24", {24, M::Cycle, B::Remove}},
      {"cervik_add24", {24, M::Mucus, B::Add}},
      {"cervik_edit24", {24, M::Mucus, B::Edit}},
      {"cervik_del24", {24, M::Mucus, B::Remove}},
      {"simpto_add24", {24, M::Symptothermal, B::Add}},
      {"simpto_edit24", {24, M::Symptothermal, B::Edit}},
      {"simpto_del24", {24, M::Symptothermal, B::Remove}},
      {"simpto1_edit24", {24, M::Spring, B::Edit}},
      {"simpto2_edit24", {24, M::Wetness, B::Edit}},
      {"simpto3_edit24", {24, M::Position, B::Edit}},
      {"note_add24", {24, M::Note, B::Add}},
      {"note_edit24", {24, M::Note, B::Edit}},
      {"save_note24", {24, M::Note, B::Save}},
      {"note_delete24", {24, M::Note, B::Remove}},
      {"lekar24_add", {24, M::Capsule, B::Add}},
      {"lekar24_edit", {24, M::Capsule, B::Edit}},
      {"lekar24_date", {24, M::Capsule, B::Clock}},
      {"lekar24_delete", {24, M::Capsule, B::Remove}},
      {"ren24", {24, M::Field, B::None}},
      {"folder24", {24, M::Folder, B::None}},
  };
  return table;
}

}  // namespace

// Paints the picture called `name`. For example "cycle_add16" finds {16, Cycle, Add}: a 16 x 16
// image with the calendar page first and the plus over its corner.
QImage paint(const QString& name) {
  const auto it = icons().constFind(name);
  // Names such as "logo300ru" and "warning64" are absent from the table and are settled by
  // paintLarge().
  if (it == icons().cend()) return paintLarge(name);
  const Icon& icon = *it;
  // Premultiplied alpha is the format QPainter blends into most directly. A new QImage holds
  // undefined pixels, so the fill below is needed before anything is drawn.
  QImage img(icon.size, icon.size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  drawMotif(p, icon.motif, QRectF(0, 0, icon.size, icon.size));
  // Has to follow the motif: the badge clears a gap around itself in what is already painted, and
  // the motif would otherwise cover it.
  drawBadge(p, icon.badge, icon.size);
  // Closes the painter while the image is still local, so no painter is active on it when the
  // caller gets it.
  p.end();
  return img;
}

}  // namespace art
