#pragma once
// A program folder with a real database, the log-in window and a main window, for driving the
// users' windows as a user would.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include "mainlink.h"
#include "storeview.h"
#include "testenv.h"

class wLogin;

// Stands in for the main window: the chooser, the reminder timer and the calls made on it.
class FakeMain : public QMainWindow, public StoreView, public MainLink {
 public:
  FakeMain();

  // StoreView
  void setToolbarVisible(bool) override {}
  void setMinHeight(int) override {}
  void setWindowWidth(int w) override { resize(w, height()); }
  void setWindowHeight(int h) override { resize(width(), h); }
  void setWindowLeft(int x) override { move(x, y()); }
  void setWindowTop(int y) override { move(x(), y); }
  void normalWH() override {}
  void chooserClear() override;
  void chooserAdd(const QString& text) override;
  void chooserSetTag(int row, int calenId) override;
  void chooserSelect(int row) override;
  std::optional<int> currentCalendar() const override;
  void setLegendShown(const QString&, bool) override {}
  void repaintLegendSwatch(const QString&) override {}
  void setLegendRectColor(const QString&, Color) override {}

  // MainLink
  QWidget* mainWindow() override { return this; }
  void saveXY() override;
  void setReminderTimer(bool enabled) override;
  void selectForecastToday() override { ++forecastToday; }
  void loadCalens() override;
  void calcDays() override { ++calcDaysRuns; }
  void calcOvul() override { ++calcOvulRuns; }

  QComboBox* pmCalMon;
  QTimer* tTablets;
  int switches = 0;  // calendar switches run
  int loadCalensRuns = 0;
  int forecastToday = 0;
  int calcDaysRuns = 0;
  int calcOvulRuns = 0;
  bool flagDuringLastSwitch = false;  // the dialog-open flag while the last switch ran
};

class UsersTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeServices& fake() { return env_->services(); }
  wLogin* login();
  FakeMain& main() { return *main_; }

  // A user with a password form, settings, first calendar and legend; its UserID.
  int addUser(const QString& name, const QString& password = QStringLiteral("1"));
  // Selects the user's row in the log-in list, types the password and presses Return.
  void logIn(int row, const QString& password);

  // Writes and commits one of a user's settings.
  static bool setSetting(int userId, const QString& key, const QString& value);
  // Rows of one user in one table.
  static int countRows(const QString& table, int userId, int calenId = 0);
  // Every row of a table as text, to see that nothing changed.
  static QStringList dump(const QString& table);

  static void typeText(QWidget* w, const QString& text);
  // Deletes the windows that were closed.
  static void flushDeletes();

  std::unique_ptr<TestEnv> env_;
  std::unique_ptr<FakeMain> main_;
};
