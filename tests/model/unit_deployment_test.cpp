// Taking units off the map and setting them down: deploying at a hex, picking a unit up, and
// clearing a whole force's deployment with a corrupt stack head reported and cleared.
#include "model/unit_deployment.h"

#include <gtest/gtest.h>

#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "model/stack_repair.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace zarvonne::test;

TEST(ClearForceDeployment, PickingUpTakesEveryUnitOffAndReportsAStaleHead)
{
    ScenarioBuilder builder;
    builder.equipScenario().formation(0, 0, kOrdersAttack, 5, 5);
    programState = kStateDeploymentEditor;
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* b = builder.addUnit(0, 3, 3);
    CUnitType* enemy = builder.addUnit(1, 8, 8);
    // A head naming a unit of the force that is not on the hex: left by a damaged file.
    CUnitType* stray = builder.addUnitOffMap(0);
    hexUnitHead[hexIndex(6, 6)] = static_cast<std::int16_t>(getUnitIndex(stray));
    clearForceDeployment(0, true);
    EXPECT_FALSE(isUnitOnMap(a));
    EXPECT_FALSE(isUnitOnMap(b));
    EXPECT_EQ(unitStatus(a), kStatusArrivingOnTurn);
    EXPECT_EQ(a->targetColumn, 999);
    EXPECT_EQ(hexUnitHead[hexIndex(3, 3)], kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(6, 6)], kNoUnit) << "the stale head is cleared";
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "WARNING");
    EXPECT_TRUE(isUnitOnMap(enemy)) << "the other force stays";
    EXPECT_EQ(formationAt(0, 0)->objectives[0][0].column, 999) << "the force's tracks are emptied";
}

TEST(ClearForceDeployment, WithoutPickingUpEveryRecordIsReset)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* a = builder.addUnit(0, 3, 3);
    CUnitType* enemy = builder.addUnit(1, 8, 8);
    hexUnitHead[hexIndex(9, 9)] = 31000;  // names no unit at all
    clearForceDeployment(0, false);
    EXPECT_EQ(a->column, 999);
    EXPECT_EQ(a->next, kNoUnit);
    EXPECT_EQ(unitStatus(a), kStatusNotDeployed);
    EXPECT_EQ(hexUnitHead[hexIndex(3, 3)], kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(9, 9)], kNoUnit);
    EXPECT_EQ(hexUnitHead[hexIndex(8, 8)], getUnitIndex(enemy)) << "the other force's stack stays";
    clearForceDeployment(2, false);
    clearForceDeployment(-1, true);
    EXPECT_TRUE(isUnitOnMap(enemy));
}

TEST(DeployUnitHere, RefusedWhereTheUnitMayNotStand)
{
    ScenarioBuilder builder;
    builder.equipScenario().ownAll(1).conditionFlags(4, 4, kHexNonPlayable);
    programState = kStateDeploymentEditor;
    CUnitType* unit = builder.addUnitOffMap(0);
    EXPECT_FALSE(deployUnitHere(4, 4, unit));
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "Deployment");
    EXPECT_FALSE(isUnitOnMap(unit));
    EXPECT_TRUE(deployUnitHere(5, 5, unit));
    EXPECT_EQ(hexOwner(5, 5), 0);
    EXPECT_EQ(hexUnitHead[hexIndex(5, 5)], getUnitIndex(unit));
}

