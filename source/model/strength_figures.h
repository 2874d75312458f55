// Strength figures built on the unit strength: display values, summaries, sums over a hex stack,
// a force or the attackers of a hex, and the fire of a unit at a hex.
#pragma once

#include <cstdint>

#include "model/unit_record.h"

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
// The units of the force whose attack order on the hex can be carried out.
StrengthSummary sumAttackersOnHex(int force, int column, int row, bool activeOnly);
// The units of the side to move that could assault the hex.
StrengthSummary sumAssaultersOnHex(int column, int row);
// The bombardment of the force's units that can fire at the hex.
StrengthSummary sumForceFireAtHex(int force, int column, int row, bool asAttacker);

// Sum over the force's units in the hex of their crossing (11) or major fording (12) strength;
// 0 for any other kind.
std::int64_t hexForceStrengthOfKind(int column, int row, int kind, int force);
// Sum over the hex's units of their engineering strength.
std::int64_t hexTotalStrengthKind8(int column, int row);
