// The attack planner's components: which unit of a tile or of the support grid lies under the
// pointer, the hover texts, the clicks that join or leave the attack, the "No Attack" alert, the
// loss tolerance key and the cycling of the defenders.
#include "dialogs/combat/attack_plan_components.h"

#include "dialogs/combat/attack_planning_dialog.h"

#include "combat/attack_plans.h"
#include "combat/battle_fixture.h"
#include "options/player_options.h"
#include "model/attack_orders.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "platform/virtual_keys.h"
#include "platform/window_menus.h"
#include "base/text_helpers.h"
#include "model/unit_texts.h"
#include "support/modal_dialog_fixture.h"
#include "support/icon_types.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// The target (10, 5) holds the enemy; own units stand west of it at (9, 5).
constexpr int kTargetColumn = 10;
constexpr int kTargetRow = 5;
constexpr int kTileColumn = 9;
constexpr int kTileRow = 5;

// The middle of the counter of a tile's cell (column, row of the 3 x 3 grid).
struct Point {
    int x;
    int y;
};
// Cells repeat every 48 pixels across and 33 down. The 32 x 32 counter starts at (8, 7) in its
// cell, so its middle is 15 further on, at (23, 22); cell (2, 1) gives (119, 55).
constexpr Point counterMiddle(int cellColumn, int cellRow) { return {48 * cellColumn + 23, 33 * cellRow + 22}; }

// Force 0 is the side to move and force 1 holds the target with one defender. Tests place units
// and orders first, then build a component on attackPlan and call its hover, click and key methods
// directly; its change function counts in changes where a planner would rebuild.
class AttackPlanComponentsTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the front and torn down after it, so the scenario
        // lives wholly inside the dialog environment.
        ModalDialogTest::SetUp();
        front = std::make_unique<BattleFront>();
        currentSide = 0;
        defender = front->unit(1, kTargetColumn, kTargetRow);
    }
    void TearDown() override
    {
        front.reset();
        ModalDialogTest::TearDown();
    }

    void plan()
    {
        initAttackPlan(attackPlan, 0, kTargetColumn, kTargetRow);
    }
    // Initialises the shared attackPlan again before building the tile. Anything a test changes in
    // the plan itself, such as the leading unit, must therefore be set after this call.
    std::shared_ptr<MacroTerrainWithUnit> tile(int column = kTileColumn, int row = kTileRow)
    {
        plan();
        return std::make_shared<MacroTerrainWithUnit>(attackPlan, column, row, "MacroTerrainUnit",
                                                      [this] { ++changes; });
    }
    // The units come back in the order they were placed, which is also the order in which the tile
    // assigns its cells, so an index here names a cell there.
    std::vector<CUnitType*> ownStack(int count)
    {
        std::vector<CUnitType*> units;
        for (int i = 0; i < count; ++i)
            units.push_back(front->unit(0, kTileColumn, kTileRow));
        return units;
    }
    // The title and text lines of the alert the next modal loop shows; the alert is then closed.
    void answerAlert(std::string& title, std::vector<std::string>& lines)
    {
        // Queue this before the click that raises the alert, since that click returns only once
        // the alert is closed. The step writes through references, so the caller's title and lines
        // must still exist when it runs.
        script.add([&title, &lines] {
            if (auto alert = std::dynamic_pointer_cast<AlertDialog>(dialogStack().back()))
                title = alert->title;
            for (TextComponent* t : allInTopDialog<TextComponent>())
                if (std::string(t->name) == "Text")
                    lines.push_back(t->text);
            // Pressed last, because the texts are read from the open dialog; it also ends the
            // modal loop the click is waiting in.
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
    }

    static std::string sentence(const CUnitType* unit, const char* words)
    {
        return getUnitFullName(unit) + " " + words + ".";
    }

    std::unique_ptr<BattleFront> front;
    CUnitType* defender = nullptr;
    AttackPlan attackPlan;
    int changes = 0;
};

// The first eight units fill the outer cells row by row and skip the centre, which is left to the
// ninth. Unit 3 is thus at cell (0, 1), but unit 4 is at (2, 1).
TEST_F(AttackPlanComponentsTest, NinthUnitTakesTheCentreCell_FourthTheFirstCellOfTheSecondRow)
{
    const std::vector<CUnitType*> units = ownStack(9);
    auto t = tile();
    struct Case {
        Point at;
        int unit;  // index into the stack, -1 none
    };
    // The last five points test the edges of the first counter: x 8 to 39 and y 7 to 38 belong to
    // it, while 7 and 40 across and 6 down miss.
    const Case cases[] = {
        {counterMiddle(0, 0), 0}, {counterMiddle(1, 0), 1}, {counterMiddle(2, 0), 2},
        {counterMiddle(0, 1), 3}, {counterMiddle(2, 1), 4}, {counterMiddle(0, 2), 5},
        {counterMiddle(1, 2), 6}, {counterMiddle(2, 2), 7}, {counterMiddle(1, 1), 8},
        {{8, 7}, 0},              {{39, 38}, 0},            {{7, 22}, -1},
        {{40, 22}, -1},           {{23, 6}, -1},
    };
    for (const Case& c : cases) {
        // Every unit goes back to 0, so that a 1 after the call can only come from this point.
        for (CUnitType* u : units)
            u->emphasis = 0;
        changes = 0;
        EXPECT_EQ(t->stepEmphasis(false, c.at.x, c.at.y), c.unit >= 0) << c.at.x << "," << c.at.y;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(units[i]->emphasis, i == c.unit ? 1 : 0) << c.at.x << "," << c.at.y << " unit " << i;
        }
        EXPECT_EQ(changes, c.unit >= 0 ? 1 : 0);
    }
}

