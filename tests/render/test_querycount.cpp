// The queries of one grid repaint on the 30-year calendar of the standard fixture: one per
// month, and the sex forecast's intimacy days read once, not per day or per cycle.

#include "core/properties.h"
#include "engine/cyclestats.h"
#include "engine/ovulation.h"
#include "fixture/fixture.h"
#include "render/monthgrid.h"
#include "render/renderfixture.h"

class GridQueries : public RenderTest {
 protected:
  // Statements run by one repaint of every month canvas of the grid.
  qint64 repaint(GridCanvas& back) {
    const qint64 before = Database::statementCount();
    for (int p = 1; p <= gpMonHNum * gpMonVNum; ++p) back.canvas(p)->grab();
    return Database::statementCount() - before;
  }
};

TEST_F(GridQueries, OneQueryPerMonthAndNoneThatGrowsWithTheHistory) {
  fixture::StandardFixture fx;
  ASSERT_TRUE(fixture::writeStandard(fx));
  for (const fixture::CalendarInfo* cal : {&fx.thirtyYears, &fx.oneYear}) {
    SCOPED_TRACE(cal->cycles);
    gpCurUser = cal->userId;
    view.calendarId = cal->calenId;
    gmCalcDays();
    gmCalcOvul();
    ASSERT_EQ(gpDD.size(), cal->cycles);
    gpMonHNum = 4;
    gpMonVNum = 3;
    gpCurPos = VDate::fromFields(cal->lastStart.year(), cal->lastStart.month(), 1);
    gpFirstMon = gpCurPos.addMonths(-6);
    GridCanvas back;
    back.resize(1000, 700);
    mDrawMons(back);
    mDrawMonRect(back);

    // The sex entries hidden and no dialog open: no forecast count at all.
    view.setAll(true);
    view.set(LegendBox::Boy, false);
    view.set(LegendBox::Girl, false);
    EXPECT_EQ(repaint(back), 12);

    // Shown: the first repaint reads the intimacy days once, later repaints not at all.
    view.set(LegendBox::Boy, true);
    view.set(LegendBox::Girl, true);
    gpDB->rollback();  // a change of the stored data: every count is taken afresh
    const qint64 cold = repaint(back);
    EXPECT_EQ(cold, 13);
    EXPECT_EQ(repaint(back), 12);
    saveArtifact(back.grab().toImage(), QStringLiteral("fixture_grid_%1.png").arg(cal->cycles));
  }
}
