// Tests of the unit table: conversions, validity, the status word and table-wide lookups.
#include "model/unit_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/hex_map.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_classes.h"
#include "support/scenario_builder.h"

namespace {

using zarvonne::test::ScenarioBuilder;

// Checks the unit table's lookups and status rules against the global records, so each test first
// constructs a ScenarioBuilder and works on the table it leaves. A record's number carries its
// force: 0 to 9999 belong to force 0 and 10000 to 19999 to force 1, while everything else resolves
// to the null unit and force 2. Most tests set fields directly and then ask the predicates,
// because validity, being on the map and being whole are derived from the fields rather than
// stored as flags.
TEST(UnitTable, NullUnitAndConversions)
{
    ScenarioBuilder builder;
    EXPECT_EQ(getUnitIndex(nullUnit), kNoUnit);
    EXPECT_EQ(unitForce(nullUnit), 2);
    // The lookup has no failing case for its callers: a number outside 0 to 19999 gives the null
    // unit, which in turn gives kNoUnit back as its number.
    EXPECT_EQ(unitAt(kNoUnit), nullUnit);
    EXPECT_EQ(unitAt(-1), nullUnit);
    EXPECT_EQ(unitAt(32767), nullUnit);
    EXPECT_EQ(getUnitIndex(unitAt(10000)), 10000);
    EXPECT_EQ(unitForce(unitAt(9999)), 0);
    EXPECT_EQ(unitForce(unitAt(10000)), 1);
    // A record that lies outside the table has no number, even though it has the right type, so it
    // is treated like the null unit.
    CUnitType scratch{};
    EXPECT_EQ(getUnitIndex(&scratch), kNoUnit);
    EXPECT_EQ(unitForce(&scratch), 2);
    EXPECT_EQ(getUnitIndex(nullptr), kNoUnit);
    EXPECT_FALSE(isValidUnit(nullUnit));
    EXPECT_FALSE(isUnitOnMap(nullptr));
}

TEST(UnitTable, ValidityAndEquipment)
{
    ScenarioBuilder builder;
    CUnitType* unit = unitAt(3);
    EXPECT_FALSE(isValidUnit(unit));
    // An eliminated unit counts as valid although it has no slot filled; the fresh record two
    // lines up, equally empty, does not.
    replaceUnitStatus(unit, kStatusEliminated);
    EXPECT_TRUE(isValidUnit(unit));
    EXPECT_FALSE(unitHasEquipment(unit));
    replaceUnitStatus(unit, kStatusDefending);
    // A slot with a maximum but nothing on hand is enough for validity and not enough for
    // equipment.
    unit->slots[5] = {2, 0, 4, 0};
    EXPECT_TRUE(isValidUnit(unit));
    EXPECT_FALSE(unitHasEquipment(unit));
    int slot = -1;
    EXPECT_FALSE(firstEquipmentSlot(unit, false, slot));
    // The search goes by items on hand, so it passes over slot 5, which has only a maximum, and
    // stops at slot 7, which has an item and no maximum.
    unit->slots[7].number = 1;
    EXPECT_TRUE(firstEquipmentSlot(unit, false, slot));
    EXPECT_EQ(slot, 7);
    EXPECT_FALSE(firstEquipmentSlot(unit, true, slot));  // not on the map
}

TEST(UnitTable, OnMapAndWholeUnits)
{
    // The arguments are the last column and row, not the size, so (9, 9) is still on the map and
    // column 10 is the first one off it.
    ScenarioBuilder builder(9, 9);
    CUnitType* unit = builder.addUnit(0, 9, 9);
    EXPECT_TRUE(isUnitOnMap(unit));
    EXPECT_TRUE(isWholeUnit(unit));
    EXPECT_TRUE(isUnitFormedOnMap(unit));
    replaceUnitStatus(unit, kStatusRouted);
    EXPECT_FALSE(isUnitFormedOnMap(unit));
    // A whole unit names itself as parent. This one is record 0, so any other number, such as 5,
    // makes it a part of another unit.
    unit->parent = 5;
    EXPECT_FALSE(isWholeUnit(unit));
    unit->column = 10;
    EXPECT_FALSE(isUnitOnMap(unit));
}

// A unit with items on hand counts as on the map with equipment whatever its slots' maximums;
// the stack questions add the validity test on top (see the stack query tests).
TEST(UnitTable, OnMapWithEquipment)
{
    ScenarioBuilder builder(9, 9);
    struct Case {
        const char* name;
        int column;
        int itemsOnHand;
        int maximum;
        bool expected;
    };
    const Case cases[] = {
        {"on the map with items", 4, 3, 5, true},
        {"no items on hand", 4, 0, 5, false},
        {"off the map", 10, 3, 5, false},
        {"items but every maximum 0", 4, 3, 0, true},
    };
    for (const Case& c : cases) {
        // A new unit for each case keeps the column set by an earlier case, such as 10, out of the
        // next one.
        CUnitType* unit = builder.addUnit(0, 4, 4);
        // Empties the slots first, so that slot 2 alone decides the answer.
        for (EquipmentSlot& slot : unit->slots)
            slot = {};
        unit->slots[2].number = c.itemsOnHand;
        unit->slots[2].max = c.maximum;
        unit->column = c.column;
        EXPECT_EQ(isOnMapWithEquipment(unit), c.expected) << c.name;
    }
    EXPECT_FALSE(isOnMapWithEquipment(nullptr));
}

// The low half of the status word holds the current status and the high half the one before it.
// Some codes keep the previous status and others clear the high half.
TEST(SetUnitStatus, KeepRulesForThePreviousStatus)
{
    struct Step {
        int status;
        std::uint32_t word;
    };
    // In the first sequence 10 remembers 9, and 27 after it still remembers 9, because 10 passes
    // on what it had kept instead of itself. Status 8 then clears the high half. In the second, 22
    // does become the previous status when 10 follows it, and 11 carries that 22 on.
    const std::vector<std::vector<Step>> sequences = {
        {{9, 9}, {10, (9u << 16) | 10}, {27, (9u << 16) | 27}, {8, 8}},
        {{3, 3}, {22, (3u << 16) | 22}, {10, (22u << 16) | 10}, {11, (22u << 16) | 11}},
        {{8, 8}, {23, (8u << 16) | 23}, {12, 12}},
        {{6, 6}, {19, 19}, {30, (19u << 16) | 30}, {25, (19u << 16) | 25}},
    };
    for (const auto& sequence : sequences) {
        ScenarioBuilder builder;
        CUnitType* unit = builder.addUnitOffMap(0);
        for (const Step& step : sequence) {
            setUnitStatus(unit, step.status);
            EXPECT_EQ(unit->status, step.word) << "status " << step.status;
        }
    }
}

TEST(SetUnitStatus, NotifiesByTheRule)
{
    ScenarioBuilder builder;
    CUnitType* infantry = builder.addUnitOffMap(0, 10);
    CUnitType* fighter = builder.addUnitOffMap(1, 41);
    std::vector<int> heard;
    addUnitChangeListener([&heard](int index) { heard.push_back(index); });
    setUnitStatus(infantry, kStatusNotDeployed);  // the same code again: nothing
    setUnitStatus(infantry, kStatusMobile);       // outside the keep set, ground unit: silent
    setUnitStatus(infantry, kStatusAttack);       // keep set: notifies
    setUnitStatus(infantry, kStatusDefending);    // leaving an attack order: notifies
    setUnitStatus(fighter, kStatusDefending);     // an air unit always notifies
    // The infantry is record 0 and reports twice, on entering the attack and on leaving it. The
    // fighter, first record of force 1, reports once as 10000.
    EXPECT_EQ(heard, (std::vector<int>{0, 0, 10000}));
    notifyUnitChanged(kNoUnit);
    EXPECT_EQ(heard.back(), kNoUnit);
}

TEST(ResetUnitRecord, BlankCadre)
{
    ScenarioBuilder builder;
    CUnitType* unit = unitAt(10000);
    // Fills a slot and sets a status beforehand, so that the reset has something to remove; an
    // eliminated record would otherwise still be valid.
    unit->slots[0] = {3, 3, 3, 3};
    replaceUnitStatus(unit, kStatusEliminated);
    resetUnitRecord(unit, true);
    // The ordinal counts within the force: 10000 is the 1st of its force, while 9999 below is the
    // 10000th of force 0.
    EXPECT_EQ(unitName(unit), "1st Cadre");
    EXPECT_EQ(unit->iconId, 650);
    EXPECT_EQ(unit->status, 1u);
    EXPECT_EQ(unit->parent, 10000);
    EXPECT_EQ(unit->next, kNoUnit);
    EXPECT_EQ(unit->column, kOffMap);
    EXPECT_EQ(unit->secondaryIconId, -1);
    EXPECT_FALSE(isValidUnit(unit));
    resetUnitRecord(unitAt(9999), false);
    EXPECT_EQ(unitName(unitAt(9999)), "10000th Cadre");
    EXPECT_EQ(unitAt(9999)->iconId, 0);
    resetUnitRecord(nullUnit, true);
    EXPECT_EQ(unitName(nullUnit), "99999th Cadre");
    // The null unit too is its own parent, since its number is kNoUnit.
    EXPECT_EQ(nullUnit->parent, kNoUnit);
}

TEST(TakeUnitOffMap, KeepsRowAndClearsTheLink)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 4, 6);
    unit->next = 7;
    unit->parent = 3;
    takeUnitOffMap(unit);
    EXPECT_EQ(unit->column, kOffMap);
    // The row survives, so only the column tells whether a unit is on the map.
    EXPECT_EQ(unit->row, 6);
    EXPECT_EQ(unit->next, kNoUnit);
    EXPECT_EQ(unit->parent, getUnitIndex(unit));
    EXPECT_EQ(unitStatus(unit), kStatusNotDeployed);
}

