#pragma once
// A real encrypted program database with one user, a fake main window for the engine, and a
// few helpers that write day records the way the record windows store them.

#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "engine/engineview.h"
#include "platform/vdate.h"
#include "support/qtprint.h"
#include "support/testenv.h"

class FakeEngineView : public EngineView {
 public:
  std::optional<int> calendar = 1;
  bool today = true;
  bool boy = false;
  bool girl = false;
  QHash<ForecastLabel, QString> texts;
  QHash<ForecastLabel, Color> colours;
  int writes = 0;

  std::optional<int> currentCalendar() const override { return calendar; }
  bool forecastFollowsToday() const override { return today; }
  bool boyShown() const override { return boy; }
  bool girlShown() const override { return girl; }
  void setForecastText(ForecastLabel label, const QString& text) override {
    texts[label] = text;
    ++writes;
  }
  void setForecastColor(ForecastLabel label, Color colour) override {
    colours[label] = colour;
    ++writes;
  }

  QString text(ForecastLabel l) const { return texts.value(l, QStringLiteral("(unset)")); }
  std::optional<Color> colour(ForecastLabel l) const {
    return colours.contains(l) ? std::optional<Color>(colours.value(l)) : std::nullopt;
  }
};

// "2012-03-08" -> that day at midnight.
VDate day(const char* sqlDate);

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Inserts a day record of the current user into calendar `calen` (the view's calendar when 0).
  // `date` is "YYYY-MM-DD" (stored at midnight) or any other text, stored as it stands.
  // Nothing is committed until commit() or an engine run.
  void add(const QString& date, const QString& type, const QVariant& value, int calen = 0);
  void cycle(const QString& date, const QVariant& value = QString(), int calen = 0) {
    add(date, QStringLiteral("Cycle"), value, calen);
  }
  void temp(const QString& date, int tenths, int calen = 0) { add(date, QStringLiteral("Temp"), QString::number(tenths), calen); }
  void mucus(const QString& date, int code, int calen = 0) { add(date, QStringLiteral("Cervik"), QString::number(code), calen); }
  void simpto(const QString& date, const QString& codes, int calen = 0) { add(date, QStringLiteral("Simpto"), codes, calen); }
  void sex(const QString& date, int calen = 0) { add(date, QStringLiteral("Sex"), QString(), calen); }
  void commit();

  // The Value texts of the "Cycle" records of a calendar, by rowid ("<null>" for NULL).
  QStringList cycleValues(int calen = 0);
  // Commits, then runs the statistics and the ovulation detection as every writer of day
  // records does.
  void recompute();

  std::unique_ptr<TestEnv> env;
  FakeEngineView view;
  int user = 0;
};