TEST_F(AttackPlanComponentsTest, PointsAreDividedByTheInterfaceScale)
{
    const std::vector<CUnitType*> units = ownStack(9);
    auto t = tile();
    units[8]->emphasis = 0;
    setUiScaleFactor(2.0F);
    const Point centre = counterMiddle(1, 1);
    // The centre (71, 55) is passed as (142, 110). Taken undivided, 110 would lie below the three
    // rows of 33 pixels and hit nothing, so a hit proves the division.
    EXPECT_TRUE(t->stepEmphasis(false, 2 * centre.x, 2 * centre.y));
    EXPECT_EQ(units[8]->emphasis, 1);
    EXPECT_TRUE(t->hoverTest(2 * centre.x, 2 * centre.y));
    EXPECT_EQ(t->toolTipStatus, sentence(units[8], IS_READY_FOR_ORDERS));
}

// The help line depends on whether the order is on this plan's target: a unit attacking (8, 4) is
// offered to join, not to be removed. A unit unable to attack gets no help line at all.
TEST_F(AttackPlanComponentsTest, OwnUnitHoverTextsFollowTheOrder)
{
    const std::vector<CUnitType*> units = ownStack(1);
    CUnitType* unit = units[0];
    struct Case {
        const char* what;
        int status;
        int targetColumn;
        int targetRow;
        bool canAttack;
        std::string status_;
        std::string help;
    };
    const Case cases[] = {
        {"ready", kStatusDefending, 0, 0, true, sentence(unit, IS_READY_FOR_ORDERS), CLICK_TO_ATTACK},
        {"committed", kStatusAttack, kTargetColumn, kTargetRow, true, sentence(unit, IS_ATTACKING), CLICK_TO_REMOVE},
        {"limited", kStatusLimitedAttack, kTargetColumn, kTargetRow, true,
         sentence(unit, "will make a limited attack"), CLICK_TO_REMOVE},
        {"elsewhere", kStatusAttack, 8, 4, true, getUnitFullName(unit) + " will attack location 8,4.", CLICK_TO_ATTACK},
        {"cannot", kStatusDefending, 0, 0, false, sentence(unit, CANT_ATTACK), ""},
    };
    for (const Case& c : cases) {
        BattleFront::attack(unit, c.targetColumn, c.targetRow, c.status);
        // The helper above gives an attack order in each case, so the two defending cases take the
        // status back afterwards.
        if (c.status == kStatusDefending)
            unit->status = kStatusDefending;
        unit->movementLeft = c.canAttack ? 100 : 0;
        auto t = tile();
        // A leftover text shows that the hover really writes the help line, including the empty
        // one of a unit that cannot attack.
        t->setToolTipText("stale");
        EXPECT_TRUE(t->hoverTest(counterMiddle(0, 0).x, counterMiddle(0, 0).y)) << c.what;
        EXPECT_EQ(t->toolTipStatus, c.status_) << c.what;
        EXPECT_EQ(t->toolTipText, c.help) << c.what;
    }
}

