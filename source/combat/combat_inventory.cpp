// The combat inventory table: per-battle counts of the combat phase.
#include "combat/combat_inventory.h"

#include <cstring>

std::uint8_t combatInventory[kCombatInventoryBytes];

// Until the battle code gives the table its entries, empty means all zero.
void clearCombatInventory()
{
    std::memset(combatInventory, 0, sizeof combatInventory);
}
