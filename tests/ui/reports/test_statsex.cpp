// The intimacy statistics window: the listed days, the all-time and the period figures from
// tables of records, typed dates with their refusal, and the mode switch.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/properties.h"
#include "platform/windows.h"
#include "ui/reports/reportsfixture.h"
#include "ui/reports/statsex.h"

class StatSex : public ReportsTest {
 protected:
  wStatSex* open() {
    wStatSex* w = instance<wStatSex>();
    w->showWindow();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    return w;
  }
  static QStringList results(const wStatSex* w) {
    return {w->stNum->text(), w->stAverMon->text(), w->stAverWeek->text()};
  }
  static QStringList listed(const wStatSex* w) {
    QStringList out;
    for (int i = 0; i < w->lbSex->count(); ++i) out << w->lbSex->item(i)->text();
    return out;
  }
  // Types a date into a field as a user does: everything selected, then the digits.
  static void type(QLineEdit* field, const QString& digits) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, digits);
  }
  void clearRecords() {
    gpDB->execute(QStringLiteral("delete from Users_Dates"));
    gpDB->commit();
  }
};

TEST_F(StatSex, AllTimeFiguresFromTheRecordedDays) {
  // "Now" is 15 June 2012, 10:30.
  QStringList year2013;
  for (int i = 0; i < 104; ++i)
    year2013 << (i == 103 ? QStringLiteral("2013-12-31") : VDate::fromFields(2013, 1, 1).addDays(i * 3).sqlDate());
  struct Case {
    const char* name;
    QStringList dates;
    QStringList expected;
  };
  const Case cases[] = {
      {"no day", {}, {"0", "0", "0"}},
      {"a single day today: a fraction of a day", {"2012-06-15"}, {"1", "1", "1"}},
      {"two consecutive days", {"2012-03-09", "2012-03-08"}, {"2", "2", "2"}},
      {"a year of 365 days, first to last day", year2013, {"104", "9", "2"}},
      {"a single day in the future counts as one month and one week", {"2012-07-15"}, {"1", "1", "1"}},
      {"a single day long ago", {"2011-06-15"}, {"1", "0", "0"}},
  };
  for (const Case& c : cases) {
    clearRecords();
    for (const QString& d : c.dates) addRecord(QStringLiteral("Sex"), d);
    addRecord(QStringLiteral("Sex"), QStringLiteral("2012-05-05"), QString(), 2);  // another calendar
    addRecord(QStringLiteral("Mens"), QStringLiteral("2012-05-06"), QStringLiteral("3"));
    wStatSex* w = open();
    EXPECT_EQ(results(w), c.expected) << c.name;
    EXPECT_EQ(w->lbSex->count(), c.dates.size()) << c.name;
    w->pbOK_Action();
    flushDeletes();
  }
}

