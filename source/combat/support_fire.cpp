// Fire over a hex from elsewhere: air support totals, anti-aircraft contributions, assault odds,
// the strength mix, entrenchment suppression, bombardment defence and the passive share of a hex.
#include "combat/support_fire.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "combat/attacker_sums.h"
#include "combat/attrition.h"
#include "combat/battle_resolution.h"
#include "combat/battle_roles.h"
#include "combat/battle_table.h"
#include "combat/fire_contributions.h"
#include "engine/side_start_units.h"
#include "equipment/equipment_record.h"
#include "model/attack_order_queries.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/map_scale.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/strength_figures.h"
#include "combat/fire_targets.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Gathers the strengths that bear on a hex and reduces them to totals or percentages.
// canSupportHex decides which air units take part, and sumSupportStrength adds up those it
// accepts. The assault odds and the strength mix each come as a pair: one function collects the
// sums from the map, the other does pure arithmetic on sums already at hand. Intermediate values
// are 64-bit or floating point and are clamped on the way back to int. Not everything here is a
// plain query: summing support sets battle roles, and anti-aircraft fire draws random numbers.
constexpr int kStatusAirSuperiority = kStatusEntrenched;  // status 4 of an air unit
constexpr int kBombardmentDefenceKind = 19;               // the survivability of the items under fire

std::int32_t saturatingAdd(std::int32_t total, long long value)
{
    return static_cast<std::int32_t>(std::clamp<long long>(total + value, INT_MIN, INT_MAX));
}

