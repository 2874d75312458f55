// The attack planning dialog in the real window: finding the attacker of a hex, the tree of its
// tactical picture, committing a unit by a click, the drawing of crossed, committed and marked
// counters, the odds, and the buttons that close it or step to the list.
#include "dialogs/combat/attack_planning_dialog.h"

#include "panels/panel_window_fixture.h"

#include "dialogs/combat/attack_plan_components.h"
#include "dialogs/units/planned_combats_list.h"
#include "engine/movement_costs.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "ui/button_components.h"

#include <vector>

namespace {

using zarvonne::test::ScenarioBuilder;

constexpr int kTargetColumn = 30;
constexpr int kTargetRow = 30;
constexpr int kWestColumn = 29;  // the lower left neighbour (direction 4) of an even column

class AttackPlanningDialogTest : public PanelWindowTest {
protected:
    void SetUp() override
    {
        PanelWindowTest::SetUp();
        builder->ownColumns(0, kTargetColumn - 1, 0).ownColumns(kTargetColumn, 59, 1);
        forceNames[0].proficiency = 101;
        forceNames[1].proficiency = 101;
        turnRoundsUsed = 0;
        currentSide = 0;
        defender = unit(1, kTargetColumn, kTargetRow);
    }

    CUnitType* unit(int force, int column, int row)
    {
        CUnitType* u = builder->addUnit(force, column, row);
        builder->inFormation(u, 0);
        if (FormationRecord* f = formationAt(force, 0))
            f->state = 1;
        u->fullMovement = 100;
        u->movementLeft = 100;
        return u;
    }

    // The planner on the target, shown without waiting.
    std::shared_ptr<CombatDialogNew> open(CUnitType* opening = nullUnit)
    {
        closedCalls = 0;
        openCombatDialog(opening, kTargetColumn, kTargetRow, false, 0, [this] { ++closedCalls; });
        std::shared_ptr<CombatDialogNew> dialog = topAs<CombatDialogNew>();
        // The planner is larger than the test window's map area: its top left corner in view.
        if (dialog != nullptr) {
            dialog->moveRootTo(0, 0);
            dialog->RefreshDialog();
        }
        return dialog;
    }

    template <typename T>
    static std::vector<const T*> all()
    {
        std::vector<const T*> found;
        eachInTopDialog([&found](const BaseComponent& c) {
            if (const auto* t = dynamic_cast<const T*>(&c))
                found.push_back(t);
        });
        return found;
    }

    // The tile of a neighbour hex.
    static const MacroTerrainWithUnit* tileOf(int column, int row)
    {
        for (const MacroTerrainWithUnit* t : all<MacroTerrainWithUnit>())
            if (t->hexColumn == column && t->hexRow == row)
                return t;
        return nullptr;
    }

    CUnitType* defender = nullptr;
    int closedCalls = 0;
};

TEST_F(AttackPlanningDialogTest, OpensOnTheHexsFirstAttacker_WithSixTilesTheTargetTheBarAndTheGrid)
{
    CUnitType* idle = unit(0, kWestColumn, kTargetRow);
    CUnitType* attacker = unit(0, kTargetColumn, kTargetRow - 1);
    attacker->targetColumn = kTargetColumn;
    attacker->targetRow = kTargetRow;
    attacker->status = kStatusAttack;
    selectedUnit = idle;
    std::shared_ptr<CombatDialogNew> dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->dialogId(), 13);
    EXPECT_TRUE(dialog->modal);
    EXPECT_EQ(dialog->openingUnit, attacker);
    EXPECT_EQ(selectedUnit, attacker);
    EXPECT_EQ(all<MacroTerrainWithUnit>().size(), 6u);
    EXPECT_EQ(all<ObjectiveComponent>().size(), 1u);
    EXPECT_EQ(all<SupportComponent>().size(), 1u);
    EXPECT_EQ(all<DurationBar>().size(), 1u);
    EXPECT_EQ(std::string(dialog->root->name), "CombatDialogNew");

