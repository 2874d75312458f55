// Tests of the overrun: the strength comparison and what each outcome leaves on the units, the
// hex and the attack orders.
#include "engine/overrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/support_fire.h"
#include "engine/move_stack_queries.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

bool logged(const char* line)
{
    const auto& log = headlessHost().log;
    return std::any_of(log.begin(), log.end(), [&](const HeadlessHost::LogEntry& e) {
        return e.category == "Overrun  :" && e.line == line;
    });
}

// The value of the last overrun log line starting with the label.
long long loggedValue(const std::string& label)
{
    const auto& log = headlessHost().log;
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->category == "Overrun  :" && it->line.rfind(label, 0) == 0)
            return std::stoll(it->line.substr(label.size()));
    ADD_FAILURE() << "no log line " << label;
    return 0;
}

// An attacker of force 1 at (5, 5) beside the defenders of force 2 at (5, 4).
struct Overrun {
    ScenarioBuilder builder;
    CUnitType* attacker;
    CUnitType* defender;
    CUnitType* second;

    Overrun(std::uint32_t seed, int attackerTanks, int defenderRifles)
    {
        builder.equipScenario().seed(seed);
        // Riflemen fight back: a hex of passive equipment would be overrun whatever the odds.
        setEquipmentFlag(equipmentTable[kEqRifle], EquipmentFlag::ActiveDefender, true);
        attacker = builder.addUnit(0, 5, 5);
        ScenarioBuilder::giveSlots(attacker, {{kEqTank, attackerTanks}});
        attacker->fullMovement = attacker->movementLeft = 10;
        defender = builder.addUnit(1, 5, 4);
        ScenarioBuilder::giveSlots(defender, {{kEqRifle, defenderRifles}});
        second = builder.addUnit(1, 5, 4);
        ScenarioBuilder::giveSlots(second, {{kEqRifle, defenderRifles}});
    }
};

TEST(ResolveOverrun, TheStrengthComparisonDecidesWhetherTheDefendersAreTested)
{
    struct Case {
        int tanks;
        int rifles;
        bool passes;
    };
    const Case cases[] = {{30, 2, true}, {1, 40, false}};
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 77u, 4242u}) {
            Overrun o(seed, c.tanks, c.rifles);
            // A standing attack order on the hex stays unless the hex is cleared.
            setUnitAttackTarget(o.attacker, 5, 4, kStatusAttack);
            const int orderStatus = unitStatus(o.attacker);
            EXPECT_FALSE(resolveOverrun(o.attacker, 5, 4, kOverrunInMovement));
            const OverrunTotals totals = lastOverrunTotals();
            EXPECT_EQ(totals.attacker > totals.defender, c.passes) << c.tanks << " seed " << seed;
            EXPECT_TRUE(logged("Overrun check begins."));
            const bool attacked = (terrainGrid[hexIndex(5, 4)].turnState & kHexAttacked) != 0;
            EXPECT_EQ(attacked, c.passes) << c.tanks << " seed " << seed;
            // Held or failed, both defenders are overrun-checked for the rest of the turn.
            EXPECT_NE(o.defender->characteristics & kCharOverrunChecked, 0u);
            EXPECT_NE(o.second->characteristics & kCharOverrunChecked, 0u);
            EXPECT_EQ(o.attacker->characteristics & kCharOverrunChecked, 0u);
            EXPECT_EQ(unitStatus(o.attacker), orderStatus);
            // The attacker and the defenders are engaged; the attacker does not move.
            EXPECT_NE(o.attacker->characteristics & kCharEngaged, 0u);
            EXPECT_NE(o.attacker->characteristics & kCharInContact, 0u);
            EXPECT_NE(o.defender->characteristics & kCharEngaged, 0u);
            EXPECT_EQ(o.attacker->row, 5);
        }
    }
}

TEST(ResolveOverrun, AFirstStrikeCountsTheAttackerTwelveTimes)
{
    // Defenders without anti-personnel fire (trucks only) leave no fire exchange before the
    // comparison, so the strengths are those of the plain overrun. The support gathered for the
    // exchange draws from the generator, so the 7..13 draw differs: compare against its range.
    struct Case {
        int kind;
        int factor;
    };
    for (const Case& c : {Case{kOverrunAutomatic, 1}, Case{kOverrunFirstStrike, 12}}) {
        Overrun o(9, 3, 10);
        ScenarioBuilder::giveSlots(o.defender, {{kEqTruck, 10}});
        ScenarioBuilder::giveSlots(o.second, {{kEqTruck, 10}});
        resolveOverrun(o.attacker, 5, 4, c.kind);
        const long long ratio = loggedValue("Defender armor ratio: ");
        const long long unscaled = (ratio * loggedValue("Attacker anti armor strength: ") +
                                    (10 - ratio) * loggedValue("Attacker anti personnel strength: ")) /
                                       10 +
                                   loggedValue("Attacker defense strength: ");
        ASSERT_GT(unscaled, 0);
        const int total = lastOverrunTotals().attacker;
        EXPECT_GE(total, 7 * c.factor * unscaled / 10) << c.factor;
        EXPECT_LE(total, 13 * c.factor * unscaled / 10) << c.factor;
        if (c.kind == kOverrunFirstStrike) {
            EXPECT_EQ(o.attacker->characteristics & kCharAttackedFromAll, kCharAttackedFromAll);
        }
    }
}

