// The day forecast read-out in the six labels of the forecast tab.
#include <gtest/gtest.h>

#include <vector>

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/enginetest.h"
#include "engine/forecast.h"

namespace {

struct Start {
  const char* date;
  const char* value;
};

struct ForecastCase {
  const char* name;
  std::vector<Start> starts;
  int lenCycle;
  VDate day;
  bool boy;
  // stCycleDay, stNextCycle, stNextOvul, stVeroyat, stBirhDay, stGender
  QStringList texts;
  // Black goes with "?" and "Нет"; the other texts have a colour of their own.
  Color veroyat, gender;
};

constexpr Color kBlack(0x000000), kLow(0xFFFF00), kHigh(0x00FF00), kOvul(0x00FFFF), kBoy(0x007FDF), kGirl(0xFF007F);

// An unwritten label reads "(unset)" in the fake view, so expecting "?" proves that the engine
// wrote to the label.
const QStringList kUnknown = {"?", "?", "?", "?", "?", "?"};

// Day numbers start at 1 on the start itself. With stored day 0 ovulation falls 14 days after a
// start here, so 1 February gives 15 February, and from that date on the next one shown is 15
// March. Expected birth dates lie 266 days after the later of the day and the ovulation date: 14
// and 15 February both give 8 November, 16 February gives 9 November.
std::vector<ForecastCase> cases() {
  const std::vector<Start> feb = {{"2013-02-01", "0"}, {"2013-03-01", "0"}};  // A 28, average ovulation 14
  // With one start, later cycles are projected in steps of the default length. From 1 March 2013
  // to 3 March 2023 are 3654 days, which is 130 cycles of 28 and 14 days over, hence cycle day 15,
  // the ovulation date.
  const std::vector<Start> single = {{"2013-03-01", ""}};
  return {
      {"no start recorded", {}, 28, day("2013-02-20"), false, kUnknown, kBlack, kBlack},
      {"a day before the first start", feb, 28, day("2013-01-31"), false, kUnknown, kBlack, kBlack},
      {"five days after the ovulation date", feb, 28, day("2013-02-20"), false,
       {"20", "01.03.2013", "15.03.2013", "Низкая", "13.11.2013", "?"}, kLow, kBlack},
      {"the current moment in the afternoon", feb, 28, VDate::fromFields(2013, 2, 20, 15, 0), false,
       {"20", "01.03.2013", "15.03.2013", "Низкая", "13.11.2013", "?"}, kLow, kBlack},
      {"a recorded start", feb, 28, day("2013-02-01"), true, {"1", "01.03.2013", "15.02.2013", "Нет", "?", "?"}, kBlack,
       kBlack},
      {"the ovulation date: next ovulation of the following cycle", feb, 28, day("2013-02-15"), true,
       {"15", "01.03.2013", "15.03.2013", "Высшая", "08.11.2013", "Мальчик"}, kOvul, kBoy},
      {"the day before the ovulation date", feb, 28, day("2013-02-14"), true,
       {"14", "01.03.2013", "15.02.2013", "Высокая", "08.11.2013", "Девочка"}, kHigh, kGirl},
      {"the day after the ovulation date", feb, 28, day("2013-02-16"), true,
       {"16", "01.03.2013", "15.03.2013", "Высокая", "09.11.2013", "Мальчик"}, kHigh, kBoy},
      {"a following cycle that is recorded", {{"2013-02-01", "0"}, {"2013-03-01", "-10"}, {"2013-03-29", "0"}}, 28,
       day("2013-02-19"), false, {"19", "01.03.2013", "11.03.2013", "Низкая", "12.11.2013", "?"}, kLow, kBlack},
      {"the open cycle keeps a stored day past its end", {{"2013-02-01", "0"}, {"2013-03-01", "30"}}, 28,
       day("2013-03-20"), false, {"20", "29.03.2013", "31.03.2013", "Нет", "?", "?"}, kBlack, kBlack},
      {"a projected cycle", single, 28, day("2013-03-31"), false, {"3", "26.04.2013", "12.04.2013", "Нет", "?", "?"},
       kBlack, kBlack},
      {"the last day of a projected cycle", single, 28, day("2013-04-25"), false,
       {"28", "26.04.2013", "10.05.2013", "Нет", "?", "?"}, kBlack, kBlack},
      {"the next day starts the next projected cycle", single, 28, day("2013-04-26"), false,
       {"1", "24.05.2013", "10.05.2013", "Нет", "?", "?"}, kBlack, kBlack},
      {"a projected ovulation date years later", single, 28, day("2023-03-03"), false,
       {"15", "17.03.2023", "31.03.2023", "Высшая", "24.11.2023", "?"}, kOvul, kBlack},
      {"one start and a default length of 0", single, 0, day("2013-03-05"), false, kUnknown, kBlack, kBlack},
      {"all starts on one day", {{"2013-03-01", ""}, {"2013-03-01", ""}}, 28, day("2013-03-05"), false, kUnknown,
       kBlack, kBlack},
  };
}

// The order must match ForecastCase::texts, since the two lists are compared position by position.
const ForecastLabel kLabels[] = {ForecastLabel::CycleDay, ForecastLabel::NextCycle, ForecastLabel::NextOvul,
                                 ForecastLabel::Veroyat,  ForecastLabel::BirhDay,   ForecastLabel::Gender};

}  // namespace

