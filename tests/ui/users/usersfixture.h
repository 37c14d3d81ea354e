#pragma once
// A program folder with a real database, the log-in window and a main window, for driving the
// users' windows as a user would.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include "store/storeview.h"
#include "support/testenv.h"
#include "ui/users/mainlink.h"

class wLogin;
class wMain;

// The program's own link to the main window and the engine, counting what is asked of it.
class CountingLink : public MainLink {
 public:
  CountingLink();
  void showMain() override { program_->showMain(); }
  void hideMain() override { program_->hideMain(); }
  void setMainTitle(const QString& userName) override { program_->setMainTitle(userName); }
  void saveXY() override { program_->saveXY(); }
  void setReminderTimer(bool enabled) override { program_->setReminderTimer(enabled); }
  void selectForecastToday() override {
    ++forecastToday;
    program_->selectForecastToday();
  }
  void loadCalens() override;
  void calcDays() override {
    ++calcDaysRuns;
    program_->calcDays();
  }
  void calcOvul() override {
    ++calcOvulRuns;
    program_->calcOvul();
  }

  int loadCalensRuns = 0;
  int forecastToday = 0;
  int calcDaysRuns = 0;
  int calcOvulRuns = 0;
  bool flagDuringLastRefill = false;  // the dialog-open flag while the chooser was last refilled

 private:
  MainLink* program_;
};

class UsersTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeServices& fake() { return env_->services(); }
  TestEnv& env() { return *env_; }
  wLogin* login();
  // The main window (after the first log-in created it).
  wMain& main();
  CountingLink& link() { return link_; }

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
  CountingLink link_;
};
