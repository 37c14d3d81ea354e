// The daily medication reminder on the tab "Напоминания": the box and the time field, what OK
// stores and does to the reminder timer and to today's shown flag.
#include "platform/textforms.h"
#include "ui/settings/optionstest.h"

namespace {

// Gives the tests a reminder that is stored, loaded and running before the window opens, and a way
// to type a new time. They then compare three places OK must keep in step: the stored row,
// gpTabTime and the main window's timer.
class Reminder : public OptionsTest {
 protected:
  // A reminder stored and loaded as at log-in, the timer running as the log-in starts it.
  void storeReminder(const QString& stored) {
    setSetting("Tablets", stored);
    // The stored text "0" reads as a null time, which switches the timer off in the next line.
    gpTabTime = textform::readReminder(stored);
    main->setReminderEnabled(!gpTabTime.isNull());
  }
  void setTime(wOptions* o, const QString& typed) {
    showTab(o, wOptions::TabReminder);
    // Clicks only an unticked box, since a click on a ticked one would switch the reminder off.
    // Ticking comes before typing because it enables the field and fills in the current time,
    // which the typed one then replaces.
    if (!o->cbTablets->isChecked()) QTest::mouseClick(o->cbTablets, Qt::LeftButton);
    type(o->tfTabTime, typed);
  }
};

TEST_F(Reminder, TickingPutsTheCurrentTimeInTheFieldUntickingEmptiesIt) {
  // The clock is fixed so that the time put in by the tick is known. The odd 42 seconds show that
  // the field drops them while pTabTime keeps them.
  env.services().setNow(QDateTime(QDate(2024, 1, 15), QTime(9, 5, 42)));
  wOptions* o = open();
  showTab(o, wOptions::TabReminder);
  o->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  EXPECT_FALSE(o->cbTablets->isChecked());
  EXPECT_FALSE(o->tfTabTime->isEnabled());
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  EXPECT_TRUE(o->tfTabTime->isEnabled());
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral("09:05"));
  EXPECT_TRUE(o->tfTabTime->hasFocus());
  EXPECT_EQ(o->pTabTime, VDate::fromFields(2024, 1, 15, 9, 5, 42));
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  EXPECT_FALSE(o->tfTabTime->isEnabled());
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral(":"));
  EXPECT_TRUE(o->pTabTime.isNull());
}

TEST_F(Reminder, AStoredReminderTakesTheFocusWhenTheWindowOpens) {
  // The second round, without a reminder, shows that the focus stays on OK when there is no time
  // to edit.
  for (const char* stored : {"2023-12-01 20:05:00", "0"}) {
    SCOPED_TRACE(stored);
    storeReminder(QString::fromLatin1(stored));
    wOptions* o = open();
    o->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
    QCoreApplication::processEvents();
    EXPECT_EQ(o->tbOptions->currentIndex(), 0);  // the window still opens on "Основные"
    // The first character is enough to tell the rounds apart: "0" means no reminder, and the other
    // text starts with "2".
    if (*stored == '0') {
      EXPECT_EQ(QApplication::focusWidget(), o->pbOK);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), o->tfTabTime);
      // The whole time is selected, so the first key typed replaces it.
      EXPECT_EQ(o->tfTabTime->selectedText(), QStringLiteral("20:05"));
    }
    click(o->pbCancel);
  }
}

TEST_F(Reminder, TheFieldIsWhiteOnlyWhileTheBoxIsTicked) {
  wOptions* o = open();
  showTab(o, wOptions::TabReminder);
  // Grabs the field anew at each call and reads one pixel near its left edge at half height, so
  // the colour tested is the one really drawn and not the palette's entry.
  const auto base = [o] { return QColor(o->tfTabTime->grab().toImage().pixel(4, o->tfTabTime->height() / 2)); };
  const QColor off = base();
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  EXPECT_EQ(base(), QColor(Qt::white));
  EXPECT_NE(off, QColor(Qt::white));
  // Disabled, the field looks as the style draws any disabled field.
  EXPECT_EQ(o->tfTabTime->palette().color(QPalette::Disabled, QPalette::Base),
            QApplication::palette().color(QPalette::Disabled, QPalette::Base));
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  EXPECT_EQ(base(), off);
}

