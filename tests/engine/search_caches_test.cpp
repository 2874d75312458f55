// Tests of the sharing windows as stretches of questions: the force walks keep their lists of the
// units on the map only inside a window with the caches on, and a change noted under a window
// makes them read the table again.
#include "engine/search_caches.h"

#include <gtest/gtest.h>

#include "model/strength_figures.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

int walkedCount(int force)
{
    int count = 0;
    forEachForceUnitOnMap(force, [&](CUnitType*) { ++count; });
    return count;
}

TEST(SharedSearchWindow, KeepsTheForceListsOnlyWithTheCachesOn)
{
    struct Case {
        bool caches;
        int walkedAfterLeaving;  // walked inside the window after a unit left the map
    };
    const Case cases[] = {{true, 2}, {false, 1}};
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        builder.addUnit(0, 2, 2);
        CUnitType* leaving = builder.addUnit(0, 3, 3);
        searchCaches.enabled = c.caches;
        {
            const SharedSearchWindow window;
            EXPECT_EQ(walkedCount(0), 2);
            leaving->column = kOffMap;
            EXPECT_EQ(walkedCount(0), c.walkedAfterLeaving) << "caches " << c.caches;
            // What the player does under a window is noted: the lists are taken again.
            noteMovementStateChange();
            EXPECT_EQ(walkedCount(0), 1) << "caches " << c.caches;
            leaving->column = 3;
        }
        leaving->column = kOffMap;
        EXPECT_EQ(walkedCount(0), 1) << "after the window, caches " << c.caches;
        searchCaches.enabled = true;
    }
}

}  // namespace
