// The tables of a new scenario, and how far a game's units and formations differ from them: resets
// and copies stop there, so a record just inside or outside that count must never be missed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "equipment/equipment_record.h"
#include "files/load_settings.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "files/turn_password_setting.h"
#include "model/event_rules.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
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

// Blank records differ from one another only in a few bytes (a formation in its name); a change
// in any byte of a record, in those or past them, makes it used.
TEST(NewScenario, UsedRecords_SeeAChangeInAnyByteOfARecord)
{
    resetUnitAndFormationTables();
    const std::size_t formationBytes[] = {0, sizeof(FormationRecord::name) - 1, sizeof(FormationRecord::name),
                                          offsetof(FormationRecord, objectives), sizeof(FormationRecord) - 1};
    for (const std::size_t at : formationBytes) {
        for (const int index : {0, 63, 64, kFormationsPerForce - 1}) {
            auto* bytes = reinterpret_cast<unsigned char*>(&formationTable[1][index]);
            bytes[at] ^= 0x10;
            const UsedRecords used = usedRecordsOf(gameRecordTables());
            EXPECT_EQ(used.formations[1], index + 1) << "byte " << at << " of formation " << index;
            EXPECT_EQ(used.formations[0], 0);
            EXPECT_EQ(used.units[1], 0);
            bytes[at] ^= 0x10;
        }
    }
    const std::size_t unitBytes[] = {0, offsetof(CUnitType, slots), offsetof(CUnitType, proficiency), sizeof(CUnitType) - 1};
    for (const std::size_t at : unitBytes) {
        for (const int index : {0, 64, kUnitsPerForce - 1}) {
            auto* bytes = reinterpret_cast<unsigned char*>(&unitTable[index]);
            bytes[at] ^= 0x10;
            const UsedRecords used = usedRecordsOf(gameRecordTables());
            EXPECT_EQ(used.units[0], index + 1) << "byte " << at << " of unit " << index;
            EXPECT_EQ(used.formations[1], 0);
            bytes[at] ^= 0x10;
        }
    }
    const UsedRecords none = usedRecordsOf(gameRecordTables());
    EXPECT_EQ(std::memcmp(&none, &kNoUsedRecords, sizeof none), 0);
}

// A reader's record-by-record match against the blank records: a change in any byte, within the
// first word or past it, makes a record not blank.
TEST(NewScenario, BlankRecordMatch_SeesAChangeInAnyByteOfARecord)
{
    resetUnitAndFormationTables();
    BlankRecordMatch blank;
    const std::size_t unitBytes[] = {0, 7, 8, offsetof(CUnitType, name), offsetof(CUnitType, proficiency),
                                     sizeof(CUnitType) - 1};
    for (const int index : {0, 131, kUnitsPerForce, kUnitCount - 1}) {
        CUnitType unit = unitTable[index];
        EXPECT_TRUE(blank.isBlankUnit(index, &unit)) << index;
        for (const std::size_t at : unitBytes) {
            reinterpret_cast<unsigned char*>(&unit)[at] ^= 0x10;
            EXPECT_FALSE(blank.isBlankUnit(index, &unit)) << "byte " << at << " of unit " << index;
            reinterpret_cast<unsigned char*>(&unit)[at] ^= 0x10;
        }
        // Another index's blank record is not this one's.
        EXPECT_FALSE(blank.isBlankUnit(index == 0 ? 1 : 0, &unit)) << index;
    }
    const std::size_t formationBytes[] = {0, 7, 8, sizeof(FormationRecord::name), sizeof(FormationRecord) - 1};
    auto formation = std::make_unique<FormationRecord>();
    for (const int index : {0, 10, kFormationsPerForce - 1}) {
        *formation = formationTable[1][index];
        EXPECT_TRUE(blank.isBlankFormation(index, formation.get())) << index;
        for (const std::size_t at : formationBytes) {
            reinterpret_cast<unsigned char*>(formation.get())[at] ^= 0x10;
            EXPECT_FALSE(blank.isBlankFormation(index, formation.get())) << "byte " << at << " of formation " << index;
            reinterpret_cast<unsigned char*>(formation.get())[at] ^= 0x10;
        }
    }
}

// How far each force's records differ from the blank tables in `blank`, found the plain way: each
// whole record compared with its blank copy, from the end.
UsedRecords plainUsedRecords(RecordTables tables, const RecordCopy& blank)
{
    UsedRecords used{};
    for (int force = 0; force < 2; ++force) {
        int units = kUnitsPerForce;
        while (units > 0 && std::memcmp(&tables.units[force * kUnitsPerForce + units - 1],
                                        &blank.units[static_cast<std::size_t>(force * kUnitsPerForce + units - 1)],
                                        sizeof(CUnitType)) == 0) {
            --units;
        }
        int formations = kFormationsPerForce;
        while (formations > 0 &&
               std::memcmp(&tables.formations[force][formations - 1],
                           &blank.formations[static_cast<std::size_t>(force * kFormationsPerForce + formations - 1)],
                           sizeof(FormationRecord)) == 0) {
            --formations;
        }
        used.units[force] = units;
        used.formations[force] = formations;
    }
    return used;
}

