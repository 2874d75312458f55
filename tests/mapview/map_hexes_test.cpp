// The per-hex driver: terrain only, the cursor frame's visibility, the marks of the options under
// and over the counters, the off-map cell.
#include "mapview/map_hexes.h"

#include "model/program_state.h"
#include "map_view_fixture.h"

namespace {


// Paints one hex with its box at 100,100 and tells from single pixels which sheet and cell ended
// up on top. A pixel near the box's corner lies clear of the counter and shows terrain, marks or
// the cursor frame; one further in shows whether the counter or a mark was drawn last. Units,
// marks, options and cursorHex must be set before paint is called.
class MapHexesTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        currentSide = 0;
    }
    void paint(int column, int row, bool terrainOnly = false)
    {
        // Scribbling over the old picture keeps the pixels of an earlier paint from passing for
        // this one's result.
        scribble();
        // The object lives until the function returns, so all the drawing falls within its
        // lifetime.
        MapDrawPass pass;
        drawMapHexes(column, row, 100, 100, terrainOnly, false);
    }
    // A pixel near the box's top-left corner, inside the cells' rim.
    static std::string cornerCell() { return cellNameAt(102, 102); }
};

TEST_F(MapHexesTest, TerrainOnly_DrawsNoCountersOrMarks)
{
    builder->addUnit(0, 4, 4);
    builder->conditionFlags(4, 4, kHexAnchorage);
    // Cursor, anchorage and unit all sit on the painted hex, so the first paint shows that
    // terrainOnly suppresses them and the second that they were there to draw.
    cursorHex = {4, 4};
    paint(4, 4, true);
    EXPECT_EQ(cornerCell(), cellName("tiles_misc", 8, 0));
    EXPECT_NE(sheetAt(112, 108), "CounterUnits");
    paint(4, 4, false);
    EXPECT_EQ(cornerCell(), cellName("brass_cursor", 0, 0));
    EXPECT_EQ(sheetAt(112, 108), "CounterUnits");
}

TEST_F(MapHexesTest, CursorFrame_ByStateAndWhatTheViewerKnows)
{
    cursorHex = {4, 4};
    struct Case {
        const char* what;
        int state;
        std::uint8_t marks;
        int unitForce;  // -1 none
        bool frame;
    };
    // The viewer is side 0, whose marks are 5: 0x04 shares a bit with it and gives a frame, 0x0A
    // shares none. The map editor draws no frame even with both viewer bits set.
    const Case cases[] = {
        {"empty unmarked hex in play", kStatePlay, 0, -1, false},
        {"marked by the viewer", kStatePlay, 0x04, -1, true},
        {"marked by the other side only", kStatePlay, 0x0A, -1, false},
        {"the viewer's own unit", kStatePlay, 0, 0, true},
        {"an enemy unit unseen", kStateMovePlanning, 0, 1, false},
        {"map editor never", kStateMapEditor, 0x05, -1, false},
        {"deployment always", kStateDeploymentEditor, 0, -1, true},
    };
    for (const Case& c : cases) {
        // A new scenario for each case removes the unit and marks of the case before.
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        if (c.unitForce >= 0)
            fresh.addUnit(c.unitForce, 4, 4);
        fresh.spotMarks(4, 4, c.marks);
        programState = c.state;
        paint(4, 4);
        EXPECT_EQ(cornerCell() == cellName("brass_cursor", 0, 0), c.frame) << c.what;
    }
}

TEST_F(MapHexesTest, OptionMarks_UnderTheCountersAtOneOverThemAtTwo)
{
    builder->addUnit(0, 4, 4);
    builder->conditionFlags(4, 4, kHexAirfield);
    const LayoutPoint inCounter{100 + 20, 100 + 20};
    mapOptions.airfields = 1;
    paint(4, 4);
    EXPECT_EQ(cellNameAt(102, 102), cellName("tiles_misc", 0, 2));
    EXPECT_EQ(sheetAt(inCounter.x, inCounter.y), "CounterUnits");  // the counter covers it
    // The same inner pixel that showed the counter at 1 must show the airfield at 2.
    mapOptions.airfields = 2;
    paint(4, 4);
    EXPECT_EQ(cellNameAt(inCounter.x, inCounter.y), cellName("tiles_misc", 0, 2));

    mapOptions.grid = 1;
    // With the grid on, this byte picks the cell: 3 gives one from tiles_misc, 0 the one from
    // hexoutline.
    builder->hexByte(5, 5, 45, 3);
    paint(5, 5);
    EXPECT_EQ(cornerCell(), cellName("tiles_misc", 1, 2));
    builder->hexByte(5, 5, 45, 0);
    paint(5, 5);
    EXPECT_EQ(cornerCell(), cellName("hexoutline", 0, 0));
}

TEST_F(MapHexesTest, OffMapHex_TheOffMapCell)
{
    // One hex lies before the first column, the other past the last.
    paint(-1, 3);
    EXPECT_EQ(cornerCell(), cellName("tiles_misc", 1, 1));
    paint(12, 0);
    EXPECT_EQ(cornerCell(), cellName("tiles_misc", 1, 1));
}

TEST_F(MapHexesTest, ViewingSide_TheHumansWhileTheComputerPlaysItsOwnSide)
{
    // With computerSides at 2 the marks follow the side to move, 5 and then 10. At 1 they stay 5
    // although side 1 is moving.
    EXPECT_EQ(viewingSideMarks(), 5);
    currentSide = 1;
    EXPECT_EQ(viewingSideMarks(), 10);
    computerSides = 1;
    EXPECT_EQ(viewingSideMarks(), 5);
}

}  // namespace
