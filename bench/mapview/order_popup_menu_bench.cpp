// Counting every unit of a force that could assault a hex, as the order popup menu does for "All
// units attack", beside the floor of one plain pass over the force's records.
#include <benchmark/benchmark.h>

#include "mapview/order_popup_menu.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/unit_table.h"

namespace {

class SilentHost : public HeadlessHost {
public:
    void logLine(std::string_view, std::string_view) override {}
};

constexpr int kTargetColumn = 350;
constexpr int kTargetRow = 350;

// Force 0's 10,000 units spread over the map, the first six around the target; one enemy unit
// on the target hex.
void buildForces()
{
    static SilentHost host;
    setGameHost(&host);
    setMapBounds(kLargestMapIndex, kLargestMapIndex);
    const int around[6][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    for (int i = 0; i <= kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        resetUnitRecord(unit, true);
        unit->slots[0] = {1, 10, 10, 0};
        unit->fullMovement = 100;
        unit->movementLeft = 100;
        unit->status = kStatusDefending;
        unit->next = kNoUnit;
        if (i < 6) {
            unit->column = kTargetColumn + around[i][0];
            unit->row = kTargetRow + around[i][1];
        } else {
            unit->column = (i * 7) % 690;
            unit->row = (i * 13) % 690;
        }
    }
    CUnitType* enemy = unitAt(kUnitsPerForce);
    enemy->column = kTargetColumn;
    enemy->row = kTargetRow;
    hexUnitHead[hexIndex(kTargetColumn, kTargetRow)] = static_cast<std::int16_t>(kUnitsPerForce);
}

void BM_CountForceAssaulters(benchmark::State& state)
{
    buildForces();
    for (auto _ : state)
        benchmark::DoNotOptimize(countForceAssaulters(unitAt(0), kTargetColumn, kTargetRow));
    state.SetItemsProcessed(state.iterations() * kUnitsPerForce);
}
BENCHMARK(BM_CountForceAssaulters)->Unit(benchmark::kMicrosecond);

// The floor: one pass over the force's records asking only whether each is on the map with
// equipment.
void BM_UnitTablePass(benchmark::State& state)
{
    buildForces();
    for (auto _ : state) {
        int count = 0;
        for (int i = 0; i < kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (isUnitOnMap(unit) && unitHasEquipment(unit))
                ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kUnitsPerForce);
}
BENCHMARK(BM_UnitTablePass)->Unit(benchmark::kMicrosecond);

}  // namespace
