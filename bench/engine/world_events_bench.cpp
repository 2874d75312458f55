// The side-start work that searches the whole map: the return hex of a rebuilt unit (a distance
// field to the enemy over 700 x 700 hexes), a ship placed across the whole map, and a turn's event
// processing with many armed events.
#include <benchmark/benchmark.h>

#include "engine/reconstitution.h"
#include "engine/reinforcements.h"
#include "engine/scenario_events.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/play_world.h"
#include "support/unit_placement.h"

namespace {

// The ship benchmarks give their unit the same slot as the ground one, so in the return-hex pair
// this icon is the only field set differently.
constexpr int kShipIcon = 65;

// A 700 x 700 map split between the forces, towns every few hexes, deep water along the west
// edge, and 2,000 units of each force on its own half.
void buildWorld()
{
    // All the benchmarks below share one world, built by whichever runs first. What one of them
    // changes, the next one finds.
    static bool built = false;
    if (built)
        return;
    built = true;
    resetPlayWorld();
    std::uint32_t seed = 4242;
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            tile.ownerAndWeather = column < kMapSize / 2 ? 0 : 1;
            // The ten water columns take no town, and no number is drawn for them. Elsewhere one
            // hex in 50 becomes a town. The features array begins with feature 1, hence the index
            // less one.
            if (column < 10)
                tile.features[kFeatureDeepWater - 1] = 1;
            else if (rndFrom(seed, 0, 49) == 0)
                tile.features[kFeatureUrban - 1] = 1;
        }
    }
    // Clears the whole table, so the units beyond the 2,000 placed for each force start from a
    // reset record too.
    for (int i = 0; i < kUnitCount; ++i)
        resetUnitRecord(unitAt(i), true);
    for (int force = 0; force < 2; ++force) {
        for (int n = 0; n < 2000; ++n) {
            CUnitType* unit = unitAt(force * kUnitsPerForce + n);
            unit->slots[0] = {1, 10, 10, 0};
            replaceUnitStatus(unit, kStatusDefending);
            // Force 0 gets columns 10 to 349 and force 1 columns 360 to 699: the offset of 10
            // keeps units out of the water, and the range is shortened by the same 10 to stay on
            // the map.
            const int column = 10 + force * kMapSize / 2 + rndFrom(seed, 0, kMapSize / 2 - 11);
            const int row = rndFrom(seed, 0, kMapSize - 1);
            pushUnitOntoHex(unit, column, row);
        }
    }
}

void BM_GroundReturnHex(benchmark::State& state)
{
    buildWorld();
    // Lies past the 2,000 units placed for force 0, so resetting it does not disturb a unit that
    // stands in a stack.
    CUnitType* unit = unitAt(5000);
    resetUnitRecord(unit, true);
    unit->slots[0] = {1, 10, 10, 0};
    for (auto _ : state) {
        // The answer comes back through these two, so each pass starts them at zero rather than at
        // the last result.
        int column = 0;
        int row = 0;
        findReconstitutionHex(unit, column, row, 8, false);
        benchmark::DoNotOptimize(column + row);
    }
}
BENCHMARK(BM_GroundReturnHex)->Unit(benchmark::kMillisecond);

void BM_ShipReturnHex(benchmark::State& state)
{
    buildWorld();
    CUnitType* ship = unitAt(5001);
    resetUnitRecord(ship, true);
    ship->iconId = kShipIcon;
    ship->slots[0] = {1, 10, 10, 0};
    for (auto _ : state) {
        int column = 0;
        int row = 0;
        findReconstitutionHex(ship, column, row, 8, false);
        benchmark::DoNotOptimize(column + row);
    }
}
BENCHMARK(BM_ShipReturnHex)->Unit(benchmark::kMillisecond);

void BM_ShipPlacedAcrossTheMap(benchmark::State& state)
{
    buildWorld();
    CUnitType* ship = unitAt(5002);
    for (auto _ : state) {
        // Placing the ship changes its record, so it is made ready again before each pass, outside
        // the measured time.
        state.PauseTiming();
        resetUnitRecord(ship, true);
        ship->iconId = kShipIcon;
        ship->slots[0] = {1, 10, 10, 0};
        replaceUnitStatus(ship, kStatusArrivingOnTurn);
        ship->column = kOffMap;
        ship->row = kOffMap;
        // The target is inland: the nearest deep water is column 9, 291 columns to the west, which
        // forces a long search.
        ship->targetColumn = 300;
        ship->targetRow = 350;
        state.ResumeTiming();
        benchmark::DoNotOptimize(placeReinforcement(0, ship, 0));
        state.PauseTiming();
        // Takes the ship off again by making the next unit the head of the hex, which relies on
        // the ship being the head itself. Otherwise the next reset would hit a unit that a hex
        // still lists. The test covers a ship that was not placed.
        if (isOnMap(ship->column, ship->row))
            hexUnitHead[hexIndex(ship->column, ship->row)] = static_cast<std::int16_t>(ship->next);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShipPlacedAcrossTheMap)->Unit(benchmark::kMillisecond);

void BM_EventProcessing(benchmark::State& state)
{
    buildWorld();
    for (int i = 0; i < kEventCount; ++i) {
        clearEventRecord(eventTable[i]);
        EventRecord& event = eventTable[i];
        event.trigger = i % 2 == 0 ? 1 : 3;  // "1 occupies" around a hex, or a later turn
        event.turn = 1000;
        // Spreads the events over the map: event 100 lands on column 0, row 600. A hex comes up
        // again only after 700 events.
        event.column = (i * 7) % kMapSize;
        event.row = (i * 13) % kMapSize;
        event.value = 3;
        event.effect = 11;
        event.state = kEventEnabled;
    }
    for (auto _ : state)
        runScenarioEvents();
}
BENCHMARK(BM_EventProcessing)->Unit(benchmark::kMillisecond);

}  // namespace
