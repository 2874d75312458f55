// The unit stack panel: the pip rows' steps, what it shows of a known and an unknown unit, when it
// rebuilds, the combat display across rebuilds, and its clicks.
#include "panels/unit_stack_panel.h"

#include "panels/map_panel_manager.h"

#include "model/play_state.h"
#include "model/scenario_state.h"
#include "model/stand_in_calls.h"
#include "base/text_helpers.h"
#include "panels/group_composition.h"
#include "ui/decorations.h"
#include "ui/text_components.h"
#include "unit_panel_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvonne::test {
namespace {

// Exercises the stack panel at two levels. The first tests call stepCombatPips on bare
// ProgressComponents, where -1 means an empty row. The others open a MapPanelStackPanel through
// StackPanelTest, change units or globals, and read back its texts, pips and child components.
// Those globals outlive a panel, so the fixture resets the saved pips and the rounds used around
// each test.
TEST(StepCombatPips, RoundPipRunsThroughElevenPlacesAndStartsAgain)
{
    ProgressComponent turn(0, true, true);
    ProgressComponent round(0, true, true);
    turn.filledPips = 3;
    turn.pipCount = 5;
    // The first step lights place 0 and the eleventh place 10; the twelfth wraps to 0, and the
    // thirteenth shows that counting goes on from there.
    for (int expected : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}) {
        EXPECT_TRUE(stepCombatPips(turn, round, 1));
        EXPECT_EQ(round.singlePip, expected);
    }
    EXPECT_EQ(turn.filledPips, -1);
    EXPECT_EQ(turn.pipCount, -1);
}

TEST(StepCombatPips, ClearingModesClearOneRowPerCall)
{
    for (int mode : {0, 2, 3, 4}) {
        ProgressComponent turn(0, true, true);
        ProgressComponent round(0, true, true);
        turn.filledPips = 2;
        round.singlePip = 4;
        EXPECT_TRUE(stepCombatPips(turn, round, mode)) << mode;
        // The turn row goes first while the round pip stays at 4. The second call empties the
        // round row, and the third finds nothing left to clear and returns false.
        EXPECT_EQ(turn.filledPips, -1) << mode;
        EXPECT_EQ(round.singlePip, 4) << mode;
        EXPECT_TRUE(stepCombatPips(turn, round, mode)) << mode;
        EXPECT_EQ(round.singlePip, -1) << mode;
        EXPECT_FALSE(stepCombatPips(turn, round, mode)) << mode;
    }
}

TEST(StepCombatPips, OtherModesChangeNothing)
{
    ProgressComponent turn(0, true, true);
    ProgressComponent round(0, true, true);
    round.singlePip = 4;
    for (int mode : {5, 6, -1}) {
        EXPECT_FALSE(stepCombatPips(turn, round, mode)) << mode;
        EXPECT_EQ(round.singlePip, 4);
    }
}

class StackPanelTest : public UnitPanelTest {
protected:
    void SetUp() override
    {
        UnitPanelTest::SetUp();
        savedStackPanelPips = {};
        own_ = stack(0, 5, 5, 3);
        enemy_ = stack(1, 9, 9, 2);
        // The panel falls back to this unit when it is given one it cannot show.
        selectedUnit = own_[0];
    }
    void TearDown() override
    {
        // An observer may hold a reference to a vector local to the test body, which is gone by
        // now, so it is removed before the base tear-down runs.
        setStandInObserver(nullptr);
        savedStackPanelPips = {};
        turnRoundsUsed = 0;
        UnitPanelTest::TearDown();
    }

    std::shared_ptr<MapPanelStackPanel> openPanel(CUnitType* unit, bool visible = true)
    {
        auto panel = std::make_shared<MapPanelStackPanel>();
        panel->visible = visible;
        showPanelDialog(panel);
        panel->showUnit(unit);
        return panel;
    }

    // Serves as the mark of a rebuild: a rebuilt panel has new children, so the address differs.
    // Callers only compare the pointer, since the old child may no longer exist.
    static const BaseComponent* firstChild(const MapPanelStackPanel& panel)
    {
        return panel.root->children.empty() ? nullptr : panel.root->children.front().get();
    }

    std::vector<CUnitType*> own_;
    std::vector<CUnitType*> enemy_;
};