// The clearing as it went before it passed over cleared records, empty columns and blank
// formations: every unit, every hex and every formation of the force.
void clearEveryRecord(int force, bool pickUp)
{
    CUnitType* first = &unitTable[force * kUnitsPerForce];
    for (CUnitType* unit = first; unit != first + kUnitsPerForce; ++unit) {
        if (pickUp) {
            if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
                continue;
            const int column = unit->column;
            const int row = unit->row;
            pickUpUnit(unit, true, false, true);
            gameHost().redrawHex(column, row);
            unit->targetColumn = kOffMap;
            continue;
        }
        unit->column = kOffMap;
        unit->targetColumn = kOffMap;
        unit->next = kNoUnit;
        replaceUnitStatus(unit, kStatusNotDeployed);
    }
    for (int column = 0; column <= kLargestMapIndex; ++column) {
        for (int row = 0; row <= kLargestMapIndex; ++row) {
            std::int16_t& head = hexUnitHead[hexIndex(column, row)];
            const CUnitType* named = unitAt(head);
            if (pickUp) {
                if (unitForce(named) != force)
                    continue;
                gameHost().showNotice("WARNING", "Invalid unit|has been|removed.", unitName(named));
                head = kNoUnit;
                gameHost().redrawHex(column, row);
            } else if (unitForce(named) == force || (head != kNoUnit && !isUnitInTable(named))) {
                head = kNoUnit;
            }
        }
    }
    for (FormationRecord& formation : formationTable[force])
        for (auto& track : formation.objectives)
            for (Objective& entry : track)
                entry.column = kOffMap;
}

// What a clearing leaves: the tables it writes, the units announced and the notices shown.
struct ClearedState {
    std::vector<unsigned char> units;
    std::vector<unsigned char> heads;
    std::vector<unsigned char> formations;
    std::vector<int> announced;
    std::size_t notices = 0;
    std::size_t logLines = 0;

    static std::vector<unsigned char> bytesOf(const void* table, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(table);
        return {bytes, bytes + size};
    }
    static ClearedState now(const std::vector<int>& announced)
    {
        return {bytesOf(unitTable, sizeof unitTable), bytesOf(hexUnitHead, sizeof hexUnitHead),
                bytesOf(formationTable, sizeof formationTable), announced, headlessHost().notices.size(),
                headlessHost().log.size()};
    }
};

struct HostileLayout {
    const char* name;
    // Sets the layout up over a fresh scenario and answers how many units and formations of each
    // force differ from blank ones (at most).
    std::function<ForceRecordsUsed(ScenarioBuilder&)> build;
};

const HostileLayout kHostileLayouts[] = {
    {"stacks of both forces",
     [](ScenarioBuilder& b) {
         b.addUnit(0, 3, 3);
         b.addUnit(0, 3, 3);
         b.addUnit(1, 3, 4);
         b.addUnit(1, 8, 8);
         b.formation(0, 0, kOrdersAttack, 5, 5).formation(1, 2, kOrdersAttack, 6, 6);
         return ForceRecordsUsed{2, 3};
     }},
    {"units and heads outside the map bounds",
     [](ScenarioBuilder& b) {
         CUnitType* far = b.addUnitOffMap(0);
         far->column = 650;
         far->row = 699;
         hexUnitHead[hexIndex(650, 699)] = static_cast<std::int16_t>(getUnitIndex(far));
         CUnitType* corner = b.addUnitOffMap(1);
         corner->column = kLargestMapIndex;
         corner->row = 0;
         hexUnitHead[hexIndex(kLargestMapIndex, 0)] = static_cast<std::int16_t>(getUnitIndex(corner));
         return ForceRecordsUsed{1, 0};
     }},
    {"heads naming no unit or records past the used ones",
     [](ScenarioBuilder& b) {
         b.addUnit(0, 2, 2);
         hexUnitHead[hexIndex(9, 9)] = 31000;
         hexUnitHead[hexIndex(10, 0)] = -7;
         hexUnitHead[hexIndex(699, 699)] = static_cast<std::int16_t>(kUnitsPerForce - 1);
         hexUnitHead[hexIndex(400, 12)] = static_cast<std::int16_t>(kUnitCount - 1);
         hexUnitHead[hexIndex(401, 12)] = static_cast<std::int16_t>(kNoUnit);
         return ForceRecordsUsed{1, 0};
     }},
    {"records off the map that still hold a link, a target or an order",
     [](ScenarioBuilder& b) {
         CUnitType* linked = b.addUnitOffMap(0);
         linked->next = 5;
         CUnitType* aiming = b.addUnitOffMap(0);
         aiming->targetColumn = 4;
         CUnitType* attacking = b.addUnitOffMap(1);
         replaceUnitStatus(attacking, kStatusAttack);
         CUnitType* flying = b.addUnitOffMap(1, 10);
         ScenarioBuilder::giveSlots(flying, {{kEqPlane, 4}});
         replaceUnitStatus(flying, kStatusMobile);
         CUnitType* landed = b.addUnitOffMap(1, 10);
         ScenarioBuilder::giveSlots(landed, {{kEqPlane, 4}});
         b.formation(1, 1, kOrdersAttack, 7, 7);
         return ForceRecordsUsed{3, 2};
     }},
};

