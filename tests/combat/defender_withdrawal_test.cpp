// Retreat of a beaten hex stack, air and naval units leaving a hex, held marks and order tests.
#include "combat/battle_table.h"
#include "combat/defender_withdrawal.h"

#include <gtest/gtest.h>
#include <string>

#include "equipment/equipment_record.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

using zarvonne::test::ScenarioBuilder;

namespace {

// Icon numbers handed to addUnit. They decide whether the withdrawal code treats a unit as ground
// troops, guns, aircraft or ships.
constexpr int kInfantry = 10;
constexpr int kArtillery = 16;
constexpr int kFighter = 40;
constexpr int kDestroyer = 74;

// Builds a unit ready to be driven back: it gets rifles and movement points to march with, and the
// retreated status is what makes retreatHexStack pick it up.
CUnitType* beatenUnit(ScenarioBuilder& builder, int force, int column, int row, int icon = kInfantry)
{
    CUnitType* unit = builder.addUnit(force, column, row, icon);
    ScenarioBuilder::giveSlots(unit, {{zarvonne::test::kEqRifle, 10}});
    unit->proficiency = 100;  // never breaks up
    unit->fullMovement = 10;
    setUnitStatus(unit, kStatusRetreated);
    return unit;
}

// Puts a force 1 unit on each of the six neighbours of (5, 5). An odd column touches its side
// columns on its own row and the row above, hence rows 4 and 5 there. A force 0 unit in the middle
// has no free hex left to enter.
void surround(ScenarioBuilder& builder)
{
    for (const auto& hex : {std::pair{4, 4}, {4, 5}, {5, 4}, {5, 6}, {6, 4}, {6, 5}})
        builder.addUnit(1, hex.first, hex.second);
}

TEST(RetreatHexStack, NothingHappensWithoutBeatenUnits)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* unit = builder.addUnit(0, 5, 5);
    unit->characteristics |= 0x1000;
    // Starts as true so that the check below proves the call writes false itself, even when it has
    // nothing to do.
    bool evaporated = true;
    EXPECT_FALSE(retreatHexStack(5, 5, 3, 0, evaporated));
    EXPECT_FALSE(evaporated);
    EXPECT_NE(unit->characteristics & 0x1000, 0u);  // held marks stay
    // A hex with no units at all gives the same answer as a stack with no beaten unit.
    EXPECT_FALSE(retreatHexStack(7, 7, 3, 0, evaporated));
}

// Each departure relinks the chain of units on the hex, so a walk that follows the chain while
// units move out could skip some. Three beaten units in one hex would show that.
TEST(RetreatHexStack, EveryBeatenUnitLeavesEvenWhileTheChainChanges)
{
    ScenarioBuilder builder;
    builder.equipScenario().ownAll(0);
    CUnitType* units[3];
    for (CUnitType*& unit : units)
        unit = beatenUnit(builder, 0, 5, 5);
    builder.addUnit(1, 3, 5);
    bool evaporated = true;
    EXPECT_TRUE(retreatHexStack(5, 5, 3, 0, evaporated));
    EXPECT_FALSE(evaporated);
    for (const CUnitType* unit : units)
        EXPECT_FALSE(unit->column == 5 && unit->row == 5) << unitName(unit);
    // The units' own coordinates are not enough: the hex must also have no chain head left.
    EXPECT_EQ(hexUnitHead[hexIndex(5, 5)], kNoUnit);
}

TEST(RetreatHexStack, FireUnitsGiveWayFirst)
{
    ScenarioBuilder builder;
    builder.equipScenario().ownAll(0);
    beatenUnit(builder, 0, 5, 5);
    // The guns are not marked as beaten. Only the rifle unit is, yet the call must set the guns
    // retreating and move them too.
    CUnitType* guns = builder.addUnit(0, 5, 5, kArtillery);
    ScenarioBuilder::giveSlots(guns, {{zarvonne::test::kEqRifle, 10}});
    guns->fullMovement = 10;
    bool evaporated = false;
    retreatHexStack(5, 5, 3, 0, evaporated);
    EXPECT_EQ(unitStatus(guns), kStatusRetreated);
    EXPECT_NE(guns->column, 5);
}

