/*
 * Prepares the global state that reports read (database, current user, clock, views and colours)
 * before each test and detaches it afterwards. Tests add records through the fixture, redirect
 * printing to a PDF file, and then examine pictures pixel by pixel with the free functions. The
 * views are registered by address, so they must be unregistered before the fixture object goes.
 */
#include "ui/reports/reportsfixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>

#include "core/properties.h"
#include "engine/engineview.h"

void ReportsTest::SetUp() {
  ASSERT_TRUE(env.openDatabase());
  user = env.addUser(QStringLiteral("Анна"));
  ASSERT_GT(user, 0);
  gpCurUser = user;
  gpCurUserText = QStringLiteral("Анна");
  fake().setNow(QDateTime(QDate(2012, 6, 15), QTime(10, 30)));
  view.calendarId = 1;
  setRenderView(&view);
  setEngineView(&view);
  gpMonColorBackFill = Color(0xF8F4E8);
  gpColToday = Color(0xE07010);
  gpColMesBeg = Color(0x3C9A5E);
  gpColOvul = Color(0x20C0C8);
  gpColMens = Color(0xB01020);
  gpColSex = Color(0x3080E8);
  gpColBazal = Color(0x10A050);
  gpColCervik = Color(0xA06A6A);
  gpColSimpto = Color(0x98A010);
}

void ReportsTest::TearDown() {
  // Dialogs are closed and their deferred deletes carried out while the views are still
  // registered.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Rejected);
  flushDeletes();
  setRenderView(nullptr);
  setEngineView(nullptr);
}

void ReportsTest::addRecord(const QString& type, const QString& date, const QString& value, int calenId) {
  // A date of 10 characters gets midnight added; a longer one is stored as given.
  ASSERT_TRUE(gpDB->execute(
      QStringLiteral("insert into Users_Dates(UserID, CalenID, Date, Type, Value) values(?, ?, ?, ?, ?)"),
      {gpCurUser, calenId, date.size() == 10 ? date + QStringLiteral(" 00:00:00") : date, type, value}));
  ASSERT_TRUE(gpDB->commit());
}

QString ReportsTest::printToPdf(const QString& name) {
  const QString pdf = env.file(name);
  // The path is captured by value because the function runs later, after this one has returned.
  fake().preparePrinter = [pdf](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };
  return pdf;
}

void ReportsTest::flushDeletes() {
  // Deferred deletes are sent explicitly, as processing events alone need not deliver them outside
  // a running event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The text must be a readable date: the result is dereferenced without a check.
VDate day(const char* sqlDate) { return *VDate::parseSql(QString::fromLatin1(sqlDate)); }

// The mask removes the alpha byte: 0xFFB01020 becomes 0xB01020.
unsigned pixelRgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

int countColour(const QImage& img, const QRect& r, unsigned rgb) {
  int n = 0;
  // QRect's right and bottom are inclusive; pixels outside the picture are skipped.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.rect().contains(x, y) && pixelRgb(img, x, y) == rgb) ++n;
  return n;
}

bool colourNear(const QImage& img, int x, int y, unsigned rgb, int radius, int tolerance) {
  const QColor want = QColor::fromRgb(rgb);
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      if (!img.rect().contains(x + dx, y + dy)) continue;
      const QColor c = img.pixelColor(x + dx, y + dy);
      // One and the same pixel must match in all three channels.
      if (qAbs(c.red() - want.red()) <= tolerance && qAbs(c.green() - want.green()) <= tolerance &&
          qAbs(c.blue() - want.blue()) <= tolerance)
        return true;
    }
  return false;
}

void saveArtifact(const QImage& img, const QString& name) { img.save(QDir(artifactDir()).filePath(name)); }
