// The path grids' search marks: each search starts with every hex clear, marks set by earlier
// searches never show through, also once the search stamps wrap round.
#include "engine/path_grids.h"

#include <gtest/gtest.h>

namespace {

TEST(PathGrids, MarksBelongToTheirSearchOnly)
{
    PathGrids grids;
    grids.clearMarks();
    ASSERT_TRUE(grids.allocated());
    grids.setReached(5);
    grids.setClosed(6);
    grids.setClosed(7);
    grids.setReached(7);
    EXPECT_EQ(grids.marksInSearch(5), PathGrids::kReached);
    EXPECT_EQ(grids.marksInSearch(6), PathGrids::kClosed);
    EXPECT_EQ(grids.marksInSearch(7), PathGrids::kReached) << "the last mark set is the hex's only one";
    EXPECT_TRUE(grids.isReached(5) && !grids.isClosed(5));
    EXPECT_TRUE(grids.isClosed(6) && !grids.isReached(6));
    EXPECT_EQ(grids.marksInSearch(8), 0u);

    // A search closes hex 6; every later search, up to and past the point where the stamps run out
    // and start again from the same values, sees it clear.
    grids.clearMarks();
    grids.setClosed(6);
    grids.cell(6).totalSearch = 42;
    for (int search = 1; search <= 40'000; ++search) {
        grids.clearMarks();
        if (grids.marksInSearch(6) != 0 || grids.isClosed(6) || grids.isReached(6) || grids.marksInSearch(5) != 0) {
            ADD_FAILURE() << "an old mark shows through in search " << search;
            break;
        }
    }
    EXPECT_EQ(grids.cell(6).totalSearch, 42) << "the totals are left as they are";
}

}  // namespace