TEST_F(AttackPlanComponentsTest, MarkerHoverNamesTheCooperationWithTheLeadingUnit_ElsewhereTheLocation)
{
    const std::vector<CUnitType*> units = ownStack(2);
    CUnitType* stranger = front->unit(0, kTileColumn, kTileRow, 3);
    auto t = tile();
    // Set after tile(), which initialises the plan again and would lose the leader. The tile sees
    // the change because it works on the same plan.
    setPlanLeadingUnit(attackPlan, units[0]);
    EXPECT_TRUE(t->hoverTest(45, 20));
    EXPECT_EQ(t->toolTipStatus, sentence(units[0], "can cooperate freely in the attack"));
    // This is 50 pixels into the third cell, past its counter's end at 39 and even past the 48
    // pixel pitch: the mark beside a counter is hit there as well.
    EXPECT_TRUE(t->hoverTest(48 * 2 + 50, 30));
    EXPECT_NE(t->toolTipStatus.find(getUnitFullName(stranger)), std::string::npos);
    EXPECT_NE(t->toolTipStatus.find("cooperat"), std::string::npos);

    // The help line of a counter hovered before goes with it.
    EXPECT_TRUE(t->hoverTest(counterMiddle(0, 0).x, counterMiddle(0, 0).y));
    EXPECT_EQ(t->toolTipText, CLICK_TO_ATTACK);
    // The point lies where an eighth unit's counter would be, in cell (2, 2). With three units
    // that cell is empty, so the hover falls back to the location; a stack of eight would change
    // the result.
    EXPECT_FALSE(t->hoverTest(130, 90));
    EXPECT_EQ(t->toolTipText, "");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins this way.
    EXPECT_EQ(t->toolTipStatus.rfind("Location 9,5: ", 0), 0u) << t->toolTipStatus;
    EXPECT_EQ(t->toolTipStatus.back(), '.');
}

TEST_F(AttackPlanComponentsTest, EnemyUnitsOfATileAreNamedWhereSpotted_ElseTheHexIsDescribed)
{
    CUnitType* enemy = front->unit(1, kTileColumn, kTileRow);
    auto t = tile();
    const Point p = counterMiddle(0, 0);
    EXPECT_TRUE(t->hoverTest(p.x, p.y));
    EXPECT_EQ(t->toolTipStatus, sentence(enemy, IS_AN_ENEMY_UNIT));
    changes = 0;
    // The click is consumed although the unit belongs to the enemy, but it must not give that unit
    // an order.
    EXPECT_TRUE(t->click(0, p.x, p.y));
    EXPECT_EQ(unitStatus(enemy), kStatusDefending);

    // The same tile is asked again after the marks are cleared, so the hover has to read the
    // spotting at the time of the call and not when the tile was built.
    front->builder.spotMarks(kTileColumn, kTileRow, 0);
    EXPECT_FALSE(t->hoverTest(p.x, p.y));
    EXPECT_EQ(t->toolTipStatus.rfind("Location ", 0), 0u);
}

