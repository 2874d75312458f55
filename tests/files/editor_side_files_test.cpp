// The editor's side files (.unt, .ool, .mal): round trips in both encodings, what a read does to
// the units, and damaged files that must leave the game as it was.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/editor_side_files.h"
#include "files/equipment_renumbering.h"
#include "files/game_saves.h"
#include "files_test_support.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using files_test::TempFolder;
using files_test::tableHashes;
using files_test::readWholeFile;
using files_test::writeWholeFile;
using zarvonne::test::ScenarioBuilder;

// Hashes the tables the three readers fill, along with the map bounds and the single loaded unit.
// Taken before and after a refused read, two equal results show that the read left none of these
// half changed.
std::vector<std::size_t> stateFingerprint()
{
    return tableHashes(unitTable, formationTable, forceNames, replacementPools, terrainGrid, placeNames,
                       hexUnitHead, mapMaxColumn, mapMaxRow, loadedUnitRecord);
}

struct Scenario {
    CUnitType* rifles;
    CUnitType* guard;
    CUnitType* second;
};

// Fills the global tables through the builder and returns pointers into them. The pointers name
// table records, so after a later read or a new builder they show whatever those records hold by
// then.
Scenario buildScenario(ScenarioBuilder& builder)
{
    Scenario s{builder.addUnit(0, 3, 4, 10, 12), builder.addUnit(1, 12, 12, 10, 8), nullptr};
    // Placed on the same hex as rifles, so that rifles is part of a stack and has a next unit. The
    // unit file test needs that link in order to show that it is dropped from the file.
    s.second = builder.addUnit(0, 3, 4, 10, 5);
    setUnitName(s.rifles, "Rifles");
    setUnitName(s.guard, "Guard");
    builder.inFormation(s.rifles, 0).inFormation(s.second, 0).inFormation(s.guard, 2);
    builder.formation(0, 0, kOrdersAttack, 10, 10);
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "North");
    replacementPools[1][7] = {5, 2, 1, 9, 30};
    // Byte 44 of a hex reads back as its objectiveValue: the map test expects 9 at (6, 6). Hex
    // (19, 19) is the far corner of the default map, so clearing the values has to reach the last
    // column and row.
    builder.feature(5, 5, 3).hexByte(6, 6, 44, 9).hexByte(19, 19, 44, 4);
    placeNames[0] = {10, 10, {}};
    copyBoundedText(placeNames[0].name, sizeof placeNames[0].name, "Verrin");
    // Comes last, so that tests counting alerts and notices start from none, whatever the setup
    // above reported.
    headlessHost().clear();
    return s;
}

// The file's bytes after inflating, changed by `edit`, stored again as gzip.
void editGzipFile(const std::filesystem::path& path, const std::function<void(std::vector<std::uint8_t>&)>& edit)
{
    // The ASSERT lines here return from this helper only, not from the test that called it; the
    // failure is still recorded against that test.
    std::vector<std::uint8_t> bytes;
    gzFile in = gzopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::uint8_t buffer[65536];
    // gzread returns 0 at the end of the data and a negative number on an error, and either one
    // ends the loop.
    for (int got; (got = gzread(in, buffer, sizeof buffer)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    gzclose(in);
    edit(bytes);
    // Compression level 1 is the quickest. gzclose writes a new trailer that matches the edited
    // bytes, so the file is again well-formed gzip and only its contents are wrong. Tests of a bad
    // trailer have to change the stored bytes directly instead.
    gzFile out = gzopen(path.c_str(), "wb1");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())), static_cast<int>(bytes.size()));
    gzclose(out);
}

