// Hex boxes in the map back buffer, the hit test, centring and the per-view sizes.
#include "graphics/map_geometry.h"

#include "fonts/font_table.h"
#include "graphics/map_zoom.h"
#include "graphics/view_metrics.h"
#include "model/hex_map.h"

#include <gtest/gtest.h>

namespace {

// The tests tie together the two directions of the map geometry: hexToScreen gives a hex's box in
// the back buffer, and the hit tests go from a point back to the hex. Both depend on globals for
// view mode, scroll origin, area, pixel offset and zoom, which useView sets together so that they
// agree. Centring works the other way, changing the scroll origin to bring a hex to the middle
// within limits set by the map bounds.
class MapGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { setMapBounds(699, 699); }
    void TearDown() override
    {
        useView(0);
        mapScrollOrigin = {};
        setMapBounds(699, 699);
    }

    // The map view at (30, 20), 800 x 600, in a view mode, zoom 1.
    static void useView(int mode, LayoutRect area = {30, 20, 800, 600})
    {
        currentViewMode = mode;
        mapAreaRect = area;
        mapBufferRect = area;
        const ViewMetrics& m = viewMetrics(mode);
        // The offset is the part of a box that overlaps its neighbour. In the Large view that is
        // 51 - 40 = 11 across and 44 - 44 = 0 down.
        mapPixelOffset = LayoutPoint{m.boxWidth - m.columnSpacing, m.boxHeight - m.rowHeight};
        mapZoom = 1.0f;
        zoomOffset = {};
    }
};

TEST_F(MapGeometryTest, HexToScreen_LargeViewExamples_EvenColumnsHalfARowLower)
{
    useView(0);
    mapScrollOrigin = {10, 3};
    // Across: (12 - 10) * 40 = 80, less the overlap of 11. Down: (5 - 3) * 44 = 88, plus 22 for an
    // even column, less one row of 44, which gives 66. Column 11 is odd and goes without the 22.
    EXPECT_EQ(hexToScreen(12, 5), (LayoutPoint{30 + 80 - 11, 20 + 66}));
    EXPECT_EQ(hexToScreen(11, 5), (LayoutPoint{30 + 40 - 11, 20 + 44}));
    // The origin hex itself starts 11 pixels left of the view and 22 above it, so it is partly cut
    // off.
    EXPECT_EQ(hexToScreen(10, 3), (LayoutPoint{30 - 11, 20 + 22 - 44}));
}

TEST_F(MapGeometryTest, HexToScreen_OddOrOffMapOrigin_OnlyTranslates)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        useView(mode);
        mapScrollOrigin = {10, 3};
        const LayoutPoint a0 = hexToScreen(12, 5), b0 = hexToScreen(11, 7), c0 = hexToScreen(13, 4);
        // Distances between hexes are compared, not positions. If the half row depended on the
        // column's distance from the origin instead of the column's own parity, the odd origins
        // would change them.
        for (const MapHex origin : {MapHex{11, 3}, MapHex{9, 0}, MapHex{-1, -2}, MapHex{-2, 5}}) {
            mapScrollOrigin = origin;
            const LayoutPoint a = hexToScreen(12, 5), b = hexToScreen(11, 7), c = hexToScreen(13, 4);
            EXPECT_EQ(b.x - a.x, b0.x - a0.x) << mode;
            EXPECT_EQ(b.y - a.y, b0.y - a0.y) << mode << " origin " << origin.column;
            EXPECT_EQ(c.y - a.y, c0.y - a0.y) << mode << " origin " << origin.column;
        }
    }
}

TEST_F(MapGeometryTest, HitTest_EveryBoxCentreInEveryViewAndParity_GivesItsHex)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        useView(mode, LayoutRect{0, 0, 400, 300});
        const ViewMetrics& m = viewMetrics(mode);
        for (const MapHex origin : {MapHex{20, 30}, MapHex{21, 30}, MapHex{-1, -2}}) {
            mapScrollOrigin = origin;
            int tested = 0;
            // Covers the columns and rows that fit the view, in Large 400 / 40 = 10 by 300 / 44 =
            // 6. With the origin at (-1, -2) some of these hexes lie off the map, and the hit test
            // must still name them.
            for (int c = origin.column; c < origin.column + 400 / m.columnSpacing; ++c)
                for (int r = origin.row; r < origin.row + 300 / m.rowHeight; ++r) {
                    const LayoutPoint p = hexToScreen(c, r);
                    const LayoutPoint centre{p.x + m.boxWidth / 2, p.y + m.boxHeight / 2};
                    ASSERT_EQ(hexAtBufferPoint(centre), (MapHex{c, r}))
                        << "view " << mode << " origin " << origin.column << " hex " << c << "," << r;
                    ++tested;
                }
            // Guards against loops that pass because a view leaves them almost nothing to test.
            EXPECT_GE(tested, 15);
        }
    }
}

