// Single shots over a full equipment table: every weapon choice scans all 5000 types of the
// firing force, so a battle of thousands of shots lives on the speed of that scan.
#include <benchmark/benchmark.h>

#include "combat/combat_inventory.h"
#include "combat/equipment_fire.h"
#include "combat/fire_kind.h"
#include "equipment/equipment_record.h"
#include "base/game_host.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"

namespace {

// Keeps nothing: the fire writes a log line per step.
class SilentHost : public HeadlessHost {
public:
    void logLine(std::string_view, std::string_view) override {}
};

constexpr int kTarget = 1;

// 4999 armed types, half of them armoured; the firing force holds shots of every one.
void buildArsenal()
{
    static SilentHost host;
    setGameHost(&host);
    resetScenarioVariables();
    resetCombatInventory();
    for (int t = 1; t < kEquipmentTypeCount; ++t) {
        EquipmentRecord& r = equipmentTable[t];
        r = EquipmentRecord{};
        setEquipmentFlag(r, EquipmentFlag::Armored, t % 2 == 0);
        setEquipmentFlag(r, EquipmentFlag::MotorizedMovement, true);
        r.AT = 20 + t % 300;
        r.ARMOR = 50 + t % 100;
        r.effectiveAntiPersonnel = 10 + t % 50;
        r.VOL = 24;
    }
    setEquipmentFlag(equipmentTable[0], EquipmentFlag::Invalid, true);
}

void refill()
{
    for (int t = 1; t < kEquipmentTypeCount; ++t) {
        CombatInventoryEntry* e = combatInventoryEntry(0, t);
        e->engaged = 1;
        e->shotsAvailable = 1000000;
        e->exposure = 10;
    }
    combatShotLimits[0] = {3, 3};
}

void BM_AntiArmourShot(benchmark::State& state)
{
    buildArsenal();
    refill();
    rndState = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(resolveEquipmentHit(kTarget + 1, 0, kFireAntiArmour, 5, 5, 50, nullptr, false));
}
BENCHMARK(BM_AntiArmourShot);

void BM_AntiPersonnelShot(benchmark::State& state)
{
    buildArsenal();
    refill();
    rndState = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(resolveEquipmentHit(kTarget, 0, kFireAntiPersonnel, 5, 5, 50, nullptr, false));
}
BENCHMARK(BM_AntiPersonnelShot);

void BM_ShotLimits(benchmark::State& state)
{
    buildArsenal();
    refill();
    for (auto _ : state)
        computeMaxShotsPerTarget();
}
BENCHMARK(BM_ShotLimits);

}  // namespace