TEST(UnitLookups, FreeSlotLastLiveAndByName)
{
    ScenarioBuilder builder;
    // Free records are searched from the end of the force, so an empty force 0 offers 9999 first.
    EXPECT_EQ(findFreeUnitSlot(0), unitAt(9999));
    // With no live unit the answer is the force's first record, not the null unit, so callers
    // can't take the result as proof of a live unit.
    EXPECT_EQ(lastLiveUnit(1), unitAt(10000));
    CUnitType* a = builder.addUnit(1, 2, 2);
    CUnitType* b = builder.addUnit(1, 2, 2);
    setUnitName(b, "Grenadiers");
    setUnitName(a, "Grenadiers");
    // Of two equal names the lower record wins, whichever was named first. The comparison respects
    // case.
    EXPECT_EQ(findUnitByName("Grenadiers"), a);
    EXPECT_EQ(findUnitByName("grenadiers"), nullUnit);
    EXPECT_EQ(lastLiveUnit(1), b);
    EXPECT_EQ(countValidUnits(1), 2);
    EXPECT_EQ(countValidUnits(2), 0);
    // One authorized slot makes a record valid and therefore taken, so the full force has nothing
    // left to offer.
    for (int i = 0; i < kUnitsPerForce; ++i)
        unitAt(i)->slots[0].max = 1;
    EXPECT_EQ(findFreeUnitSlot(0), nullUnit);
}

