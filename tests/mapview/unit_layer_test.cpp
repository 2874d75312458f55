// The unit layer of a hex: counter stacks and their offsets, fog of war, guerrillas, the 3d stack
// count, floating marks, the path arrows and the path cost texts.
#include "mapview/unit_layer.h"

#include "model/program_state.h"
#include "engine/path_step_list.h"
#include "graphics/standard_bitmaps.h"
#include "map_view_fixture.h"
#include "model/unit_table.h"

namespace {

// Counters show cells of the placeholder counter sheets.
constexpr const char* kCounterSheet = "CounterUnits";

class UnitLayerTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        currentSide = 0;
        gameOptions.option[kOptionFogOfWar] = 1;
        advancedRulesOff = 0;
    }

    // The unit layer of a hex drawn with its box at (100, 100).
    void drawLayerAt100(int column, int row)
    {
        scribble();
        MapDrawPass pass;
        drawUnitLayer(column, row, 100, 100);
    }
    static platform::ColorRef at(int x, int y) { return mapBuffer().colorAt(x, y); }
    void stack(int force, int column, int row, int count, int icon = 10)
    {
        for (int i = 0; i < count; ++i)
            builder->addUnit(force, column, row, icon);
    }
};

TEST_F(UnitLayerTest, Stacks_CountersAndTheirSpacingByStackSize)
{
    struct Case {
        int view;
        int units;
        std::vector<LayoutPoint> corners;  // top-left corners, bottom counter first
    };
    // 2d Large: the bottom counter at X = x + 11 + (d + 1) / 2, Y = y + 7 + (d + 1) / 2, each
    // counter above it d pixels further up and left.
    const Case cases[] = {
        {0, 1, {{111, 107}}},
        {0, 2, {{113, 109}, {109, 105}}},
        {0, 3, {{112, 108}, {110, 106}, {108, 104}}},
        {0, 7, {{112, 108}, {111, 107}, {110, 106}, {109, 105}, {108, 104}}},
    };
    for (const Case& c : cases) {
        useView(c.view);
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        stack(0, 4, 4, c.units);
        drawLayerAt100(4, 4);
        const int w = counterBoxWidth() - 1, h = counterBoxHeight() - 1;
        // Every counter's bottom-right corner shows; the top counter's top-left corner too.
        for (const LayoutPoint& corner : c.corners)
            EXPECT_EQ(sheetAt(corner.x + w - 1, corner.y + h - 1), kCounterSheet)
                << c.units << " units, corner " << corner.x;
        const LayoutPoint top = c.corners.back();
        EXPECT_EQ(sheetAt(top.x + 1, top.y + 1), kCounterSheet) << c.units << " units";
        EXPECT_NE(sheetAt(top.x, top.y), kCounterSheet) << c.units << " units: no counter above the top one";
    }
    // The Tiny view shows the top unit alone, as one dot of its force enlarged eight times.
    useView(4);
    {
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        stack(0, 4, 4, 7);
        unitMarkerMicrotilesBitmap.Make("microtiles_misc", "");  // the placeholder
        drawLayerAt100(4, 4);
        EXPECT_EQ(cellNameAt(99 + 4 + 3, 99 + 4 + 3), cellName("microtiles_misc", 1, 0));  // source pixel (2, 0)
    }
    // A single counter shows its shadow.
    useView(0);
    zarvonne::test::ScenarioBuilder fresh(11, 9);
    stack(0, 4, 4, 1);
    drawLayerAt100(4, 4);
    EXPECT_EQ(sheetAt(111 + 32, 107 + 32), "CounterBackgroundShadow");
}

TEST_F(UnitLayerTest, FogOfWar_HidesEnemyCountersButNotFloatingMarks)
{
    stack(1, 4, 4, 2);
    builder->conditionFlags(4, 4, kHexAnchorage);
    drawLayerAt100(4, 4);
    EXPECT_EQ(at(109, 105), platform::rgb(255, 0, 255));  // nothing drawn
    mapOptions.ports = 2;
    drawLayerAt100(4, 4);
    EXPECT_EQ(cellNameAt(125, 122), cellName("tiles_misc", 0, 1));

    mapOptions.ports = 1;
    terrainGrid[hexIndex(4, 4)].sideMarks = 0x04;  // seen by the first force
    drawLayerAt100(4, 4);
    EXPECT_EQ(sheetAt(110, 106), kCounterSheet);

    mapOptions.unitVisibility = 0;
    drawLayerAt100(4, 4);
    EXPECT_EQ(at(109, 105), platform::rgb(255, 0, 255));
}

