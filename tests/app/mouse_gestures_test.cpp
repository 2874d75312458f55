// The mouse gestures of the main window, sent as real messages to the window procedure: dragging
// the map, dropping the selected unit, moving an objective, still clicks, double clicks.
#include "app/mouse_gestures.h"

#include "app/click_routing.h"
#include "app/turn_reports.h"
#include "dialogs/combat/combat_report_dialog.h"
#include "options/player_options.h"
#include "app/preferences.h"
#include "engine/unit_selection.h"
#include "mapview/map_redraws.h"
#include "model/formation_table.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "panels/stack_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "window_map_fixture.h"

namespace {

class MouseGesturesTest : public WindowMapTest {
protected:
    void TearDown() override
    {
        battleReviewMode = 0;
        playerOptions = PlayerOptions{};
        unitDragActive = objectiveDragActive = microviewDragActive = false;
        selectUnit(nullUnit);
        WindowMapTest::TearDown();
    }

    // A drag from one hex to another with the left button.
    void drag(MapHex from, MapHex to)
    {
        mouse(platform::WM_LBUTTONDOWN, boxCentre(from.column, from.row));
        mouse(platform::WM_LBUTTONUP, boxCentre(to.column, to.row));
    }
    void click(MapHex hex) { drag(hex, hex); }
    bool posted(std::uint32_t message) { return pending(message); }
};

}  // namespace

TEST_F(MouseGesturesTest, DraggingTheMap_TheHexUnderTheMouseFollowsIt)
{
    answers["handleHexClick"] = 1;  // the map takes every click, as the map clicks do
    const MapHex centre = mapViewCenterHex();
    drag({30, 30}, {32, 30});
    EXPECT_EQ(mapViewCenterHex(), (MapHex{centre.column - 2, centre.row}));
    EXPECT_FALSE(mapDragActive);
    drag({30, 30}, {30, 28});
    EXPECT_EQ(mapViewCenterHex(), (MapHex{centre.column - 2, centre.row + 2}));
}

TEST_F(MouseGesturesTest, AStillClick_CentresOnAnEmptyOrUnspottedHexOnly)
{
    struct Case {
        const char* what;
        bool unit;
        bool spotted;
        bool centres;
    };
    const Case cases[] = {
        {"empty hex", false, true, true},
        {"own unit, spotted", true, true, false},
        {"enemy unit on an unspotted hex", true, false, true},
    };
    for (const Case& c : cases) {
        builder = std::make_unique<zarvonne::test::ScenarioBuilder>(59, 59);
        builder->equipScenario().spotAll(c.spotted ? 0xFF : 0);
        // The spotted case is the player's own unit, which the press selects; the unseen one an
        // enemy's, which the press cannot select.
        if (c.unit)
            builder->addUnit(c.spotted ? 0 : 1, 28, 29);
        centerMapOn(30, 30);
        click({28, 29});
        EXPECT_EQ(mapViewCenterHex() == (MapHex{28, 29}), c.centres) << c.what;
    }
    // Outside play the map stays.
    centerMapOn(30, 30);
    programState = kStateMapEditor;
    click({28, 29});
    EXPECT_EQ(mapViewCenterHex(), (MapHex{30, 30}));
}

TEST_F(MouseGesturesTest, DroppingTheSelectedUnit_RightClicksWhereItMayGo_ClickOnItsOwnHex)
{
    CUnitType* unit = builder->addUnit(0, 30, 30);
    builder->formation(0, 0, 0, 30, 30).inFormation(unit, 0);
    formationTable[0][0].state = 1;  // allowed to move
    unit->movementLeft = unit->fullMovement = 1000;
    selectUnit(unit);
    calls.clear();
    drag({30, 30}, {31, 30});
    EXPECT_EQ(lastClickButton, 1);
    EXPECT_EQ(clickedHex[0], (MapHex{31, 30}));
    EXPECT_EQ((MapHex{unit->column, unit->row}), (MapHex{31, 30}));  // the right click moved it there
    EXPECT_EQ(mapViewCenterHex(), (MapHex{30, 30}));                  // the map did not move

    click({31, 30});
    EXPECT_EQ(lastClickButton, 0);
    EXPECT_EQ(selectedUnit, unit);

    // Units hidden: the press on the unit's hex goes to the click routing first.
    mapOptions.unitVisibility = 0;
    calls.clear();
    clickedHex[0] = MapHex{};
    mouse(platform::WM_LBUTTONDOWN, boxCentre(31, 30));
    EXPECT_EQ(clickedHex[0], (MapHex{31, 30}));
    EXPECT_TRUE(unitDragActive);  // the unit under the mouse may still be dragged
    mouse(platform::WM_LBUTTONUP, boxCentre(31, 30));
}

