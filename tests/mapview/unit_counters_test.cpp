// Single unit counters: the symbol shown, the view kinds, the marks of Large counters, the
// attack arrow by direction and the movement states.
#include "mapview/unit_counters.h"

#include "model/program_state.h"
#include "equipment/equipment_record.h"
#include "graphics/counter_sheets.h"
#include "graphics/standard_bitmaps.h"
#include "platform/images.h"
#include "map_view_fixture.h"
#include "model/unit_table.h"

namespace {

class UnitCounterTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        programState = kStatePlay;
        computerSides = 2;
        currentSide = 0;
        advancedRulesOff = 0;
    }
    // A counter drawn with its corner at (100, 100) on a cleared buffer.
    void drawAt100(const CUnitType* unit, bool withExtras, int view, bool secondary = false)
    {
        scribble();
        MapDrawPass pass;
        drawUnitCounter(unit, 100, 100, withExtras, false, view, secondary, false);
    }
};

TEST_F(UnitCounterTest, Symbol_ByStatusTransportAndSecondaryIcon)
{
    struct Case {
        const char* what;
        int iconId;
        int secondary;
        int status;
        bool askSecondary;
        int symbol;
    };
    const Case cases[] = {
        {"own symbol", 33, -1, kStatusMobile, false, 33},
        {"scheme beyond 109 keeps the symbol", 130 * 128 + 5, -1, kStatusMobile, false, 5},
        {"status 22 with equipment", 33, -1, 22, false, 127},
        {"status 26 with equipment", 33, -1, 26, false, 124},
        {"secondary asked for", 33, 7, kStatusMobile, true, 7},
        {"no secondary icon draws nothing", 33, -1, kStatusMobile, true, -1},
        {"snow-only symbol on a clear hex", 87, -1, kStatusMobile, false, 10},
        {"negative icon field", -5, -1, kStatusMobile, false, -1},
    };
    for (const Case& c : cases) {
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        CUnitType* unit = fresh.addUnit(0, 4, 4, c.iconId);
        unit->iconId = c.iconId;
        unit->secondaryIconId = c.secondary;
        unitStatusWord(unit) = static_cast<std::uint32_t>(c.status);
        EXPECT_EQ(counterSymbol(unit, c.askSecondary), c.symbol) << c.what;
    }
    EXPECT_EQ(counterScheme(130 * 128 + 5), 0);
    EXPECT_EQ(counterScheme(3 * 128 + 5), 3);
}

TEST_F(UnitCounterTest, ViewKinds_SmallShowsTheSmallCellAndNoMarks)
{
    CUnitType* unit = builder->addUnit(0, 4, 4, 18);
    unit->targetColumn = 4;
    unit->targetRow = 5;
    unitStatusWord(unit) = kStatusAttack;
    drawAt100(unit, true, 0);
    EXPECT_EQ(cellNameAt(115, 115), cellName("CounterUnits", 2, 1));  // symbol 18: column 2, row 1
    EXPECT_EQ(sheetAt(100 + 10 + 5, 100 + 19 + 5), "arrowheads");     // the attack arrow

    useView(1);
    drawAt100(unit, true, 1);
    EXPECT_EQ(cellNameAt(108, 104), cellName("s_CounterUnits", 2, 1));
    EXPECT_NE(sheetAt(100 + 10 + 5, 100 + 19 + 5), "arrowheads");  // never marks in the Small view
    // The secondary counter of a unit without one draws nothing at all.
    drawAt100(unit, true, 1, true);
    EXPECT_EQ(sheetAt(108, 104), "-");
}

TEST_F(UnitCounterTest, AttackArrow_CellAndPlaceByDirection)
{
    struct Case {
        int targetColumn, targetRow;
        int cell;
        int x, y;  // the arrow's corner in the Large view, with its one-pixel shifts
    };
    // The unit stands on (4, 4); odd columns sit half a hex lower than even ones.
    const Case cases[] = {
        {4, 3, 0, 110, 100},  // north, one higher
        {5, 4, 1, 120, 99},   // north-east, two higher
        {5, 5, 3, 120, 119},  // south-east
        {4, 5, 4, 110, 119},  // south
        {3, 5, 5, 100, 119},  // south-west, one left
        {3, 4, 7, 100, 99},   // north-west, one left and two higher
    };
    for (const Case& c : cases) {
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        CUnitType* unit = fresh.addUnit(0, 4, 4, 18);
        unit->targetColumn = c.targetColumn;
        unit->targetRow = c.targetRow;
        unitStatusWord(unit) = kStatusAttack;
        drawAt100(unit, true, 0);
        EXPECT_EQ(cellNameAt(c.x + 5, c.y + 5), cellName("arrowheads", 0, c.cell))
            << "toward " << c.targetColumn << "," << c.targetRow;
    }
}