TEST(UnitFigures, QualityAndReplacementPriority)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnitOffMap(0);
    unit->proficiency = 50;
    unit->readiness = 81;
    unit->supply = 70;
    // Proficiency counts twice: (100 + 81 + 70) / 4 is 251 / 4, which integer division cuts to 62.
    EXPECT_EQ(unitQualityScore(unit), (100 + 81 + 70) / 4);
    EXPECT_EQ(unitQualityScore(nullUnit), 0);
    const int percents[] = {60, 80, 100, 0, 20, 40, 0};
    for (int code = 0; code <= 6; ++code) {
        unit->replacementPriority = code;
        EXPECT_EQ(getReplacementPriorityPercent(unit), percents[code]) << code;
    }
    EXPECT_EQ(unitCapabilityCache(unit), -1);
    // A value written through the null unit does not last; the next call reads -1 again.
    unitCapabilityCache(nullUnit) = 5;
    EXPECT_EQ(unitCapabilityCache(nullUnit), -1);
}

TEST(UnitName, UnterminatedNameEndsAtTheLastByte)
{
    ScenarioBuilder builder;
    CUnitType* unit = unitAt(0);
    // Fills all 16 bytes and leaves no terminator, so reading must stop at the end of the array.
    for (char& c : unit->name)
        c = 'Q';
    EXPECT_EQ(unitName(unit), std::string(16, 'Q'));
}

TEST(StatusPredicates, EmbarkedKinds)
{
    ScenarioBuilder builder;
    CUnitType* ship = builder.addUnit(0, 3, 3, 10);
    replaceUnitStatus(ship, kStatusAtSea);
    EXPECT_TRUE(isShipEmbarked(ship));
    EXPECT_TRUE(isUnitEmbarked(ship));
    // The same status on an air unit does not make it a unit at sea, so the icon has to be
    // considered along with the status.
    CUnitType* bomber = builder.addUnit(0, 3, 3, 43);
    replaceUnitStatus(bomber, kStatusAtSea);
    EXPECT_FALSE(isStatus23Unit(bomber));
    CUnitType* train = builder.addUnit(0, 4, 3, 10);
    replaceUnitStatus(train, kStatusOnTrain);
    EXPECT_TRUE(isOnTrain(train));
    EXPECT_TRUE(isUnitEmbarked(train));
    train->column = kOffMap;
    EXPECT_FALSE(isUnitEmbarked(train));
}

