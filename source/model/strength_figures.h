// Strength figures built on the unit strength: display values, summaries, sums over a hex stack or
// a force, and the parts that combat's sums of a hex's attackers add up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/hex_map.h"
#include "model/unit_record.h"
#include "model/unit_table.h"

// Lists of each force's units on the map with equipment, kept while a stretch of questions is
// open: nothing moves, fights or loses equipment inside one, and the force sums below walk a
// whole force of up to 10,000 records many times over. Stretches nest; only the outermost one
// says whether to keep. A list is taken at the first walk of its force.
void openKeptUnitsOnMap(bool keep);
void closeKeptUnitsOnMap();
// For whatever may change the game while a stretch is open: the lists are taken again.
void forgetKeptUnitsOnMap();
namespace kept_units_state {
extern bool keeping;
}
constexpr int kUnitWalkLookAhead = 8;
// The kept list of force 0 or 1; null when none is kept.
std::shared_ptr<const std::vector<CUnitType*>> keptUnitsOnMap(int force);

// forEachForceUnitOnMap reading the table (force 0 or 1).
template <typename Visit>
void walkForceTableOnMap(int force, Visit visit)
{
    const int end = (force + 1) * kUnitsPerForce;
    for (int i = force * kUnitsPerForce; i < end; ++i) {
        // The records are 500 bytes apart and most of a force's are blank: ask for the place
        // read a few records ahead.
        if (i + kUnitWalkLookAhead < end)
            __builtin_prefetch(&unitTable[i + kUnitWalkLookAhead].column);
        CUnitType* unit = &unitTable[i];
        if (isOnMap(unit->column, unit->row) && unitHasEquipment(unit))
            visit(unit);
    }
}

// Visits each unit of force 0 or 1 that stands on the map with equipment, in table order; any
// other force has none. The force sums here, combat's sums of a hex's attackers and the map's
// attack orders walk a force this way.
template <typename Visit>
void forEachForceUnitOnMap(int force, Visit visit)
{
    if (force < 0 || force > 1)
        return;
    if (kept_units_state::keeping) {
        // Held while walking: a visit may make the list be taken again.
        const std::shared_ptr<const std::vector<CUnitType*>> kept = keptUnitsOnMap(force);
        for (CUnitType* unit : *kept)
            visit(unit);
        return;
    }
    walkForceTableOnMap(force, visit);
}

// Divisor of displayed strengths; 0 or less until computed. Saved with the game.
extern std::int32_t strengthScale;

// Sums run over up to 10,000 units of a force, each worth up to the int32 range: 64 bits.
struct StrengthSummary {
    std::int64_t antiArmor = 0;
    std::int64_t antiPersonnel = 0;
    std::int64_t bombardment = 0;
    std::int64_t defense = 0;  // at least 1 when set
    std::int64_t armorDefense = 0;
    std::int64_t armorPercent = 0;  // armorDefense * 100 / defense
};

// strengthScale := the largest unit strength / 30, or 1 when that is below 31.
void computeStrengthScale();
// The largest kind 1 or kind 4 strength (mode 0) of a unit with equipment that is not a ship.
int getMaxUnitStrength();
// The figure shown on a counter for a display code (0..20 kinds, 21..27 mode 1, 100+ the hex).
int getUnitDisplayStrength(const CUnitType* unit, int code);
// The strength of a kind code (21 and above: kind code - 21 in mode 1), at least 1 when positive.
int unitStrengthForKindCode(const CUnitType* unit, int code);
// Sum of the per-unit figures of the hex stack, 0..99.
int hexStackDisplayValue(int column, int row, int code);
// One unit's part of the hex figure: count grows by one for a unit with equipment.
void accumulateHexStrength(const CUnitType* unit, int& total, int& count, int kind);

StrengthSummary unitStrengthSummary(const CUnitType* unit, bool asAttacker, bool bombardOnly, bool defending,
                                    bool activeOnly);
StrengthSummary getHexStackSummary(int column, int row, bool defending);
// One attacker's part of the sum of a hex's attackers (the order's feasibility not checked).
StrengthSummary attackerStrengthPart(const CUnitType* unit, bool activeOnly);
// One unit's part of the sum of the units that could assault a hex: attacking strengths, a ground
// unit on a limited attack counting half its fire.
StrengthSummary assaulterStrengthPart(const CUnitType* unit);
// Adds a part to a sum (the armour share is worked out by `finishAttackerSum`).
void addStrengthSummary(StrengthSummary& total, const StrengthSummary& part);
// The attackers' sum made ready: defence at least 1, the armour share worked out.
void finishAttackerSum(StrengthSummary& total);
// The bombardment of the force's units that can fire at the hex.
StrengthSummary sumForceFireAtHex(int force, int column, int row, bool asAttacker);
// One unit's part of that sum (the unit on the map with equipment): added when it can fire at
// the hex.
void addFireAtHex(StrengthSummary& total, const CUnitType* unit, int column, int row, bool asAttacker);
// Whether a unit's kind can ever fire at another hex: the others never count in that sum.
bool mayFireAtRange(const CUnitType* unit);

// Sum over the force's units in the hex of their crossing (11) or major fording (12) strength;
// 0 for any other kind.
std::int64_t hexForceStrengthOfKind(int column, int row, int kind, int force);
// Sum over the hex's units of their engineering strength.
std::int64_t hexTotalStrengthKind8(int column, int row);
