// Tests of the attack orders given on the map: order codes, the scope of an order, cancelling,
// the special strike statuses, the order menus and the overrun's time mark.
#include "combat/map_attack_orders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle_fixture.h"
#include "model/attack_orders.h"
#include "model/program_state.h"
#include "model/scenario_state.h"

namespace {

using namespace zarvonne::test;

// Follows an attack order from its menu code to the state of the units it reaches. A code decodes
// into a plain action or a status with scope and emphasis; issuing applies that to a unit, its
// stack or the units around the target, and changing withdraws or replaces it. Menu answers are
// queued in the headless host, which also records the menus and planners opened, so the tests can
// check both the units and the screens.
TEST(MapAttackOrders, OrderCodesDecodeIntoKindScopeAndEmphasis)
{
    struct Case {
        int code;
        bool valid;
        int plain;
        int status;
        int scope;
        int emphasis;
    };
    // From 10 up, the tens give the emphasis and the units digit the rest: 0 to 2 mean status 10
    // with scope 0 to 2, and 3 to 5 mean status 11 with the same scopes. So 35 is status 11, scope
    // 2, emphasis 2. Code 45 yields the same, as emphasis stops at 2. Single-digit codes carry
    // emphasis -1, meaning that none was given.
    const Case cases[] = {
        {0, true, 0, 10, 0, -1},  {1, true, 1, 10, 1, -1},  {2, true, 2, 10, 2, -1},  {4, true, 4, 10, 0, -1},
        {5, true, 5, 10, 0, -1},  {9, true, 9, 10, 0, -1},  {10, true, -1, 10, 0, 0}, {12, true, -1, 10, 2, 0},
        {13, true, -1, 11, 0, 0}, {14, true, -1, 11, 1, 0}, {15, true, -1, 11, 2, 0}, {20, true, -1, 10, 0, 1},
        {33, true, -1, 11, 0, 2}, {35, true, -1, 11, 2, 2}, {45, true, -1, 11, 2, 2}, {16, false, -1, 10, 0, -1},
        {3, false, 3, 10, 0, -1}, {-7, false, -1, 10, 0, -1},
    };
    for (const Case& c : cases) {
        const AttackOrderCode order = decodeAttackOrderCode(c.code);
        EXPECT_EQ(order.valid, c.valid) << c.code;
        // For an invalid code only the valid flag is checked; the other fields are not to be
        // relied on.
        if (!c.valid)
            continue;
        EXPECT_EQ(order.plain, c.plain) << c.code;
        EXPECT_EQ(order.status, c.status) << c.code;
        EXPECT_EQ(order.scope, c.scope) << c.code;
        EXPECT_EQ(order.emphasis, c.emphasis) << c.code;
    }
}

TEST(MapAttackOrders, ALimitedStackOrderReachesEveryUnitOfTheStack)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* stack[3] = {front.unit(0, 9, 5), front.unit(0, 9, 5), front.unit(0, 9, 5)};
    CUnitType* neighbour = front.unit(0, 9, 6);
    for (CUnitType* u : stack)
        u->emphasis = 2;
    // Code 14 is a limited attack of scope 1 with emphasis 0. It is given through the middle unit,
    // so the order must reach units both before and after it in the stack.
    issueAttackOrders(stack[1], 10, 5, 14);
    for (CUnitType* u : stack) {
        EXPECT_EQ(unitStatus(u), kStatusLimitedAttack);
        EXPECT_EQ(u->emphasis, 0);
        EXPECT_EQ(u->targetColumn, 10);
        EXPECT_EQ(u->targetRow, 5);
    }
    EXPECT_EQ(unitStatus(neighbour), kStatusDefending);

    // A plain code keeps the emphasis; a unit alone is ordered alone.
    neighbour->emphasis = 2;
    // Code 0 has scope 0 and emphasis -1, so the 2 set above must survive.
    issueAttackOrders(neighbour, 10, 5, 0);
    EXPECT_EQ(unitStatus(neighbour), kStatusAttack);
    EXPECT_EQ(neighbour->emphasis, 2);
}

