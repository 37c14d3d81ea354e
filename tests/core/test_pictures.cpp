// The picture catalogue: loading once and sharing, retrying a failed load, masks, exact file
// names, a missing folder, and the pictures that the build paints.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include "core/builtpictures.h"
#include "core/pictures.h"
#include "platform/paths.h"

namespace {

// A temporary program folder with an empty "Resources" folder and an empty catalogue.
class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    QDir(tmp_.path()).mkdir(QStringLiteral("Resources"));
    apppaths::setAppDir(tmp_.path());
    pic::releaseAll();
  }
  void TearDown() override {
    pic::releaseAll();
    apppaths::setAppDir(QString());
  }
  QString res(const QString& file) const { return tmp_.path() + QStringLiteral("/Resources/") + file; }
  void put(const QImage& img, const QString& file, const char* format) const {
    ASSERT_TRUE(img.save(res(file), format)) << file.toStdString();
  }
  static QImage solid(int size, QRgb c) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(c);
    return img;
  }

  QTemporaryDir tmp_;
};

// The smallest GIF there is: one red pixel.
const QByteArray kGif = QByteArray::fromHex(
    "474946383961010001008000" "00ff000000000021f90400000000002c00000000010001000002024401003b");

int alphaAt(const QPixmap& pm, int x, int y) { return qAlpha(pm.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y)); }

}  // namespace

TEST_F(Pictures, LoadedOnceAndSharedAfterwards) {
  put(solid(24, 0xFF336699), QStringLiteral("add24.png"), "PNG");
  const QPixmap first = pic::add24();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.size(), QSize(24, 24));
  // Later calls take the cache, not the file: even a file gone or changed is not read again.
  ASSERT_TRUE(QFile::remove(res(QStringLiteral("add24.png"))));
  EXPECT_EQ(pic::add24().cacheKey(), first.cacheKey());
  put(solid(30, 0xFFFF0000), QStringLiteral("add24.png"), "PNG");
  EXPECT_EQ(pic::add24().cacheKey(), first.cacheKey());
  EXPECT_EQ(picture(QStringLiteral("add24")).cacheKey(), first.cacheKey());
}