// Overwrites four bytes in the machine's own byte order. There is no bounds check: at + 4 must not
// exceed the size of the buffer. memcpy allows an offset that is not aligned for an int.
void putInt(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Builds a plain, uncompressed file image from its ints: ints({151, 19999, 0, 0}) gives 16 bytes
// with the version first.
std::vector<std::uint8_t> ints(std::initializer_list<std::int32_t> values)
{
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::size_t at = 0;
    for (const std::int32_t v : values) {
        putInt(bytes, at, v);
        at += 4;
    }
    return bytes;
}

// Runs each test once per encoding: the parameter goes straight to setUseOldSave, where true means
// plain files and false means gzip.
class EditorSideFiles : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { setUseOldSave(GetParam()); }
    void TearDown() override
    {
        // Both settings are global and would leak into later tests. Resetting them here also
        // covers a test that an ASSERT ended early, such as the map test after it has turned on
        // keeping deployments.
        setUseOldSave(false);
        setKeepDeploymentsOnMapLoad(false);
    }
};

INSTANTIATE_TEST_SUITE_P(BothEncodings, EditorSideFiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Plain" : "Gzip"; });

TEST_P(EditorSideFiles, UnitFile_HoldsTheUnitOffTheMapAndLeavesTheGameUnit)
{
    TempFolder folder;
    ScenarioBuilder builder;
    const Scenario s = buildScenario(builder);
    // A copy of the whole record, compared after the write: the unit must be taken off the map in
    // the file only, while the one in the game keeps its place and its link.
    const CUnitType before = *s.rifles;
    // Without a next unit here, the later check that the loaded record has none would prove
    // nothing.
    ASSERT_NE(s.rifles->next, kNoUnit);
    const auto path = folder / "Rifles.unt";
    ASSERT_TRUE(writeUnitSideFile(path, s.rifles));
    EXPECT_EQ(std::memcmp(s.rifles, &before, sizeof before), 0);
    // Plain files begin with the version, gzip files with the gzip header.
    const auto bytes = readWholeFile(path);
    ASSERT_GE(bytes.size(), 4u);
    // Version 151 fits in one byte, so the little-endian int starts with 151 and 0. 0x1F and 0x8B
    // are the two bytes that open every gzip stream.
    EXPECT_EQ(bytes[0], GetParam() ? 151 : 0x1F);
    EXPECT_EQ(bytes[1], GetParam() ? 0 : 0x8B);

    // Blanked first, so that the name and slots checked below can only have come from the file.
    loadedUnitRecord = {};
    ASSERT_TRUE(readUnitSideFile(path));
    EXPECT_EQ(unitName(&loadedUnitRecord), "Rifles");
    EXPECT_EQ(loadedUnitRecord.column, kOffMap);
    EXPECT_EQ(loadedUnitRecord.next, kNoUnit);
    EXPECT_EQ(unitStatus(&loadedUnitRecord), kStatusNotDeployed);
    EXPECT_EQ(std::memcmp(loadedUnitRecord.slots, before.slots, sizeof before.slots), 0);
    EXPECT_TRUE(headlessHost().alerts.empty());
}

TEST_P(EditorSideFiles, OobFile_ReplacesTheOrdersOfBattleWithEveryUnitOffTheMap)
{
    TempFolder folder;
    ScenarioBuilder builder;
    const Scenario s = buildScenario(builder);
    // Indices are kept because the read replaces the contents of the table, and because formations
    // refer to their units by index.
    const int riflesIndex = getUnitIndex(s.rifles);
    const int secondIndex = getUnitIndex(s.second);
    const auto path = folder / "Test.ool";
    ASSERT_TRUE(writeOobSideFile(path));

    // From here each table the file covers is changed after the write, so a read that skipped one
    // of them would leave the changed value behind and fail below.
    setUnitName(s.rifles, "Changed");
    formationTable[0][0].units[1] = kNoUnit;
    copyBoundedText(forceNames[0].name, sizeof forceNames[0].name, "Other");
    replacementPools[1][7] = {};
    // Set to the other side, since the read is expected to go back to side 0.
    currentSide = 1;
    ASSERT_TRUE(readOobSideFile(path));

    EXPECT_EQ(unitName(&unitTable[riflesIndex]), "Rifles");
    EXPECT_EQ(formationTable[0][0].units[1], secondIndex);
    EXPECT_EQ(forceName(0), "North");
    EXPECT_EQ(replacementPools[1][7].inventory, 30);
    EXPECT_EQ(currentSide, 0);
    // One unit from each force, as both halves of the unit table have to be taken off the map.
    for (const CUnitType* unit : {&unitTable[riflesIndex], s.guard}) {
        EXPECT_EQ(unit->column, kOffMap);
        EXPECT_EQ(unit->next, kNoUnit);
        EXPECT_EQ(unitStatus(unit), kStatusNotDeployed);
    }
    // The hex must let go of its stack as well. If its head still named a unit, the map would show
    // units whose own records say they are off it.
    EXPECT_EQ(hexUnitHead[hexIndex(3, 4)], kNoUnit);
    EXPECT_EQ(unitFormationIndex[riflesIndex], 0);
}

TEST_P(EditorSideFiles, MapFile_ReplacesTheMapAndClearsDeploymentsAndObjectiveValues)
{
    TempFolder folder;
    ScenarioBuilder builder;
    const Scenario s = buildScenario(builder);
    // A copy of the whole grid as it was written, taken before the second builder changes the
    // global one.
    const std::vector<TerrainTile> grid(std::begin(terrainGrid), std::end(terrainGrid));
    const auto path = folder / "Test.mal";
    ASSERT_TRUE(writeMapSideFile(path));

    // A larger map than the one in the file, so the bounds have to shrink from 39 and 29 to 19 and
    // 19.
    ScenarioBuilder other(39, 29);
    const Scenario t = buildScenario(other);
    terrainGrid[hexIndex(5, 5)] = {};
    placeNames[0] = {};
    ASSERT_TRUE(readMapSideFile(path));
    EXPECT_EQ(mapMaxColumn, 19);
    EXPECT_EQ(mapMaxRow, 19);
    EXPECT_EQ(placeName(placeNames[0]), "Verrin");
    // Goes past the 20 by 20 map on purpose. Inside it only the objective value may differ from
    // the written grid: the 9 at (6, 6) and the 4 at (19, 19) become 0. Outside it, tiles must
    // match the written grid byte for byte.
    for (int c = 0; c < 25; ++c) {
        for (int r = 0; r < 25; ++r) {
            TerrainTile expected = grid[static_cast<std::size_t>(hexIndex(c, r))];
            if (c <= 19 && r <= 19) {
                expected.objectiveValue = 0;
            }
            ASSERT_EQ(std::memcmp(&terrainGrid[hexIndex(c, r)], &expected, sizeof expected), 0) << c << "," << r;
        }
    }
    // These are the units of the game that was in memory when the map was read. A new map leaves
    // their old positions without meaning, so they are taken off it.
    EXPECT_EQ(t.rifles->column, kOffMap);
    EXPECT_EQ(unitStatus(t.guard), kStatusNotDeployed);
    EXPECT_EQ(hexUnitHead[hexIndex(3, 4)], kNoUnit);
    EXPECT_TRUE(headlessHost().notices.empty());
    (void)s;

    // With the debug option the units stay where they are, after a caution.
    ScenarioBuilder third;
    const Scenario u = buildScenario(third);
    setKeepDeploymentsOnMapLoad(true);
    ASSERT_TRUE(readMapSideFile(path));
    EXPECT_EQ(u.rifles->column, 3);
    // The first read of this same file left 0 here. With deployments kept, the objective value
    // stays too, so the clearing belongs to the option and not to the file.
    EXPECT_EQ(terrainGrid[hexIndex(6, 6)].objectiveValue, 9);
    // buildScenario cleared the host, so the single notice comes from this read.
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "CAUTION");
}

