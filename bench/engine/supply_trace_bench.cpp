// A supply trace of one force on a 700 x 700 map with 50 supply points per force, by the new
// rules (rail, road and supply-unit floods) and by the old rules.
#include <benchmark/benchmark.h>

#include "engine/supply_paths.h"
#include "equipment/equipment_record.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"
#include "support/unit_placement.h"

namespace {

// Sets all six side bits on both ends instead of only the side they share, so the direction
// between them need not be worked out. The OR keeps what another line has already set where two
// lines cross.
void linkLine(int feature, int column, int row, int toColumn, int toRow)
{
    // Line features hold the hexside bits they run to; any non-zero byte marks the feature.
    terrainGrid[hexIndex(column, row)].byteAt(feature) |= 0x3F;
    terrainGrid[hexIndex(toColumn, toRow)].byteAt(feature) |= 0x3F;
}

void buildSupplyMap()
{
    // The library may call a benchmark function several times while it settles on an iteration
    // count, and two benchmarks share this map. The flag keeps the build to the first call.
    static bool built = false;
    if (built)
        return;
    built = true;
    resetPlayWorld();
    // A fixed seed runs through terrain, supply points and units in turn, so runs are comparable,
    // but adding or dropping one draw shifts those after it.
    std::uint32_t seed = 777;
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            // Of the 20 values, three give forest, two hills and two cropland; the other 13 leave
            // open ground.
            const int pick = rndFrom(seed, 0, 19);
            if (pick < 3)
                tile.byteAt(kFeatureForest) = 1;
            else if (pick < 5)
                tile.byteAt(kFeatureHills) = 1;
            else if (pick < 7)
                tile.byteAt(kFeatureCropland) = 1;
            tile.ownerAndWeather = column < kMapSize / 2 ? 0 : 1;
        }
    }
    // A grid of roads every 10 rows and columns, and rail lines every 50.
    for (int row = 0; row < kMapSize; row += 10)
        for (int column = 0; column + 1 < kMapSize; ++column)
            linkLine(row % 50 == 0 ? kFeatureRail : kFeatureRoad, column, row, column + 1, row);
    // These columns cross the rail rows too, so a hex such as column 20, row 50 carries both road
    // and rail.
    for (int column = 0; column < kMapSize; column += 10)
        for (int row = 0; row + 1 < kMapSize; ++row)
            linkLine(kFeatureRoad, column, row, column, row + 1);
    for (int force = 0; force < 2; ++force) {
        forceVariables.roadSupplyRadius[force] = 12;
        // Force 0 draws columns 0 to 349 and force 1 columns 350 to 699, each inside the half it
        // owns. Draws within braces run left to right, so column comes before row.
        for (int point = 0; point < 50; ++point)
            supplyPoints[force][point] = {force * 350 + rndFrom(seed, 0, 349), rndFrom(seed, 0, 699), 100};
        for (int n = 0; n < 40; ++n) {
            const int i = force * kUnitsPerForce + n;
            CUnitType* unit = unitAt(i);
            resetUnitRecord(unit, true);
            // Gives 123 for force 0 and 763 for force 1.
            unit->iconId = 123 + 128 * 5 * force;
            unit->slots[0] = {1, 10, 10, 0};
            replaceUnitStatus(unit, kStatusDefending);
            const int column = force * 350 + rndFrom(seed, 0, 349);
            pushUnitOntoHex(unit, column, rndFrom(seed, 0, 699));
        }
    }
}

void BM_SupplyTraceNewRules(benchmark::State& state)
{
    buildSupplyMap();
    // Set on every call rather than in the shared build, because the old-rules benchmark sets the
    // same option to 0.
    gameOptions.option[kOptionNewSupplyRules] = 1;
    for (auto _ : state)
        traceSupplyPaths(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SupplyTraceNewRules)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SupplyTraceOldRules(benchmark::State& state)
{
    buildSupplyMap();
    gameOptions.option[kOptionNewSupplyRules] = 0;
    for (auto _ : state)
        traceSupplyPaths(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SupplyTraceOldRules)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