TEST_F(AttackPlanComponentsTest, LeftClicksJoinAndLeaveTheAttack_EachCallsTheChangeFunction)
{
    const std::vector<CUnitType*> units = ownStack(2);
    auto t = tile();
    // The second unit is clicked so that code which simply takes the head of the stack would fail,
    // and so that the leading unit must come from the click.
    const Point second = counterMiddle(1, 0);
    EXPECT_TRUE(t->click(0, second.x, second.y));
    EXPECT_EQ(unitStatus(units[1]), kStatusAttack);
    EXPECT_EQ(units[1]->targetColumn, kTargetColumn);
    EXPECT_EQ(units[1]->targetRow, kTargetRow);
    EXPECT_EQ(unitStatus(units[0]), kStatusDefending);
    EXPECT_EQ(planLeadingUnit(attackPlan), units[1]);
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(t->click(0, second.x, second.y));
    EXPECT_FALSE(hasAttackOrder(units[1]));
    EXPECT_EQ(changes, 2);

    // Outside every counter: nothing changes and nothing is rebuilt.
    EXPECT_TRUE(t->click(0, 130, 90));
    EXPECT_EQ(changes, 2);
}

TEST_F(AttackPlanComponentsTest, RightClicksAskTheOrderMenu_DismissingItLeavesTheUnitAsItWas)
{
    CUnitType* unit = ownStack(1)[0];
    std::vector<std::string> firstItems;
    int menus = 0;
    playerOptions.menuDelay = 0;
    // Returning 0 stands for a menu closed without a choice. The script refers to local variables,
    // so it is removed at the end of the test before they go out of scope.
    platform::setPopupMenuScript([&](const platform::Menu& menu, platform::WindowPoint) {
        if (menus++ == 0)
            for (const auto& item : menu.items())
                firstItems.push_back(item.text);
        return 0;
    });
    auto t = tile();
    const Point p = counterMiddle(0, 0);
    EXPECT_TRUE(t->click(1, p.x, p.y));
    EXPECT_EQ(menus, 1);
    // Inside the planner the menu offers no second planner.
    EXPECT_FALSE(firstItems.empty());
    EXPECT_EQ(std::count(firstItems.begin(), firstItems.end(), std::string("&Plan an attack")), 0);
    EXPECT_FALSE(hasAttackOrder(unit));
    // The change function is called even when the menu is dismissed; with the left click and the
    // second right click below the count reaches 3.
    EXPECT_EQ(changes, 1);

    EXPECT_TRUE(t->click(0, p.x, p.y));
    ASSERT_TRUE(attacksPlanTarget(unit, attackPlan));
    EXPECT_TRUE(t->click(1, p.x, p.y));
    EXPECT_EQ(menus, 2);
    EXPECT_TRUE(attacksPlanTarget(unit, attackPlan));
    // One call for each of the three clicks, whether or not the order changed.
    EXPECT_EQ(changes, 3);
    platform::setPopupMenuScript(nullptr);
}

TEST_F(AttackPlanComponentsTest, AUnitThatCanNeitherAssaultNorFireGetsTheAlertAndStaysOut)
{
    CUnitType* unit = ownStack(1)[0];
    // No movement rules out an assault, and the assertion below confirms that the unit has no
    // other way to join before the alert is expected.
    unit->movementLeft = 0;
    auto t = tile();
    ASSERT_FALSE(canJoinPlannedAttack(unit, attackPlan));
    std::string title;
    std::vector<std::string> lines;
    answerAlert(title, lines);
    EXPECT_TRUE(t->click(0, counterMiddle(0, 0).x, counterMiddle(0, 0).y));
    EXPECT_EQ(title, "No Attack");
    EXPECT_EQ(lines, (std::vector<std::string>{unitNameText(unit), "can not attack."}));
    EXPECT_FALSE(hasAttackOrder(unit));
    EXPECT_EQ(unitStatus(unit), kStatusDefending);
    // The refused click still calls the change function once, although the unit's order and status
    // stay as they were.
    EXPECT_EQ(changes, 1);
}

