// The combat inventory table: per-battle counts of the combat phase.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kCombatInventoryBytes = 320000;

// The raw table; its layout belongs to the battle code.
extern std::uint8_t combatInventory[kCombatInventoryBytes];

// Empties the table after a reset has zeroed it.
void clearCombatInventory();
