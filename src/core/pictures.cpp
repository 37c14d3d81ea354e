#include "core/pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <array>
#include <memory>

#include "platform/paths.h"

namespace {

enum Id : int {
#define VLS_PICTURE(name, file) id_##name,
#define VLS_MASKED(name, file, mask) id_##name,
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED
  kCount
};

constexpr int kNoMask = -1;

struct Def {
  const char* file;
  int mask;
};

constexpr Def kDefs[kCount] = {
#define VLS_PICTURE(name, file) {file, kNoMask},
#define VLS_MASKED(name, file, mask) {file, id_##mask},
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED
};

// The cache slots live on the heap and go when the application object goes, so no pixmap
// outlives the GUI.
using Slots = std::array<QPixmap, kCount>;
std::unique_ptr<Slots> gSlots;

bool gHooked = false;

Slots& cache() {
  if (!gSlots) gSlots = std::make_unique<Slots>();
  if (!gHooked && QCoreApplication::instance()) {
    qAddPostRoutine([] {
      gSlots.reset();
      gHooked = false;
    });
    gHooked = true;
  }
  return *gSlots;
}

QImage readImage(const QString& path) {
  if (!QFile::exists(path)) return QImage();
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);  // PNG, GIF or BMP, whatever the file holds
  return reader.read();
}

// The icon with the mask laid over it from the top left corner, pixel by pixel.
QImage withMask(const QImage& icon, const QImage& mask) {
  QImage out = icon.convertToFormat(QImage::Format_ARGB32);
  const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
  const int w = qMin(out.width(), m.width());
  const int h = qMin(out.height(), m.height());
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    const QRgb* mrow = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int opacity = (255 - qGray(mrow[x])) * qAlpha(mrow[x]) / 255;
      const int alpha = (qAlpha(row[x]) * opacity + 127) / 255;
      row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
    }
  }
  return out;
}

QPixmap load(int id) {
  QPixmap& slot = cache()[id];
  if (!slot.isNull()) return slot;
  const QString dir = apppaths::resourceDir();
  if (dir.isEmpty()) return QPixmap();
  const QImage image = readImage(dir + QLatin1Char('/') + QLatin1String(kDefs[id].file));
  if (image.isNull()) return QPixmap();
  slot = QPixmap::fromImage(image);
  // A masked icon gets its mask once, here; a mask that fails to load leaves the icon as it is.
  if (kDefs[id].mask != kNoMask) {
    const QPixmap mask = load(kDefs[id].mask);
    if (!mask.isNull()) slot = QPixmap::fromImage(withMask(image, mask.toImage()));
  }
  return slot;
}

constexpr pic::Entry kEntries[kCount] = {
#define VLS_PICTURE(name, file) {#name, file, nullptr, &pic::name},
#define VLS_MASKED(name, file, mask) {#name, file, #mask, &pic::name},
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED
};

}  // namespace

namespace pic {

#define VLS_PICTURE(name, file) \
  QPixmap name() { return load(id_##name); }
#define VLS_MASKED(name, file, mask) VLS_PICTURE(name, file)
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED

std::span<const Entry> entries() { return kEntries; }

void releaseAll() {
  if (gSlots) gSlots->fill(QPixmap());
}

}  // namespace pic

QPixmap picture(const QString& name) {
  static const QHash<QString, int> byName = [] {
    QHash<QString, int> h;
    for (int i = 0; i < kCount; ++i) h.insert(QLatin1String(kEntries[i].name), i);
    return h;
  }();
  const auto it = byName.constFind(name);
  return it == byName.cend() ? QPixmap() : load(*it);
}
