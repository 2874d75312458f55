// Map clicks: selecting and rotating own stacks, leafing through spotted foreign ones, the right
// click's undo snapshot and order rules, Place Supply, and picking formations by objective.
#include "mapview/map_clicks.h"

#include "engine/undo_snapshot.h"
#include "engine/turn_state.h"
#include "map_view_fixture.h"
#include "mapview/interaction_modes.h"
#include "model/formation_table.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "panels/classic_unit_box.h"
#include "platform/window_menus.h"

namespace {

// Sends clicks on single hexes to handleHexClick, whose last argument is true for the right
// button, and reads the result from the globals it changes: selection, stack order, side to move,
// interaction mode, undo flag and supply points. What a click does depends on programState and
// interactionMode, so tests that leave plain play set these before clicking. Popup menus and
// number prompts are answered by scripts, so no click waits for a player.
class MapClicksTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        computerSides = 2;
        currentSide = 0;
        interactionMode = 0;
        selectedUnit = nullUnit;
        selectedFormation = nullptr;
        scriptedPrompts().numberAnswers.clear();
        // The script captures the fixture to count menus, which is why TearDown takes it away
        // before the fixture is gone.
        platform::setPopupMenuScript([this](const platform::Menu&, platform::WindowPoint) {
            ++menusShown;
            return 0;
        });
    }
    void TearDown() override
    {
        platform::setPopupMenuScript(nullptr);
        MapViewTest::TearDown();
    }
    // Reads the first unit of the hex's stack, which is how the tests see a rotation; an empty hex
    // gives nullUnit.
    static CUnitType* top(int column, int row) { return hexOccupant(makeHexStackRef(column, row)); }
    int menusShown = 0;
};

TEST_F(MapClicksTest, LeftClick_OwnStackRotatesAndComesBack_SelectingTheNewTop)
{
    CUnitType* first = builder->addUnit(0, 3, 3);
    CUnitType* second = builder->addUnit(0, 3, 3);
    // With nothing selected the first click takes the top unit as it stands. The second, on a
    // stack already selected, rotates it, and with two units the third restores the order.
    EXPECT_EQ(handleHexClick(3, 3, false), 1);
    EXPECT_EQ(selectedUnit, first);
    handleHexClick(3, 3, false);
    EXPECT_EQ(selectedUnit, second);
    EXPECT_EQ(top(3, 3), second);
    handleHexClick(3, 3, false);
    EXPECT_EQ(selectedUnit, first);
    EXPECT_EQ(top(3, 3), first);
}

TEST_F(MapClicksTest, LeftClick_SpottedEnemyStackIsLeafedThroughWithoutChangingTheSelection)
{
    // 0x0F holds the marks of both sides, 5 for side 0 and 10 for side 1, so the enemy stack
    // counts as spotted.
    builder->spotAll(0x0F);
    CUnitType* own = builder->addUnit(0, 1, 1);
    CUnitType* enemyA = builder->addUnit(1, 5, 5);
    CUnitType* enemyB = builder->addUnit(1, 5, 5);
    handleHexClick(1, 1, false);
    ASSERT_EQ(selectedUnit, own);
    handleHexClick(5, 5, false);
    EXPECT_EQ(selectedUnit, own);
    EXPECT_EQ(currentSide, 0);
    // Unlike an own stack, the enemy one turns on the first click already, from enemyA to enemyB;
    // the second click brings enemyA back.
    EXPECT_EQ(top(5, 5), enemyB);
    EXPECT_EQ(displayedUnit, enemyB);  // the unit panels show the enemy leafed to
    handleHexClick(5, 5, false);
    EXPECT_EQ(top(5, 5), enemyA);
}

TEST_F(MapClicksTest, LeftClick_InTheEditorsAnyUnitIsSelectable_AndItsForceBecomesTheSideToMove)
{
    programState = kStateDeploymentEditor;
    CUnitType* enemy = builder->addUnit(1, 5, 5);
    handleHexClick(5, 5, false);
    EXPECT_EQ(selectedUnit, enemy);
    EXPECT_EQ(currentSide, 1);
    // An empty hex changes no selection.
    EXPECT_EQ(handleHexClick(7, 7, false), 1);
    EXPECT_EQ(selectedUnit, enemy);
}

TEST_F(MapClicksTest, LeftClick_EmptyHexInTheDeploymentEditorStepsTheModesAround)
{
    programState = kStateDeploymentEditor;
    interactionMode = 0;
    // Each click adds one, and the seventh wraps from 6 to 0.
    for (const int expected : {1, 2, 3, 4, 5, 6, 0}) {
        handleHexClick(7, 7, false);
        EXPECT_EQ(interactionMode, expected);
    }
    // In play an empty hex leaves the mode alone.
    programState = kStatePlay;
    handleHexClick(7, 7, false);
    EXPECT_EQ(interactionMode, 0);
}