// A byte of one record changed: a unit by its index in the table, or a formation of a force.
struct ByteChange {
    bool unit;
    int force;  // formations only
    int index;
    std::size_t at;
};

// The count compares each record in parts (the bytes blank records share, the name, a unit's
// parent): the first and last byte of each part, in the first and last records of each force.
const ByteChange kByteChanges[] = {
    {true, 0, 0, 0},
    {true, 0, 0, sizeof(CUnitType::name) - 1},
    {true, 0, 1, sizeof(CUnitType::name)},
    {true, 0, kUnitsPerForce - 1, offsetof(CUnitType, padding) + 2},
    {true, 0, kUnitsPerForce, offsetof(CUnitType, slots)},
    {true, 0, kUnitsPerForce + 1, offsetof(CUnitType, parent) - 1},
    {true, 0, 7, offsetof(CUnitType, parent)},
    {true, 0, kUnitCount - 1, offsetof(CUnitType, parent) + 3},
    {true, 0, 4096, offsetof(CUnitType, parent) + 4},
    {true, 0, kUnitCount - 2, sizeof(CUnitType) - 1},
    {false, 0, 0, 0},
    {false, 1, 0, sizeof(FormationRecord::name) - 1},
    {false, 0, kFormationsPerForce - 1, sizeof(FormationRecord::name)},
    {false, 1, kFormationsPerForce - 1, offsetof(FormationRecord, units)},
    {false, 1, 1, offsetof(FormationRecord, objectives)},
    {false, 0, 999, sizeof(FormationRecord) - 1},
};

unsigned char* byteOf(const ByteChange& c)
{
    return c.unit ? reinterpret_cast<unsigned char*>(&unitTable[c.index]) + c.at
                  : reinterpret_cast<unsigned char*>(&formationTable[c.force][c.index]) + c.at;
}

// The count in parts must say what comparing whole records says, change by change and with the
// changes together; a blank record in another record's place (its name and parent of another index)
// is used.
TEST(NewScenario, UsedRecords_EqualThePlainComparisonOfWholeRecords)
{
    resetUnitAndFormationTables();
    const RecordCopy blank = copyOf(gameRecordTables());
    const auto expectPlain = [&blank](const std::string& what) {
        const UsedRecords used = usedRecordsOf(gameRecordTables());
        const UsedRecords plain = plainUsedRecords(gameRecordTables(), blank);
        for (int force = 0; force < 2; ++force) {
            EXPECT_EQ(used.units[force], plain.units[force]) << what << ", units of force " << force;
            EXPECT_EQ(used.formations[force], plain.formations[force]) << what << ", formations of force " << force;
        }
    };
    for (const ByteChange& c : kByteChanges) {
        const std::string what = (c.unit ? "unit " : "formation ") + std::to_string(c.index) + " byte " + std::to_string(c.at);
        *byteOf(c) ^= 0x01;
        expectPlain(what);
        *byteOf(c) ^= 0x01;
    }
    for (const ByteChange& c : kByteChanges) {
        *byteOf(c) ^= 0x80;
    }
    expectPlain("every change at once");
    resetUnitAndFormationTables();
    const std::pair<int, int> moves[] = {{0, 1}, {kUnitsPerForce, 0}, {kUnitCount - 1, kUnitsPerForce - 1}};
    for (const auto& [to, from] : moves) {
        unitTable[to] = unitTable[from];
        expectPlain("unit " + std::to_string(from) + " in place of " + std::to_string(to));
        resetUnitAndFormationTables();
    }
    formationTable[1][kFormationsPerForce - 1] = formationTable[0][kFormationsPerForce - 2];
    expectPlain("a formation in place of another");
    formationTable[0][5] = formationTable[1][5];  // the other force's blank formation of the same index
    expectPlain("the other force's formation");
    resetUnitAndFormationTables();
    expectPlain("blank");
}

// The index of the first record that differs; -1 when none does.
template <typename T>
int firstDifferentRecord(const T* records, const T* others, int count)
{
    for (int i = 0; i < count; ++i) {
        if (std::memcmp(&records[i], &others[i], sizeof(T)) != 0) {
            return i;
        }
    }
    return -1;
}

