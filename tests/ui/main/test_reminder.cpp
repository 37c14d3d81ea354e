// The daily medication reminder on the main window's timer, driven by the services layer's
// clock: once a day at or after its time, across midnight and across a sleep over midnight.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/pictures.h"
#include "ui/main/mainwintest.h"
#include "ui/main/tablets.h"
#include "ui/records/recordwindows.h"

namespace {

VDate at(int day, int h, int m, int s = 0) { return VDate::fromFields(2024, 1, day, h, m, s); }

TEST(ReminderTick, OnceADayAtOrAfterItsTime) {
  using S = ReminderStep;
  struct Tick {
    VDate now;
    S step;
  };
  const struct {
    const char* name;
    VDate time;  // the reminder time (its date part plays no part)
    bool shown;  // the flag before the first tick (set elsewhere: its day not known)
    std::vector<Tick> ticks;
  } cases[] = {
      {"at its time", at(1, 9, 0), false,
       {{at(15, 8, 59, 50), S::None}, {at(15, 9, 0, 0), S::Show}, {at(15, 9, 0, 10), S::None}, {at(15, 14, 0), S::None}}},
      {"a time already past", at(1, 9, 0), false, {{at(15, 14, 0, 7), S::Show}, {at(15, 14, 0, 17), S::None}}},
      {"over midnight", at(1, 9, 0), false,
       {{at(15, 9, 0, 3), S::Show}, {at(15, 23, 59, 53), S::None}, {at(16, 0, 0, 3), S::Clear},
        {at(16, 0, 0, 13), S::None}, {at(16, 8, 59, 53), S::None}, {at(16, 9, 0, 3), S::Show}}},
      {"asleep over midnight", at(1, 9, 0), false,
       {{at(15, 9, 0, 3), S::Show}, {at(15, 23, 0), S::None}, {at(16, 10, 30), S::Clear}, {at(16, 10, 30, 10), S::Show},
        {at(16, 10, 30, 20), S::None}, {at(19, 7, 0), S::Clear}, {at(19, 8, 59, 50), S::None}, {at(19, 9, 0), S::Show}}},
      {"at 00:00, once that minute", at(1, 0, 0), false,
       {{at(15, 0, 0, 5), S::Show}, {at(15, 0, 0, 15), S::None}, {at(15, 0, 0, 25), S::None}, {at(15, 12, 0), S::None},
        {at(16, 0, 0, 5), S::Clear}, {at(16, 0, 0, 15), S::Show}}},
      {"shown by a flag of unknown day", at(1, 9, 0), true,
       {{at(15, 10, 0), S::None}, {at(15, 11, 0), S::None}, {at(16, 9, 30), S::Clear}, {at(16, 9, 30, 10), S::Show}}},
      {"a flag of unknown day at 00:00", at(1, 9, 0), true, {{at(15, 0, 0, 5), S::Clear}}},
      {"no reminder", VDate(), false, {{at(15, 0, 0), S::None}, {at(15, 9, 0), S::None}, {at(15, 23, 59), S::None}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool shown = c.shown;
    VDate shownOn;
    for (const Tick& t : c.ticks) {
      const S step = reminderTick(c.time, t.now, shown, shownOn);
      EXPECT_EQ(int(step), int(t.step)) << t.now.sqlDateTime().toStdString();
      if (step == S::Show) {
        EXPECT_TRUE(shown) << "marked shown as the pop-up is due";
      }
      if (step == S::Clear) {
        EXPECT_FALSE(shown);
      }
    }
  }
}

class Reminder : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    copyBuiltArtwork(env);
    pic::releaseAll();
    // Switched on some day before, at 09:00; the log-in reads it.
    setSetting("Tablets", QStringLiteral("2023-11-02 09:00:00"));
    main = logIn(user);
    qApp->installEventFilter(&watcher_);
  }
  void TearDown() override {
    qApp->removeEventFilter(&watcher_);
    delete existing<wTablets>();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<RecordWindow*>(w)) delete w;
    flush();
    pic::releaseAll();
    MainWindowTest::TearDown();
  }
  static void flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // A tick of the main window's timer at the moment.
  void tickAt(const VDate& now) {
    env.services().setNow(now.toQDateTime());
    tTablets_Action();
    QCoreApplication::processEvents();
  }
  static wTablets* popUp() {
    wTablets* t = existing<wTablets>();
    return t && t->isVisible() ? t : nullptr;
  }
  void closePopUp(const char* how) {
    wTablets* t = popUp();
    ASSERT_NE(t, nullptr);
    const QString h = QString::fromLatin1(how);
    if (h == QLatin1String("OK"))
      QTest::mouseClick(t->pbOK, Qt::LeftButton);
    else if (h == QLatin1String("Return"))
      QTest::keyClick(t, Qt::Key_Return);
    else if (h == QLatin1String("Esc"))
      QTest::keyClick(t, Qt::Key_Escape);
    else
      t->close();
    flush();
    EXPECT_EQ(popUp(), nullptr) << how;
  }

