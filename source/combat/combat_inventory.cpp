// The combat inventory table and the shot limits derived from it.
#include "combat/combat_inventory.h"

#include <new>

alignas(CombatInventoryEntry) std::uint8_t combatInventory[kCombatInventoryBytes];
ShotLimits combatShotLimits[2] = {{2, 2}, {2, 2}};

CombatInventoryEntry* combatInventoryEntry(int force, int type)
{
    if (force < 0 || force > 1 || type < 0 || type >= kInventoryTypes)
        return nullptr;
    auto* table = std::launder(reinterpret_cast<CombatInventoryEntry*>(combatInventory));
    return &table[force * kInventoryTypes + type];
}

void clearCombatInventory()
{
    for (int f = 0; f < 2; ++f) {
        combatShotLimits[f] = {2, 2};
        for (int t = 0; t < kInventoryTypes; ++t) {
            CombatInventoryEntry* e = combatInventoryEntry(f, t);
            e->shotsAvailable = 0;
            e->exposure = 0;
        }
    }
}