// The blank records are kept as one record of each kind and the names; every record a reset makes
// from them must equal the record made in place, one at a time, by the table's own reset.
TEST(NewScenario, Reset_GivesEveryRecordAsItsOwnResetMakesIt)
{
    resetUnitAndFormationTables();
    const RecordCopy fromKept = copyOf(gameRecordTables());
    const CUnitType nullFromKept = unitTable[kNoUnit];
    for (int i = 0; i <= kUnitCount; ++i) {
        unitTable[i] = CUnitType{};
        resetUnitRecord(&unitTable[i], false);
    }
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < kFormationsPerForce; ++i) {
            formationTable[force][i] = FormationRecord{};
            resetFormation(force, i);
        }
    }
    EXPECT_EQ(firstDifferentRecord(unitTable, fromKept.units.data(), kUnitCount), -1) << "unit";
    EXPECT_EQ(std::memcmp(&unitTable[kNoUnit], &nullFromKept, sizeof(CUnitType)), 0) << "the null unit";
    EXPECT_EQ(firstDifferentRecord(&formationTable[0][0], fromKept.formations.data(), 2 * kFormationsPerForce), -1)
        << "formation";
    const UsedRecords none = usedRecordsOf(gameRecordTables());
    EXPECT_EQ(std::memcmp(&none, &kNoUsedRecords, sizeof none), 0);
}

TEST(NewScenario, CopyUsedRecords_MakesTheCopyEqualWhateverEitherUsed)
{
    resetUnitAndFormationTables();
    auto units = std::make_unique<CUnitType[]>(kUnitCount);
    auto formations = std::make_unique<FormationRecord[][kFormationsPerForce]>(2);
    const RecordTables copy{units.get(), formations.get()};
    copyUsedRecords(copy, gameRecordTables(), kAllRecords, kAllRecords);  // blank to begin with
    // Each change in the game over the leftover of the next one in the copy.
    constexpr std::size_t kCount = std::size(kChanges);
    for (std::size_t i = 0; i < kCount; ++i) {
        const Change& inGame = kChanges[i];
        for (const Change& inCopy : {kChanges[(i + 1) % kCount], kChanges[(i + kCount - 1) % kCount]}) {
            // A leftover of an earlier copy, past or inside what the game uses now.
            units[inCopy.unit].supply ^= 2;
            formations[inCopy.force][inCopy.formation].name[1] ^= 1;
            change(inGame);
            copyUsedRecords(copy, gameRecordTables(), usedRecordsOf(gameRecordTables()), kAllRecords);
            EXPECT_TRUE(sameRecords(copy, copyOf(gameRecordTables()))) << inGame.unit << " over " << inCopy.unit;
            resetUnitAndFormationTables();
            copyUsedRecords(copy, gameRecordTables(), usedRecordsOf(gameRecordTables()), kAllRecords);
            EXPECT_TRUE(sameRecords(copy, copyOf(gameRecordTables()))) << inGame.unit << " back to blank";
        }
    }
}

}  // namespace

namespace {

// A game state far from an empty scenario's.
void scribbleGameState()
{
    setMapBounds(39, 29);
    terrainGrid[hexIndex(3, 4)].features[kFeatureForest - 1] = 0x40;
    placeNames[5].column = 3;
    std::strcpy(placeNames[5].name, "Old town");
    scenarioCalendar = ScenarioCalendar{1, 2, 3, 4, 1999, 7, 8};
    forceVariables.roadSupplyRadius[1] = 9;
    forceVariables.globalAirHandicap[0] = 3;
    forceVariables.microUnitIcon[0] = 6;
    forceVariables.nukesAvailable[1][1] = 5;
    forceVariables.extendedSupply[0] = 1;
    forceVariables.forceMoveBias[1] = 7;
    scenarioVariables.riversAlongEdges = 1;
    scenarioVariables.ceaseFire = 1;
    scenarioVariables.scenarioIsOver = 1;
    scenarioVariables.roadCost = 5;
    turnRoundsUsed = 4;
    replacementPools[1][7] = ReplacementNode{3, 4, 5, 6, 7};
    scenarioFile.game.pbemPasswordSet[1] = 1;
    eventTable[300].trigger = 5;
    unitTable[3].column = 3;
    scenarioEnvironment.boundary2 = 40;
    zoneWeather[2].visibility = 3;
    zoneWind[1].direction = 5;
    zoneWindBefore[0].deltaT = -2;
    zoneNextClouds[2] = 7;
    // What a program just started holds, and what a designer's own types leave behind.
    std::memset(&equipmentTable[1], 0, sizeof equipmentTable[1]);
    equipmentTable[2].flagWord1 = 0;
    std::strcpy(equipmentTable[3].NAME, "Harlow Pattern 2");
}

}  // namespace