TEST_F(MapGeometryTest, HitTest_OverlapOfTwoColumns_SplitsAtItsMiddle)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        useView(mode, LayoutRect{0, 0, 400, 300});
        const ViewMetrics& m = viewMetrics(mode);
        for (const int originColumn : {6, 7}) {
            mapScrollOrigin = {originColumn, 4};
            const int c = originColumn + 2, r = 6;
            const LayoutPoint left = hexToScreen(c, r);
            const int y = left.y + m.boxHeight / 2;
            const int first = left.x + m.columnSpacing;  // the right column's box starts here
            const int last = left.x + m.boxWidth - 1;    // the left column's box ends here
            // In the Large view the shared strip runs from 40 to 50 pixels right of the left box's
            // edge. Its middle is 45, so 40 to 45 belong to the left column and 46 to 50 to the
            // right one.
            const int middle = (first + last) / 2;
            for (int x = first; x <= last; ++x)
                EXPECT_EQ(hexAtBufferPoint({x, y}).column, x <= middle ? c : c + 1)
                    << "view " << mode << " x " << x - left.x;
        }
    }
}

TEST_F(MapGeometryTest, HitTest_PointOutsideEveryBox_Gives700)
{
    useView(0);
    // The largest map here ends at 699, so 700 cannot be taken for a hex on it.
    EXPECT_EQ(hexAtBufferPoint({-500, 10}), (MapHex{700, 700}));
    EXPECT_EQ(hexAtBufferPoint({100, 5000}), (MapHex{700, 700}));
}

TEST_F(MapGeometryTest, HitTest_ThroughZoom_NamesTheHexUnderTheScreenPoint)
{
    useView(0, LayoutRect{0, 0, 400, 300});
    mapScrollOrigin = {10, 10};
    // The zoom has to be set before the points are worked out, because it also changes zoomOffset,
    // which they use.
    setZoomFactor(2.0f);
    const LayoutPoint box = hexToScreen(14, 13);
    const LayoutPoint centre{box.x + 25, box.y + 22};
    // The screen point that shows the centre pixel at zoom 2.
    const int sx = (centre.x - zoomOffset.x) * 2, sy = (centre.y - zoomOffset.y) * 2;
    // At zoom 2 a buffer pixel covers two by two screen pixels. Adding 1 picks the last of them,
    // which must still lead back to the same hex.
    cursorPos = {sx + 1, sy + 1};
    EXPECT_EQ(hexUnderCursor(), (MapHex{14, 13}));
    setZoomFactor(1.0f);
}

TEST_F(MapGeometryTest, CenterMapOn_MarginsAndSmallMaps)
{
    struct Case {
        const char* what;
        int maxColumn, maxRow, column, row;
        MapHex origin;
    };
    // 2d Large, 800 x 600: 20 whole columns and 13 whole rows.
    const Case cases[] = {
        {"middle", 699, 699, 300, 400, {290, 394}},
        {"top-left corner", 699, 699, 0, 0, {-2, -2}},
        {"bottom-right corner", 699, 699, 699, 699, {699 - 20 + 2, 699 - 13 + 2}},
        {"beyond the map", 699, 699, 5000, -90, {681, -2}},
        {"narrower by 20 columns", 0, 699, 0, 10, {-10, 4}},
        {"narrower by 20 columns, any column", 0, 699, 600, 10, {-10, 4}},
        {"narrower by 3: margins of two", 17, 699, 9, 10, {-1, 4}},
        {"both smaller", 4, 3, 2, 2, {-8, -5}},
    };
    useView(0);
    for (const Case& c : cases) {
        setMapBounds(c.maxColumn, c.maxRow);
        centerMapOn(c.column, c.row);
        EXPECT_EQ(mapScrollOrigin, c.origin) << c.what;
    }
}