// The tables are read record by record and only the records up to the last used one are kept:
// records between used ones, at the ends of the forces and past what the file uses come out as a
// whole read of the file would leave them, whatever the game held before.
TEST_P(EditorSideFiles, OobFile_RecordsBetweenAndPastTheUsedOnesComeOutAsTheFileHoldsThem)
{
    TempFolder folder;
    const auto path = folder / "Sparse.ool";
    // Used records are placed at twice this distance into the second force, at 8642, which puts
    // 4321 in the middle of a gap. Twice each gap must stay below the number of records per force,
    // or the writes below would leave their table.
    constexpr int kGapUnit = 4321;
    constexpr int kGapFormation = 700;
    CUnitType blankUnit{};
    FormationRecord blankFormation{};
    {
        ScenarioBuilder builder;
        // Both blanks are copied from a fresh game before anything is added, and are compared at
        // the end with what the read leaves at the same index.
        blankUnit = unitTable[kUnitsPerForce + kGapUnit];
        blankFormation = formationTable[1][kGapFormation];
        builder.addUnit(0, 3, 3);
        setUnitName(&unitTable[kUnitsPerForce - 1], "Last North");
        setUnitName(&unitTable[kUnitsPerForce + 2 * kGapUnit], "Far South");
        copyBoundedText(formationTable[1][kFormationsPerForce - 1].name, sizeof formationTable[1][0].name, "Rear");
        copyBoundedText(formationTable[1][2 * kGapFormation].name, sizeof formationTable[1][0].name, "Middle");
        ASSERT_TRUE(writeOobSideFile(path));
    }
    // Starts a new game, lets the argument fill it with leftovers, reads the file over it and
    // returns the hashes of the two tables. It uses EXPECT because ASSERT works only in functions
    // that return nothing.
    auto readOver = [&path](const std::function<void()>& game) {
        ScenarioBuilder builder;
        game();
        EXPECT_TRUE(readOobSideFile(path));
        return tableHashes(unitTable, formationTable);
    };
    const auto overSmall = readOver([] {});
    // A game that used more records than the file, in both forces and in the gaps.
    const auto overLarge = readOver([] {
        // All four records are blank in the file: one in the gap of each force, one just before
        // the last unit of the first force, and the last of the whole table, beyond everything the
        // file uses. The name "Old" must be gone from each.
        for (const int index : {kGapUnit, kUnitsPerForce - 2, kUnitsPerForce + kGapUnit, kUnitCount - 1}) {
            setUnitName(&unitTable[index], "Old");
        }
        for (const int force : {0, 1}) {
            // In the second force 700 lies before the used record 1400, and the last but one lies
            // between 1400 and the used last record. In the first force both are simply unused.
            for (const int index : {kGapFormation, kFormationsPerForce - 2}) {
                copyBoundedText(formationTable[force][index].name, sizeof formationTable[0][0].name, "Old");
            }
        }
    });
    // Equal hashes show that nothing of the earlier game survives. They would also be equal if
    // both reads lost the same records, so the names are checked as well.
    EXPECT_EQ(overLarge, overSmall);
    EXPECT_EQ(unitName(&unitTable[kUnitsPerForce - 1]), "Last North");
    EXPECT_EQ(unitName(&unitTable[kUnitsPerForce + 2 * kGapUnit]), "Far South");
    EXPECT_EQ(std::string(formationTable[1][kFormationsPerForce - 1].name), "Rear");
    EXPECT_EQ(std::string(formationTable[1][2 * kGapFormation].name), "Middle");
    // A blank record between used ones is the blank record of its index, taken off the map.
    blankUnit.status = kStatusNotDeployed;
    EXPECT_EQ(std::memcmp(&unitTable[kUnitsPerForce + kGapUnit], &blankUnit, sizeof blankUnit), 0);
    EXPECT_EQ(std::memcmp(&formationTable[1][kGapFormation], &blankFormation, sizeof blankFormation), 0);
}