// With Shift the first unit is stepped and the result copied: 2 wraps to 0, so the whole stack
// becomes 0, where a copy without the step would give 2. Without Shift only the unit under the
// pointer moves through 0, 1, 2 and back to 0.
TEST_F(AttackPlanComponentsTest, ShiftLCopiesTheFirstUnitsToleranceToTheStack_WithoutShiftOneUnitSteps)
{
    const std::vector<CUnitType*> units = ownStack(3);
    units[0]->emphasis = 2;
    units[1]->emphasis = 1;
    units[2]->emphasis = 7;  // out of range in a loaded game
    auto t = tile();
    // The point (0, 0) is outside every counter, which shows that the stack version does not
    // depend on a unit under the pointer.
    EXPECT_TRUE(t->stepEmphasis(true, 0, 0));
    for (CUnitType* u : units)
        EXPECT_EQ(u->emphasis, 0);
    for (int want : {1, 2, 0}) {
        EXPECT_TRUE(t->stepEmphasis(false, counterMiddle(2, 0).x, counterMiddle(2, 0).y));
        EXPECT_EQ(units[2]->emphasis, want);
        EXPECT_EQ(units[0]->emphasis, 0);
    }
    // Values outside 0 to 2 restart at 0 on either side, so a bad stored value is repaired by the
    // next step.
    EXPECT_EQ(nextEmphasis(7), 0);
    EXPECT_EQ(nextEmphasis(-1), 0);
}

TEST_F(AttackPlanComponentsTest, TheKeyIsTakenOnlyOverTheTile_AndAnEnemyStackIsLeftAlone)
{
    CUnitType* enemy = front->unit(1, kTileColumn, kTileRow);
    enemy->emphasis = 1;
    auto t = tile();
    EXPECT_FALSE(t->handleHotKey(t, kEmphasisKey));
    // The tile takes the key only while it is the remembered hovered component; the same call was
    // refused just before.
    rememberedComponents().hovered = t;
    // The key counts as handled over an enemy stack too, but nothing is stepped and no change is
    // reported.
    EXPECT_TRUE(t->handleHotKey(t, kEmphasisKey));
    EXPECT_FALSE(t->handleHotKey(t, 'K'));
    EXPECT_FALSE(t->stepEmphasis(true, 0, 0));
    EXPECT_EQ(enemy->emphasis, 1);
    EXPECT_EQ(changes, 0);
}

// Each click moves the head of the hex's unit list to its end. From defender, second, third the
// heads are second, then third, then defender again.
TEST_F(AttackPlanComponentsTest, ThreeClicksOnAThreeUnitDefenderBringTheFirstBack_OneUnitStays)
{
    CUnitType* second = front->unit(1, kTargetColumn, kTargetRow);
    CUnitType* third = front->unit(1, kTargetColumn, kTargetRow);
    auto head = [] { return unitAt(hexUnitHead[hexIndex(kTargetColumn, kTargetRow)]); };
    const CUnitType* expected[] = {second, third, defender};
    for (const CUnitType* want : expected) {
        // Plan and component are made anew for every click, so the order can persist only in the
        // hex's unit list.
        plan();
        ObjectiveComponent objective(attackPlan, "ObjectiveComponent", [this] { ++changes; });
        EXPECT_TRUE(objective.click());
        EXPECT_EQ(head(), want);
    }
    EXPECT_EQ(changes, 3);

    // A scenario with a single defender: the click is still consumed, but there is nothing to
    // cycle, so the change count stays at 3.
    ScenarioBuilder lone;
    lone.equipScenario().spotAll(0x0F);
    CUnitType* only = lone.addUnit(1, kTargetColumn, kTargetRow);
    plan();
    ObjectiveComponent objective(attackPlan, "ObjectiveComponent", [this] { ++changes; });
    EXPECT_TRUE(objective.click());
    EXPECT_EQ(head(), only);
    EXPECT_EQ(changes, 3);
}