// Both rows use a passive stack, so the number of rounds alone decides whether the encircled unit
// survives.
TEST(RetreatHexStack, TrappedUnitsAreLostUnlessTheRoundsAreEleven)
{
    struct Case {
        const char* name;
        int rounds;
        bool passive;
        bool expectLost;
    };
    const Case cases[] = {
        {"rounds 11 spares everyone", 11, true, false},
        {"passive stack is lost without a roll", 3, true, true},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        surround(builder);
        CUnitType* unit = beatenUnit(builder, 0, 5, 5);
        // Rifles are the unit's only equipment, so clearing this flag leaves it with nothing that
        // actively defends.
        setEquipmentFlag(equipmentTable[zarvonne::test::kEqRifle], EquipmentFlag::ActiveDefender, !c.passive);
        bool evaporated = false;
        // The result is false whether the unit stays or dies, because nobody retreated. The loss
        // is reported through evaporated alone.
        EXPECT_FALSE(retreatHexStack(5, 5, c.rounds, 0, evaporated)) << c.name;
        EXPECT_EQ(evaporated, c.expectLost) << c.name;
        EXPECT_EQ(unitStatus(unit) == kStatusEliminated, c.expectLost) << c.name;
        EXPECT_EQ(isUnitOnMap(unit), !c.expectLost) << c.name;
    }
}

TEST(WithdrawNavalFromBattle, OnlyShipsAreOrderedToRetreat)
{
    ScenarioBuilder builder;
    CUnitType* ship = builder.addUnit(0, 5, 5, kDestroyer);
    CUnitType* troops = builder.addUnit(0, 5, 5);
    withdrawNavalFromBattle(5, 5);
    EXPECT_EQ(unitStatus(ship), kStatusRetreated);
    EXPECT_EQ(unitStatus(troops), kStatusDefending);
}

TEST(ClearAirAndNavalUnits, AirAndShipsThatCannotLeaveAreLost)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* wing = builder.addUnit(0, 5, 5, kFighter);
    CUnitType* ship = builder.addUnit(0, 5, 5, kDestroyer);
    CUnitType* troops = builder.addUnit(0, 5, 5);
    clearAirAndNavalUnits(5, 5);
    EXPECT_EQ(unitStatus(wing), kStatusEliminated);
    EXPECT_EQ(unitStatus(ship), kStatusEliminated);
    // The lost units must also be out of the chain: the troops, added last, now head it and
    // nothing follows them.
    EXPECT_EQ(hexOccupant(makeHexStackRef(5, 5)), troops);
    EXPECT_EQ(getNextUnitInHex(troops), nullUnit);
}

TEST(HeldMarks, SetAndClearedForTheHeadsForceOnTheHex)
{
    ScenarioBuilder builder;
    CUnitType* a = builder.addUnit(0, 5, 5);
    CUnitType* b = builder.addUnit(0, 5, 5);
    CUnitType* elsewhere = builder.addUnit(0, 6, 6);
    markHexHeld(5, 5);
    EXPECT_NE(a->characteristics & 0x1000, 0u);
    EXPECT_NE(b->characteristics & 0x1000, 0u);
    // Marking works on one hex; a unit of the same force at (6, 6) keeps its bits.
    EXPECT_EQ(elsewhere->characteristics & 0x1000, 0u);
    clearHexHeld(5, 5);
    EXPECT_EQ(a->characteristics & 0x1000, 0u);
    EXPECT_EQ(b->characteristics & 0x1000, 0u);
    markHexHeld(7, 7);  // empty: nothing to mark
}

TEST(AttackOrderTests, EmptyHexesAndBattles)
{
    ScenarioBuilder builder;
    builder.addUnit(0, 5, 5);
    EXPECT_TRUE(noEnemyAttackerReady(7, 7));
    // On an empty hex both tests answer true, so one is not the negation of the other.
    EXPECT_TRUE(enemyAttackerPending(7, 7));
    EXPECT_TRUE(noEnemyAttackerReady(5, 5));
    EXPECT_FALSE(enemyAttackerPending(5, 5));
    // Value initialisation leaves the slots empty, so the battle has a place but no attackers.
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    EXPECT_TRUE(battleHasNoReadyAttacker(battle));
    // Nothing is checked afterwards: the call only has to cope with a battle without attackers.
    callOffReadyAttackers(battle);
}

}  // namespace

namespace {

TEST(AirCounterattack, WithoutATargetOnlyTheSeaborneHitsRun)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* convoy = builder.addUnit(1, 5, 5);
    replaceUnitStatus(convoy, kStatusAtSea);
    BattleLocation battle{};
    battle.column = 5;
    battle.row = 5;
    battle.targets[0] = convoy;
    battle.targetDamage[0] = 10;  // enough to sink all ten rifles
    std::string text = "unchanged";
    // Emptied first, so the loop below sees just the lines written by this call.
    headlessHost().log.clear();
    // With a null target no air counterattack text is written, but the convoy in target slot 0
    // still takes its booked hits, and the 10 comes back as the result.
    EXPECT_EQ(airCounterattack(battle, nullptr, 0, text, 0.5f, false), 10);
    EXPECT_EQ(text, "unchanged");
    for (const auto& entry : headlessHost().log)
        EXPECT_EQ(entry.line.find("Air counterattack"), std::string::npos);
    EXPECT_EQ(battle.column, 5);
}

}  // namespace