// The reader keeps what it decodes in pieces of many records (a map column each): every record of
// a dense run, across whatever splits them, comes back as it was written and in its own place.
TEST_P(EditorSideFiles, DenseRecordsAndColumns_ComeBackEachInItsPlace)
{
    TempFolder folder;
    const auto oob = folder / "Dense.ool";
    const auto map = folder / "Dense.mal";
    constexpr int kUnits = 700;
    constexpr int kFormations = 45;
    constexpr int kColumns = 40;
    // Labels carry the index in the whole table, so a unit restored into the wrong force is found
    // as surely as one that is off by a single record.
    const auto unitLabel = [](int index) {
        char label[16];
        std::snprintf(label, sizeof label, "U%d", index);
        return std::string(label);
    };
    const auto formationLabel = [](int force, int index) {
        char label[16];
        std::snprintf(label, sizeof label, "F%d.%d", force, index);
        return std::string(label);
    };
    {
        ScenarioBuilder builder(kColumns - 1, kColumns - 1);
        for (int force = 0; force < 2; ++force) {
            for (int i = 0; i < kUnits; ++i) {
                setUnitName(&unitTable[force * kUnitsPerForce + i], unitLabel(force * kUnitsPerForce + i));
            }
            for (int i = 0; i < kFormations; ++i) {
                copyBoundedText(formationTable[force][i].name, sizeof formationTable[force][i].name,
                                formationLabel(force, i));
            }
        }
        // Puts a different value on each hex of the diagonal. Counting from 1 keeps column 0 apart
        // from an empty hex, and a column restored in the wrong place shows its value off the
        // diagonal.
        for (int c = 0; c < kColumns; ++c) {
            builder.feature(c, c, 3, static_cast<std::uint8_t>(c + 1));
        }
        ASSERT_TRUE(writeOobSideFile(oob));
        ASSERT_TRUE(writeMapSideFile(map));
    }
    // A second game of the same size, whose contents the two reads below have to replace.
    ScenarioBuilder other(kColumns - 1, kColumns - 1);
    ASSERT_TRUE(readOobSideFile(oob));
    ASSERT_TRUE(readMapSideFile(map));
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < kUnits; ++i) {
            const int index = force * kUnitsPerForce + i;
            ASSERT_EQ(unitName(&unitTable[index]), unitLabel(index)) << "unit " << index;
        }
        // The first record after the run was never given a label, so finding one would mean the
        // run went on too far.
        EXPECT_NE(unitName(&unitTable[force * kUnitsPerForce + kUnits]), unitLabel(force * kUnitsPerForce + kUnits));
        for (int i = 0; i < kFormations; ++i) {
            ASSERT_EQ(std::string(formationTable[force][i].name), formationLabel(force, i)) << force << "." << i;
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kColumns; ++r) {
            // Checks the empty hexes too: at (5, 5) the byte is 6, and in the rest of column 5 it
            // must be 0.
            ASSERT_EQ(terrainGrid[hexIndex(c, r)].byteAt(3), r == c ? c + 1 : 0) << c << "," << r;
        }
    }
}