TEST(NewScenario, Fresh_GivesTheDefaultsOfAnEmptyScenario_AndSetsUpTheWindowAndGraphics)
{
    scribbleGameState();
    int titles = 0;
    int highlights = 0;
    int reloads = 0;
    setNewScenarioWindowSteps({[&] { ++highlights; }, [&] { ++titles; }});
    setScenarioGraphicsSetup([&](std::string_view title, bool reload, std::string_view, std::string_view) {
        EXPECT_TRUE(title.empty());
        reloads += reload ? 1 : 0;
    });
    newScenario(NewScenarioUse::Fresh);

    struct Case {
        const char* what;
        long long got;
        long long want;
    };
    const ReplacementNode& pool = replacementPools[1][7];
    const Case cases[] = {
        {"last column", mapMaxColumn, 699},
        {"last row", mapMaxRow, 699},
        {"forest byte", terrainGrid[hexIndex(3, 4)].features[kFeatureForest - 1], 0},
        {"place column", placeNames[5].column, 999},
        {"place name", placeNames[5].name[0], 0},
        {"turn length", scenarioCalendar.turnLength, 4},
        {"start hour", scenarioCalendar.startHour, 6},
        {"start day", scenarioCalendar.startDay, 6},
        {"start month", scenarioCalendar.startMonth, 9},
        {"start year", scenarioCalendar.startYear, 1939},
        {"current turn", scenarioCalendar.currentTurn, 0},
        {"final turn", scenarioCalendar.finalTurn, 11},
        {"road supply radius", forceVariables.roadSupplyRadius[1], 4},
        {"air handicap", forceVariables.globalAirHandicap[0], 100},
        {"force 1 map colour", forceVariables.microUnitIcon[0], 0},
        {"force 2 map colour", forceVariables.microUnitIcon[1], 4},
        {"nukes", forceVariables.nukesAvailable[1][1], 0},
        {"extended supply", forceVariables.extendedSupply[0], 0},
        {"naval critical", forceVariables.navalCriticalScalar[1], 10},
        {"RFC", forceVariables.RFCScalar[0], 10},
        {"move bias", forceVariables.forceMoveBias[1], 100},
        {"rivers along edges", scenarioVariables.riversAlongEdges, 0},
        {"cease fire", scenarioVariables.ceaseFire, 0},
        {"scenario over", scenarioVariables.scenarioIsOver, 0},
        {"road cost", scenarioVariables.roadCost, 1},
        {"attrition divider", scenarioVariables.attritionDivider, 10},
        {"rounds per battle", scenarioVariables.maxRoundsPerBattle, 99},
        {"rounds used", turnRoundsUsed, 0},
        {"pool end", pool.end, 1999},
        {"pool available", pool.available, 0},
        {"password set", scenarioFile.game.pbemPasswordSet[1], 0},
        {"event 300", eventTable[300].trigger, 0},
        {"default event", eventTable[1].effect, 11},
        {"unit on map", unitTable[3].column, 999},
        {"weather zone boundary", scenarioEnvironment.boundary2, 0},
        {"zone visibility", zoneWeather[2].visibility, 0},
        {"zone wind", zoneWind[1].direction, 0},
        {"zone wind before", zoneWindBefore[0].deltaT, 0},
        {"zone clouds", zoneNextClouds[2], 0},
        {"force 1 flag", forceNames[0].flag, 113},
        {"force 2 flag", forceNames[1].flag, 111},
        // The built-in equipment catalogue, whatever the tables held before.
        {"catalogue type 1 flags", static_cast<long long>(equipmentFlags(equipmentTable[1])),
         static_cast<long long>(equipmentFlags(defaultEquipmentTable[1]))},
        {"catalogue type 1 movement", hasEquipmentFlag(equipmentTable[1], EquipmentFlag::SlowMovement), true},
        {"catalogue type 2 flags", static_cast<long long>(equipmentFlags(equipmentTable[2])),
         static_cast<long long>(equipmentFlags(defaultEquipmentTable[2]))},
        {"catalogue type 3 named as the catalogue names it", std::string_view(equipmentTable[3].NAME) == "Harlow Pattern 2", false},
        {"highlight cleared", highlights, 1},
        {"window titled", titles, 1},
        {"graphics reloaded", reloads, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_STREQ(forceNames[0].name, "1st Force");
    EXPECT_EQ(std::string(scenarioFile.game.pbemPasswords[0]), defaultTurnPassword());

    // A load sets up its own title and graphics.
    newScenario();
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(reloads, 1);
    setNewScenarioWindowSteps({});
    setScenarioGraphicsSetup(nullptr);
}