TEST_F(UnitCounterTest, Marks_OnlyForTheViewingForceWithExtrasAndVisibility)
{
    CUnitType* unit = builder->addUnit(0, 4, 4, 18);
    unit->targetColumn = 4;
    unit->targetRow = 5;
    unitStatusWord(unit) = kStatusAttack;
    const auto arrowShown = [&] {
        drawAt100(unit, true, 0);
        return sheetAt(115, 124) == "arrowheads";
    };
    EXPECT_TRUE(arrowShown());
    currentSide = 1;  // the other side's unit: no arrow
    EXPECT_FALSE(arrowShown());
    computerSides = 1;  // the computer plays the side to move: the human's view
    EXPECT_TRUE(arrowShown());
    computerSides = 2;
    currentSide = 0;
    drawAt100(unit, false, 0);
    EXPECT_NE(sheetAt(115, 124), "arrowheads");  // without extras
    mapOptions.unitVisibility = 0;
    EXPECT_FALSE(arrowShown());
}

TEST_F(UnitCounterTest, MovementState_ByStatusAndRules)
{
    struct Case {
        int status;
        std::uint32_t characteristics;
        bool simpleRules;
        int state;
    };
    const Case cases[] = {
        {9, 0, false, 0},    {22, 0, false, 0}, {23, 0, false, 0}, {13, 0, false, 1},
        {kStatusMobile, 0, false, 2}, {kStatusMobile, 0x800, false, 3}, {kStatusMobile, 0x800, true, 1},
    };
    for (const Case& c : cases) {
        zarvonne::test::ScenarioBuilder fresh(11, 9);
        CUnitType* unit = fresh.addUnit(0, 4, 4);
        unitStatusWord(unit) = static_cast<std::uint32_t>(c.status);
        unit->characteristics = c.characteristics;
        advancedRulesOff = c.simpleRules ? 1 : 0;
        EXPECT_EQ(unitMovementState(unit), c.state) << "status " << c.status;
    }
}

}  // namespace

TEST_F(UnitCounterTest, Figure_FrameByCharacteristics_HeadquartersFigure_BaseByColourGroup)
{
    useView(2);
    // Figure 181 has a file of its own (the cells of another sheet, so that a probe tells it from
    // the default picture every other figure falls back to).
    ASSERT_TRUE(platform::saveBmp24(buildPlaceholderSheet("i00000o", 0), (folder_ / "i00181g.bmp").string()));
    clearDataFileIndex();
    CUnitType* unit = builder->addUnit(0, 4, 4, 33);
    equipmentTable[unit->slots[0].type].EQUIP2 = 5;
    forceVariables.iconTints[0] = 0;
    load3dBaseBitmaps();
    struct Case {
        const char* what;
        std::uint32_t characteristics;
        int symbol;
        bool plain;
        std::string cell;
    };
    const Case cases[] = {
        {"0x2000", 0x2000, 33, false, cellName("i00000g", 0, 0)},
        {"0x4000", 0x4000 | 0x20000, 33, false, cellName("i00000g", 1, 0)},
        {"0x8000", 0x8000, 33, false, cellName("i00000g", 2, 0)},
        {"0x10000", 0x10000, 33, false, cellName("i00000g", 3, 0)},
        {"none", 0, 33, false, cellName("i00000g", 5, 0)},
        {"0x20000 alone", 0x20000, 33, false, cellName("i00000g", 4, 0)},
        {"plain asked for", 0x2000, 33, true, cellName("i00000g", 4, 0)},
        {"headquarters symbol", 0, 1, false, cellName("i00000o", 5, 0)},
    };
    for (const Case& c : cases) {
        unit->characteristics = c.characteristics;
        unit->iconId = c.symbol + 128 * 17;
        scribble();
        {
            MapDrawPass pass;
            drawUnitFigure(unit, 200, 150, c.plain);
        }
        EXPECT_EQ(cellNameAt(200, 150), c.cell) << c.what;
    }
    scribble();
    {
        MapDrawPass pass;
        drawUnitBase(unit, 200, 150);  // scheme 17: colour group 3
        drawUnitFigure(nullUnit, 100, 100, false);
    }
    EXPECT_EQ(cellNameAt(200, 150), cellName("d3_bases", 0, 3));
    EXPECT_EQ(cellNameAt(100, 100), "-");
}

TEST_F(UnitCounterTest, Figure_InA3dViewWithNothingLoaded_BuildsTheFiguresOnFirstDraw)
{
    // A game started in a 2d view has no figures built; the first figure a 3d view draws builds
    // them, in that view's size.
    for (const int view : {2, 3}) {
        useView(view);
        for (UberBitmap& atlas : d3EquipmentAtlases)
            atlas.disposeBitmaps();
        CUnitType* unit = builder->addUnit(0, 4, 4, 33);
        unit->characteristics = 0;
        forceVariables.iconTints[0] = 0;
        scribble();
        {
            MapDrawPass pass;
            drawUnitFigure(unit, 200, 150, false);
        }
        EXPECT_TRUE(d3EquipmentAtlases[0].hasImage()) << view;
        EXPECT_EQ(cellNameAt(200, 150), cellName("i00000g", 5, 0)) << view;
        EXPECT_EQ(d3BaseCellWidth, view == 3 ? 28 : 56) << view;
    }
}