TEST_F(Pictures, FailedLoadIsRetriedAtTheNextUse) {
  EXPECT_TRUE(pic::folder24().isNull());
  EXPECT_TRUE(picture(QStringLiteral("folder24")).isNull());
  // A file that is there but holds no picture fails the same way and is not kept.
  QFile junk(res(QStringLiteral("folder24.png")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  EXPECT_TRUE(pic::folder24().isNull());
  ASSERT_TRUE(QFile::remove(res(QStringLiteral("folder24.png"))));
  put(solid(24, 0xFF00AA00), QStringLiteral("folder24.png"), "PNG");
  const QPixmap now = pic::folder24();
  ASSERT_FALSE(now.isNull());
  EXPECT_EQ(now.toImage().pixel(3, 3), 0xFF00AA00u);
  EXPECT_EQ(pic::folder24().cacheKey(), now.cacheKey());
}

TEST_F(Pictures, MaskMakesExactlyItsPixelsTransparent) {
  // Icon: opaque, but for one pixel at half alpha. Mask: a black top half, a white bottom half,
  // and a few greys; smaller than the icon, so the last column keeps the icon's own alpha.
  QImage icon = solid(16, 0xFFCC3344);
  icon.setPixel(2, 2, qRgba(0xCC, 0x33, 0x44, 128));
  icon.setPixel(3, 12, qRgba(0xCC, 0x33, 0x44, 128));
  put(icon, QStringLiteral("note16.png"), "PNG");
  QImage mask(15, 16, QImage::Format_RGB32);
  mask.fill(Qt::black);
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 15; ++x) mask.setPixel(x, y, qRgb(255, 255, 255));
  mask.setPixel(5, 3, qRgb(128, 128, 128));
  mask.setPixel(6, 3, qRgb(64, 64, 64));
  mask.setPixel(3, 12, qRgb(0, 0, 0));
  put(mask, QStringLiteral("note16_mask.bmp"), "BMP");

  const QPixmap pm = pic::note16();
  ASSERT_FALSE(pm.isNull());
  const struct { int x, y, alpha; } cases[] = {
      {0, 0, 255},   // black: opaque
      {14, 7, 255},  // black, last column of the mask
      {2, 2, 128},   // black keeps the icon's own half alpha
      {5, 3, 127},   // grey 128: half
      {6, 3, 191},   // grey 64: three quarters
      {0, 8, 0},     // white: transparent
      {14, 15, 0},
      {3, 12, 128},  // black in the white half keeps the icon's alpha
      {15, 0, 255},  // outside the mask: the icon's own alpha
      {15, 15, 255},
  };
  for (const auto& c : cases) EXPECT_EQ(alphaAt(pm, c.x, c.y), c.alpha) << c.x << "," << c.y;
  // Colours stay as they were where anything shows.
  EXPECT_EQ(pm.toImage().convertToFormat(QImage::Format_ARGB32).pixel(0, 0), 0xFFCC3344u);

  // The mask is applied once: the cached icon comes back unchanged, even with a new mask file.
  QImage black(16, 16, QImage::Format_RGB32);
  black.fill(Qt::black);
  put(black, QStringLiteral("note16_mask.bmp"), "BMP");
  pic::note16_mask();
  const QPixmap again = pic::note16();
  EXPECT_EQ(again.cacheKey(), pm.cacheKey());
  EXPECT_EQ(alphaAt(again, 0, 8), 0);
}

TEST_F(Pictures, PngMaskAndMissingMask) {
  put(solid(16, 0xFF2288CC), QStringLiteral("mens16.png"), "PNG");
  QImage mask(16, 16, QImage::Format_Grayscale8);
  mask.fill(255);
  mask.setPixel(7, 7, 0);
  put(mask, QStringLiteral("mens16_mask.png"), "PNG");
  const QPixmap mens = pic::mens16();
  EXPECT_EQ(alphaAt(mens, 7, 7), 255);
  EXPECT_EQ(alphaAt(mens, 0, 0), 0);

  // An icon whose mask file is missing is shown with its own alpha, and kept.
  put(solid(16, 0xFF2288CC), QStringLiteral("sync16.png"), "PNG");
  const QPixmap sync = pic::sync16();
  ASSERT_FALSE(sync.isNull());
  EXPECT_EQ(alphaAt(sync, 0, 0), 255);
  EXPECT_TRUE(pic::sync16_mask().isNull());
  EXPECT_EQ(pic::sync16().cacheKey(), sync.cacheKey());
}

TEST_F(Pictures, GifLogoIsFoundOnlyByItsExactName) {
  QFile lower(res(QStringLiteral("logo176.gif")));
  ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
  lower.write(kGif);
  lower.close();
  EXPECT_TRUE(pic::logo176().isNull());

  QFile exact(res(QStringLiteral("logo176.GIF")));
  ASSERT_TRUE(exact.open(QIODevice::WriteOnly));
  exact.write(kGif);
  exact.close();
  const QPixmap logo = pic::logo176();
  ASSERT_FALSE(logo.isNull());
  EXPECT_EQ(logo.size(), QSize(1, 1));
  EXPECT_EQ(logo.toImage().pixel(0, 0) | 0xFF000000u, 0xFFFF0000u);
}

TEST_F(Pictures, FormatFollowsTheContentNotTheName) {
  // A PNG file under a ".bmp" name still loads as what it holds.
  QImage mask(16, 16, QImage::Format_RGB32);
  mask.fill(Qt::white);
  put(mask, QStringLiteral("help16_mask.bmp"), "PNG");
  put(solid(16, 0xFF000000), QStringLiteral("help16.png"), "PNG");
  EXPECT_EQ(alphaAt(pic::help16(), 4, 4), 0);
}

TEST_F(Pictures, MissingFolderGivesNullPicturesWithoutCrash) {
  apppaths::setAppDir(tmp_.path() + QStringLiteral("/nowhere"));
  for (const pic::Entry& e : pic::entries()) {
    EXPECT_TRUE(e.get().isNull()) << e.name;
    EXPECT_TRUE(picture(QLatin1String(e.name)).isNull()) << e.name;
  }
  EXPECT_TRUE(picture(QStringLiteral("no_such_picture")).isNull());
}

TEST(PictureList, NamesFilesAndMasks) {
  const auto all = pic::entries();
  ASSERT_EQ(all.size(), 143u);
  QSet<QString> names, files;
  int masked = 0, bmp = 0;
  for (const pic::Entry& e : all) {
    names.insert(QLatin1String(e.name));
    files.insert(QLatin1String(e.file));
    if (QString::fromLatin1(e.file).endsWith(QLatin1String(".bmp"))) ++bmp;
    if (!e.mask) continue;
    ++masked;
    EXPECT_EQ(QString::fromLatin1(e.mask), QLatin1String(e.name) + QStringLiteral("_mask"));
  }
  EXPECT_EQ(names.size(), 143);
  EXPECT_EQ(files.size(), 143);
  EXPECT_EQ(masked, 43);
  EXPECT_EQ(bmp, 41);
  EXPECT_TRUE(files.contains(QStringLiteral("logo176.GIF")));
  EXPECT_TRUE(files.contains(QStringLiteral("mens16_mask.png")));
  EXPECT_TRUE(files.contains(QStringLiteral("sync16_mask.png")));
  EXPECT_TRUE(files.contains(QStringLiteral("users24_add.png")));
  EXPECT_TRUE(files.contains(QStringLiteral("about116.png")));
}


QSize expectedSize(const QString& name) {
  if (name == QLatin1String("logo300ru")) return {300, 330};
  if (name == QLatin1String("logo176")) return {176, 176};
  if (name == QLatin1String("logo128ru")) return {128, 128};
  if (name == QLatin1String("warning64")) return {64, 64};
  if (name == QLatin1String("about116") || name.contains(QLatin1String("16"))) return {16, 16};
  return {24, 24};
}

TEST_F(BuiltPictures, AllFilesPresentAndLoading) {
  const QStringList listed = QDir(apppaths::resourceDir()).entryList(QDir::Files);
  const QSet<QString> present(listed.begin(), listed.end());
  for (const pic::Entry& e : pic::entries()) {
    EXPECT_TRUE(present.contains(QLatin1String(e.file))) << e.file;
    const QPixmap pm = e.get();
    ASSERT_FALSE(pm.isNull()) << e.file;
    EXPECT_EQ(pm.size(), expectedSize(QLatin1String(e.name))) << e.name;
  }
}

TEST_F(BuiltPictures, MaskedIconsAreTransparentAroundTheirShape) {
  for (const pic::Entry& e : pic::entries()) {
    if (!e.mask) continue;
    const QImage img = e.get().toImage().convertToFormat(QImage::Format_ARGB32);
    int clear = 0, opaque = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const int a = qAlpha(img.pixel(x, y));
        clear += a == 0;
        opaque += a == 255;
      }
    EXPECT_GT(clear, 10) << e.name;
    EXPECT_GT(opaque, 25) << e.name;
  }
}
