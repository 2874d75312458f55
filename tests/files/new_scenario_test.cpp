// The tables of a new scenario, and how far a game's units and formations differ from them: resets
// and copies stop there, so a record just inside or outside that count must never be missed.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "files/new_scenario.h"
#include "model/formation_table.h"
#include "model/unit_table.h"

namespace {

struct RecordCopy {
    std::vector<CUnitType> units;
    std::vector<FormationRecord> formations;
};

RecordCopy copyOf(RecordTables tables)
{
    return {std::vector<CUnitType>(tables.units, tables.units + kUnitCount),
            std::vector<FormationRecord>(&tables.formations[0][0], &tables.formations[0][0] + 2 * kFormationsPerForce)};
}

bool sameRecords(RecordTables tables, const RecordCopy& copy)
{
    return std::memcmp(tables.units, copy.units.data(), sizeof(CUnitType) * kUnitCount) == 0 &&
           std::memcmp(tables.formations, copy.formations.data(), sizeof(FormationRecord) * 2 * kFormationsPerForce) == 0;
}

// A unit and a formation changed, and the records used that makes.
struct Change {
    int unit;
    int force;
    int formation;
    UsedRecords used;
};

// The first and last record of each force, and records next to them.
const Change kChanges[] = {
    {0, 0, 0, {{1, 0}, {1, 0}}},
    {kUnitsPerForce - 1, 1, kFormationsPerForce - 1, {{kUnitsPerForce, 0}, {0, kFormationsPerForce}}},
    {kUnitsPerForce, 1, 0, {{0, 1}, {0, 1}}},
    {kUnitCount - 1, 0, kFormationsPerForce - 1, {{0, kUnitsPerForce}, {kFormationsPerForce, 0}}},
    {64, 0, 63, {{65, 0}, {64, 0}}},
    {kUnitsPerForce + 63, 0, 64, {{0, 64}, {65, 0}}},
};

void change(const Change& c)
{
    unitTable[c.unit].proficiency ^= 1;
    formationTable[c.force][c.formation].name[0] ^= 1;
}

TEST(NewScenario, UsedRecords_EndAtTheLastChangedRecordOfEachForce)
{
    resetUnitAndFormationTables();
    EXPECT_EQ(usedRecordsOf(gameRecordTables()).units[0], 0);
    const RecordCopy blank = copyOf(gameRecordTables());
    for (const Change& c : kChanges) {
        change(c);
        const UsedRecords used = usedRecordsOf(gameRecordTables());
        for (int force = 0; force < 2; ++force) {
            EXPECT_EQ(used.units[force], c.used.units[force]) << c.unit << " force " << force;
            EXPECT_EQ(used.formations[force], c.used.formations[force]) << c.formation << " force " << force;
        }
        resetUnitAndFormationTables();
        EXPECT_TRUE(sameRecords(gameRecordTables(), blank)) << c.unit;
    }
}

TEST(NewScenario, CopyUsedRecords_MakesTheCopyEqualWhateverEitherUsed)
{
    resetUnitAndFormationTables();
    auto units = std::make_unique<CUnitType[]>(kUnitCount);
    auto formations = std::make_unique<FormationRecord[][kFormationsPerForce]>(2);
    const RecordTables copy{units.get(), formations.get()};
    copyUsedRecords(copy, gameRecordTables(), kAllRecords);  // blank to begin with
    // Each change in the game over the leftover of the next one in the copy.
    constexpr std::size_t kCount = std::size(kChanges);
    for (std::size_t i = 0; i < kCount; ++i) {
        const Change& inGame = kChanges[i];
        for (const Change& inCopy : {kChanges[(i + 1) % kCount], kChanges[(i + kCount - 1) % kCount]}) {
            // A leftover of an earlier copy, past or inside what the game uses now.
            units[inCopy.unit].supply ^= 2;
            formations[inCopy.force][inCopy.formation].name[1] ^= 1;
            change(inGame);
            copyUsedRecords(copy, gameRecordTables(), usedRecordsOf(gameRecordTables()));
            EXPECT_TRUE(sameRecords(copy, copyOf(gameRecordTables()))) << inGame.unit << " over " << inCopy.unit;
            resetUnitAndFormationTables();
            copyUsedRecords(copy, gameRecordTables(), usedRecordsOf(gameRecordTables()));
            EXPECT_TRUE(sameRecords(copy, copyOf(gameRecordTables()))) << inGame.unit << " back to blank";
        }
    }
}

}  // namespace
