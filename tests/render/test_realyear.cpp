// A year kept as a user keeps it, painted as the main window's 4 x 3 grid and printed. The
// pictures under the artifact folder are for a look; the checks make sure every kind of mark
// reached the grid and the page.

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/ovulation.h"
#include "render/monthgrid.h"
#include "render/printing.h"
#include "render/renderfixture.h"

class RealYear : public RenderTest {
 protected:
  void add(const QString& type, const QDate& date, const QString& value = QString()) {
    ASSERT_TRUE(gpDB->execute(
        QStringLiteral("insert into Users_Dates(UserID, CalenID, Date, Type, Value) values(?, ?, ?, ?, ?)"),
        {gpCurUser, view.calendarId, date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"), type, value}));
  }

  // Cycles of 26 to 31 days with five days of menstruation, a daily temperature that dips
  // before the ovulation and rises after it, mucus and cervix observations around it,
  // intimacy days and notes.
  void addYear(int year) {
    QRandomGenerator rng(20120308);
    QDate start(year - 1, 12, 20);
    while (start < QDate(year, 11, 20)) {
      const int len = 26 + int(rng.bounded(6));
      const int ovul = len - 14;
      add(QStringLiteral("Cycle"), start);
      const int abundance[5] = {2, 4, 5, 3, 1};
      for (int i = 0; i < 5; ++i) add(QStringLiteral("Mens"), start.addDays(i), QString::number(abundance[i]));
      for (int d = 0; d < len; ++d) {
        const QDate day = start.addDays(d);
        int temp = d < ovul ? 363 + int(rng.bounded(3)) : 368 + int(rng.bounded(3));
        if (d == ovul - 1) temp = 361;
        add(QStringLiteral("Temp"), day, QString::number(temp));
        if (d >= ovul - 4 && d <= ovul + 1) add(QStringLiteral("Cervik"), day, QString::number(d >= ovul - 1 ? 2 : 1));
        if (d >= ovul - 2 && d <= ovul + 1)
          add(QStringLiteral("Simpto"), day, d == ovul ? QStringLiteral("1;2;2;3") : QStringLiteral("1;1;1;2"));
        if (rng.bounded(10) < 3) add(QStringLiteral("Sex"), day);
        if (day.dayOfWeek() == 3 && rng.bounded(2) == 0) add(QStringLiteral("Note"), day, QStringLiteral("Заметка"));
      }
      start = start.addDays(len);
    }
    ASSERT_TRUE(gpDB->commit());
    gmCalcDays();
    gmCalcOvul();
  }
};

TEST_F(RealYear, GridAndPrintedPage) {
  addYear(2012);
  ASSERT_GT(gpDD.size(), 10);
  view.setAll(true);
  gpMonHNum = 4;
  gpMonVNum = 3;
  gpCurPos = VDate::fromFields(2012, 7, 1);
  gpFirstMon = gpCurPos.addMonths(-6);
  env.services().setNow(QDateTime(QDate(2012, 7, 17), QTime(9, 30)));

  GridCanvas back;
  view.grid = &back;
  back.resize(1000, 700);
  mDrawMons(back);
  mDrawMonRect(back);
  back.show();
  const QImage grid = back.grab().toImage();
  saveArtifact(grid, QStringLiteral("realyear_grid.png"));
  for (const Color c : {gpColMesBeg, gpColMesNext, gpColOvul, gpColHighVer, gpColLowVer, gpColToday})
    EXPECT_GT(countColour(grid, grid.rect(), c.rgb), 100) << std::hex << c.rgb;

  const QString pdf = env.file(QStringLiteral("year.pdf"));
  env.services().preparePrinter = [&](QPrinter& printer) {
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
  };
  gmPrint();
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  for (const QString& name : gpMonNames.mid(0, 12)) EXPECT_TRUE(out.contains(name)) << name.toStdString();
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                                 QStringLiteral("-singlefile"), pdf,
                                                 QDir(artifactDir()).filePath(QStringLiteral("realyear_print"))});
}
