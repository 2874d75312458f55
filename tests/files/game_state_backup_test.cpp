// A load that fails part-way puts the map, unit and formation tables back byte for byte, however
// little of them the copy taken before it holds: a small game, an empty map with something far
// out, and the tables of a program that has not held a game yet.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files_test_support.h"
#include "game_file_test_support.h"
#include "loader_test_support.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

#ifdef ZARVONNE_SCENARIOS_DIR

namespace {

std::vector<std::span<const std::uint8_t>> backedUpTables()
{
    return {{reinterpret_cast<const std::uint8_t*>(terrainGrid), sizeof terrainGrid},
            {reinterpret_cast<const std::uint8_t*>(forceSupplyGrid), sizeof forceSupplyGrid},
            {reinterpret_cast<const std::uint8_t*>(unitTable), sizeof(CUnitType) * kUnitCount},
            {reinterpret_cast<const std::uint8_t*>(formationTable), sizeof formationTable}};
}

std::vector<std::vector<std::uint8_t>> copyTables()
{
    std::vector<std::vector<std::uint8_t>> copies;
    for (const auto& table : backedUpTables()) {
        copies.emplace_back(table.begin(), table.end());
    }
    return copies;
}

void zeroTables()
{
    for (const auto& table : backedUpTables()) {
        std::memset(const_cast<std::uint8_t*>(table.data()), 0, table.size());
    }
}

TEST(GameStateBackup, FailedLoad_PutsTheTablesBackByteForByte)
{
    const std::string sample = std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce";
    const std::vector<std::uint8_t> bytes = game_file_test::gunzipFile(sample);
    ASSERT_GT(bytes.size(), 1000u);
    files_test::TempFolder folder;

    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"a small game", [] { loader_test::buildGame(); }},
        {"an empty map holding one hex near its far corner and a supply value far out",
         [] {
             newScenario();
             reinterpret_cast<std::uint8_t*>(&terrainGrid[hexIndex(650, 690)])[0] = 0x5A;
             forceSupplyGrid[1][hexIndex(640, 10)] = 7;
         }},
        {"the tables of a program that has held no game", [] {
             newScenario();
             zeroTables();
         }},
    };
    // Cut where the map is read and where the units and formations are.
    const double cuts[] = {0.25, 0.5, 0.9};
    for (const Case& c : cases) {
        for (const double cut : cuts) {
            const auto path = folder / "cut.sce";
            ASSERT_TRUE(loader_test::writeGzip(path, bytes, static_cast<std::size_t>(bytes.size() * cut)));
            c.setUp();
            const auto before = copyTables();
            EXPECT_FALSE(loadScenarioFile(path.string(), kLoadOpenScenario)) << c.name << ", cut at " << cut;
            const auto after = copyTables();
            for (std::size_t t = 0; t < before.size(); ++t) {
                EXPECT_TRUE(before[t] == after[t]) << c.name << ", cut at " << cut << ": table " << t << " changed";
            }
            for (auto& list : turnReportLists) {
                list.clear();
            }
        }
    }
    // The sample loads after all of them.
    newScenario();
    EXPECT_TRUE(loadScenarioFile(sample, kLoadOpenScenario));
}

}  // namespace

#endif
