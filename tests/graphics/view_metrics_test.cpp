// The view table: its rows agree with the picture prefixes and every mode outside the table
// falls back to 2d Large.
#include "graphics/view_metrics.h"

#include <gtest/gtest.h>

TEST(ViewMetrics, RowsAreIndexedByTheirMode)
{
    for (int m = 0; m < viewModeCount; ++m) EXPECT_EQ(viewMetrics(m).mode, m);
}

TEST(ViewMetrics, ModesOutsideTheTableReadAsLarge)
{
    for (int m : {-1, 7, 40260}) {
        EXPECT_EQ(viewMetrics(m).mode, 0) << m;
        EXPECT_EQ(viewMetrics(m).boxWidth, 51);
    }
}

TEST(ViewMetrics, BoxesOverlapTheirNeighbours)
{
    // A hex's box is wider than the column spacing and no shorter than a row: neighbouring boxes
    // overlap, so the cut-outs of the hex shape join without a gap.
    for (const auto& v : viewMetricsTable) {
        EXPECT_GT(v.boxWidth, v.columnSpacing) << v.name;
        EXPECT_GE(v.boxHeight, v.rowHeight) << v.name;
        EXPECT_GT(v.columnSpacing - v.boxWidth / 2, 0) << v.name;  // the flat top has length
    }
}
