// The combat inventory: per force and equipment type, what took part in the combat phase, what
// was lost, and the shots and target exposure each type brings; and the per-force shot limits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/unit_record.h"

// One cell of the table, eight signed counters in this order:
//
// | # | field          | meaning                                                           |
// |---|----------------|-------------------------------------------------------------------|
// | 1 | engaged        | items of the type that took part in combat                        |
// | 2 | damaged        | items damaged and sent to the replacement pool                    |
// | 3 | destroyed      | items destroyed                                                   |
// | 4 | lost           | items lost in total (damaged or destroyed)                        |
// | 5 | navalDamage    | damage points dealt to ships of the type                          |
// | 6 | reserved       | never written                                                     |
// | 7 | shotsAvailable | weighted items still able to fire; one spent per shot             |
// | 8 | exposure       | weighted items exposed as targets; never spent                    |
//
// The counters 1 to 5 follow the loss kinds 0 to 4 of the turn reports.
struct CombatInventoryEntry {
    std::int32_t engaged;
    std::int32_t damaged;
    std::int32_t destroyed;
    std::int32_t lost;
    std::int32_t navalDamage;
    std::int32_t reserved;
    std::int32_t shotsAvailable;
    std::int32_t exposure;
};
static_assert(sizeof(CombatInventoryEntry) == 32);

constexpr int kInventoryTypes = 5000;
constexpr std::size_t kCombatInventoryBytes = 320000;
static_assert(2 * kInventoryTypes * sizeof(CombatInventoryEntry) == kCombatInventoryBytes);

// The raw table, force 1 first, types in order; read and written through combatInventoryEntry.
alignas(CombatInventoryEntry) extern std::uint8_t combatInventory[kCombatInventoryBytes];

// The loss kinds shared with the turn reports.
enum CombatLossKind : int {
    kLossEngaged = 0,
    kLossDamaged = 1,
    kLossDestroyed = 2,
    kLossLost = 3,
    kLossNavalDamage = 4,
};

// The cell of (force 0/1, type 0..4999); null for anything outside the table.
CombatInventoryEntry* combatInventoryEntry(int force, int type);
// Adds `count` to the counter of the loss kind and to the turn report's figure of that kind.
// Nothing for a force, type or kind outside the table.
void bookCombatCount(int force, int type, int lossKind, int count);

// The most shots a force may spend on one target item, per fire class.
struct ShotLimits {
    std::int32_t antiArmourMaxShots;
    std::int32_t antiPersonnelMaxShots;
};
extern ShotLimits combatShotLimits[2];
constexpr int kMaxShotsPerTargetCap = 10;

// Empties the shots and exposure of every cell and sets every limit to 2; the loss counters keep
// their values (zeroing them is the scenario reset's job, which calls this afterwards).
void clearCombatInventory();
// The scenario reset: zeroes every cell, loss counters included, then clears as above.
void resetCombatInventory();
// Adds the unit's equipment to its force's shots and exposure. Mode 0 for units entering an
// assault, an air counter-attack or interdiction; mode 1 for fire support, bombardment, naval
// fire, air strikes and overruns.
void addToCombatInventory(const CUnitType* unit, int mode);
// 1 plus the sum of the role over the usable types the force has engaged: 0 anti-armour fire,
// 1 armour exposure, 2 anti-personnel fire, 3 soft exposure.
std::int64_t sumInventoryRole(int force, int role);
// Recomputes the four shot limits from the inventory.
void computeMaxShotsPerTarget();
// 100 x lost / engaged over the force's types; 0 when nothing was engaged.
int combatLossPercent(int force);