// A second defender stands in the hex, yet the hover names only the head of the stack. Outside the
// box the text describes the location instead.
TEST_F(AttackPlanComponentsTest, DefenderHoverNamesTheFirstUnit_OnlyItsTypeWhereTheHexIsUnseen)
{
    front->unit(1, kTargetColumn, kTargetRow);
    plan();
    // The defender box of a 152 x 102 tile runs from (64, 39) to (95, 70).
    {
        ObjectiveComponent objective(attackPlan, "ObjectiveComponent", {});
        EXPECT_TRUE(objective.hoverTest(64, 39));
        EXPECT_EQ(objective.toolTipStatus, sentence(defender, IS_DEFENDING));
        EXPECT_EQ(objective.toolTipText, "Click to cycle through defending units.");
        // The box includes its last pixel in both directions; x 96 is the first one outside.
        EXPECT_TRUE(objective.hoverTest(95, 70));
        EXPECT_FALSE(objective.hoverTest(96, 70));
        EXPECT_EQ(objective.toolTipStatus.rfind("Location 10,5: ", 0), 0u);
    }
    // With the marks gone the hover still reports a defender, but with the unit type in place of
    // the name, so that the text does not reveal which unit it is.
    front->builder.spotMarks(kTargetColumn, kTargetRow, 0);
    ObjectiveComponent unseen(attackPlan, "ObjectiveComponent", {});
    EXPECT_TRUE(unseen.hoverTest(80, 50));
    EXPECT_EQ(unseen.toolTipStatus, getUnitTypeText(defender) + " " + IS_DEFENDING + ".");
    EXPECT_EQ(unseen.toolTipStatus.find(unitNameText(defender)), std::string::npos);
}

TEST_F(AttackPlanComponentsTest, TheSupportEstimateShowsAtOnceInTheOddsTable_ANewPlannerStartsAtZero)
{
    CUnitType* attacker = ownStack(1)[0];
    // Looks for a text component that equals the value exactly, so figures that merely contain it
    // do not count.
    auto estimateShown = [](const std::string& value) {
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text == value)
                return true;
        return false;
    };
    openCombatDialog(attacker, kTargetColumn, kTargetRow, false, 0, [] {});
    auto planner = std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back());
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->defenderSupportEstimate, 0);
    // Queued first, because the action below waits for its input and returns only after Return has
    // been pressed.
    script.add([] {
        type("2500");
        ScriptedSteps::pressKey(platform::VK_RETURN);
    });
    EXPECT_TRUE(planner->supportEstimateAction());
    EXPECT_EQ(planner->defenderSupportEstimate, 2500);
    // Checked without any refresh by the test: the action itself must bring the new figure into
    // the open dialog.
    EXPECT_TRUE(estimateShown("2500"));
    EXPECT_EQ(planner->oddsFigures().defenderSupport, 2500);

    // The test's own reference is dropped first, so that it does not keep the old planner alive
    // while the next one opens.
    planner.reset();
    closeAllDialogs();
    openCombatDialog(attacker, kTargetColumn, kTargetRow, false, 0, [] {});
    planner = std::dynamic_pointer_cast<CombatDialogNew>(dialogStack().back());
    ASSERT_NE(planner, nullptr);
    EXPECT_EQ(planner->defenderSupportEstimate, 0);
    EXPECT_FALSE(estimateShown("2500"));
}

// A target of nine defenders and a grid of 27 supporters: guns two hexes away.
class SupportGridTest : public AttackPlanComponentsTest {
protected:
    // Adds eight defenders to the one from the base fixture, making nine. The guns go into the
    // plan by hand after plan(), so tests of this class must not call plan() or tile() again,
    // which would initialise the plan anew.
    void SetUp() override
    {
        AttackPlanComponentsTest::SetUp();
        for (int i = 0; i < 8; ++i)
            front->unit(1, kTargetColumn, kTargetRow);
        plan();
        for (int i = 0; i < kSupportEntries; ++i) {
            // The remainder spreads the 27 guns over rows 4, 5 and 6 of column 8, nine to a hex.
            CUnitType* gun = front->unit(0, 8, 4 + i % 3, 0, kIconArtillery);
            ScenarioBuilder::giveSlots(gun, {{kEqGun, 10}});
            gun->maxRange = -1;
            supporters.push_back(gun);
            // The plan stores unit indices and not pointers, which is why the tests below can
            // enter numbers that name no unit.
            attackPlan.others[i] = getUnitIndex(gun);
        }
        attackPlan.otherCount = kSupportEntries;
    }
    // The middle of entry i's cell.
    static Point entryMiddle(int i) { return {31 * (i % 3) + 19, 31 * (i / 3) + 19}; }

    // Parallel to attackPlan.others: supporters[i] is the unit shown in cell i.
    std::vector<CUnitType*> supporters;
};

