// Paints every picture of the program's catalogue and writes it into the folder given on the
// command line, with the catalogue's file names and formats: PNG icons, BMP and PNG masks cut
// from the masked icons' alpha (black opaque, white transparent), and a GIF logo.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "artwork/artwork.h"
#include "artwork/gifwriter.h"

namespace {

// The window colour a GIF's partly transparent edge pixels are laid over.
const QColor kWindow(0xEF, 0xEF, 0xEF);

int gFailures = 0;

void fail(const QString& what) {
  std::fprintf(stderr, "artwork: %s\n", qPrintable(what));
  ++gFailures;
}

QString formatOf(const QString& file) { return QFileInfo(file).suffix().toUpper(); }

bool save(const QImage& img, const QString& path) {
  const QString fmt = formatOf(path);
  if (fmt == QLatin1String("GIF")) {
    const QImage indexed = art::toGifPalette(img, kWindow);
    if (!art::writeGif(indexed, path)) return false;
    // Read it back: every pixel must come out as written.
    const QImage back = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QImage want = indexed.convertToFormat(QImage::Format_ARGB32);
    if (back.size() != want.size()) return false;
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x) {
        const QRgb a = back.pixel(x, y), b = want.pixel(x, y);
        if (qAlpha(a) != qAlpha(b) || (qAlpha(b) && (a & 0xFFFFFF) != (b & 0xFFFFFF))) return false;
      }
    return true;
  }
  return img.save(path, fmt.toLatin1().constData());
}

// A masked icon's own file holds its colours opaque (white where nothing is drawn); the mask
// holds the transparency as grey: 255 - alpha.
void writeMasked(const QString& dir, const QString& name, const QString& file, const QString& maskFile) {
  const QImage painted = art::paint(name);
  if (painted.isNull()) return fail(QStringLiteral("nothing paints %1").arg(name));
  const QImage straight = painted.convertToFormat(QImage::Format_ARGB32);
  QImage colour(straight.size(), QImage::Format_RGB32);
  QImage mask(straight.size(), QImage::Format_Indexed8);
  QList<QRgb> greys;
  for (int i = 0; i < 256; ++i) greys.append(qRgb(i, i, i));
  mask.setColorTable(greys);
  for (int y = 0; y < straight.height(); ++y)
    for (int x = 0; x < straight.width(); ++x) {
      const QRgb px = straight.pixel(x, y);
      colour.setPixel(x, y, qAlpha(px) ? (px | 0xFF000000) : 0xFFFFFFFF);
      mask.setPixel(x, y, uint(255 - qAlpha(px)));
    }
  const QImage maskOut = formatOf(maskFile) == QLatin1String("PNG") ? mask.convertToFormat(QImage::Format_Grayscale8) : mask;
  if (!save(colour, dir + QLatin1Char('/') + file)) fail(QStringLiteral("cannot write %1").arg(file));
  if (!save(maskOut, dir + QLatin1Char('/') + maskFile)) fail(QStringLiteral("cannot write %1").arg(maskFile));
}

void writePlain(const QString& dir, const QString& name, const QString& file) {
  const QImage painted = art::paint(name);
  if (painted.isNull()) return fail(QStringLiteral("nothing paints %1").arg(name));
  if (!save(painted, dir + QLatin1Char('/') + file)) fail(QStringLiteral("cannot write %1").arg(file));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(dir)) {
    fail(QStringLiteral("cannot make %1").arg(dir));
    return 1;
  }
  QHash<QString, QString> maskFiles;
#define VLS_PICTURE(name, file) maskFiles.insert(QStringLiteral(#name), QStringLiteral(file));
#define VLS_MASKED(name, file, mask)
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED
  QSet<QString> masks;
#define VLS_PICTURE(name, file)
#define VLS_MASKED(name, file, mask) masks.insert(QStringLiteral(#mask));
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED
  int written = 0;
#define VLS_MASKED(name, file, mask) \
  writeMasked(dir, QStringLiteral(#name), QStringLiteral(file), maskFiles.value(QStringLiteral(#mask))), written += 2;
#define VLS_PICTURE(name, file) \
  if (!masks.contains(QStringLiteral(#name))) writePlain(dir, QStringLiteral(#name), QStringLiteral(file)), ++written;
#include "core/picturelist.h"
#undef VLS_PICTURE
#undef VLS_MASKED
  if (gFailures) return 1;
  std::printf("artwork: %d pictures in %s\n", written, qPrintable(dir));
  return 0;
}
