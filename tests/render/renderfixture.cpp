/*
 * Builds the application and the fixed state that rendering tests start from, then paints months
 * into images and reads their pixels back. The application comes first, since its screens are
 * settled at start-up; SetUp then opens the database and sets the globals that the painter reads.
 * Records added for the current user and calendar reach the picture through those globals and the
 * view. The expected cell geometry is computed separately from the font, so tests know where to
 * look in the image.
 */
#include "render/renderfixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include "core/properties.h"
#include "platform/surface.h"
#include "render/monthpainter.h"

// The rendering tests' application: on the offscreen platform, the main screen as the platform's
// own (800 x 800, 96 dots per inch, pixel ratio 1) and beside it a screen of pixel ratio 2 and
// one of 144 dots per inch, for the canvases that move between screens. The platform orders
// the screens by name; the first is the main one.
QApplication* makeTestApplication(int& argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return new QApplication(argc, argv);
  // The platform reads the file while the application starts.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("screens.json"));
  QFile f(path);
  // A colon separates options in the platform string, so a path containing one, such as a drive
  // letter, would be cut short; the plain application is used instead.
  if (!dir.isValid() || path.contains(QLatin1Char(':')) || !f.open(QIODevice::WriteOnly))
    return new QApplication(argc, argv);
  f.write(R"({"screens": [
    {"name": "1-main", "x": 0, "y": 0, "width": 800, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "2-ratio2", "x": 800, "y": 0, "width": 800, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2},
    {"name": "3-dpi144", "x": 1600, "y": 0, "width": 800, "height": 800, "logicalDpi": 144, "logicalBaseDpi": 144, "dpr": 1}
  ]})");
  // Closing flushes the text to disk before the application reads it.
  f.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
  auto* app = new QApplication(argc, argv);
  // The temporary folder vanishes on return, so the variable must not keep pointing into it, for
  // instance for child processes.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return app;
}

QScreen* testScreen(const char* name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == QLatin1String(name)) return s;
  return nullptr;
}

void RenderTest::SetUp() {
  // A fatal failure here makes the framework skip the test body, though TearDown still runs.
  ASSERT_TRUE(env.openDatabase());
  user = env.addUser(QStringLiteral("Анна"));
  ASSERT_GT(user, 0);
  gpCurUser = user;
  gpCurUserText = QStringLiteral("Анна");
  const QString face = QStringLiteral("DejaVu Sans");
  gpsCurMonFont = face;
  gpsWeekFont = face;
  gpsDayFont = face;
  gpMonHNum = 3;
  gpMonVNum = 3;
  // Counting from November 2011, position 5 of the 3 x 3 grid is March 2012, the month that holds
  // both the current position and the fixed clock's day.
  gpFirstMon = VDate::fromFields(2011, 11, 1);
  gpCurPos = VDate::fromFields(2012, 3, 1);
  gpActiveIndex = 5;
  env.services().setNow(QDateTime(QDate(2012, 3, 8), QTime(15, 0)));
  view.calendarId = 1;
  view.calendarName = QStringLiteral("Календарь без имени");
  setRenderView(&view);
  setEngineView(&view);
}

void RenderTest::TearDown() {
  // The registered pointers refer to a fixture member, so they are cleared before it is destroyed.
  setRenderView(nullptr);
  setEngineView(nullptr);
}

// The string must be a valid date, because the parsed result is dereferenced unchecked.
VDate dayOf(const char* sqlDate) { return *VDate::parseSql(QString::fromLatin1(sqlDate)); }

void RenderTest::addRecord(const QString& type, const QString& date, const QString& value) {
  ASSERT_TRUE(gpDB->execute(
      QStringLiteral("insert into Users_Dates(UserID, CalenID, Date, Type, Value) values(?, ?, ?, ?, ?)"),
      {gpCurUser, view.calendarId, date + QStringLiteral(" 00:00:00"), type, value}));
  ASSERT_TRUE(gpDB->commit());
}

QImage RenderTest::paintMonth(int p, int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // Magenta marks whatever the painter leaves untouched.
  img.fill(Qt::magenta);
  QPainter painter(&img);
  Surface g(painter);
  mcOrigPaint(p, g, 0, 0, 0, 0);
  painter.end();
  return img;
}

void RenderTest::useProbeColours() {
  // The fourteen values all differ, so an exact match identifies one mark; a new colour must be
  // distinct too.
  gpColToday = Color(0xE07010);
  gpColMesBeg = Color(0x3C9A5E);
  gpColMesNext = Color(0x9A3C8E);
  gpColOvul = Color(0x20C0C8);
  gpColHighVer = Color(0x60D040);
  gpColLowVer = Color(0xD0D050);
  gpColMens = Color(0xB01020);
  gpColBazal = Color(0x10A050);
  gpColNote = Color(0xC8B030);
  gpColBoy = Color(0x1060D0);
  gpColGirl = Color(0xD01088);
  gpColSex = Color(0x3080E8);
  gpColCervik = Color(0xA06A6A);
  gpColSimpto = Color(0x98A010);
}

void RenderTest::saveArtifact(const QImage& img, const QString& name) {
  img.save(QDir(artifactDir()).filePath(name));
}

// The mask drops alpha: 0xFF3C9A5E becomes 0x3C9A5E.
unsigned pixelRgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

int countColour(const QImage& img, const QRect& r, unsigned rgb) {
  int n = 0;
  // right() and bottom() are inclusive, and an empty rectangle gives no passes. Parts outside the
  // image are skipped.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && pixelRgb(img, x, y) == rgb) ++n;
  return n;
}

Cells cellsFor(int W, int H) {
  QFont f(gpsWeekFont);
  f.setPointSizeF(gpWeekFonSize > 0 ? gpWeekFonSize : QGuiApplication::font().pointSizeF());
  f.setBold(gpbWeekBold);
  QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
  // Measuring against an image uses its resolution, not a screen's, matching what is painted into
  // images.
  const QFontMetrics fm(f, &probe);
  Cells c;
  // With ascent 10 and descent 3, hh is 34 and top 35; a 188 x 181 month then has cells of 26 x
  // 24, the remainders being dropped.
  c.hh = 2 * (fm.ascent() + fm.descent() + 4);
  c.top = c.hh + 1;
  c.cw = W / 7;
  c.rh = (H - c.top) / 6;
  return c;
}

QRect Cells::dayCell(const QDate& d) const {
  const int first = QDate(d.year(), d.month(), 1).dayOfWeek();
  // For 8 March 2012 the month starts on a Thursday (4), so t = 3 + 7 = 10: column 3, row 1.
  const int t = first - 1 + d.day() - 1;
  return cell(t % 7, t / 7);
}
