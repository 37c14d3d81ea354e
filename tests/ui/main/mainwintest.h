#pragma once
// A program folder with a database and a user, the start-up's dates, and the main window reached
// as the settings loader reaches it; helpers that log a user in and out as the log-in does.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include "core/properties.h"
#include "platform/windows.h"
#include "store/dbinit.h"
#include "store/storeview.h"
#include "store/userconfig.h"
#include "store/userload.h"
#include "support/testenv.h"
#include "ui/main/wmain.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.openDatabase());
    env.services().setNow(QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    prepareStartupState();  // the open handler's dates: today, this month in the centre
    setStoreViewProvider([] { return static_cast<StoreView*>(instance<wMain>()); });
    user = env.addUser(QStringLiteral("Анна"));
  }

  void TearDown() override {
    delete existing<wMain>();
    setStoreViewProvider(nullptr);
  }

  // The log-in's steps once the password matched: settings, legend, engine, the window shown
  // and titled, the forecast for today, the reminder timer, the view on the current month.
  wMain* logIn(int userId, const QString& name = QStringLiteral("Анна")) {
    gpCurUser = userId;
    gmOpenUserConfig();
    gmOpenUserLegend();
    wMain* w = existing<wMain>();
    w->showWindow();
    gpMainOpen = true;
    w->setUserTitle(name);
    w->selectForecastToday();
    w->setReminderEnabled(gpTabTime.totalSeconds() > 0);
    gpTabsShown = false;
    const VDate now = VDate::now();
    gpCurPos = VDate::fromFields(now.year(), now.month(), 1);
    gpFirstMon = gpCurPos.addMonths(-(int(gpMonHNum * gpMonVNum / 2.0 + 1) - 1));
    QCoreApplication::processEvents();
    return w;
  }

  // The log-out's part on the main window: position stored, window hidden.
  void logOut() {
    wMain* w = existing<wMain>();
    w->mSaveXY();
    w->hideWindow();
    gpMainOpen = false;
    w->setReminderEnabled(false);
  }

  QString setting(const char* key, int userId = 0) const {
    return readUserSetting(userId ? userId : user, QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
  }
  void setSetting(const char* key, const QString& value, int userId = 0) {
    writeUserSetting(userId ? userId : user, QString::fromLatin1(key), value);
    gpDB->commit();
  }

  // Waits until a resize counts as ended.
  static void waitResizeEnd() { QTest::qWait(wMain::kResizeEndMs + 150); }

  TestEnv env;
  int user = 0;
};

#ifdef VLS_BUILT_APP_DIR
// The artwork of the built program folder in the test's program folder, so that buttons and menus
// show their pictures.
inline void copyBuiltArtwork(TestEnv& env) {
  const QDir from(QStringLiteral(VLS_BUILT_APP_DIR "/Resources"));
  QDir().mkpath(env.file(QStringLiteral("Resources")));
  for (const QString& f : from.entryList(QDir::Files))
    QFile::copy(from.filePath(f), env.file(QStringLiteral("Resources/") + f));
}
#endif

// Month and year of a date, for comparisons.
inline QString monthYear(const VDate& d) { return QStringLiteral("%1.%2").arg(d.month()).arg(d.year()); }
