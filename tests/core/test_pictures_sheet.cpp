// Contact sheets of the painted pictures, loaded through the catalogue, for a look:
// the 16-pixel icons at 1x and 4x, the 24-pixel icons at 1x and 3x, the masked icons over a
// checkerboard and a dark background, a menu as the user sees it, and the logos.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "core/builtpictures.h"
#include "core/pictures.h"
#include "platform/paths.h"
#include "support/testenv.h"

namespace {

// Adds file output to the fixture that points the catalogue at the built pictures. The sheets are
// meant for the eye, so little is asserted about their look.
class PictureSheets : public BuiltPictures {
 protected:
  // The image format follows the file's suffix. A failed assertion leaves only this function, so a
  // test goes on to its next sheet.
  static void save(const QImage& img, const char* file) {
    const QString path = artifactDir() + QLatin1Char('/') + QLatin1String(file);
    ASSERT_TRUE(img.save(path)) << path.toStdString();
  }
};

// Keeps the catalogue's order, so a picture's place on a sheet follows its place in the list.
std::vector<pic::Entry> select(bool (*keep)(const pic::Entry&)) {
  std::vector<pic::Entry> out;
  for (const pic::Entry& e : pic::entries())
    if (keep(e)) out.push_back(e);
  return out;
}

bool isMask(const pic::Entry& e) { return QByteArray(e.name).endsWith("_mask"); }
// Size is judged by the name alone, so "about116" counts as a 16-pixel icon while "logo176" does
// not. Mask pictures carry the number too and have to be excluded first.
bool is16(const pic::Entry& e) { return !isMask(e) && (QByteArray(e.name).contains("16")); }
bool is24(const pic::Entry& e) { return !isMask(e) && QByteArray(e.name).contains("24"); }
// True for an icon that has a mask, not for the mask picture itself.
bool isMasked(const pic::Entry& e) { return e.mask != nullptr; }

// Squares are counted from the rectangle's own corner, which is therefore white; an odd sum of
// column and row gives grey. Squares at the far edges are cut to the rectangle.
void checker(QPainter& p, const QRect& r, int cell) {
  for (int y = r.top(); y < r.bottom(); y += cell)
    for (int x = r.left(); x < r.right(); x += cell)
      p.fillRect(QRect(x, y, cell, cell).intersected(r), ((x - r.left()) / cell + (y - r.top()) / cell) % 2 ? QColor(0xCC, 0xCC, 0xCC) : Qt::white);
}

QImage sheet(const std::vector<pic::Entry>& list, int scale, int cols, const QColor& bg, bool checkers) {
  const int big = 24 * scale;
  // Cells are sized for a 24-pixel icon, with room for the 1x copy beside it and the name below.
  // At scale 4 a cell is 152 by 126; at scale 3 the width would be 128, so the minimum of 150
  // applies.
  const int cellW = std::max(big + 56, 150), cellH = big + 30;
  // Rounds up: 51 icons in 8 columns take (51 + 7) / 8 = 7 rows.
  const int rows = int((list.size() + cols - 1) / cols);
  QImage img(cols * cellW + 20, rows * cellH + 20, QImage::Format_ARGB32);
  img.fill(bg);
  QPainter p(&img);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(10);
  p.setFont(f);
  p.setPen(bg.lightness() < 128 ? QColor(0xDD, 0xDD, 0xDD) : QColor(0x33, 0x33, 0x33));
  for (size_t i = 0; i < list.size(); ++i) {
    const QPixmap pm = list[i].get();
    const int x = 10 + int(i % cols) * cellW, y = 10 + int(i / cols) * cellH;
    const QRect zoom(x, y, pm.width() * scale, pm.height() * scale);
    // Each square spans two icon pixels at any scale, for example 8 sheet pixels at scale 4.
    if (checkers) checker(p, zoom, scale * 2);
    // Fast scaling repeats pixels without blending, so single icon pixels stay visible as sharp
    // blocks.
    p.drawPixmap(zoom, pm.scaled(zoom.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    const QRect one(zoom.right() + 10, y, pm.width(), pm.height());
    if (checkers) checker(p, one, 4);
    p.drawPixmap(one.topLeft(), pm);
    p.drawText(QRect(x, y + big + 2, cellW - 6, 20), Qt::AlignLeft | Qt::AlignTop, QLatin1String(list[i].name));
  }
  p.end();
  return img;
}

}  // namespace

TEST_F(PictureSheets, Icons) {
  const auto i16 = select(is16), i24 = select(is24), masked = select(isMasked);
  // These counts tie the sheets to the catalogue: adding or removing an icon of either size means
  // changing them. A mismatch ends the test before any sheet is written.
  ASSERT_EQ(i16.size(), 51u);
  ASSERT_EQ(i24.size(), 45u);
  save(sheet(i16, 4, 8, Qt::white, false), "pictures_16.png");
  save(sheet(i24, 3, 8, Qt::white, false), "pictures_24.png");
  save(sheet(masked, 4, 8, Qt::white, true), "pictures_masked_checker.png");
  save(sheet(masked, 4, 8, QColor(0x2B, 0x2F, 0x36), false), "pictures_masked_dark.png");
}

TEST_F(PictureSheets, AsInAMenuAndATool) {
  // 1x icons on a light and a dark menu, and the 24-pixel ones on buttons, as they are shown.
  QImage img(760, 420, QImage::Format_ARGB32);
  img.fill(QColor(0xEF, 0xEF, 0xEF));
  QPainter p(&img);
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(12);
  p.setFont(f);
  // Draws entries from `from` up to but not including `to`. A row is 22 high, which leaves 3
  // pixels above and below a 16-pixel icon. The index is not checked, so the catalogue must hold
  // at least `to` entries.
  const auto menu = [&](int x0, const QColor& bg, const QColor& fg, int from, int to) {
    p.fillRect(QRect(x0, 10, 180, 22 * (to - from) + 8), bg);
    int y = 14;
    for (int i = from; i < to; ++i) {
      const pic::Entry& e = pic::entries()[size_t(i)];
      p.drawPixmap(x0 + 6, y + 3, e.get());
      p.setPen(fg);
      p.drawText(QPoint(x0 + 30, y + 15), QLatin1String(e.name));
      y += 22;
    }
  };
  menu(10, Qt::white, Qt::black, 0, 17);
  menu(200, QColor(0x33, 0x37, 0x3E), QColor(0xEE, 0xEE, 0xEE), 17, 34);
  menu(390, Qt::white, Qt::black, 34, 43);
  // The buttons start below the third menu, whose nine rows end at 216.
  int x = 390, y = 230;
  for (const pic::Entry& e : select(is24)) {
    p.setPen(QColor(0xAA, 0xAA, 0xAA));
    p.setBrush(QColor(0xF8, 0xF8, 0xF8));
    p.drawRoundedRect(QRect(x, y, 30, 30), 3, 3);
    p.drawPixmap(x + 3, y + 3, e.get());
    x += 34;
    // Eleven buttons fit a row, since the last one starts at exactly 730. The 45 icons thus take
    // five rows.
    if (x > 730) x = 390, y += 34;
  }
  p.end();
  save(img, "pictures_in_use.png");
}

TEST_F(PictureSheets, Logos) {
  QImage img(860, 360, QImage::Format_ARGB32);
  img.fill(QColor(0xEF, 0xEF, 0xEF));
  QPainter p(&img);
  p.drawPixmap(10, 10, pic::logo300ru());
  p.fillRect(QRect(330, 10, 190, 190), QColor(0xEF, 0xEF, 0xEF));
  p.setPen(QColor(0xBB, 0xBB, 0xBB));
  // An outline drawn with a one-pixel pen covers one pixel more than its rectangle, so 189 gives a
  // frame of 190. The logo's offset of 7 centres its 176 pixels in it; the frames that follow work
  // the same way.
  p.drawRect(QRect(330, 10, 189, 189));
  p.drawPixmap(330 + 7, 10 + 7, pic::logo176());
  p.drawRect(QRect(540, 10, 139, 139));
  p.drawPixmap(540 + 6, 10 + 6, pic::logo128ru());
  p.drawRect(QRect(700, 10, 69, 69));
  p.drawPixmap(703, 13, pic::warning64());
  // Repeats two of the pictures on white, to compare their edges with those on the grey
  // background.
  p.fillRect(QRect(540, 170, 310, 180), Qt::white);
  p.drawPixmap(550, 180, pic::logo128ru());
  p.drawPixmap(690, 180, pic::warning64());
  p.end();
  save(img, "pictures_logos.png");
}
