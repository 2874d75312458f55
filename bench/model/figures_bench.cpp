// Speed of the unit figures: getUnitStrength and the fire-at-hex sums over a full force, and a
// side start (supply levels, unit supply, readiness) on a 700 x 700 map with 5,000 units per
// force, beside a plain sweep over the 23.5 MB map as the floor.
#include <benchmark/benchmark.h>

#include <cstring>

#include "combat/attacker_sums.h"
#include "equipment/equipment_record.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "engine/readiness.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "engine/side_start_supply.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

constexpr int kRifle = 1, kTruck = 2, kGun = 3;

void setFlags(EquipmentRecord& r, std::initializer_list<EquipmentFlag> flags)
{
    for (EquipmentFlag f : flags)
        setEquipmentFlag(r, f, true);
}

// A full map and `perForce` units per force: infantry with trucks and guns, spread over the map,
// each force holding one half, with supply level 1 along every third column.
void buildScenario(int perForce)
{
    programState = kStatePlay;
    computerSides = 2;
    resetScenarioVariables();
    resetGameOptions();
    resetForceHandicaps();
    advancedRulesOff = 0;
    gameOptions.option[kOptionEnvironment] = 0;
    scenarioEnvironment.scale = 2;
    scenarioCalendar = ScenarioCalendar{2, 12, 0, 0, 1944, 1, 20};
    forceVariables.globalAirHandicap[0] = forceVariables.globalAirHandicap[1] = 100;
    forceNames[0].supply = forceNames[1].supply = 80;
    for (int i = 0; i <= 10; ++i)
        equipmentTable[i] = EquipmentRecord{};
    setFlags(equipmentTable[kRifle], {EquipmentFlag::SlowMovement});
    equipmentTable[kRifle].AT = 2;
    equipmentTable[kRifle].effectiveAntiPersonnel = 10;
    equipmentTable[kRifle].effectiveDefense = 10;
    setFlags(equipmentTable[kTruck], {EquipmentFlag::Transport, EquipmentFlag::MotorizedMovement});
    setFlags(equipmentTable[kGun], {EquipmentFlag::Static, EquipmentFlag::LongRange});
    equipmentTable[kGun].ARTY_RNG = 30;
    equipmentTable[kGun].effectiveAntiPersonnel = 30;

    resetMapGrid();
    setMapBounds(699, 699);
    for (int c = 0; c < kMapSize; ++c)
        for (int r = 0; r < kMapSize; ++r) {
            TerrainTile& tile = terrainGrid[hexIndex(c, r)];
            tile.ownerAndWeather = c >= 350 ? kHexOwnerForce2 : 0;
            if (c % 3 == 0)
                tile.supplyLevels = c < 350 ? 0x01 : 0x02;
        }
    for (int i = 0; i <= kUnitCount; ++i)
        resetUnitRecord(&unitTable[i], false);
    for (int force = 0; force < 2; ++force) {
        for (int n = 0; n < perForce; ++n) {
            CUnitType* unit = unitAt(force * kUnitsPerForce + n);
            resetUnitRecord(unit, true);
            unit->iconId = n % 10 == 0 ? 16 : 10;
            unit->slots[0] = {kRifle, 100, 100, 0};
            unit->slots[1] = {kTruck, 10, 10, 0};
            unit->slots[2] = {kGun, n % 10 == 0 ? 12 : 0, 12, 0};
            unit->status = kStatusDefending;
            // One unit per hex: columns 0..349 for force 1, 350..699 for force 2.
            const int column = force * 350 + n / 700 * 7 % 350;
            const int row = n % 700;
            unit->column = column;
            unit->row = row;
            unit->next = kNoUnit;
            hexUnitHead[hexIndex(column, row)] = static_cast<std::int16_t>(getUnitIndex(unit));
        }
    }
    strengthScale = 0;
}

void BM_GetUnitStrengthFullForce(benchmark::State& state)
{
    buildScenario(kUnitsPerForce / 2);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kUnitsPerForce; ++i)
            sum += getUnitStrength(unitAt(i), kStrengthAntiPersonnel, kModeDefending, 1, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kUnitsPerForce);
}
BENCHMARK(BM_GetUnitStrengthFullForce)->Unit(benchmark::kMillisecond);

void BM_FireAtHexSums(benchmark::State& state)
{
    buildScenario(kUnitsPerForce / 2);
    int row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sumForceFireAtHex(0, 350, row, true));
        benchmark::DoNotOptimize(sumAttackersOnHex(0, 350, row, false));
        row = (row + 37) % 700;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FireAtHexSums)->Unit(benchmark::kMillisecond);

void BM_SideStart(benchmark::State& state)
{
    buildScenario(5000);
    for (auto _ : state) {
        for (int force = 0; force < 2; ++force) {
            replenishUnitSupply(force);
            updateReadinessAtSideStart(force);
        }
    }
}
BENCHMARK(BM_SideStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: one plain pass over the whole map (490,000 hexes of 48 bytes).
void BM_MapSweepFloor(benchmark::State& state)
{
    for (auto _ : state) {
        unsigned sum = 0;
        for (const TerrainTile& tile : terrainGrid)
            sum += tile.supplyLevels + tile.sideMarks;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(sizeof terrainGrid));
}
BENCHMARK(BM_MapSweepFloor)->Unit(benchmark::kMillisecond);

}  // namespace