    // The tiles lie around the target as the hexes lie on the map (an even column).
    const ObjectiveComponent* target = all<ObjectiveComponent>().front();
    const MacroTerrainWithUnit* top = tileOf(30, 29);
    const MacroTerrainWithUnit* bottom = tileOf(30, 31);
    const MacroTerrainWithUnit* upperLeft = tileOf(29, 30);
    const MacroTerrainWithUnit* lowerLeft = tileOf(29, 31);
    const MacroTerrainWithUnit* upperRight = tileOf(31, 30);
    const MacroTerrainWithUnit* lowerRight = tileOf(31, 31);
    for (const MacroTerrainWithUnit* t : {top, bottom, upperLeft, lowerLeft, upperRight, lowerRight})
        ASSERT_NE(t, nullptr);
    EXPECT_EQ(top->x, target->x);
    EXPECT_EQ(bottom->x, target->x);
    EXPECT_LT(top->y, target->y);
    EXPECT_GT(bottom->y, target->y);
    EXPECT_LT(upperLeft->x, target->x);
    EXPECT_LT(upperLeft->y, lowerLeft->y);
    EXPECT_GT(upperRight->x, target->x);
    EXPECT_LT(upperRight->y, lowerRight->y);

    key(platform::VK_ESCAPE);
    EXPECT_EQ(topAs<CombatDialogNew>(), nullptr);
    dialog.reset();
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(AttackPlanningDialogTest, NoAttackerAndNoPlannedCombat_NothingOpens)
{
    selectedUnit = nullUnit;
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(dialogCount(), 0);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(AttackPlanningDialogTest, AClickOnAnOwnCounterCommitsIt_TheRebuiltTileFramesIt)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    // The counter's middle (the placeholder frame is solid, so a frame covers it) and the
    // cooperation mark beside it.
    auto counterSheet = [&dialog, this] {
        const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
        dialog->RefreshDialog();
        return tile == nullptr ? std::string("no tile") : sheetInDialog(*dialog, tile->x + 8 + 15, tile->y + 7 + 15);
    };
    auto markSheet = [&dialog, this] {
        const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
        return tile == nullptr ? std::string("no tile") : sheetInDialog(*dialog, tile->x + 8 + 40, tile->y + 7 + 14);
    };
    EXPECT_EQ(counterSheet(), "CounterUnits");
    EXPECT_EQ(markSheet(), "combatviewstuff");

    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    clickAt(clientOf(*dialog, *tile, 23, 22));
    EXPECT_EQ(unitStatus(attacker), kStatusAttack);
    EXPECT_EQ(attacker->targetColumn, kTargetColumn);
    EXPECT_EQ(attacker->targetRow, kTargetRow);
    ASSERT_EQ(topAs<CombatDialogNew>(), dialog) << "rebuilt in place";
    EXPECT_EQ(counterSheet(), "combatviewstuff");
    EXPECT_EQ(markSheet(), "combatviewstuff");

    tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    clickAt(clientOf(*dialog, *tile, 23, 22));
    EXPECT_FALSE(hasAttackOrder(attacker));
    EXPECT_EQ(counterSheet(), "CounterUnits");
}

TEST_F(AttackPlanningDialogTest, AUnitThatCannotAttackIsCrossedOut_ItsCounterDrawnAgainOverTheCross)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    CUnitType* spent = unit(0, kWestColumn, kTargetRow);
    spent->movementLeft = 0;
    std::shared_ptr<CombatDialogNew> dialog = open(attacker);
    ASSERT_NE(dialog, nullptr);
    dialog->RefreshDialog();
    const MacroTerrainWithUnit* tile = tileOf(kWestColumn, kTargetRow);
    ASSERT_NE(tile, nullptr);
    auto red = [&](int px, int py) {
        const platform::ColorRef c = dialog->bitmap()->colorAt(px, py);
        return platform::getR(c) == 200 && platform::getG(c) == 63 && platform::getB(c) == 63;
    };
    // The second unit's cell: the cross reaches below the counter, inside it the counter shows.
    const int x = tile->x + 48 + 8;
    const int y = tile->y + 7;
    EXPECT_TRUE(red(x + 1, y + 32) || red(x + 2, y + 31) || red(x + 1, y + 31));
    EXPECT_EQ(sheetInDialog(*dialog, x + 15, y + 15), "CounterUnits");
    // The unit that can attack is not crossed.
    EXPECT_FALSE(red(tile->x + 8 + 1, tile->y + 7 + 32) || red(tile->x + 8 + 2, tile->y + 7 + 31));
}