void PrintTo(const HostileLayout& layout, std::ostream* out)
{
    *out << layout.name;
}

class ClearForceDeploymentLayouts : public ::testing::TestWithParam<HostileLayout> {};

// Passing over what is already clear, and marking blank records straight, changes nothing a player
// or a file can see: the same tables, the same units announced and the same notices as clearing
// every record, for either mode.
TEST_P(ClearForceDeploymentLayouts, LeavesWhatClearingEveryRecordLeaves)
{
    const HostileLayout& layout = GetParam();
    for (const bool pickUp : {false, true}) {
        std::vector<int> announced;
        auto run = [&](const std::function<void(int force, ForceRecordsUsed used)>& clear) {
            ScenarioBuilder builder;
            builder.equipScenario();
            programState = pickUp ? kStateDeploymentEditor : kStatePlay;
            const ForceRecordsUsed used = layout.build(builder);
            clearUnitChangeListeners();
            announced.clear();
            addUnitChangeListener([&announced](int index) { announced.push_back(index); });
            clear(0, used);
            clear(1, used);
            // A second clearing finds the records cleared already.
            clear(0, used);
            clear(1, used);
            ClearedState state = ClearedState::now(announced);
            clearUnitChangeListeners();
            return state;
        };
        const ClearedState expected = run([pickUp](int force, ForceRecordsUsed) { clearEveryRecord(force, pickUp); });
        const ClearedState got =
            run([pickUp](int force, ForceRecordsUsed used) { clearForceDeployment(force, pickUp, used); });
        EXPECT_TRUE(got.units == expected.units) << layout.name << (pickUp ? ", picked up" : "");
        EXPECT_TRUE(got.heads == expected.heads) << layout.name << (pickUp ? ", picked up" : "");
        EXPECT_TRUE(got.formations == expected.formations) << layout.name << (pickUp ? ", picked up" : "");
        EXPECT_EQ(got.announced, expected.announced) << layout.name << (pickUp ? ", picked up" : "");
        EXPECT_EQ(got.notices, expected.notices) << layout.name << (pickUp ? ", picked up" : "");
    }
}

// A file read takes both forces off the map without a stack repair after it: with every unit off
// the map and every head empty there is nothing left for one to mend.
TEST_P(ClearForceDeploymentLayouts, LeavesNoStackToRepair)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    const ForceRecordsUsed used = GetParam().build(builder);
    clearForceDeployment(0, false, used);
    clearForceDeployment(1, false, used);
    const ClearedState cleared = ClearedState::now({});
    repairUnitLocations(true);
    const ClearedState repaired = ClearedState::now({});
    EXPECT_TRUE(repaired.units == cleared.units) << GetParam().name;
    EXPECT_TRUE(repaired.heads == cleared.heads) << GetParam().name;
    EXPECT_EQ(repaired.notices, cleared.notices) << GetParam().name;
    EXPECT_EQ(repaired.logLines, cleared.logLines) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(HostileLayouts, ClearForceDeploymentLayouts, ::testing::ValuesIn(kHostileLayouts));

}  // namespace