TEST_F(MouseGesturesTest, DraggingAnObjective_InMovePlanningAllButTheStart_InTheDeploymentEditorAny)
{
    programState = kStateMovePlanning;
    forceVariables.currentTrack[0] = 0;
    builder->formation(0, 3, 0, 30, 30);
    FormationRecord& formation = formationTable[0][3];
    formation.objectives[0][1] = Objective{32, 30, 10};
    drag({32, 30}, {33, 31});
    EXPECT_EQ(formation.objectives[0][1].column, 33);
    EXPECT_EQ(formation.objectives[0][1].row, 31);
    drag({30, 30}, {29, 30});
    EXPECT_EQ(formation.objectives[0][0].column, 30);  // the start stays; the map was dragged

    // The deployment editor places objectives: there the first one moves too.
    programState = kStateDeploymentEditor;
    drag({30, 30}, {28, 31});
    EXPECT_EQ(formation.objectives[0][0].column, 28);
    EXPECT_EQ(formation.objectives[0][0].row, 31);
}

TEST_F(MouseGesturesTest, BattleReview_AClickOnABattleHexOpensItsReport_ElsewhereNothing)
{
    battleReviewMode = 1;
    resetNewsLists();
    syncNewsTurn();
    createTurnReport(0, "Battle at 31,30", 1, 0, 31, 30);
    struct Case {
        MapHex hex;
        const char* opened;  // null: nothing opens
    };
    const Case cases[] = {{{30, 30}, nullptr}, {{31, 30}, "Battle at 31,30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex.column);
        closeAllDialogs();
        mouse(platform::WM_LBUTTONDOWN, boxCentre(c.hex.column, c.hex.row));
        EXPECT_FALSE(mapDragActive);
        auto* report = dialogStack().empty() ? nullptr : dynamic_cast<CombatReportDialog*>(dialogStack().back().get());
        if (c.opened == nullptr) {
            EXPECT_TRUE(dialogStack().empty());
        } else {
            ASSERT_NE(report, nullptr);
            EXPECT_EQ(report->reportTitle, c.opened);
            EXPECT_EQ(report->view, kWrittenReportView);
        }
        mouse(platform::WM_LBUTTONUP, boxCentre(c.hex.column, c.hex.row));
    }
    closeAllDialogs();
    resetNewsLists();
}

TEST_F(MouseGesturesTest, DoubleClick_AttackPlannerStackDialogOrTwoClicks)
{
    builder->addUnit(1, 31, 30);
    builder->addUnit(0, 29, 30);
    struct Case {
        const char* what;
        bool attack;
        bool stack;
        MapHex hex;
        const char* opened;  // empty: the click is posted twice
    };
    const Case cases[] = {
        {"planner on the enemy", true, false, {31, 30}, "attack planner"},
        {"planner option on an own unit", true, false, {29, 30}, ""},
        {"stack of an own unit", false, true, {29, 30}, "stack dialog"},
        {"stack option on the enemy", false, true, {31, 30}, ""},
        {"both off", false, false, {31, 30}, ""},
    };
    for (const Case& c : cases) {
        playerOptions.doubleClickOpensAttack = c.attack;
        playerOptions.doubleClickOpensStack = c.stack;
        headlessHost().attackPlanners.clear();
        calls.clear();
        platform::clearMessageQueue();
        mouse(platform::WM_LBUTTONDBLCLK, boxCentre(c.hex.column, c.hex.row));
        const std::string opened(c.opened);
        EXPECT_EQ(!headlessHost().attackPlanners.empty(), opened == "attack planner") << c.what;
        const auto stack = dialogStack().empty() ? nullptr
                                                 : std::dynamic_pointer_cast<StackDialogNew>(dialogStack().back());
        EXPECT_EQ(stack != nullptr && stack->hexColumn == c.hex.column && stack->hexRow == c.hex.row,
                  opened == "stack dialog")
            << c.what;
        EXPECT_EQ(posted(platform::WM_LBUTTONDOWN) && posted(platform::WM_LBUTTONUP), opened.empty()) << c.what;
        closeAllDialogs();
    }
    programState = kStateMapEditor;
    platform::clearMessageQueue();
    mouse(platform::WM_LBUTTONDBLCLK, boxCentre(31, 30));
    EXPECT_FALSE(posted(platform::WM_LBUTTONDOWN));
}