TEST_F(AttackPlanningDialogTest, TheDurationBarShowsOneCellPerRound_CentredInItsWidth)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    for (int rounds : {1, 4, 10}) {
        turnRoundsUsed = rounds;
        std::shared_ptr<CombatDialogNew> dialog = open(attacker);
        ASSERT_NE(dialog, nullptr);
        const std::vector<const DurationBar*> bars = all<DurationBar>();
        ASSERT_EQ(bars.size(), 1u);
        const DurationBar& bar = *bars.front();
        const int first = bar.x + (130 - 13 * rounds) / 2;
        for (int i = 0; i < rounds; ++i) {
            EXPECT_EQ(sheetInDialog(*dialog, first + 13 * i + 6, bar.y + 6), "unitviewNew") << rounds << " cell " << i;
            // The pixel between two cells stays free.
            EXPECT_NE(sheetInDialog(*dialog, first + 13 * i + 12, bar.y + 6), "unitviewNew") << rounds << " cell " << i;
        }
        EXPECT_NE(sheetInDialog(*dialog, first - 2, bar.y + 6), "unitviewNew") << rounds;
        closeAllDialogs();
    }
}

TEST_F(AttackPlanningDialogTest, ShowAllCombatsTakesThePlannersPlace_ExitKeysClose)
{
    CUnitType* attacker = unit(0, kWestColumn, kTargetRow);
    ASSERT_NE(open(attacker), nullptr);
    const StandardLargeButtonComponent* listButton = nullptr;
    for (const StandardLargeButtonComponent* b : this->all<StandardLargeButtonComponent>())
        if (b->imageIndex == kAllCombatsPicture)
            listButton = b;
    ASSERT_NE(listButton, nullptr);
    clickAt(clientOf(*topDialog(), *listButton, 25, 25));
    EXPECT_NE(topAs<AllPlannedCombats>(), nullptr);
    EXPECT_EQ(topAs<CombatDialogNew>(), nullptr);
    EXPECT_EQ(closedCalls, 0);
    closeAllDialogs();

    for (int closing : {static_cast<int>(platform::VK_RETURN), static_cast<int>('P')}) {
        ASSERT_NE(open(attacker), nullptr);
        key(closing);
        EXPECT_EQ(topAs<CombatDialogNew>(), nullptr) << closing;
    }
}

TEST(AttackPlanningEscarpments, MajorTowardsTopAndUpperLeft_MinorTowardsLowerRight)
{
    ScenarioBuilder b;
    const int column = 10;
    const int row = 10;
    // The neighbours of an even column clockwise from the top.
    const int neighbours[6][2] = {{10, 9}, {11, 10}, {11, 11}, {10, 11}, {9, 11}, {9, 10}};
    auto sideTo = [&](int direction) {
        return hexSideToward(column, row, neighbours[direction][0], neighbours[direction][1]);
    };
    EXPECT_EQ(escarpmentLines(column, row).triple, "");
    EXPECT_EQ(escarpmentLines(column, row).twofold, "");
    b.hexByte(column, row, kFeatureMajorEscarpment, static_cast<std::uint8_t>(sideTo(0) | sideTo(5)));
    b.hexByte(column, row, kFeatureEscarpment, static_cast<std::uint8_t>(sideTo(2)));
    const EscarpmentLines lines = escarpmentLines(column, row);
    EXPECT_EQ(lines.triple, "Losses x3: 0 5 ");
    EXPECT_EQ(lines.twofold, "Losses x2: 2 ");
}

TEST(AttackPlanningOdds, NetOddsAverageBothTerms_ADivisorOfZeroCountsZero)
{
    struct Case {
        OddsFigures f;
        float want;
    };
    OddsFigures noArmour;
    noArmour.assaultAp = 30;
    noArmour.support = 10;
    noArmour.defenderDefence = 20;  // soft 20: attacker term 2
    noArmour.defence = 40;
    noArmour.defenderAp = 10;
    noArmour.defenderSupport = 10;  // reverse term 2
    OddsFigures armour = noArmour;
    armour.defenderArmourDefence = 10;  // soft 10, m 0.5
    armour.assaultAt = 20;              // o 2, h 0.5
    armour.armourDefence = 30;
    armour.defenderAt = 10;  // r 3
    const Case cases[] = {
        {OddsFigures{}, 0.0F},
        {noArmour, 2.0F},
        // A = 0.5 x 4 + 0.5 x 2 = 3; B = 0.5 x 2 + 0.5 x 3 = 2.5.
        {armour, 2.75F},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(netOdds(c.f), c.want);
}

}  // namespace