TEST(ResolveOverrun, RefusedBeforeAnyComparison)
{
    struct Case {
        const char* name;
        void (*setup)(Overrun&);
        int column;
        int row;
        int kind;
    };
    const Case cases[] = {
        {"all defenders checked",
         [](Overrun& o) {
             o.defender->characteristics |= kCharOverrunChecked;
             o.second->characteristics |= kCharOverrunChecked;
         },
         5, 4, kOverrunAutomatic},
        {"deep water", [](Overrun& o) { o.builder.feature(5, 4, kFeatureDeepWater); }, 5, 4, kOverrunInMovement},
        {"not adjacent", [](Overrun&) {}, 5, 2, kOverrunInMovement},
        {"empty hex", [](Overrun&) {}, 4, 4, kOverrunInMovement},
        {"defender without equipment",
         [](Overrun& o) { ScenarioBuilder::giveSlots(o.defender, {}); }, 5, 4, kOverrunInMovement},
    };
    for (const Case& c : cases) {
        Overrun o(3, 30, 2);
        c.setup(o);
        EXPECT_FALSE(resolveOverrun(o.attacker, c.column, c.row, c.kind)) << c.name;
        EXPECT_FALSE(logged("Overrun check begins.")) << c.name;
        EXPECT_EQ(o.attacker->characteristics & kCharEngaged, 0u) << c.name;
    }
}

TEST(ResolveOverrun, AHexHeadedByAnEmptiedUnitIsClearedAndItsAttackOrdersEnd)
{
    Overrun o(5, 30, 2);
    // The head of the stack has lost its equipment and was checked; the unit below defends.
    ScenarioBuilder::giveSlots(o.defender, {});
    o.defender->characteristics |= kCharOverrunChecked;
    CUnitType* supporter = o.builder.addUnit(0, 6, 4);
    setUnitAttackTarget(supporter, 5, 4, kStatusAttack);
    ASSERT_EQ(unitStatus(supporter), kStatusAttack);
    EXPECT_TRUE(resolveOverrun(o.attacker, 5, 4, kOverrunInMovement));
    EXPECT_NE(unitStatus(supporter), kStatusAttack);
}

// Clearing the hex ends every order of the attacker's force on it, whatever its kind; orders on
// other hexes and the other force's stay.
TEST(ResolveOverrun, ClearingTheHexEndsEveryKindOfOrderOnIt)
{
    Overrun o(5, 30, 2);
    ScenarioBuilder::giveSlots(o.defender, {});
    o.defender->characteristics |= kCharOverrunChecked;
    const int statuses[] = {kStatusAttack,      kStatusLimitedAttack,  kStatusNuclearAttack,
                            kStatusBridgeAttack, kStatusAirfieldAttack, kStatusPortAttack};
    std::vector<CUnitType*> onHex;
    for (int status : statuses) {
        CUnitType* unit = o.builder.addUnit(0, 6, 6);
        unit->targetColumn = 5;
        unit->targetRow = 4;
        setUnitStatus(unit, status);
        ASSERT_TRUE(hasAttackOrder(unit)) << status;
        onHex.push_back(unit);
    }
    CUnitType* elsewhere = o.builder.addUnit(0, 6, 6);
    setUnitAttackTarget(elsewhere, 7, 4, kStatusAttack);
    EXPECT_TRUE(resolveOverrun(o.attacker, 5, 4, kOverrunInMovement));
    for (std::size_t i = 0; i < onHex.size(); ++i)
        EXPECT_FALSE(hasAttackOrder(onHex[i])) << statuses[i];
    EXPECT_EQ(unitStatus(elsewhere), kStatusAttack);
}

