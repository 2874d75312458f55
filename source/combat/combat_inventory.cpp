// The combat inventory table and the shot limits derived from it.
#include "combat/combat_inventory.h"

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <new>
#include <string>

#include "combat/combat_log.h"
#include "combat/equipment_terms.h"
#include "model/core_hooks.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

// Tallies, per force and equipment type, what fought and what was lost, and turns the tally into
// caps on the shots one target may draw. Units add weighted shots and exposure through
// addToCombatInventory, while bookCombatCount feeds the engaged and loss counters.
// computeMaxShotsPerTarget then sets each force's fire against the other's exposure. Its sums skip
// types with nothing engaged, so both adding and booking must come before it.
alignas(CombatInventoryEntry) std::uint8_t combatInventory[kCombatInventoryBytes];
ShotLimits combatShotLimits[2] = {{2, 2}, {2, 2}};

CombatInventoryEntry* combatInventoryEntry(int force, int type)
{
    // The type bound matters even inside the buffer: force 0 with type 5000 would land on force
    // 1's type 0.
    if (force < 0 || force > 1 || type < 0 || type >= kInventoryTypes)
        return nullptr;
    auto* table = std::launder(reinterpret_cast<CombatInventoryEntry*>(combatInventory));
    return &table[force * kInventoryTypes + type];
}

void bookCombatCount(int force, int type, int lossKind, int count)
{
    CombatInventoryEntry* e = combatInventoryEntry(force, type);
    if (e == nullptr)
        return;
    // The order must match CombatLossKind, because the loss kind indexes this array directly.
    std::int32_t* counters[] = {&e->engaged, &e->damaged, &e->destroyed, &e->lost, &e->navalDamage};
    if (lossKind < 0 || lossKind > kLossNavalDamage)
        return;
    *counters[lossKind] += count;
    hook::addCombatNews(force, type, count, lossKind);
}

// Runs without touching engaged or the loss counters, so combatLossPercent still answers from them
// afterwards.
void clearCombatInventory()
{
    combatLog("Combat   :", "Removing available equipment from combat inventory.");
    for (int f = 0; f < 2; ++f) {
        combatShotLimits[f] = {2, 2};
        for (int t = 0; t < kInventoryTypes; ++t) {
            CombatInventoryEntry* e = combatInventoryEntry(f, t);
            e->shotsAvailable = 0;
            e->exposure = 0;
        }
    }
}

void resetCombatInventory()
{
    // Zeroing reaches only the table; the shot limits live outside it and get their starting value
    // of 2 from the call that follows.
    std::memset(combatInventory, 0, sizeof combatInventory);
    clearCombatInventory();
}

void addToCombatInventory(const CUnitType* unit, int mode)
{
    const int force = unitForce(unit);
    if (force > 1)
        return;
    combatLog("Combat   :", "%s equipment added to combat inventory.", getUnitFullName(unit).c_str());
    for (const EquipmentSlot& slot : unit->slots) {
        CombatInventoryEntry* e = combatInventoryEntry(force, slot.type);
        if (e == nullptr || !isUsableEquipmentType(slot.type) || slot.number <= 0)
            continue;
        // Vehicles bring their weapons and bulk whatever the task; foot soldiers and other items
        // count for less in supporting fire than when they go in themselves.
        int weight = 3;
        // Ten foot items add 20 in mode 0 but 10 in any other mode; ten vehicles add 30 either
        // way.
        if (isFootType(slot.type))
            weight = mode == 0 ? 2 : 1;
        else if (!isVehicleType(slot.type))
            weight = mode == 0 ? 3 : 2;
        const std::int64_t add = static_cast<std::int64_t>(weight) * slot.number;
        const auto grow = [add](std::int32_t& counter) {
            // The sum is formed in 64 bits because `add` is, so a huge total stops at the 32-bit
            // limit instead of wrapping.
            counter = static_cast<std::int32_t>(std::clamp<std::int64_t>(counter + add, INT32_MIN, INT32_MAX));
        };
        grow(e->shotsAvailable);
        grow(e->exposure);
    }
}