TEST_F(Reminder, OkStoresAValidTimeOnTodaysDateAndSwitchesAnInvalidOneOff) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Digits left blank count as zero, so "" stores midnight. Hour 24, minute 60 and 99:99 are out
  // of range and switch the reminder off, which is stored as "0".
  const Case cases[] = {
      {"2359", "2024-01-15 23:59:00"}, {"0000", "2024-01-15 00:00:00"}, {"0715", "2024-01-15 07:15:00"},
      {"", "2024-01-15 00:00:00"},     {"2400", "0"},                   {"0760", "0"},
      {"9999", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each round starts with a running reminder at another time and date, so an unchanged row or
    // timer cannot pass for the expected result.
    storeReminder(QStringLiteral("2023-12-01 08:30:00"));
    wOptions* o = open();
    setTime(o, QString::fromLatin1(c.typed));
    ok(o);
    EXPECT_EQ(setting("Tablets"), QString::fromLatin1(c.stored));
    // A null time is spelled "0" here to match the row, so one expected text serves both the
    // global and the database.
    EXPECT_EQ(gpTabTime.isNull() ? QStringLiteral("0") : gpTabTime.sqlDateTime(), QString::fromLatin1(c.stored));
    EXPECT_EQ(main->reminderEnabled(), QString::fromLatin1(c.stored) != QLatin1String("0"));
  }

  // The box cleared: no reminder, the timer stopped.
  storeReminder(QStringLiteral("2023-12-01 08:30:00"));
  wOptions* o = open();
  showTab(o, wOptions::TabReminder);
  // The stored reminder has already ticked the box, so this click clears it.
  QTest::mouseClick(o->cbTablets, Qt::LeftButton);
  ok(o);
  EXPECT_EQ(setting("Tablets"), QStringLiteral("0"));
  EXPECT_FALSE(main->reminderEnabled());
}

TEST_F(Reminder, TheStoredTimeShowsWhenTheWindowOpensAndOkWithoutEditsKeepsIt) {
  for (const char* stored : {"2023-12-01 20:05:00", "2023-12-01 00:40:00"}) {
    SCOPED_TRACE(stored);
    storeReminder(QString::fromLatin1(stored));
    wOptions* o = open();
    EXPECT_TRUE(o->cbTablets->isChecked());
    // Position 11 is where the time begins: "2023-12-01 20:05:00" gives "20:05". The second case,
    // 00:40, covers an hour of zero.
    EXPECT_EQ(o->tfTabTime->text(), QString::fromLatin1(stored).mid(11, 5));
    ok(o);
    // The time kept; the date is the day the window was opened.
    EXPECT_EQ(setting("Tablets"), QStringLiteral("2024-01-15 ") + QString::fromLatin1(stored).mid(11));
    EXPECT_TRUE(main->reminderEnabled());
  }
}

TEST_F(Reminder, AChangedTimeMakesTodaysReminderDueAgainAnUnchangedOneLeavesItAlone) {
  struct Case {
    const char* stored;  // the reminder before
    bool shown;          // today's reminder shown before
    const char* typed;   // nullptr: the box cleared; "" no edit
    bool shownAfter;
  };
  // Any new time, later or earlier, clears the shown flag, and so does setting one where there was
  // none, even midnight. The same time or a cleared box leaves the flag as it was.
  const Case cases[] = {
      {"2024-01-15 20:00:00", true, "2100", false},  {"2024-01-15 20:00:00", true, "0900", false},
      {"2024-01-15 20:00:00", true, "", true},       {"2024-01-15 20:00:00", false, "", false},
      {"2024-01-15 20:00:00", true, nullptr, true},  {"0", true, "0800", false},
      {"0", true, "0000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + (c.typed ? c.typed : "(off)"));
    storeReminder(QString::fromLatin1(c.stored));
    gpTabsShown = c.shown;
    wOptions* o = open();
    showTab(o, wOptions::TabReminder);
    // A null text clears the box that the stored reminder ticked. An empty text falls through both
    // branches, so OK is pressed without an edit.
    if (!c.typed)
      QTest::mouseClick(o->cbTablets, Qt::LeftButton);
    else if (*c.typed)
      setTime(o, QString::fromLatin1(c.typed));
    ok(o);
    EXPECT_EQ(gpTabsShown, c.shownAfter);
  }
}

TEST_F(Reminder, ResetOnTheTabThenCancelKeepsTheReminder) {
  storeReminder(QStringLiteral("2023-12-01 20:00:00"));
  gpTabsShown = true;
  // A copy taken before the reset, since Reset must change the controls alone and Cancel must then
  // leave the global, the timer, the flag and the row as they were.
  const VDate before = gpTabTime;
  wOptions* o = open();
  showTab(o, wOptions::TabReminder);
  click(o->pbReset);
  EXPECT_FALSE(o->cbTablets->isChecked());
  EXPECT_FALSE(o->tfTabTime->isEnabled());
  EXPECT_EQ(o->tfTabTime->text(), QStringLiteral(":"));
  click(o->pbCancel);
  EXPECT_EQ(gpTabTime, before);
  EXPECT_TRUE(main->reminderEnabled());
  EXPECT_TRUE(gpTabsShown);
  EXPECT_EQ(setting("Tablets"), QStringLiteral("2023-12-01 20:00:00"));
}

// Needs no window or database, hence no fixture. Twelve is the special hour: 12:40 pm stays 12:40
// and 12:40 am becomes 0:40, while other pm hours gain 12. Texts without am or pm come back
// unchanged, leading zero included.
TEST(ReminderText, TwelveHourTimesBecomeTwentyFourHourOnes) {
  const QList<QPair<QString, QString>> cases = {
      {"8:05 pm", "20:05"}, {"12:40 pm", "12:40"}, {"9:15 am", "9:15"}, {"12:40 am", "0:40"},
      {"20:05", "20:05"},   {"8:05 PM", "20:05"},  {"11:59pm", "23:59"}, {"00:40", "00:40"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(gmTime24(in), out) << in.toStdString();
}

}  // namespace