TEST(OverrunBestAdjacentHex, ChoosesOnlyHexesNoFartherFromTheTarget)
{
    struct Case {
        const char* name;
        int targetRow;       // the attacker stands at (5, 5)
        int attackedRow;     // 999: none chosen
    };
    const Case cases[] = {
        {"toward the north", 1, 4},
        {"toward the south", 9, 6},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario().seed(11).spotAll(0x0F).formation(0, 0, kOrdersManual, 5, c.targetRow);
        formationAt(0, 0)->state = 1;
        CUnitType* attacker = builder.addUnit(0, 5, 5);
        builder.inFormation(attacker, 0);
        ScenarioBuilder::giveSlots(attacker, {{kEqTank, 10}});
        attacker->fullMovement = attacker->movementLeft = 10;
        builder.addUnit(1, 5, 4);
        builder.addUnit(1, 5, 6);
        // Whether the defenders break is their own roll; the chosen hex is marked either way.
        overrunBestAdjacentHex(attacker, 5, c.targetRow);
        for (int row : {4, 6}) {
            const bool attacked = (terrainGrid[hexIndex(5, row)].turnState & kHexAttacked) != 0;
            EXPECT_EQ(attacked, row == c.attackedRow) << c.name << " row " << row;
        }
    }
}

TEST(OverrunBestAdjacentHex, NothingWithoutAnEnemyToAssault)
{
    ScenarioBuilder builder;
    builder.equipScenario().spotAll(0x0F).formation(0, 0, kOrdersManual, 5, 1);
    formationAt(0, 0)->state = 1;
    CUnitType* attacker = builder.addUnit(0, 5, 5);
    builder.inFormation(attacker, 0);
    builder.addUnit(0, 5, 4);  // a friend in the way
    EXPECT_FALSE(overrunBestAdjacentHex(attacker, 5, 1));
    EXPECT_EQ(terrainGrid[hexIndex(5, 4)].turnState & kHexAttacked, 0);
    EXPECT_TRUE(headlessHost().log.empty());
}

// A state whose first draw rnd(lo, hi) is `value`.
std::uint32_t stateForFirstDraw(int lo, int hi, int value)
{
    for (std::uint32_t state = 0;; ++state) {
        std::uint32_t probe = state;
        if (rndFrom(probe, lo, hi) == value)
            return state;
    }
}

TEST(ResolveOverrun, AnAttackerOnlyEqualToTheDefendersIsHeld)
{
    // 6 tanks against 2 x 5 riflemen: the attacker's base is 210 and the defenders' total 168,
    // so the strength draw rnd(7, 13) gives 147, 168 or 189 for 7, 8 and 9; the overrun needs
    // more than the defenders.
    struct Case {
        int draw;
        bool attacked;
    };
    for (const Case& c : {Case{7, false}, Case{8, false}, Case{9, true}}) {
        Overrun o(0, 6, 5);
        rndState = stateForFirstDraw(7, 13, c.draw);
        resolveOverrun(o.attacker, 5, 4, kOverrunInMovement);
        const OverrunTotals totals = lastOverrunTotals();
        ASSERT_EQ(totals.defender, 168);
        ASSERT_EQ(totals.attacker, c.draw * 210 / 10) << "draw " << c.draw;
        EXPECT_EQ((terrainGrid[hexIndex(5, 4)].turnState & kHexAttacked) != 0, c.attacked) << "draw " << c.draw;
    }
}

TEST(ResolveOverrun, AHexOfMoreThanNinetyPercentPassiveItemsIsOverrunWhateverTheOdds)
{
    // One tank against riflemen and armoured trucks: far too weak, unless more than 90 % of the
    // hex's items do not fight back.
    struct Case {
        int trucks;
        int rifles;
        int passive;
        bool attacked;
    };
    const Case cases[] = {{9, 1, 90, false}, {19, 1, 95, true}, {0, 10, 0, false}};
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 77u}) {
            Overrun o(seed, 1, 1);
            equipmentTable[kEqTruck].effectiveDefense = 100;
            ScenarioBuilder::giveSlots(o.defender, {{c.trucks > 0 ? kEqTruck : kEqRifle, c.trucks > 0 ? c.trucks : 10}});
            ScenarioBuilder::giveSlots(o.second, {{kEqRifle, c.rifles}});
            ASSERT_EQ(hexPassivePercent(5, 4), c.passive);
            resolveOverrun(o.attacker, 5, 4, kOverrunInMovement);
            const OverrunTotals totals = lastOverrunTotals();
            ASSERT_GT(totals.attacker, 0) << c.passive;
            ASSERT_LE(totals.attacker, totals.defender) << c.passive;
            EXPECT_EQ((terrainGrid[hexIndex(5, 4)].turnState & kHexAttacked) != 0, c.attacked)
                << c.passive << "% passive, " << totals.attacker << " against " << totals.defender;
        }
    }
}

}  // namespace