int toInt(double value)
{
    // NaN is the one value unequal to itself. It is caught first because clamping would let it
    // through and its cast to int is undefined.
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

bool canSupportHex(const CUnitType* unit, int column, int row, bool certain, bool always)
{
    // The tests run from cheap to specific: air superiority is settled first, then presence in the
    // hex, then joining aircraft already there.
    if (!isAirUnit(unit))
        return false;
    const bool superiority = isAirToAirCapable(unit) && unitStatus(unit) == kStatusAirSuperiority;
    // Off the map there is no distance to measure, so this must return before hexDistance.
    if (column == kOffMap)
        return superiority;
    const int d = hexDistance(unit->column, unit->row, column, row);
    if (superiority && combatSupportReacts(unit, d, certain, always))
        return true;
    if (!hasAirCapabilityBit8(unit) && !isActiveOnMap(unit))
        return false;
    if (unit->column == column && unit->row == row)
        return true;
    // This also admits units with superiority status that are not air-to-air capable, but only
    // where aircraft are already in the hex.
    return countAirUnitsInHex(column, row) > 0 && unitStatus(unit) == kStatusAirSuperiority &&
           combatSupportReacts(unit, d, certain, always);
}

SupportTotals sumSupportStrength(int force, int column, int row, std::span<CUnitType* const> units, int excluded,
                                 bool always)
{
    SupportTotals totals;
    // `force` indexes two-element arrays, so any other value returns zero totals.
    if (force < 0 || force > 1)
        return totals;
    for (CUnitType* unit : units) {
        // The support test comes last, so the excluded unit is never asked whether it reacts.
        if (!isUnitInTable(unit) || getUnitIndex(unit) == excluded || !canSupportHex(unit, column, row, false, always))
            continue;
        // Calling this changes the unit: each one counted gets its battle role before its
        // strengths are read.
        setUnitBattleRole(unit, true, always);
        totals.airAttack[force] =
            saturatingAdd(totals.airAttack[force], unitFireStrengthAtHex(unit, column, row, kStrengthAntiAirHigh));
        totals.airDefence[force] =
            saturatingAdd(totals.airDefence[force], unitFireStrengthAtHex(unit, column, row, kStrengthDefense));
    }
    return totals;
}

void antiAircraftContribution(const CUnitType* unit, int force, int distance, int kind, int& total)
{
    if (!isUnitInTable(unit) || !unitHasEquipment(unit) || unitForce(unit) != force || isAirUnit(unit))
        return;
    // Without a working air defence net, a unit away from the hex fires only on an even draw,
    // and only within its own range.
    if (distance != 0 && !(electronicSupportContest(force) && communicationCheck(force))) {
        // Out of range the draw is rnd(0, 0), which is 0 and always drops the unit; in range it is
        // rnd(0, 1).
        const int inRange = unitAirDefenceRange(unit) >= distance ? 1 : 0;
        if (rnd(0, inRange) == 0)
            return;
    }
    const int c = getUnitStrength(unit, kind, kModePlain, distance, 0);
    if (c != 0)
        gameHost().logLine("AIRCombat:    ", printfText("%s contributes anti-aircraft fire (%d).",
                                                        getUnitFullName(unit).c_str(), c));
    total = saturatingAdd(total, c);
}

// Uses the side to move as attacker and adds that side's fire at the hex to the units attacking
// it.
int assaultOddsPercent(int column, int row)
{
    const int side = currentSide;
    const StrengthSummary d = getHexStackSummary(column, row, false);
    const StrengthSummary a = sumAttackersOnHex(side, column, row, false);
    return assaultOddsFromSums(d, a, sumForceFireAtHex(side, column, row, true));
}

// Each side's fire is weighted by how armoured the other side is, and its defence is added. Take
// defenders with anti-armour 10, anti-personnel 20, defence 30 and no armour, against attackers
// with anti-armour 5, anti-personnel 40, defence 50 and armour defence 25, all else zero. Then m
// is 50, x is 500 + 1000 + 3000 = 4500, top is 4000 + 5000 = 9000, and the odds are 200.
int assaultOddsFromSums(const StrengthSummary& d, const StrengthSummary& a, const StrengthSummary& g)
{
    const long long armour = static_cast<long long>(a.armorDefense) + g.armorDefense;
    const long long defence = static_cast<long long>(a.defense) + g.defense;
    const long long m = defence != 0 ? armour * 100 / defence : 0;
    const long long x = d.antiArmor * m + (static_cast<long long>(d.antiPersonnel) + d.bombardment) * (100 - m) +
                        static_cast<long long>(d.defense) * 100;
    // A hex with no defending strength gives 0, not a high figure, so callers cannot read 0 simply
    // as a hopeless attack.
    if (x == 0)
        return 0;
    const long long tAntiArmor = static_cast<long long>(a.antiArmor) + g.antiArmor;
    const long long tOther = static_cast<long long>(a.antiPersonnel) + g.antiPersonnel + a.bombardment + g.bombardment;
    const long long tDefence = defence;
    const long long top = tAntiArmor * d.armorPercent + tOther * (100 - d.armorPercent) + tDefence * 100;
    return toInt(static_cast<double>(top) * 100.0 / static_cast<double>(x));
}

int strengthMixPercent(int force, int column, int row, int mode)
{
    const StrengthSummary d = getHexStackSummary(column, row, mode != 0);
    return strengthMixFromSums(d, sumAttackersOnHex(force, column, row, mode != 0));
}

// Leaves out the defenders' fire, the attackers' defence and fire from elsewhere. Anti-armour 30
// and anti-personnel 20 against defence 24 with 40 per cent armour give 1200 + 1200 = 2400 over
// 2400, so 100.
int strengthMixFromSums(const StrengthSummary& d, const StrengthSummary& a)
{
    if (d.defense == 0)
        return 0;
    const long long top = static_cast<long long>(a.antiArmor) * d.armorPercent +
                          (static_cast<long long>(a.antiPersonnel) + a.bombardment) * (100 - d.armorPercent);
    return toInt(static_cast<double>(top) * 100.0 / (static_cast<double>(d.defense) * 100.0));
}

// Suppression grows with the square root of the weight, so four times the fire only doubles it. At
// 10 km per hex the full weight is 100000; 25000 then suppresses 50 per cent. The log shows the
// suppressed part, while the return value is the part left.
int entrenchmentSuppression(int column, int row, int weight)
{
    int s = 0;
    const float perHex = kmPerHex(1) * 10000.0f;
    if (weight > 0 && perHex > 0.0f) {
        const float share = std::sqrt(static_cast<float>(weight) / perHex) * 100.0f;
        // The comparison comes before the cast so that a huge share never has to fit in an int.
        s = share >= 100.0f ? 100 : static_cast<int>(share);
    }
    s = std::clamp(s, 0, 100);
    gameHost().logLine("ARTCombat:",
                       printfText("%d kg/min weight of long range fire suppress entrenchment level in location %d,%d "
                                  "by %d%%.",
                                  weight, column, row, s));
    return 100 - s;
}

// Sums the stack twice, once as defending and once plain, and lets densityLimitedStrength combine
// the two.
int hexBombardmentDefence(int column, int row, int suppression)
{
    long long p = 0;
    long long q = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        p += getUnitStrength(unit, kBombardmentDefenceKind, kModeDefending, 0, suppression);
        q += getUnitStrength(unit, kBombardmentDefenceKind, kModePlain, 0, suppression);
    });
    if (p == 0 && q == 0)
        return 0;
    return densityLimitedStrength(static_cast<int>(std::min<long long>(p, INT_MAX)),
                                  static_cast<int>(std::min<long long>(q, INT_MAX)), 1);
}

int hexPassivePercent(int column, int row)
{
    // Only the hex's occupant is tested for being a ground unit; the count below then takes in
    // every unit of the hex.
    if (!isGroundUnit(hexOccupant(makeHexStackRef(column, row))))
        return 0;
    long long active = 0;
    long long passive = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        for (const EquipmentSlot& slot : unit->slots) {
            if (slot.number <= 0)
                continue;
            // An item whose type lies outside the table counts as passive, so it still adds to the
            // total.
            const bool isActive = slot.type >= 0 && slot.type < kEquipmentTypeCount &&
                                  hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::ActiveDefender);
            (isActive ? active : passive) += slot.number;
        }
    });
    if (active + passive == 0)
        return 0;
    // Rounds down: 30 active and 10 passive items give 25, while 2 active and 1 passive give 33.
    return static_cast<int>(passive * 100 / (active + passive));
}
