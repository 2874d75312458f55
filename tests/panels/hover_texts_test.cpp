// The hover texts of the map screens in the classic layout: a table of places and situations (a
// scrolling edge, hexes with a battle mark or under a cease-fire, own and enemy units, a unit that
// may move, the control panel and its gauge, the palette of the map editor, the information
// panel) giving both status texts and the cursor.
#include "panels/hover_texts.h"

#include "app/window_map_fixture.h"
#include "engine/move_path.h"
#include "engine/unit_selection.h"
#include "model/formation_table.h"
#include "model/hex_texts.h"
#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_table.h"
#include "panels/control_panel.h"
#include "mapview/hex_description.h"
#include "panels/terrain_palette.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test arranges units and globals around hex 30, 30, places the cursor through hoverAt and
// compares the two lines and the cursor that hoverStatusTexts gives. The function takes no point
// and reads its situation from shared state, so scenario, selection and program state must be
// ready before the call. Expected locations and hex descriptions come from the program's own text
// functions, so the tests fix how the lines are put together, not how a hex is described.
class HoverTextsTest : public WindowMapTest {
protected:
    void SetUp() override
    {
        WindowMapTest::SetUp();
        screenSize = LayoutSize{1024, 768};
        useView(0, true);
        // Centring on this hex keeps the hexes the tests hover over inside the visible map.
        centerMapOn(30, 30);
        programState = kStatePlay;
        // Cursors are compared as pointers, so they are loaded before the first hover.
        loadCursors();
        drawClassicControlPanel();
    }
    void TearDown() override
    {
        releaseCursors();
        // The cease-fire and the used rounds are globals that would change the texts of later
        // tests.
        scenarioVariables.ceaseFire = 0;
        turnRoundsUsed = 0;
        WindowMapTest::TearDown();
    }

    // An own unit at (30, 30), selected, whose formation lets it move.
    CUnitType* movingUnit()
    {
        CUnitType* unit = builder->addUnit(0, 30, 30);
        builder->formation(0, 0, 0, 30, 30).inFormation(unit, 0);
        formationTable[0][0].state = 1;
        // Ample movement, both left and full, keeps a move to a nearby hex from failing for want
        // of points.
        unit->movementLeft = unit->fullMovement = 1000;
        // Selected last, when formation and movement are already in place.
        selectUnit(unit);
        return unit;
    }