TEST_F(UnitLayerTest, Guerrillas_HiddenUnlessTheHexIsSpotted)
{
    CUnitType* g1 = builder->addUnit(0, 4, 4, 111);
    CUnitType* g2 = builder->addUnit(0, 4, 4, 111);
    CUnitType* regular = builder->addUnit(0, 4, 4, 10);
    EXPECT_EQ(shownCounters(4, 4, false), (std::vector<const CUnitType*>{regular}));
    EXPECT_EQ(shownCounters(4, 4, true), (std::vector<const CUnitType*>{g1, g2, regular}));
    unitStatusWord(g2) = kStatusMoving;
    EXPECT_EQ(shownCounters(4, 4, false), (std::vector<const CUnitType*>{g2, regular}));
    // In the replay the top unit alone.
    programState = kStateReplay;
    EXPECT_EQ(shownCounters(4, 4, false), (std::vector<const CUnitType*>{g1}));
}

TEST_F(UnitLayerTest, ThreeDSmall_FigureAndStackCountCell)
{
    useView(3);
    zarvonne::test::ScenarioBuilder fresh(11, 9);
    stack(0, 4, 4, 5);
    load3dBaseBitmaps();  // the figures: the default picture's placeholder, halved
    drawLayerAt100(4, 4);
    EXPECT_EQ(cellNameAt(102, 100 + 22 - 3), cellName("tiles_misc", 4, 3));
    // The figure stands on the middle of the box, lifted by 4, and reaches above the box.
    const int x = 100 + hexBoxWidth() / 2;
    EXPECT_EQ(sheetAt(x, 100 - 1), "i00000g");
}

TEST_F(UnitLayerTest, PathArrows_WayThroughAndLastStep)
{
    // (2, 4) -> (3, 4) -> (4, 4): column 3 is odd, so (2, 4) is its south-west and (4, 4) its
    // south-east neighbour.
    pathStepList.entry[0] = {2, 4, 0};
    pathStepList.entry[1] = {3, 4, 10};
    pathStepList.entry[2] = {4, 4, 10};
    endPathStepListAt(3);
    EXPECT_EQ(hexsideBitBetween(2, 4, 3, 4), 0x10);
    EXPECT_EQ(hexsideBitBetween(4, 4, 3, 4), 0x04);
    EXPECT_EQ(pathStepArrowCell(1), maskTileCell(0x14));
    EXPECT_EQ(pathStepArrowCell(2), (TileCell{3, 2}));  // travelling south-east
    // Reached from the east: the arrowhead of the direction travelled.
    pathStepList.entry[1] = {5, 4, 10};
    pathStepList.entry[2] = {4, 4, 10};
    EXPECT_EQ(pathStepArrowCell(2), (TileCell{3, 4}));  // south-west
    // A step that does not join its predecessor ends in the stop mark.
    pathStepList.entry[1] = {8, 8, 10};
    EXPECT_EQ(pathStepArrowCell(2), (TileCell{3, 6}));
    EXPECT_EQ(pathStepArrowCell(255), (TileCell{3, 6}));
    EXPECT_EQ(arrowheadCellTowards(4, 4, 4, 3), (TileCell{3, 0}));
    EXPECT_EQ(arrowheadCellTowards(4, 4, 3, 4), (TileCell{3, 5}));
    EXPECT_EQ(arrowheadCellTowards(4, 4, 9, 9), (TileCell{3, 6}));
}

TEST_F(UnitLayerTest, PathCostTexts)
{
    struct Case {
        int cost, roadCost;
        bool whole;
        std::string text;
    };
    const Case cases[] = {
        {25, 10, false, "2.5"}, {120, 10, false, "12"}, {125, 10, false, "13"}, {95, 10, false, "9.5"},
        {30, 10, false, "3"},   {25, 10, true, "25"},   {19998, 10, false, ""}, {7, 0, false, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathCostText(c.cost, c.roadCost, c.whole), c.text) << c.cost;
}

}  // namespace