TEST_F(StackPanelTest, ConditionOfAKnownUnitAndFullValuesForAnUnknownOne)
{
    own_[0]->proficiency = 60;
    own_[0]->readiness = 70;
    own_[0]->supply = 80;
    enemy_[0]->proficiency = 5;
    scenario_.spotMarks(9, 9, 0);  // fog of war: the enemy hex is not seen
    auto panel = openPanel(own_[0]);
    std::vector<std::string> shown = texts(*panel);
    EXPECT_TRUE(has(shown, "60%") && has(shown, "70%") && has(shown, "80%"));

    panel->showUnit(enemy_[0]);
    shown = texts(*panel);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "100%"), 3);
    for (const HealthpieComponent* pie : all<HealthpieComponent>(*panel)) {
        EXPECT_EQ(pie->pieIndex, healthPieIndex(100));
        // The colon keeps the search to a whole value: ":65%" does not contain ":5%".
        EXPECT_EQ(pie->toolTipStatus.find(":5%"), std::string::npos) << "the hidden value leaks: " << pie->toolTipStatus;
    }
    // The hex is not spotted: the grid shows no counter either.
    const auto grids = all<GroupCompositionComponent>(*panel);
    ASSERT_EQ(grids.size(), 1U);
    EXPECT_EQ(grids[0]->hexColumn, 9);
}

TEST_F(StackPanelTest, TheSameUnitDrawsNothingAndAHiddenPanelOnlyKeepsTheUnit)
{
    auto panel = openPanel(own_[0]);
    const BaseComponent* before = firstChild(*panel);
    panel->showUnit(own_[0]);
    EXPECT_EQ(firstChild(*panel), before);
    panel->showUnit(own_[1]);
    EXPECT_NE(firstChild(*panel), before);

    panel->visible = false;
    // Cleared by hand so that the later check proves showUnit set it.
    panel->dirty = false;
    before = firstChild(*panel);
    panel->showUnit(own_[2]);
    EXPECT_EQ(panel->shownUnit, own_[2]);
    EXPECT_TRUE(panel->dirty);
    EXPECT_EQ(firstChild(*panel), before);
}

TEST_F(StackPanelTest, AUnitWithoutEquipmentOrOutsideTheTablesShowsTheSelectedUnit)
{
    auto panel = openPanel(own_[1]);
    CUnitType empty{};
    for (CUnitType* unit : {static_cast<CUnitType*>(nullptr), &empty, nullUnit}) {
        // Moves shownUnit away from selectedUnit, which is own_[0]; otherwise the result of the
        // previous round would satisfy the check.
        panel->showUnit(own_[1]);
        panel->showUnit(unit);
        EXPECT_EQ(panel->shownUnit, selectedUnit);
    }
}

TEST_F(StackPanelTest, ALongForceNameIsCutToSeventeenCharacters)
{
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "The Northern Coalition Army");
    auto panel = openPanel(own_[0]);
    // "The " takes 4 characters, "Northern " 9 and "Coal" 4, which makes 17.
    EXPECT_TRUE(has(texts(*panel), "The Northern Coal"));
}

TEST_F(StackPanelTest, PipsSurviveRebuildsAndTurnUseShowsFromTheNextRebuild)
{
    auto panel = openPanel(own_[0]);
    panel->refreshCombatDisplay(1);
    panel->refreshCombatDisplay(1);
    EXPECT_EQ(panel->roundPips->singlePip, 1);
    panel->refreshCombatDisplay(7);  // a mode that changes no pip: the rebuild keeps the row
    panel->refresh(false);
    EXPECT_EQ(panel->roundPips->singlePip, 1);

    turnRoundsUsed = 4;
    // Mode 5 leaves both rows as they are for now: turn empty, round at 1. The next refresh fills
    // the turn row with the 4 rounds used and drops the round pip, whereas after mode 7 a refresh
    // kept it.
    panel->refreshCombatDisplay(5);
    EXPECT_EQ(panel->turnPips->filledPips, -1);
    EXPECT_EQ(panel->roundPips->singlePip, 1);
    panel->refresh(false);
    EXPECT_EQ(panel->turnPips->filledPips, 4);
    EXPECT_EQ(panel->roundPips->singlePip, -1);

    closeAllDialogs();
    panel.reset();
    EXPECT_EQ(savedStackPanelPips.turnUsed, 4);
}

TEST_F(StackPanelTest, RightClickSwitchesTheUnitPanel)
{
    std::vector<std::string> calls;
    setStandInObserver([&](std::string_view name) -> std::optional<int> {
        calls.emplace_back(name);
        return std::nullopt;
    });
    auto panel = openPanel(own_[0]);
    const int x = panel->root->originX + panel->root->effectiveWidth() / 2;
    // The root's origin is added because mouse messages carry client coordinates.
    const int y = panel->root->originY + panel->root->effectiveHeight() - 20;
    const int mode = groupCompositionMode;
    mouse(platform::WM_MOUSEMOVE, x, y);
    mouse(platform::WM_RBUTTONDOWN, x, y);
    mouse(platform::WM_RBUTTONUP, x, y);
    EXPECT_NE(groupCompositionMode, mode);
    // The mode is global and this fixture's TearDown does not reset it. EXPECT_NE does not end the
    // test on failure, so this line still runs.
    groupCompositionMode = mode;
}

}  // namespace
}  // namespace zarvonne::test