TEST_F(MapGeometryTest, CenterMapOn_EveryViewOnTheLargestMap_StaysWithinTwoOfTheEdges)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        useView(mode);
        const int visible = 800 / viewMetrics(mode).columnSpacing;
        // Columns before, at, near and beyond both edges, so each limit is reached from inside and
        // from outside the map.
        for (const int column : {-50, 0, 3, 350, 696, 699, 900}) {
            centerMapOn(column, 350);
            EXPECT_GE(mapScrollOrigin.column, -2) << mode;
            EXPECT_LE(mapScrollOrigin.column, 699 - visible + 2) << mode;
        }
    }
}

TEST_F(MapGeometryTest, CentreHexAndKeepingAHexUnderTheCursor)
{
    useView(0);
    mapScrollOrigin = {100, 200};
    // Undoes the centring: half of 20 columns and half of 13 rows are added to the origin.
    EXPECT_EQ(mapViewCenterHex(), (MapHex{110, 206}));

    // Off the map: the map's middle is centred.
    keepHexUnderCursor(-1, 5);
    EXPECT_EQ(mapViewCenterHex(), (MapHex{349, 349}));

    // The hex under the cursor is still under it afterwards.
    const LayoutPoint box = hexToScreen(352, 347);
    // 20 pixels into the box is clear of the strips shared with the neighbouring columns, which in
    // this view cover 0 to 10 and 40 to 50.
    cursorPos = {box.x + 20, box.y + 20};
    const MapHex before = hexUnderCursor();
    ASSERT_EQ(before, (MapHex{352, 347}));
    mapScrollOrigin = {10, 10};
    keepHexUnderCursor(352, 347);
    // The column has to match exactly, while the row may come out one off.
    EXPECT_EQ(hexUnderCursor().column, 352);
    EXPECT_NEAR(hexUnderCursor().row, 347, 1);
}

TEST_F(MapGeometryTest, WhollyVisible_OnlyBoxesInsideTheView)
{
    useView(0);
    mapScrollOrigin = {10, 10};
    EXPECT_FALSE(isHexWhollyVisible(10, 10));  // its box starts left of the view
    EXPECT_TRUE(isHexWhollyVisible(11, 11));
    // The last column that fits: its box starts at 30 + 19 * 40 - 11 = 779 and ends at 830,
    // exactly the right edge of the view. Column 30 starts 40 pixels further on and is cut.
    EXPECT_TRUE(isHexWhollyVisible(29, 22));
    EXPECT_FALSE(isHexWhollyVisible(30, 22));
    // Cut at the bottom: the box starts at 20 + 14 * 44 + 22 - 44 = 614 and is 44 high, while the
    // view ends at 620.
    EXPECT_FALSE(isHexWhollyVisible(20, 24));
}

TEST_F(MapGeometryTest, SizeFunctions_ByView)
{
    struct Case {
        int mode;
        bool small, large;
        int width, height, shown, step;
        const GameFont* font;
    };
    // Small and large are not opposites: modes 4, 5 and 6 are neither. The numbers 9 and -3 name
    // no view and must give the same sizes and font as mode 0.
    const Case cases[] = {
        {0, false, true, 31, 31, 5, 2, &MapFont},       {1, true, false, 17, 16, 3, 1, &SmallMapFont},
        {2, false, true, 31, 31, 5, 2, &MapFont},       {3, true, false, 17, 16, 3, 1, &MapFont},
        {4, false, false, 17, 16, 1, 1, &MapFont},      {5, false, false, 31, 31, 5, 2, &HugeMapFont},
        {6, false, false, 17, 16, 1, 1, &MapFont},      {9, false, true, 31, 31, 5, 2, &MapFont},
        {-3, false, true, 31, 31, 5, 2, &MapFont},
    };
    for (const Case& c : cases) {
        // Set directly instead of through useView, since these functions need no area or offset
        // and the list contains numbers without a view.
        currentViewMode = c.mode;
        EXPECT_EQ(isSmallMapView(), c.small) << c.mode;
        EXPECT_EQ(isLargeMapView(), c.large) << c.mode;
        EXPECT_EQ(counterBoxWidth(), c.width) << c.mode;
        EXPECT_EQ(counterBoxHeight(), c.height) << c.mode;
        EXPECT_EQ(maxCountersShown(), c.shown) << c.mode;
        EXPECT_EQ(counterStackStep(), c.step) << c.mode;
        // Addresses are compared, so the very font object is meant and not one with equal
        // contents.
        EXPECT_EQ(&mapLabelFont(), c.font) << c.mode;
    }
}

}  // namespace