TEST_F(StatSex, OpensOnAllTimeWithTheDaysListedInOrder) {
  for (const char* d : {"2012-05-20", "2012-03-08", "2012-04-01"}) addRecord(QStringLiteral("Sex"), QString::fromLatin1(d));
  addRecord(QStringLiteral("Sex"), QStringLiteral("not a date"));
  wStatSex* w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Статистика сексуальной активности"));
  EXPECT_EQ(w->size(), QSize(409, 324));
  EXPECT_TRUE(gpQNoteOpen);
  EXPECT_EQ(listed(w), (QStringList{"08.03.2012", "01.04.2012", "20.05.2012"}));
  EXPECT_TRUE(w->rbPeriod[0]->isChecked());
  EXPECT_EQ(w->tfS->text(), QStringLiteral("01.06.2012"));  // the first day of this month
  EXPECT_EQ(w->tfPo->text(), QStringLiteral("15.06.2012"));  // today
  for (QWidget* c : {static_cast<QWidget*>(w->tfS), static_cast<QWidget*>(w->tfPo),
                     static_cast<QWidget*>(w->pbCalc), static_cast<QWidget*>(w->stS)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // Four records counted, the span from the first to the last listed day (73 days).
  EXPECT_EQ(results(w), (QStringList{"4", "2", "0"}));
  // Back from the period mode: the same four records.
  QTest::mouseClick(w->rbPeriod[1], Qt::LeftButton);
  QTest::mouseClick(w->rbPeriod[0], Qt::LeftButton);
  EXPECT_EQ(results(w), (QStringList{"4", "2", "0"}));
  EXPECT_EQ(w->stS->text(), QStringLiteral("c"));
  saveArtifact(w->grab().toImage(), QStringLiteral("wstatsex.png"));

  QTest::keyClick(w, Qt::Key_Escape);
  flushDeletes();
  EXPECT_EQ(existing<wStatSex>(), nullptr);
  EXPECT_FALSE(gpQNoteOpen);
}

TEST_F(StatSex, PeriodFiguresCountTheDaysFromTheFirstThroughTheLastDate) {
  for (const char* d : {"2012-04-30", "2012-05-01", "2012-05-03", "2012-05-07", "2012-05-10", "2012-05-14",
                        "2012-05-18", "2012-05-22", "2012-05-27", "2012-05-31", "2012-06-01"})
    addRecord(QStringLiteral("Sex"), QString::fromLatin1(d));
  addRecord(QStringLiteral("Sex"), QStringLiteral("2012-05-15 21:40:00"));
  wStatSex* w = open();
  QTest::mouseClick(w->rbPeriod[1], Qt::LeftButton);
  EXPECT_TRUE(w->tfS->isEnabled());
  EXPECT_TRUE(w->pbCalc->isEnabled());
  EXPECT_EQ(results(w), (QStringList{"1", "1", "1"}));  // computed at once: 1 to 15 June

  struct Case {
    const char* from;
    const char* to;
    QStringList expected;
  };
  const Case cases[] = {
      {"01052012", "31052012", {"10", "10", "3"}},  // 31 days: 1 month, 4 weeks (2.5 rounds up)
      {"30042012", "30042012", {"1", "1", "1"}},    // one day
      {"01062012", "01062012", {"1", "1", "1"}},
      {"02052012", "02052012", {"0", "0", "0"}},
      {"31052012", "01052012", {"0", "0", "0"}},    // the start after the end
      {"01012012", "31122012", {"12", "1", "0"}},
  };
  for (const Case& c : cases) {
    type(w->tfS, QString::fromLatin1(c.from));
    type(w->tfPo, QString::fromLatin1(c.to));
    QTest::mouseClick(w->pbCalc, Qt::LeftButton);
    EXPECT_EQ(results(w), c.expected) << c.from << "-" << c.to;
    if (c.expected[0] == QLatin1String("0")) {
      EXPECT_EQ(QApplication::focusWidget(), w->pbCalc) << c.from;
    }
  }

  // Return in a date field computes with the texts as they stand, and the window stays open.
  type(w->tfS, QStringLiteral("01052012"));
  type(w->tfPo, QStringLiteral("31052012"));
  QTest::keyClick(w->tfPo, Qt::Key_Return);
  EXPECT_EQ(results(w), (QStringList{"10", "10", "3"}));
  type(w->tfS, QStringLiteral("30042012"));
  QTest::keyClick(w->tfS, Qt::Key_Enter);
  EXPECT_EQ(results(w), (QStringList{"11", "11", "2"}));
  flushDeletes();
  EXPECT_EQ(existing<wStatSex>(), w);
  EXPECT_TRUE(w->isVisible());

  // Back to all time: the fields are disabled and the all-time figures return.
  QTest::mouseClick(w->rbPeriod[0], Qt::LeftButton);
  EXPECT_FALSE(w->tfS->isEnabled());
  EXPECT_EQ(results(w), (QStringList{"12", "12", "2"}));
  EXPECT_TRUE(fake().boxes.isEmpty());
}

TEST_F(StatSex, ABadDateIsRefusedWithItsMessageAndTheFocusInItsField) {
  addRecord(QStringLiteral("Sex"), QStringLiteral("2012-05-03"));
  wStatSex* w = open();
  QTest::mouseClick(w->rbPeriod[1], Qt::LeftButton);
  type(w->tfS, QStringLiteral("01052012"));
  type(w->tfPo, QStringLiteral("31052012"));
  QTest::mouseClick(w->pbCalc, Qt::LeftButton);
  const QStringList before = results(w);
  ASSERT_EQ(before, (QStringList{"1", "1", "0"}));

  const std::tuple<const char*, const char*, QLineEdit*> cases[] = {
      {"31022012", "31052012", w->tfS},  // no 31 February
      {"", "31052012", w->tfS},          // an empty field
      {"01052012", "01132012", w->tfPo}, // no 13th month, after a good start
      {"99992012", "00002012", w->tfS},  // only the start is reported
  };
  for (const auto& [from, to, field] : cases) {
    fake().boxes.clear();
    type(w->tfS, QString::fromLatin1(from));
    type(w->tfPo, QString::fromLatin1(to));
    QTest::mouseClick(w->pbCalc, Qt::LeftButton);
    ASSERT_EQ(fake().boxes.size(), 1) << from << " " << to;
    EXPECT_EQ(fake().boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(fake().boxes[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(fake().boxes[0].text, QStringLiteral("Неверный формат даты!"));
    EXPECT_EQ(QApplication::focusWidget(), field) << from << " " << to;
    EXPECT_EQ(results(w), before);
  }
}