// Old files number their equipment as the catalogue of their version did.
TEST(EditorSideFilesVersions, OobFile_RenumbersEquipmentByItsVersion)
{
    struct Case {
        int version;
        int expectedType;
    };
    // Every file holds type 200, and only the version differs. From 66 on it stays 200. At 64 and
    // 56 only the fix-up applies. At 60 and 57 it first becomes 201 and is then fixed up. The pair
    // 56 and 57 tests the lower edge of that range.
    const Case cases[] = {
        {151, 200},
        {66, 200},
        {64, equipmentFix1049(200)},
        {60, equipmentFix1049(201)},  // gains the type the catalogue of 57..63 lacked, then the fix-up
        {57, equipmentFix1049(201)},
        {56, equipmentFix1049(200)},
    };
    ASSERT_NE(equipmentFix1049(200), equipmentFix1049(201));  // else the cases could not tell 57..63 apart
    TempFolder folder;
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        const Scenario s = buildScenario(builder);
        ScenarioBuilder::giveSlots(s.rifles, {{200, 4}});
        // Taken before the read, because the result is looked up in the table by index.
        const int index = getUnitIndex(s.rifles);
        const auto path = folder / "old.ool";
        ASSERT_TRUE(writeOobSideFile(path));
        // Only the leading version int changes. The rest keeps the layout just written, so any
        // difference in the type read back is due to the version alone.
        editGzipFile(path, [&c](auto& bytes) { putInt(bytes, 0, c.version); });
        ASSERT_TRUE(readOobSideFile(path)) << c.version;
        EXPECT_EQ(unitTable[index].slots[0].type, c.expectedType) << c.version;
    }
}