TEST_F(MapClicksTest, RightClick_TakesTheUndoSnapshotFirstInEveryState)
{
    builder->addUnit(0, 2, 2);
    for (const int state : {kStatePlay, kStateDeploymentEditor, kStateMovePlanning}) {
        SCOPED_TRACE(state);
        programState = state;
        // The values 7 and -1 lie outside the 0 to 6 that the left click steps through; the
        // snapshot is expected for them too.
        for (const int mode : {0, 1, 4, 6, 7, -1}) {
            interactionMode = mode;
            // Cleared before every click, so that a 1 afterwards can only come from this one.
            undoAvailable = 0;
            EXPECT_EQ(handleHexClick(6, 6, true), 1);
            EXPECT_EQ(undoAvailable, 1);
        }
    }
}

TEST_F(MapClicksTest, RightClick_InPlayOnAnEmptyUnreachableHexOnlyRedraws)
{
    CUnitType* unit = builder->addUnit(0, 1, 1);
    handleHexClick(1, 1, false);
    // Taking away the movement after the selection puts 8,8 out of reach. The copy is made after
    // this change, so it shows only what the right click alters.
    unit->movementLeft = 0;
    const CUnitType before = *unit;
    handleHexClick(8, 8, true);
    EXPECT_EQ(selectedUnit, unit);
    EXPECT_EQ(menusShown, 0);
    EXPECT_EQ(unit->column, before.column);
    EXPECT_EQ(unit->status, before.status);
    EXPECT_EQ(top(8, 8), nullUnit);
}

TEST_F(MapClicksTest, RightClick_OnTheSelectedUnitsOwnHexOpensItsMenu)
{
    builder->addUnit(0, 1, 1);
    // The left click selects the unit, which makes 1,1 the selected unit's own hex for the right
    // click.
    handleHexClick(1, 1, false);
    handleHexClick(1, 1, true);
    EXPECT_EQ(menusShown, 1);
}

TEST_F(MapClicksTest, PlaceSupply_ZeroRemovesThePoint_250IsAccepted)
{
    programState = kStateDeploymentEditor;
    interactionMode = kModePlaceSupply;
    builder->supplyPoint(0, 4, 4, 30);
    struct Case {
        int answer;
        int expected;
    };
    // The order matters: 0 removes the point that began at 30, 250 then has to create one on a hex
    // without any, and 75 stays for the check below.
    for (const Case c : {Case{0, 0}, Case{250, 250}, Case{75, 75}}) {
        scriptedPrompts().numberAnswers = {c.answer};
        handleHexClick(4, 4, true);
        EXPECT_EQ(supplyPointStrength(4, 4, 0), c.expected) << c.answer;
    }
    // The prompt offers the current value.
    scriptedPrompts().numberAnswers.clear();
    // With no answer scripted the prompt returns the value it offered, so the strength stays 75;
    // an offer of 0 would have removed the point.
    handleHexClick(4, 4, true);
    EXPECT_EQ(supplyPointStrength(4, 4, 0), 75);
}

TEST_F(MapClicksTest, MovePlanning_AHexSharedByTwoTracksSelectsTheOtherFormationEachClick)
{
    programState = kStateMovePlanning;
    mapView.formationLineMode = 2;
    // Formations 5 and 9 share the objective 6,6, while 7 has its own at 2,2 and must not enter
    // the alternation.
    builder->formation(0, 5, 0, 6, 6).formation(0, 9, 0, 6, 6).formation(0, 7, 0, 2, 2);
    CUnitType* a = builder->addUnit(0, 1, 1);
    CUnitType* b = builder->addUnit(0, 8, 1);
    CUnitType* c = builder->addUnit(0, 8, 8);
    builder->inFormation(a, 5).inFormation(b, 9).inFormation(c, 7);
    selectedFormation = formationAt(0, 5);
    // Formation 5 is selected, so the click goes on to 9 and the next one returns to 5. The
    // selected unit follows its formation, b and then a.
    handleHexClick(6, 6, false);
    EXPECT_EQ(selectedFormation, formationAt(0, 9));
    EXPECT_EQ(selectedUnit, b);
    handleHexClick(6, 6, false);
    EXPECT_EQ(selectedFormation, formationAt(0, 5));
    EXPECT_EQ(selectedUnit, a);
    // No track passes this hex: nothing changes.
    handleHexClick(3, 7, false);
    EXPECT_EQ(selectedFormation, formationAt(0, 5));
    // The arguments are column, row and formation number: 7 is found at 2,2, 5 is not, and column
    // 99 just gives false.
    EXPECT_TRUE(formationHasObjectiveAt(2, 2, 7));
    EXPECT_FALSE(formationHasObjectiveAt(2, 2, 5));
    EXPECT_FALSE(formationHasObjectiveAt(99, 2, 7));
}

}  // namespace
