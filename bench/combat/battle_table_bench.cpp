// Gathering a full side of attackers into battles: 10,000 units join battles by target hex, so
// finding a unit's battle must not walk the 10,000 records for every unit.
#include <benchmark/benchmark.h>

#include "combat/battle_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/unit_table.h"

namespace {

class SilentHost : public HeadlessHost {
public:
    void logLine(std::string_view, std::string_view) override {}
};

// Force 1's 10,000 units, each with an attack order; `perHex` units share each target hex.
void buildAttackers(int perHex)
{
    static SilentHost host;
    setGameHost(&host);
    setMapBounds(kLargestMapIndex, kLargestMapIndex);
    for (int i = 0; i < kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        resetUnitRecord(unit, true);
        unit->slots[0] = {1, 10, 10, 0};
        const int target = i / perHex;
        unit->column = 2 + (target % 300) * 2;
        unit->row = 2 + (target / 300) * 2;
        unit->targetColumn = unit->column + 1;
        unit->targetRow = unit->row;
        unit->fullMovement = 100;
        unit->movementLeft = 100;
        unit->status = kStatusAttack;
    }
}

void BM_GatherBattles(benchmark::State& state)
{
    buildAttackers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        resetBattleTable();
        for (int i = 0; i < kUnitsPerForce; ++i)
            addUnitToBattle(unitAt(i), kStatusAttack);
        benchmark::DoNotOptimize(battleCount);
    }
    state.SetItemsProcessed(state.iterations() * kUnitsPerForce);
}
// One unit per battle (10,000 battles) up to 72 units per battle.
BENCHMARK(BM_GatherBattles)->Arg(1)->Arg(8)->Arg(72)->Unit(benchmark::kMillisecond);

}  // namespace