TEST_F(EngineTest, ForecastTable) {
  int calen = 300;
  for (const ForecastCase& c : cases()) {
    SCOPED_TRACE(c.name);
    view.calendar = ++calen;
    view.boy = c.boy;
    for (const Start& s : c.starts) cycle(QString::fromLatin1(s.date), QString::fromLatin1(s.value));
    commit();
    gpLenCycle = c.lenCycle;
    gmCalcDays();
    // Dropping the previous case's output makes a label the engine fails to write show up as
    // "(unset)" instead of passing on an old text.
    view.texts.clear();
    view.colours.clear();
    gmFillDayProgn(c.day);
    QStringList texts;
    for (ForecastLabel l : kLabels) texts << view.text(l);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(view.colour(ForecastLabel::Veroyat), c.veroyat);
    EXPECT_EQ(view.colour(ForecastLabel::Gender), c.gender);
    // The other labels keep their colour.
    EXPECT_FALSE(view.colour(ForecastLabel::CycleDay));
    EXPECT_FALSE(view.colour(ForecastLabel::BirhDay));
  }
}

TEST_F(EngineTest, ForecastUsesTheCalendarsLegendColoursAndTheSexForecast) {
  cycle("2013-02-01", "0");
  cycle("2013-03-01", "0");
  // These five days lie within the month up to the ovulation date (15 January to 15 February), so
  // they are enough to shift the girl/boy boundary by a day.
  for (const char* d : {"2013-01-20", "2013-01-25", "2013-02-01", "2013-02-10", "2013-02-15"}) sex(QString::fromLatin1(d));
  commit();
  gmCalcDays();
  gpColLowVer = Color(0x112233);
  gpColBoy = Color(0x445566);
  // Only the girl box is on, yet a boy answer is expected too: one box is enough to switch the
  // whole forecast on.
  view.girl = true;
  gmFillDayProgn(day("2013-02-14"));  // five intimacy days: the boundary moves to 14 February
  EXPECT_EQ(view.text(ForecastLabel::Gender), "Мальчик");
  EXPECT_EQ(view.colour(ForecastLabel::Gender), Color(0x445566));
  // This day is still on the girl's side of the shifted boundary, and its birth date is counted
  // from 15 February, not from 7 February.
  gmFillDayProgn(day("2013-02-07"));  // eight days before the ovulation date
  EXPECT_EQ(view.text(ForecastLabel::Veroyat), "Низкая");
  EXPECT_EQ(view.colour(ForecastLabel::Veroyat), Color(0x112233));
  EXPECT_EQ(view.text(ForecastLabel::BirhDay), "08.11.2013");
  EXPECT_EQ(view.text(ForecastLabel::Gender), "Девочка");
}

TEST_F(EngineTest, ForecastWithoutAViewDoesNothing) {
  cycle("2013-02-01", "0");
  commit();
  gmCalcDays();
  // Detached only after gmCalcDays(), which needs the view to learn the calendar.
  setEngineView(nullptr);
  gmFillDayProgn(day("2013-02-14"));  // no crash, nothing written
  setEngineView(&view);
  EXPECT_EQ(view.writes, 0);
}