TEST(MapAttackOrders, AForceOrderSkipsUnitsAlreadyAttacking)
{
    BattleFront front;
    front.unit(1, 10, 5);
    front.unit(1, 10, 6);
    CUnitType* west = front.unit(0, 9, 5);
    CUnitType* east = front.unit(0, 11, 5);
    CUnitType* busy = front.unit(0, 11, 6);
    CUnitType* far = front.unit(0, 3, 3);
    // The busy unit borders both enemy hexes, so it is within reach of the coming order and is
    // left out only because it already attacks (10, 6).
    BattleFront::attack(busy, 10, 6);
    busy->emphasis = 0;
    // Code 22 means a full attack, scope 2, emphasis 1. It reaches the units bordering the target
    // on either side, but not the one at (3, 3).
    issueAttackOrders(west, 10, 5, 22);
    for (CUnitType* u : {west, east}) {
        EXPECT_EQ(unitStatus(u), kStatusAttack);
        EXPECT_EQ(u->emphasis, 1);
        EXPECT_EQ(u->targetRow, 5);
    }
    EXPECT_EQ(busy->targetRow, 6);
    EXPECT_EQ(busy->emphasis, 0);
    EXPECT_EQ(unitStatus(far), kStatusDefending);
}

TEST(MapAttackOrders, SimplifiedRulesOrderTheWholeStack)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* b = front.unit(0, 9, 5);
    advancedRulesOff = 1;
    // Code 10 alone has scope 0 and would order just this unit; with Advanced Rules off the other
    // unit of the stack follows too.
    issueAttackOrders(b, 10, 5, 10);
    advancedRulesOff = 0;
    EXPECT_EQ(unitStatus(a), kStatusAttack);
    EXPECT_EQ(unitStatus(b), kStatusAttack);
}

TEST(MapAttackOrders, CancellingAndThePlanner)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* b = front.unit(0, 9, 6);
    CUnitType* elsewhere = front.unit(0, 9, 4);
    front.unit(1, 10, 4);
    // Scope 2 takes in both units bordering (10, 5). The unit at (9, 4) does not border that hex
    // and gets its own order against (10, 4).
    issueAttackOrders(a, 10, 5, 2);
    issueAttackOrders(elsewhere, 10, 4, 0);
    ASSERT_EQ(unitStatus(b), kStatusAttack);

    // Repeating a code of scope 2 on the current target withdraws the orders against that hex from
    // both units and resets their target to off the map. The attack on (10, 4) is untouched.
    changeAttackOrders(a, 10, 5, 2);
    for (CUnitType* u : {a, b}) {
        EXPECT_EQ(unitStatus(u), kStatusDefending);
        EXPECT_EQ(u->targetColumn, kOffMap);
    }
    EXPECT_EQ(unitStatus(elsewhere), kStatusAttack);

    // A new code replaces the order; code 0 withdraws the unit's own.
    elsewhere->emphasis = 0;
    // Code 23 is a limited attack of scope 0 with emphasis 1, so both status and emphasis change
    // in one step.
    changeAttackOrders(elsewhere, 10, 4, 23);
    EXPECT_EQ(unitStatus(elsewhere), kStatusLimitedAttack);
    EXPECT_EQ(elsewhere->emphasis, 1);
    changeAttackOrders(elsewhere, 10, 4, 0);
    EXPECT_EQ(unitStatus(elsewhere), kStatusDefending);

    // Code 5 opens the planner for the given hex, whether it comes through issuing or changing,
    // and gives no order itself. Code 4 further down does nothing at all.
    issueAttackOrders(a, 10, 5, 5);
    changeAttackOrders(a, 10, 4, 5);
    ASSERT_EQ(headlessHost().attackPlanners.size(), 2u);
    EXPECT_EQ(headlessHost().attackPlanners[1], (std::array<int, 2>{10, 4}));
    EXPECT_EQ(unitStatus(a), kStatusDefending);
    issueAttackOrders(a, 10, 5, 4);
    EXPECT_EQ(unitStatus(a), kStatusDefending);
}