// Damaged and hostile files: each is refused with its message and changes nothing.
TEST(EditorSideFilesDamaged, AreReportedAndChangeNothing)
{
    TempFolder folder;
    ScenarioBuilder builder;
    const Scenario s = buildScenario(builder);
    ASSERT_TRUE(writeOobSideFile(folder / "good.ool"));
    ASSERT_TRUE(writeMapSideFile(folder / "good.mal"));
    ASSERT_TRUE(writeUnitSideFile(folder / "good.unt", s.rifles));
    // The damaged cases start from these bytes in memory, so each begins with an intact file
    // whatever the case before it did.
    const auto goodOob = readWholeFile(folder / "good.ool");
    const auto goodMap = readWholeFile(folder / "good.mal");
    const auto goodUnit = readWholeFile(folder / "good.unt");

    enum Reader { Unit, Oob, Map };
    // make writes the damaged file to the path it is given, reader selects the function to call on
    // it, and title is the one message expected.
    struct Case {
        const char* name;
        Reader reader;
        std::function<void(const std::filesystem::path&)> make;
        const char* title;  // of the alert or notice
    };
    // Cuts the stored, compressed bytes, so the gzip stream itself breaks off and its trailer is
    // lost. The cases that use editGzipFile cut the inflated contents instead and store them as a
    // complete stream.
    const auto halfOf = [](const std::vector<std::uint8_t>& bytes) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    };
    // The title tells how far the reader got. A wrong or absent unit count gives "OOB Size", and
    // other map dimensions give "Map Size". With the expected sizes in the header, the fault is
    // found later and reported as "Read Error".
    const Case cases[] = {
        {"oob of another unit count", Oob, [](const auto& p) { writeWholeFile(p, ints({151, 19999, 0, 0})); },
         "OOB Size"},
        {"oob header cut short", Oob, [](const auto& p) { writeWholeFile(p, ints({151})); }, "OOB Size"},
        {"oob cut short", Oob, [&](const auto& p) { writeWholeFile(p, halfOf(goodOob)); }, "Read Error"},
        {"oob plain with raw blocks", Oob, [](const auto& p) { writeWholeFile(p, ints({151, 20000, 10000000, 0})); },
         "Read Error"},
        {"oob cut inside a unit record", Oob,
         [&](const auto& p) {
             writeWholeFile(p, goodOob);
             // The 8 bytes are the version and the unit count. After them come 7000 whole records
             // and 123 bytes of the next, so the contents end in the middle of a record.
             editGzipFile(p, [](auto& bytes) { bytes.resize(8 + sizeof(CUnitType) * 7000 + 123); });
         },
         "Read Error"},
        {"oob cut inside the formations", Oob,
         [&](const auto& p) {
             writeWholeFile(p, goodOob);
             // Keeps every unit and the first 5,000,000 bytes after them. This cuts the file only
             // while the tables behind the units are longer than that, as resize would otherwise
             // add zeros.
             editGzipFile(p, [](auto& bytes) { bytes.resize(8 + sizeof(CUnitType) * kUnitCount + 5'000'000); });
         },
         "Read Error"},
        {"oob with bytes after its last table", Oob,
         [&](const auto& p) {
             writeWholeFile(p, goodOob);
             editGzipFile(p, [](auto& bytes) { bytes.push_back(0); });
         },
         "Read Error"},
        {"map of another size", Map, [](const auto& p) { writeWholeFile(p, ints({151, 499, 699})); }, "Map Size"},
        {"map version 29", Map, [](const auto& p) { writeWholeFile(p, ints({29, 699, 699})); }, "Read Error"},
        {"map cut short", Map, [&](const auto& p) { writeWholeFile(p, halfOf(goodMap)); }, "Read Error"},
        {"map cut inside a column of the grid", Map,
         [&](const auto& p) {
             writeWholeFile(p, goodMap);
             // Three ints come first, then three full columns and 11 tiles of the fourth, so the
             // break falls inside a column and not between two.
             editGzipFile(p, [](auto& bytes) { bytes.resize(12 + sizeof(TerrainTile) * (3 * kMapSize + 11)); });
         },
         "Read Error"},
        {"map cut inside its place names", Map,
         [&](const auto& p) {
             writeWholeFile(p, goodMap);
             // The last 8 bytes are the two map bounds. Taking off 1000 more ends the contents
             // within the place names stored before them.
             editGzipFile(p, [](auto& bytes) { bytes.resize(bytes.size() - 8 - 1000); });
         },
         "Read Error"},
        {"map bounds past the grid", Map,
         [&](const auto& p) {
             writeWholeFile(p, goodMap);
             // Replaces the first of the two bounds. The grid's last index is 699, so 700 is the
             // smallest value that is too large.
             editGzipFile(p, [](auto& bytes) { putInt(bytes, bytes.size() - 8, 700); });
         },
         "Read Error"},
        {"map bound below zero", Map,
         [&](const auto& p) {
             writeWholeFile(p, goodMap);
             // Replaces the second bound, so between them the two cases cover both bounds and both
             // ends of the range.
             editGzipFile(p, [](auto& bytes) { putInt(bytes, bytes.size() - 4, -1); });
         },
         "Read Error"},
        {"unit cut short", Unit, [&](const auto& p) { writeWholeFile(p, halfOf(goodUnit)); }, "Read Error"},
        {"unit slot type past the table", Unit,
         [&](const auto& p) {
             writeWholeFile(p, goodUnit);
             editGzipFile(p, [](auto& bytes) {
                 // The 4 skips the version in front of the unit record. The two offsets then lead
                 // to the type of the first slot.
                 putInt(bytes, 4 + offsetof(CUnitType, slots) + offsetof(EquipmentSlot, type), 5001);
             });
         },
         "Read Error"},
        {"empty file", Unit, [](const auto& p) { writeWholeFile(p, std::string()); }, "Read Error"},
        {"unit slot count past any unit", Unit,
         [&](const auto& p) {
             writeWholeFile(p, goodUnit);
             editGzipFile(p, [](auto& bytes) {
                 putInt(bytes, 4 + offsetof(CUnitType, slots) + offsetof(EquipmentSlot, number), 99999999);
             });
         },
         "Read Error"},
        {"unit readiness below zero", Unit,
         [&](const auto& p) {
             writeWholeFile(p, goodUnit);
             // The contents have the right length here, so only a check of the value itself can
             // refuse the file.
             editGzipFile(p, [](auto& bytes) { putInt(bytes, 4 + offsetof(CUnitType, readiness), -7); });
         },
         "Read Error"},
        {"unit side file with bytes after the unit", Unit,
         [&](const auto& p) {
             writeWholeFile(p, goodUnit);
             editGzipFile(p, [](auto& bytes) { bytes.push_back(0); });
         },
         "Read Error"},
    };
    for (const Case& c : cases) {
        // Every case reuses one file name, and make overwrites what the last case left there.
        const auto path = folder / "damaged";
        c.make(path);
        headlessHost().clear();
        // Taken anew for each case, so a read that changes the game is reported under its own name
        // and does not fail the cases after it.
        const auto before = stateFingerprint();
        const bool read = c.reader == Unit ? readUnitSideFile(path) : c.reader == Oob ? readOobSideFile(path)
                                                                                       : readMapSideFile(path);
        EXPECT_FALSE(read) << c.name;
        EXPECT_EQ(stateFingerprint(), before) << c.name;
        std::vector<std::string> titles;
        for (const auto& a : headlessHost().alerts) {
            titles.push_back(a.title);
        }
        for (const auto& n : headlessHost().notices) {
            titles.push_back(n.title);
        }
        // Alerts and notices are gathered into one list because the cases do not say which kind is
        // used. Comparing the whole list also rejects a second message or none.
        EXPECT_EQ(titles, std::vector<std::string>{c.title}) << c.name;
    }
}