TEST(UnitTable, StatusWordAccessorsAndIndexPairs)
{
    ScenarioBuilder builder;
    CUnitType* unit = builder.addUnit(0, 1, 1);
    unitStatusWord(unit) = (kStatusMobile << 16) | kStatusAttack;
    EXPECT_EQ(unitStatus(unit), kStatusAttack);
    EXPECT_EQ(previousStatusHalf(unit), kStatusMobile);
    struct Case {
        std::int32_t second;
        CUnitType* unit;
    };
    // 19999 is the last record and 20000 the first number past it. 70000 cut to 16 bits would be
    // 4464, a real record, so the number must be tested at full width.
    const Case cases[] = {{0, unitAt(0)}, {19999, unitAt(19999)}, {20000, nullUnit}, {-1, nullUnit}, {70000, nullUnit}};
    for (const Case& c : cases) {
        const std::int32_t pair[2] = {5, c.second};
        EXPECT_EQ(unitOfIndexPair(pair), c.unit) << c.second;
    }
}

TEST(UnitTable, ReplacementsGoToSuppliedUnitsOnTheMap)
{
    ScenarioBuilder builder;
    gameOptions.option[kOptionNewSupplyRules] = 1;  // the hex's supply comes from the force's grid
    forceNames[0].supply = 90;
    // Clears both forces' grids, so that (4, 4) is the only supplied hex.
    for (auto& grid : forceSupplyGrid)
        std::fill(std::begin(grid), std::end(grid), 0);
    forceSupplyGrid[0][hexIndex(4, 4)] = 5000;  // 45 percent
    forceVariables.extendedSupply[0] = 40;
    CUnitType* unit = builder.addUnit(0, 4, 4);
    struct Case {
        const char* name;
        int supply;
        int proficiency;
        int threshold;
        bool inSupply;
        int status;
        bool expected;
    };
    // The first case passes although the hex's 45 is under the threshold of 90, so the unit's own
    // figures can suffice. With 10 and 10 the hex decides, and 45 is just enough. Supply tracing
    // and the train and sea statuses refuse even at threshold 0.
    const Case cases[] = {
        {"well supplied and trained", 60, 40, 90, true, kStatusDefending, true},
        {"hex reaches the threshold", 10, 10, 45, true, kStatusDefending, true},
        {"hex below the threshold", 10, 10, 46, true, kStatusDefending, false},
        {"not traced in supply", 60, 40, 0, false, kStatusDefending, false},
        {"on a train", 60, 40, 0, true, kStatusOnTrain, false},
        {"at sea", 60, 40, 0, true, kStatusAtSea, false},
        {"carried by air", 60, 40, 0, true, kStatusAirTransported, true},
    };
    for (const Case& c : cases) {
        unit->supply = c.supply;
        unit->proficiency = c.proficiency;
        forceVariables.extendedSupply[0] = c.threshold;
        unit->characteristics = c.inSupply ? kCharInSupply : 0;
        replaceUnitStatus(unit, c.status);
        EXPECT_EQ(canReceiveReplacements(unit), c.expected) << c.name;
    }
    // Off the map, or without a slot authorized (not valid): supply and proficiency count 0.
    replaceUnitStatus(unit, kStatusDefending);
    unit->supply = 100;
    forceVariables.extendedSupply[0] = 90;
    unit->slots[0].max = 0;
    EXPECT_FALSE(canReceiveReplacements(unit));
    // Authorizing the slot again restores the answer, which shows that validity alone had caused
    // the refusal.
    unit->slots[0].max = unit->slots[0].number;
    EXPECT_TRUE(canReceiveReplacements(unit));
    unit->column = 999;
    EXPECT_FALSE(canReceiveReplacements(unit));
    EXPECT_FALSE(canReceiveReplacements(nullUnit));
    // The option is global, so it is switched back for the tests that follow.
    gameOptions.option[kOptionNewSupplyRules] = 0;
}

}  // namespace