std::int64_t sumInventoryRole(int force, int role)
{
    // Starting at 1 keeps an empty role from giving a zero divisor. With no fire and no exposure
    // the ratio is 2 x 1 / 1, the same limit of 2 that clearing sets.
    std::int64_t sum = 1;
    for (int t = 0; t < kInventoryTypes; ++t) {
        const CombatInventoryEntry* e = combatInventoryEntry(force, t);
        if (e == nullptr || e->engaged == 0 || !isUsableEquipmentType(t))
            continue;
        // Even roles read shots and odd roles read exposure. A type may count in several roles,
        // since each is tested separately.
        switch (role) {
        case 0:
            if (isAntiArmourShooterType(t))
                sum += e->shotsAvailable;
            break;
        case 1:
            if (isArmouredType(t))
                sum += e->exposure;
            break;
        case 2:
            if (isAntiPersonnelShooterType(t))
                sum += e->shotsAvailable;
            break;
        case 3:
            if (isAntiPersonnelTargetType(t))
                sum += e->exposure;
            break;
        default: break;
        }
    }
    return sum;
}

namespace {

// Twice the fire per exposed target, rounded, within 1..cap. A sum at or below 0 (shots spent
// below nothing by a damaged table) counts as 1.
int shotLimit(std::int64_t fire, std::int64_t exposure)
{
    const double ratio = 2.0 * static_cast<double>(fire) / static_cast<double>(std::max<std::int64_t>(exposure, 1));
    // Clamped while still a double, since converting an out-of-range value to int is undefined.
    // Fire 30 against exposure 20 gives 3.0, then 3.5, which truncates to 3.
    const double rounded = std::clamp(ratio + 0.5, 0.0, 1.0e9);
    return std::clamp(static_cast<int>(rounded), 1, kMaxShotsPerTargetCap);
}

}  // namespace

void computeMaxShotsPerTarget()
{
    std::int64_t sums[2][4];
    for (int f = 0; f < 2; ++f)
        for (int role = 0; role < 4; ++role)
            sums[f][role] = sumInventoryRole(f, role);
    for (int f = 0; f < 2; ++f) {
        const int e = 1 - f;
        // Own fire is paired with the enemy's exposure of the same class: role 0 against 1, role 2
        // against 3.
        combatShotLimits[f].antiArmourMaxShots = shotLimit(sums[f][0], sums[e][1]);
        combatShotLimits[f].antiPersonnelMaxShots = shotLimit(sums[f][2], sums[e][3]);
    }
    for (int f = 0; f < 2; ++f) {
        const int e = 1 - f;
        const std::string name(forceName(f));
        // The fire is logged already doubled, so the printed fraction is the limit before rounding
        // and capping.
        combatLog("ATCombat :    ", "%s anti armor max shots per target    : %4d, %4lld/%4lld.", name.c_str(),
                  combatShotLimits[f].antiArmourMaxShots, static_cast<long long>(2 * sums[f][0]),
                  static_cast<long long>(sums[e][1]));
        combatLog("APCombat :    ", "%s anti personnel max shots per target: %4d, %4lld/%4lld.", name.c_str(),
                  combatShotLimits[f].antiPersonnelMaxShots, static_cast<long long>(2 * sums[f][2]),
                  static_cast<long long>(sums[e][3]));
    }
}

int combatLossPercent(int force)
{
    std::int64_t lost = 0;
    std::int64_t engaged = 0;
    for (int t = 0; t < kInventoryTypes; ++t) {
        const CombatInventoryEntry* e = combatInventoryEntry(force, t);
        // Only a bad force can cause this, as `t` stays within the table.
        if (e == nullptr)
            return 0;
        lost += e->lost;
        engaged += e->engaged;
    }
    if (engaged == 0)
        return 0;
    // Multiplying before dividing keeps the fraction: 1 lost of 3 engaged gives 33, truncated.
    return static_cast<int>(std::clamp<std::int64_t>(100 * lost / engaged, INT32_MIN, INT32_MAX));
}