TEST(MapAttackOrders, SpecialStrikesKeepTheStatusBeforeTheFirstOfThem)
{
    BattleFront front;
    CUnitType* u = front.unit(0, 5, 5);
    u->status = kStatusMobile;
    setSpecialAttackStatus(u, kStatusBridgeAttack);
    EXPECT_EQ(unitStatus(u), kStatusBridgeAttack);
    EXPECT_EQ(previousUnitStatus(u), kStatusMobile);
    // The second strike must not save the bridge attack as the previous status, or the unit could
    // no longer return to being mobile.
    setSpecialAttackStatus(u, kStatusNuclearAttack);
    EXPECT_EQ(unitStatus(u), kStatusNuclearAttack);
    EXPECT_EQ(previousUnitStatus(u), kStatusMobile);

    // A unit under attack orders takes no special strike from the menu.
    front.unit(1, 6, 5);
    BattleFront::attack(u, 6, 5, kStatusAttack);
    selectedUnit = u;
    // The menu is still shown once, but its answer, a special strike, is refused and the attack
    // stands.
    headlessHost().orderCodes = {6};
    orderSelectedUnitOnHex(6, 5);
    EXPECT_EQ(unitStatus(u), kStatusAttack);
    ASSERT_EQ(headlessHost().orderMenus.size(), 1u);
    EXPECT_EQ(headlessHost().orderMenus[0], (std::array<int, 3>{2, 6, 5}));
}

TEST(MapAttackOrders, MenusOfTheSelectedUnitAndOfAFailedOverrun)
{
    BattleFront front;
    // A defender far too strong to be overrun, with equipment that defends actively (a passive
    // stack is overrun whatever its strength).
    ScenarioBuilder::giveSlots(front.unit(1, 10, 5), {{zarvonne::test::kEqTank, 200}});
    setEquipmentFlag(equipmentTable[zarvonne::test::kEqTank], EquipmentFlag::ActiveDefender, true);
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* b = front.unit(0, 9, 5);
    selectedUnit = b;
    movingSelectsNextUnit = true;

    // Code 11 orders the stack, though the selected unit is its second one. With the move to the
    // next unit switched on, the selection then passes to the first.
    headlessHost().orderCodes = {11};
    orderSelectedUnitOnHex(10, 5);
    EXPECT_EQ(unitStatus(a), kStatusAttack);
    EXPECT_EQ(unitStatus(b), kStatusAttack);
    EXPECT_EQ(selectedUnit, a);  // the hex's first unit

    // The menu on the current target: kind 1 while the order can be carried out; code 1 withdraws
    // the stack's orders.
    headlessHost().orderCodes = {1};
    // Drops the modes recorded so far, so that the check below sees only what the withdrawal
    // causes.
    headlessHost().unitPanelModes.clear();
    changeSelectedUnitOrders();
    EXPECT_EQ(headlessHost().orderMenus.back(), (std::array<int, 3>{1, 10, 5}));
    EXPECT_EQ(headlessHost().unitPanelModes, std::vector<int>{4});  // the bars' planned share is gone
    EXPECT_EQ(unitStatus(a), kStatusDefending);
    EXPECT_EQ(unitStatus(b), kStatusDefending);

    // An overrun that does not happen offers the menu of a moving unit.
    headlessHost().orderCodes = {10};
    tryOverrun(a, 10, 5);
    EXPECT_EQ(headlessHost().orderMenus.back(), (std::array<int, 3>{0, 10, 5}));
    EXPECT_EQ(unitStatus(a), kStatusAttack);
    tryOverrun(b, 10, 5);  // the menu answers 4: nothing
    EXPECT_EQ(unitStatus(b), kStatusDefending);
    movingSelectsNextUnit = false;
}

TEST(MapAttackOrders, AnOverrunMarksTheHexWithTheMovementUsed)
{
    struct Case {
        int left;
        int full;
        int tenths;
    };
    // The result is the share of movement used, on a scale of ten rounds. With 30 of 100 left, 70
    // per cent is used, or 7.0 rounds. With 2 of 3 left, the share left is cut to 66 per cent, so
    // 34 is used rather than 33. A full allowance of zero gives 0 instead of dividing by it.
    const Case cases[] = {{30, 100, 70}, {100, 100, 0}, {0, 100, 100}, {2, 3, 34}, {5, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(overrunRounds(c.left, c.full) * 10.0f), c.tenths) << c.left << "/" << c.full;
    EXPECT_TRUE(std::isfinite(overrunRounds(7, 0)));
}

}  // namespace