    struct Result {
        std::string line1;
        std::string line2;
        const platform::Cursor* cursor = nullptr;
    };
    // The point goes in through the global cursorPos. Both lines start empty on each call, so text
    // from an earlier hover cannot satisfy a check.
    static Result hoverAt(LayoutPoint p)
    {
        cursorPos = p;
        Result r;
        r.cursor = hoverStatusTexts(r.line1, r.line2);
        return r;
    }
    static std::string location(int column, int row) { return std::string("Location ") + locationText(column, row); }
    static bool endsWith(const std::string& text, const std::string& end)
    {
        // The length is tested first, because the unsigned subtraction would wrap around for a
        // text shorter than the ending.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

TEST_F(HoverTextsTest, EachPlaceAndSituation_GivesItsTextsAndCursor)
{
    const ControlPanelGeometry g = controlPanelGeometry();
    // Point and expected texts are functions, not values, because they depend on the scenario,
    // which is rebuilt and changed by set before they are asked for.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<LayoutPoint()> point;
        std::function<std::string()> line1;  // exact
        std::function<std::string()> line2;  // exact
        CursorId cursor;
    };
    // Returns a function that finds the centre later, once the case has its scenario.
    const auto hex = [](int column, int row) { return [=] { return boxCentre(column, row); }; };
    const auto text = [](std::string t) { return [t] { return t; }; };
    // Two cases rest on figures. 25 tenths are two and a half rounds used, so the battle is in
    // round 3. On the gauge each used round counts ten per cent, so 3 rounds read 30%.
    const Case cases[] = {
        {"the top edge scrolls north, a unit beneath or not", [] {},
         [] { return LayoutPoint{scrollZones[kZoneNorth].x + 5, plaqueOrigin.y + 3}; }, text(N_SCROLL_HELP), text(""),
         CursorId::north},
        {"a hex with a battle in round 3",
         [] { makeHexRef(30, 30).tile->roundsUsedTenths = 25; }, hex(30, 30), text(""),
         [] { return location(30, 30) + ": Round 3: " + hexDescription(30, 30) + "."; }, CursorId::arrow},
        {"a cease-fire", [] { scenarioVariables.ceaseFire = 1; }, hex(30, 30), text(""),
         [] { return "[Cease Fire] " + location(30, 30) + ": " + hexDescription(30, 30) + "."; }, CursorId::arrow},
        {"an own unit to select", [this] { builder->addUnit(0, 30, 30); }, hex(30, 30), text(GAME_SELECT_UNIT_HELP),
         [] { return location(30, 30) + ": " + hexDescription(30, 30) + "."; }, CursorId::finger},
        {"the selected unit's own hex", [this] { movingUnit(); }, hex(30, 30),
         text(std::string(GAME_SELECT_UNIT_HELP) + CURRENT_UNIT_OPTIONS_HELP),
         [] { return location(30, 30) + ": " + hexDescription(30, 30) + "."; }, CursorId::finger},
        {"the control panel between its buttons", [] {},
         [g] { return LayoutPoint{panelButtonX(g, 0) + 30, g.top + 2}; }, text(""), text(CONTROL_PANEL_HELP),
         CursorId::finger},
        {"the grid button", [] { mapOptions.grid = 1; },
         [g] { return LayoutPoint{panelButtonX(g, 0) + 5, panelButtonY(g, 2) + 5}; }, text(TOGGLE_GRID_HELP),
         text("Grid overlay is visible."), CursorId::finger},
        {"the turn gauge", [] { turnRoundsUsed = 3; }, [] { return LayoutPoint{turnGauge.centerX, turnGauge.centerY}; },
         text("Turn Used(30%)"), text("Planned Combats(30%)"), CursorId::arrow},
        {"the information panel", [] {}, // Beside the map's scrolling frame.
         [] { return LayoutPoint{controlPanelLeft + 50, statusLineRect.y + 10}; },
         text(""), text(INFO_PANEL_HELP), CursorId::arrow},
    };
    for (const Case& c : cases) {
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(59, 59);
        builder->equipScenario().spotAll(0xFF);
        // The selection could still refer to a unit of the previous case's scenario. It is cleared
        // before set runs, so only a case that calls movingUnit has a selected unit.
        selectUnit(nullUnit);
        c.set();
        const Result r = hoverAt(c.point());
        // The expected lines are worked out after the hover, from the same scenario it saw.
        EXPECT_EQ(r.line1, c.line1()) << c.what;
        EXPECT_EQ(r.line2, c.line2()) << c.what;
        EXPECT_EQ(r.cursor, gameCursor(c.cursor)) << c.what;
        // Left on, the cease-fire would put its prefix before the location in the cases that
        // follow.
        scenarioVariables.ceaseFire = 0;
        turnRoundsUsed = 0;
    }
}

TEST_F(HoverTextsTest, AUnitThatMayMove_DestinationAndMoveCostRoundedUp)
{
    movingUnit();
    scenarioVariables.roadCost = 7;  // a cost that the scale does not divide
    const Result r = hoverAt(boxCentre(31, 30));
    EXPECT_TRUE(endsWith(r.line1, MOVE_TO_HEX_HELP)) << r.line1;
    const std::string head = "Destination 31,30: Move cost ";
    // Stops the test if the heading is missing, since stoi throws when it finds no number.
    ASSERT_EQ(r.line2.rfind(head, 0), 0u) << r.line2;
    // stoi ends at the comma after the figure, so the description behind it does no harm.
    const int shown = std::stoi(r.line2.substr(head.size()));
    // The sum takes no destination, so it is asked for after the hover has dealt with this one.
    const int cost = sumPathCost(false);
    // A cost of 0 shown as 0 would pass both bounds below, so an empty path has to be caught here.
    EXPECT_GT(cost, 0);
    // Together the two bounds allow only the cost divided by 7 and rounded up. A cost of 10 must
    // show 2, since 14 covers it and 7 does not; rounding down to 1 would fail the first bound.
    EXPECT_GE(shown * 7, cost);
    EXPECT_LT((shown - 1) * 7, cost);
    EXPECT_TRUE(endsWith(r.line2, "," + hexDescription(31, 30) + ".")) << r.line2;
    EXPECT_EQ(r.cursor, gameCursor(CursorId::circles));
}

TEST_F(HoverTextsTest, AnEnemyNextToTheSelectedUnit_AssaultHintAndCursor)
{
    CUnitType* unit = movingUnit();
    builder->addUnit(1, 31, 30);
    const Result r = hoverAt(boxCentre(31, 30));
    EXPECT_TRUE(endsWith(r.line1, ASSAULT_HEX_HELP)) << r.line1;
    // The strength of index 1 comes before that of index 0. Only the text up to the comma is
    // compared, which leaves the rest of the line free.
    const std::string strength = std::string("Objective 31,30: Attack strength ") +
                                 std::to_string(getUnitDisplayStrength(unit, 1)) + "+" +
                                 std::to_string(getUnitDisplayStrength(unit, 0)) + ",";
    EXPECT_EQ(r.line2.rfind(strength, 0), 0u) << r.line2;
    EXPECT_EQ(r.cursor, gameCursor(CursorId::assault));
}

TEST_F(HoverTextsTest, TheSelectedUnitsAttackOrder_NamesItsTarget_CursorOnTheTarget)
{
    // A plain function pointer is enough for the point, because these lambdas capture nothing.
    struct Case {
        const char* what;
        int targetColumn;
        LayoutPoint (*point)();
        const char* line1;
        CursorId cursor;
    };
    // The first two cases differ only in where the cursor is: the order's text stays, but the
    // assault cursor appears only over the target. In the third the target is three columns away,
    // and the order reads as a bombardment.
    const Case cases[] = {
        {"an assault it can make, over the target", 31, [] { return boxCentre(31, 30); },
         " Right click for attack options. (31,30).", CursorId::assault},
        {"an assault it can make, elsewhere", 31, [] { return boxCentre(30, 32); },
         " Right click for attack options. (31,30).", CursorId::arrow},
        {"a pending attack, over the target", 33, [] { return boxCentre(33, 30); },
         " Right click to cancel bombardment (33,30).", CursorId::bombard},
    };
    for (const Case& c : cases) {
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(59, 59);
        builder->equipScenario().spotAll(0xFF);
        CUnitType* unit = movingUnit();
        builder->addUnit(1, c.targetColumn, 30);
        // The order is written straight into the unit as a status and a target hex, and the first
        // line must name that hex wherever the cursor stands.
        setUnitStatus(unit, kStatusAttack);
        unit->targetColumn = c.targetColumn;
        unit->targetRow = 30;
        const Result r = hoverAt(c.point());
        EXPECT_EQ(r.line1, c.line1) << c.what;
        EXPECT_EQ(r.line2.rfind("Location ", 0), 0u) << c.what << ": " << r.line2;
        EXPECT_EQ(r.cursor, gameCursor(c.cursor)) << c.what;
    }
}

TEST_F(HoverTextsTest, MapEditor_ToolHintWithOptions_AndThePaletteNamesItsTile)
{
    // Nothing restores this state at the end, because SetUp sets play again for each test.
    programState = kStateMapEditor;
    Result r = hoverAt(boxCentre(30, 30));
    EXPECT_EQ(r.line1, std::string(POINT_DRAW_HELP) + RIGHT_CLICK_FOR_OPTIONS);
    EXPECT_EQ(r.cursor, gameCursor(CursorId::crosshair));

    // Over the palette its texts replace the control panel's.
    paletteScroll = 0;
    drawTerrainPalette();
    const PaletteArea area = terrainPaletteArea();
    int x = 0;
    int y = 0;
    // Tile 5 must be in the visible part of the palette. Otherwise x and y would not be its origin
    // and the hover below would test another place.
    ASSERT_TRUE(paletteTileOrigin(area, 5, x, y));
    // The point lies a little inside the tile, away from its corner, so the hover belongs clearly
    // to tile 5.
    r = hoverAt(LayoutPoint{x + 25, y + 10});
    EXPECT_EQ(r.line1, std::string("Click here to select a new drawing tile: ") + storedTerrainName(5) + ".");
    EXPECT_EQ(r.line2, "This is the tile palette.");
    EXPECT_NE(r.line2, CONTROL_PANEL_HELP);
    EXPECT_EQ(r.cursor, gameCursor(CursorId::finger));
}

}  // namespace
