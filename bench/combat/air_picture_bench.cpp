// The air picture of a turn start on a 700 x 700 map with 200 aircraft per side, beside the same
// sums made hex by hex over the whole air list (the floor it must beat while drawing the same).
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/air_campaign.h"
#include "combat/combat_inventory.h"
#include "combat/support_fire.h"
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

// Builds the world once and leaves it for all three benchmarks, so they measure the same aircraft
// in the same places.
void buildAirWar()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    resetPlayWorld();
    scenarioEnvironment = ScenarioEnvironment{2, 0, 1, 5, 999, 999};  // 10 km hexes
    EquipmentRecord& plane = equipmentTable[6];
    plane = EquipmentRecord{};
    setEquipmentFlag(plane, EquipmentFlag::HighAltitudeAircraft, true);
    setEquipmentFlag(plane, EquipmentFlag::LongRange, true);
    setEquipmentFlag(plane, EquipmentFlag::AllWeather, true);
    plane.AA = 20;
    plane.ARTY_RNG = 400;  // 40 hexes
    plane.effectiveDefense = 10;
    forceVariables.globalAirHandicap[0] = forceVariables.globalAirHandicap[1] = 100;
    // A local seed keeps the placement the same in every run, apart from rndState, which the
    // benchmarks reset.
    std::uint32_t seed = 4242;
    for (int force = 0; force < 2; ++force) {
        for (int n = 0; n < 200; ++n) {
            const int i = force * kUnitsPerForce + n;
            CUnitType* unit = unitAt(i);
            resetUnitRecord(unit, true);
            unit->iconId = 41 + 128 * 5 * force;
            // The 6 is the index of the equipment record filled above; the two must change
            // together.
            unit->slots[0] = {6, 12, 12, 0};
            unit->readiness = unit->supply = unit->proficiency = 100;
            // n = 0, 3, ... 198 gives 67 units status 3, and the other 133 get status 4.
            replaceUnitStatus(unit, n % 3 == 0 ? 3 : 4);
            // Force 0 gets columns 0 to 349, force 1 350 to 699. The column is drawn in its own
            // statement because C++ leaves the order of argument evaluation open, and two draws in
            // one call could swap.
            const int column = force * 350 + rndFrom(seed, 0, 349);
            pushUnitOntoHex(unit, column, rndFrom(seed, 0, 699));
        }
    }
}

void BM_AirPicture(benchmark::State& state)
{
    buildAirWar();
    // Gathered before the loop, so the time is that of the picture alone.
    std::vector<CUnitType*> lists[2] = {collectAirList(0), collectAirList(1)};
    std::vector<AirPictureHex> picture;
    for (auto _ : state) {
        // The same random state at each start makes the iterations repeat the same work.
        rndState = 1;
        buildAirPicture(lists, picture);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_AirPicture)->Unit(benchmark::kMillisecond);

void BM_AirPictureEveryPair(benchmark::State& state)
{
    buildAirWar();
    std::vector<CUnitType*> lists[2] = {collectAirList(0), collectAirList(1)};
    for (auto _ : state) {
        rndState = 1;
        long long sum = 0;
        // Two forces over 700 x 700 hexes make 980,000 calls, each given a list of up to 200
        // aircraft, hence the single iteration below. The map limits are the last valid indices,
        // so both loops include them.
        for (int force = 0; force < 2; ++force)
            for (int c = 0; c <= mapMaxColumn; ++c)
                for (int r = 0; r <= mapMaxRow; ++r)
                    sum += sumSupportStrength(force, c, r, lists[force], kNoUnit, true).airAttack[force];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AirPictureEveryPair)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_InterdictionLevels(benchmark::State& state)
{
    buildAirWar();
    for (auto _ : state) {
        rndState = 1;
        // It takes no lists, so any gathering it does is timed too, unlike in the benchmarks
        // above.
        computeInterdictionLevels();
    }
}
BENCHMARK(BM_InterdictionLevels)->Unit(benchmark::kMillisecond);

}  // namespace