// A gzip file whose trailer states another size than the file's tables is refused as damaged (without
// inflating it); one of the right size whose data is damaged is still found by inflating it, and the
// files as written still read.
TEST(EditorSideFilesDamaged, GzipStatingAnotherSize_IsRefused)
{
    TempFolder folder;
    ScenarioBuilder builder;
    buildScenario(builder);
    ASSERT_TRUE(writeOobSideFile(folder / "good.ool"));
    ASSERT_TRUE(writeMapSideFile(folder / "good.mal"));
    const auto goodOob = readWholeFile(folder / "good.ool");
    const auto goodMap = readWholeFile(folder / "good.mal");
    // The trailer: the checksum, then the size modulo 2^32, both little-endian.
    const auto addToStatedSize = [](std::vector<std::uint8_t> bytes, std::uint32_t add) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + bytes.size() - 4, sizeof size);
        // Unsigned addition wraps, so adding 0xFFFFFFFF takes one off the stated size.
        size += add;
        std::memcpy(bytes.data() + bytes.size() - 4, &size, sizeof size);
        return bytes;
    };
    const auto breakChecksum = [](std::vector<std::uint8_t> bytes) {
        // The checksum fills the first four of the last eight bytes. Flipping a single bit is sure
        // to change it, while the stated size stays right.
        bytes[bytes.size() - 8] ^= 0x10;
        return bytes;
    };

    struct Case {
        const char* name;
        bool map;
        std::vector<std::uint8_t> bytes;
        const char* reason;  // nullptr: the file is read
    };
    // The two untouched files at the end show that the refusals come from the edits and not from
    // how the files were written.
    const Case cases[] = {
        {"oob stating one byte more", false, addToStatedSize(goodOob, 1), "it is cut short or damaged"},
        {"oob stating one byte less", false, addToStatedSize(goodOob, 0xFFFFFFFFu), "it is cut short or damaged"},
        {"map stating one byte more", true, addToStatedSize(goodMap, 1), "it is cut short or damaged"},
        {"oob of the right size with its checksum broken", false, breakChecksum(goodOob), ""},
        {"oob as written", false, goodOob, nullptr},
        {"map as written", true, goodMap, nullptr},
    };
    for (const Case& c : cases) {
        const auto path = folder / (c.map ? "damaged.mal" : "damaged.ool");
        writeWholeFile(path, c.bytes);
        headlessHost().clear();
        const auto before = stateFingerprint();
        const bool read = c.map ? readMapSideFile(path) : readOobSideFile(path);
        EXPECT_EQ(read, c.reason == nullptr) << c.name;
        if (c.reason != nullptr) {
            // Checked for refused files only, since a successful read is meant to replace the
            // tables.
            EXPECT_EQ(stateFingerprint(), before) << c.name;
            ASSERT_EQ(headlessHost().alerts.size(), 1u) << c.name;
            EXPECT_NE(headlessHost().alerts[0].text.find(c.reason), std::string::npos)
                << c.name << ": " << headlessHost().alerts[0].text;
        }
    }
}

TEST(EditorSideFilesDamaged, WriteFailures_AreReported)
{
    TempFolder folder;
    ScenarioBuilder builder;
    const Scenario s = buildScenario(builder);
    // The folder "missing" is never created, so no file can be opened for writing at this path.
    const auto path = folder / "missing" / "file";
    // The three writes run in the order listed, before the loop body starts. A failure does not
    // stop the next one, which is why three alerts are expected.
    for (const bool written : {writeUnitSideFile(path, s.rifles), writeOobSideFile(path), writeMapSideFile(path)}) {
        EXPECT_FALSE(written);
    }
    ASSERT_EQ(headlessHost().alerts.size(), 3u);
    EXPECT_EQ(headlessHost().alerts[0].title, "WRITE ERROR");
}

}  // namespace
