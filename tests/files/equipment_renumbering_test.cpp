// The renumbering of equipment types of files below version 102, by the rows that are known.
#include "files/equipment_renumbering.h"

#include <gtest/gtest.h>

#include <vector>

#include "equipment/equipment_record.h"
#include "files/equipment_setup.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

TEST(EquipmentRenumbering, Tables_FollowTheirKnownRows)
{
    struct Case {
        int (*map)(int);
        int from;
        int to;
    };
    // The rows include inputs outside a map's range, whose results differ from map to map:
    // equipmentMap691To1049 gives 0 for 691 but 1049 for both 692 and -1, while equipmentFix1049
    // gives 0 for 2000 and 5000 for 5001.
    const Case cases[] = {
        {equipmentMap691To1049, 2, 4},      {equipmentMap691To1049, 19, 27},   {equipmentMap691To1049, 130, 229},
        {equipmentMap691To1049, 691, 0},    {equipmentMap691To1049, 692, 1049}, {equipmentMap691To1049, -1, 1049},
        {equipmentFix1049, 50, 50},         {equipmentFix1049, 217, 203},      {equipmentFix1049, 1010, 910},
        {equipmentFix1049, 2000, 0},        {equipmentFix1049, 5001, 5000},    {equipmentMap1049To2018, 7, 1914},
        {equipmentMap1049To2018, 27, 2018}, {equipmentMap1049To2018, 900, 2018}, {equipmentMap1049To2018, 1049, 0},
        {equipmentMap1219To2018, 35, 38},   {equipmentMap1219To2018, 200, 374}, {equipmentMap1219To2018, 1200, 2018},
        {equipmentMap2018ToCurrent, 4, 8},  {equipmentMap2018ToCurrent, 7, 12}, {equipmentMap2018ToCurrent, 183, 226},
        {equipmentMap2018ToCurrent, 1932, 2018}, {equipmentMap2018ToCurrent, 3000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.map(c.from), c.to) << c.from;
    }
}

class RenumberFiles : public ::testing::Test {
protected:
    void SetUp() override { resetEquipmentTables(); }
    zarvonne::test::ScenarioBuilder builder_;
};

TEST_F(RenumberFiles, Version101_MapsSlotsAndPools)
{
    unitAt(0)->slots[0].type = 4;
    replacementPools[1][4].available = 9;
    // At this version the pools are renumbered in place, so both spans are empty. Type 4 becomes
    // 8, and the pool entry has to move with it from index 4 to 8.
    renumberOldEquipment(101, false, {}, {});
    EXPECT_EQ(unitAt(0)->slots[0].type, 8);
    EXPECT_EQ(replacementPools[1][8].available, 9);
}

// A type the newer catalogue lacks empties its slot instead of naming a type by accident: below
// version 100 it would end as the catalogue's header row, at 100 and 101 as type 2,018.
TEST_F(RenumberFiles, TypesWithoutCounterpart_EmptyTheirSlotsLoggedOncePerType)
{
    struct Case {
        int version;
        bool zrvp;
        int oldType;
    };
    // For instance, equipmentMap1049To2018 takes 27 to 2018, and equipmentMap2018ToCurrent takes
    // 1932 to 2018.
    for (const Case c : {Case{60, false, 1200}, Case{80, true, 27}, Case{100, false, 1932}, Case{101, false, 1940}}) {
        // Renumbering rewrites the tables in place, so each case needs fresh ones.
        resetEquipmentTables();
        headlessHost().clear();
        // Two units hold the same old type, so one log line proves the report is per type and not
        // per slot.
        for (const int unit : {0, 5}) {
            unitAt(unit)->slots[1] = {c.oldType, 12, 14, 2};
        }
        // A type with a counterpart, whose count must survive while its neighbour is emptied.
        unitAt(0)->slots[2] = {4, 3, 3, 0};
        // The stored pools are indexed by old type, so their length follows the file's numbering:
        // 1,049 or 1,219 entries.
        std::vector<ReplacementNode> stored(c.zrvp ? 1049 : 1219);
        renumberOldEquipment(c.version, c.zrvp, c.version < 100 ? std::span(stored) : std::span<ReplacementNode>(),
                             c.version < 100 ? std::span(stored) : std::span<ReplacementNode>());
        for (const int unit : {0, 5}) {
            const EquipmentSlot& slot = unitAt(unit)->slots[1];
            EXPECT_EQ(slot.type, 0) << c.version;
            EXPECT_EQ(slot.number, 0) << c.version;
            EXPECT_EQ(slot.max, 0) << c.version;
        }
        EXPECT_EQ(unitAt(0)->slots[2].number, 3) << c.version;
        int lines = 0;
        for (const auto& entry : headlessHost().log) {
            // The trailing space keeps type 27 from also matching a line about type 270.
            lines += entry.line.find("Equipment type " + std::to_string(c.oldType) + " ") == 0 ? 1 : 0;
        }
        EXPECT_EQ(lines, 1) << c.version;
    }
}

TEST_F(RenumberFiles, Version100_EmptySlotsBecomeNoType)
{
    unitAt(3)->slots[2].type = 1918;
    renumberOldEquipment(100, false, {}, {});
    // An empty slot ends at 5000, unlike a type without counterpart, which ends at 0.
    EXPECT_EQ(unitAt(3)->slots[2].type, 5000);
}

TEST_F(RenumberFiles, Version60_ShiftsThenMapsSlotAndStoredPoolAlike)
{
    unitAt(0)->slots[0].type = 200;
    std::vector<ReplacementNode> stored(1219);
    stored[200].available = 7;
    std::vector<ReplacementNode> other(1219);
    renumberOldEquipment(60, false, stored, other);
    const int type = unitAt(0)->slots[0].type;
    // The shift turns 200 into 201 before the two maps run, and the entry stored at index 200 must
    // end at the same type as the slot.
    EXPECT_EQ(type, equipmentMap2018ToCurrent(equipmentMap1219To2018(201)));
    EXPECT_EQ(replacementPools[0][type].available, 7);
}

TEST_F(RenumberFiles, Version102_IsLeftAlone)
{
    unitAt(0)->slots[0].type = 4;
    renumberOldEquipment(102, false, {}, {});
    // One version lower, this 4 would have become 8.
    EXPECT_EQ(unitAt(0)->slots[0].type, 4);
}

}  // namespace