  // Records the shown flag at the moment the pop-up is shown.
  class ShowWatcher : public QObject {
   public:
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && qobject_cast<wTablets*>(o)) flagAtShow << gpTabsShown;
      return false;
    }
    QList<bool> flagAtShow;
  };
  ShowWatcher watcher_;
  wMain* main = nullptr;
};

TEST_F(Reminder, ThePopUpComesAtItsTimeAndOnceThatDay) {
  tickAt(at(15, 8, 59, 55));
  EXPECT_EQ(popUp(), nullptr);
  tickAt(at(15, 9, 0, 5));
  wTablets* t = popUp();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(watcher_.flagAtShow, QList<bool>{true}) << "marked shown before it is shown";
  EXPECT_EQ(t->windowTitle(), QStringLiteral("Напоминание"));
  EXPECT_EQ(t->size(), QSize(400, 70));
  EXPECT_EQ(t->stTabWarn->text(), QStringLiteral("Не забудьте сегодня принять таблетку!"));
  EXPECT_EQ(t->stTabWarn->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(t->stTabWarn->font().bold());
  EXPECT_FALSE(t->Canvas1->pixmap().isNull());
  EXPECT_EQ(t->pbOK->text(), QStringLiteral("OK"));
  EXPECT_TRUE(t->isModal());
  EXPECT_EQ(t->pos(), QPoint((1440 - 400) / 2, (900 - 70) / 2)) << "centred on the main screen";
  EXPECT_TRUE(gpQNoteOpen);
  // A tick while it is up brings no second one.
  tickAt(at(15, 9, 0, 15));
  EXPECT_EQ(watcher_.flagAtShow.size(), 1);

  // However it is closed, it does not come back that day.
  const char* ways[] = {"OK", "Return", "Esc", "close box"};
  int day = 15;
  for (const char* how : ways) {
    SCOPED_TRACE(how);
    closePopUp(how);
    EXPECT_FALSE(gpQNoteOpen);
    for (const VDate& later : {at(day, 9, 0, 25), at(day, 15, 0), at(day, 23, 59, 55)}) tickAt(later);
    EXPECT_EQ(popUp(), nullptr);
    // The first tick within 00:00 clears the flag and shows nothing; the next day's time shows it.
    ++day;
    tickAt(at(day, 0, 0, 5));
    EXPECT_FALSE(gpTabsShown);
    EXPECT_EQ(popUp(), nullptr);
    tickAt(at(day, 8, 59, 58));
    EXPECT_EQ(popUp(), nullptr);
    tickAt(at(day, 9, 0, 8));
    ASSERT_NE(popUp(), nullptr);
  }
}

TEST_F(Reminder, AfterASleepOverMidnightTheNextDaysReminderComes) {
  tickAt(at(15, 9, 0, 5));
  closePopUp("OK");
  tickAt(at(15, 23, 50));
  // No tick within 00:00: the machine slept until the morning, then the day goes on.
  tickAt(at(16, 7, 30));
  EXPECT_EQ(popUp(), nullptr);
  tickAt(at(16, 8, 59, 50));
  EXPECT_EQ(popUp(), nullptr);
  tickAt(at(16, 9, 0));
  ASSERT_NE(popUp(), nullptr);
  closePopUp("OK");
  // Asleep across the reminder time too: it comes right after waking.
  tickAt(at(18, 11, 0));
  tickAt(at(18, 11, 0, 10));
  EXPECT_NE(popUp(), nullptr);
}

TEST_F(Reminder, ThePopUpPutsTheDialogFlagBackAsItFoundIt) {
  wTemp* temps = showRecordWindow<wTemp>();
  ASSERT_TRUE(gpQNoteOpen);
  tickAt(at(15, 9, 0, 5));
  ASSERT_NE(popUp(), nullptr);
  closePopUp("OK");
  EXPECT_TRUE(gpQNoteOpen) << "the record window beneath is still open";
  EXPECT_FALSE(temps->isClosing());
  temps->pbOK->click();
  flush();
  EXPECT_FALSE(gpQNoteOpen);
}

TEST_F(Reminder, TheMainWindowsTimerRunsItWhileAReminderIsSet) {
  EXPECT_TRUE(main->reminderEnabled()) << "the log-in started the timer";
  EXPECT_EQ(main->tTablets->interval(), 10000);
  env.services().setNow(at(15, 10, 30).toQDateTime());
  main->tTablets->setInterval(5);
  QTest::qWait(60);
  EXPECT_NE(popUp(), nullptr) << "a reminder time already past that day comes at the next tick";
  closePopUp("OK");

  // No reminder time: the ticks do nothing.
  gpTabTime = VDate();
  gpTabsShown = false;
  QTest::qWait(60);
  EXPECT_EQ(popUp(), nullptr);
  main->tTablets->setInterval(10000);
}

}  // namespace
