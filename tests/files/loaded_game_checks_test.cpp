// The checks of a loaded game go only as far as the units and formations a game uses: past them
// the records are blank, so a blank record must pass every check unchanged, and a bad value in the
// last used record must still be caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "equipment/equipment_record.h"
#include "files/equipment_renumbering.h"
#include "files/equipment_setup.h"
#include "files/loaded_game_checks.h"
#include "files/new_scenario.h"
#include "files/stored_number_ranges.h"
#include "model/formation_table.h"
#include "model/unit_table.h"

namespace {

class LoadedGameChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        newScenario();
        resetEquipmentTables();
    }
    void TearDown() override { newScenario(); }

    // Every check of units and formations a load runs, over the records `used` names.
    static void checkAll(const UsedRecords& used)
    {
        checkLoadedUnits(used);
        checkLoadedFormations(used);
        terminateLoadedTexts(used);
        StoredTables tables = gameStoredTables();
        tables.unitsUsed = used;
        checkStoredNumbers("Start    :", tables);
    }
};

TEST_F(LoadedGameChecks, BlankRecordsPassEveryCheckAndRenumberingUnchanged)
{
    const UsedRecords blank = usedRecordsOf(gameRecordTables());
    ASSERT_EQ(std::memcmp(&blank, &kNoUsedRecords, sizeof blank), 0) << "no blank records to count against";
    checkAll(kAllRecords);
    // Each branch of the renumbering of old files: below 57, the 1,049-type numbering, 57 to 63,
    // the other files below 100, and 100.
    const struct {
        int version;
        bool zrvpNumbering;
    } renumberings[] = {{50, false}, {80, true}, {60, false}, {90, false}, {100, false}, {101, false}};
    for (const auto& r : renumberings) {
        renumberOldEquipment(r.version, r.zrvpNumbering, {}, {}, kAllRecords);
    }
    const UsedRecords used = usedRecordsOf(gameRecordTables());
    for (int force = 0; force < 2; ++force) {
        EXPECT_EQ(used.units[force], 0) << "a check changed a blank unit of force " << force;
        EXPECT_EQ(used.formations[force], 0) << "a check changed a blank formation of force " << force;
    }
}

// A bad value in the first or last used record of a force, or a record just past the runs the
// used count is found in, is corrected by the checks that stop at the used records.
TEST_F(LoadedGameChecks, TheLastUsedRecordOfEachForceIsChecked)
{
    const struct {
        int force;
        int index;  // within the force
    } cases[] = {{0, 0}, {0, 64}, {0, kUnitsPerForce - 1}, {1, 0}, {1, 63}, {1, kFormationsPerForce - 1},
                 {1, kUnitsPerForce - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "force " << c.force << ", record " << c.index);
        newScenario();
        CUnitType& unit = unitTable[c.force * kUnitsPerForce + c.index];
        unit.proficiency = 500;
        unit.slots[0].type = -3;
        unit.name[kUnitNameSize - 1] = 'x';
        const int formation = std::min(c.index, kFormationsPerForce - 1);
        formationTable[c.force][formation].units[0] = -7;
        checkAll(usedRecordsOf(gameRecordTables()));
        EXPECT_EQ(unit.proficiency, 100);
        EXPECT_EQ(unit.slots[0].type, kEquipmentTypeCount);
        EXPECT_EQ(unit.name[kUnitNameSize - 1], 0);
        EXPECT_EQ(formationTable[c.force][formation].units[0], kNoUnit);
    }
}

}  // namespace