TEST_F(SupportGridTest, EachOfTheTwentySevenEntriesIsFoundInItsCell)
{
    SupportComponent grid(attackPlan, "SupportComponent", {});
    for (int i = 0; i < kSupportEntries; ++i) {
        const Point p = entryMiddle(i);
        EXPECT_TRUE(grid.hoverTest(p.x, p.y)) << i;
        EXPECT_EQ(grid.toolTipStatus.rfind(getUnitFullName(supporters[i]) + " ", 0), 0u) << i;
    }
    EXPECT_FALSE(grid.hoverTest(3, 3));
    // Measured like the tile's counters, 15 pixels before the middle and 16 after, entry 0 ends at
    // 35 and entry 4 starts there. The shared pixel goes to the lower entry.
    EXPECT_TRUE(grid.hoverTest(35, 35));
    EXPECT_EQ(grid.toolTipStatus.rfind(getUnitFullName(supporters[0]) + " ", 0), 0u);
}

TEST_F(SupportGridTest, EntriesNamingNoUnitAreSkipped_ANegativeEntryStillJoins)
{
    attackPlan.others[0] = kPlanNoOther;
    // Indices far outside the units in use, positive and negative, must be treated like the empty
    // entry and not looked up.
    attackPlan.others[1] = 30000;
    attackPlan.others[2] = -30000;
    // Only the sign differs from a valid index; the entry must still lead to the same unit.
    attackPlan.others[3] = -getUnitIndex(supporters[3]);
    SupportComponent grid(attackPlan, "SupportComponent", [this] { ++changes; });
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(grid.hoverTest(entryMiddle(i).x, entryMiddle(i).y)) << i;
        EXPECT_TRUE(grid.click(0, entryMiddle(i).x, entryMiddle(i).y));
    }
    // Unlike the tile, which stays quiet for a click outside its counters, the grid calls the
    // change function for a click on an entry without a unit.
    EXPECT_EQ(changes, 3);
    // Read before the click, because the order given by the click could alter the answer.
    const bool canJoin = canJoinPlannedAttack(supporters[3], attackPlan);
    EXPECT_TRUE(grid.click(0, entryMiddle(3).x, entryMiddle(3).y));
    EXPECT_EQ(hasAttackOrder(supporters[3]), canJoin);
    EXPECT_EQ(changes, 4);
}

TEST_F(SupportGridTest, AGunInRangeJoinsAndLeaves_AUnitThatCannotFireIsLeftAloneWithoutAlert)
{
    SupportComponent grid(attackPlan, "SupportComponent", [this] { ++changes; });
    CUnitType* gun = supporters[0];
    const Point p = entryMiddle(0);
    ASSERT_TRUE(canJoinPlannedAttack(gun, attackPlan));
    EXPECT_TRUE(grid.hoverTest(p.x, p.y));
    EXPECT_EQ(grid.toolTipText, CLICK_TO_ATTACK);
    EXPECT_TRUE(grid.click(0, p.x, p.y));
    EXPECT_EQ(unitStatus(gun), kStatusAttack);
    EXPECT_TRUE(grid.hoverTest(p.x, p.y));
    EXPECT_EQ(grid.toolTipStatus, sentence(gun, IS_ATTACKING));
    EXPECT_EQ(grid.toolTipText, CLICK_TO_REMOVE);
    EXPECT_TRUE(grid.click(0, p.x, p.y));
    EXPECT_FALSE(hasAttackOrder(gun));

    // Without movement and with rifles in place of the gun the supporter can neither assault nor
    // fire from two hexes away.
    gun->movementLeft = 0;
    gun->slots[0] = {};
    ScenarioBuilder::giveSlots(gun, {{kEqRifle, 4}});
    EXPECT_TRUE(grid.click(0, p.x, p.y));
    EXPECT_FALSE(hasAttackOrder(gun));
    // The tile answers a refused click with the "No Attack" alert; the grid stays silent, so no
    // dialog may be open here.
    EXPECT_EQ(dialogCount(), 0);
    // Joining, leaving and the refused click count one each; the hovers in between add nothing.
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace zarvonne::test
