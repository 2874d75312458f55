// Tests of the choice of the turn report list to show.
#include "model/report_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "support/scenario_builder.h"

namespace {

TEST(ReportLists, FirstNonEmptyInOrder)
{
    zarvonne::test::ScenarioBuilder builder;
    struct Case {
        int current;
        std::set<int> filled;
        int expected;
    };
    const Case cases[] = {
        {0, {0, 1, 2, 3}, 2}, {0, {0, 1, 3}, 3}, {0, {0, 1}, 1}, {0, {0}, 0}, {0, {}, 2},
        {1, {0, 1, 2, 3}, 3}, {1, {0, 1, 2}, 2}, {1, {1}, 1},    {1, {}, 3},
        // A damaged index never names a list outside 0..3.
        {7, {}, 2}, {-3, {1}, 1},
    };
    for (const Case& c : cases) {
        const int list = reportListToShow(c.current, [&](int l) { return c.filled.count(l) == 0; });
        EXPECT_EQ(list, c.expected) << c.current;
        EXPECT_GE(list, 0);
        EXPECT_LE(list, 3);
    }
}

}  // namespace
