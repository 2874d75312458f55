// Readiness recovery and attrition of a force's units at the start of a turn.
#include "engine/readiness.h"

#include <algorithm>

#include "combat/retreat.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_figures.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/supply_levels.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

// Raises the readiness of a force's units at its turn start and then wears down its ground units.
// Recovery comes first for each unit, so attrition reads the readiness just set. The gain starts
// from the time scale factor, is adjusted for the unit's condition and the computer's handicap,
// and the result is held between the scenario's minimum and the unit's supply. One set of
// transport totals is carried through the sweep and reduced with each loss, which makes the unit
// order matter.
void recoverReadiness(CUnitType* unit, int force)
{
    long long e = computeTimeScaleFactor(true);
    if (isAirUnit(unit) || isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) ||
        isReconHelicopterUnit(unit)) {
        const int proficiency = isValidUnit(unit) ? unit->proficiency : 0;
        e = std::clamp<long long>(e * proficiency / 100, 1, 100);
    }
    // Each cut rounds down in turn: 15 becomes 10 when committed, 5 when also out of supply and 2
    // on a contaminated hex.
    if ((unit->characteristics & kCharCommitted) != 0)
        e = 2 * e / 3;
    if ((unit->characteristics & kCharInSupply) == 0)
        e = e / 2;
    if ((terrainGrid[hexIndex(unit->column, unit->row)].conditionFlags & kHexContaminated) != 0)
        e = e / 2;
    if (isGameInPlay() && (computerSides == 3 || computerSides == force)) {
        // In tenths: GorrinHandicap 4 gives 12, a fifth more, while a nonzero computerPlayerActing
        // gives exactly 10, no change.
        const int h = computerPlayerActing != 0 ? 10 : GorrinHandicap + 8;
        e = e * h / 10;
    }
    const int minimum = scenarioVariables.minimumReadiness;
    // The cap can also lower readiness: 80 with supply 50 and minimum 33 ends at 50.
    const long long cap = std::max<long long>(minimum, std::min(unit->supply, 100));
    unit->readiness = static_cast<int>(std::max<long long>(minimum, std::min<long long>(unit->readiness + e, cap)));
}

// Items lost to attrition leave the force's transport totals, so that the next unit's hex
// supply reads the totals as a fresh sweep of the force would.
void removeFromTotals(TransportTotals& totals, const CUnitType* unit, int type, int before, int after)
{
    // Three units of capacity go with each lost item, so a drop from 10 to 8 takes off 6.
    if (equipmentIndexIsValid(type) && hasEquipmentFlag(equipmentTable[type], EquipmentFlag::Transport) &&
        unitTransportCounts(unit))
        totals.capacity -= 3LL * (before - after);
    totals.need -= equipmentTransportWeight(type, kTransportSupply, before) -
                   equipmentTransportWeight(type, kTransportSupply, after);
}

void sufferAttrition(CUnitType* unit, int force, TransportTotals& totals)
{
    // A unit in supply escapes attrition if its hex still gets at least the force's
    // extendedSupply; one out of supply has no such way out.
    const bool inSupply = (unit->characteristics & kCharInSupply) != 0;
    if (inSupply &&
        hexSupplyPercentGiven(unit->column, unit->row, force, totals.ratio()) >= forceVariables.extendedSupply[force])
        return;
    const bool valid = isValidUnit(unit);
    const long long r = valid ? unit->readiness : 0;
    const long long s = valid ? unit->supply : 0;
    const long long p = valid ? unit->proficiency : 0;
    // With supply 20, proficiency 50 and readiness 40 above the minimum this is 100 - 30 - 50 =
    // 20. At the minimum, readiness drops out and it is 30.
    const long long base = r > scenarioVariables.minimumReadiness ? 100 - (s + r) / 2 - p : 100 - p - s;
    const int code = scenarioCalendar.turnLength;
    const long long hours = code >= 0 && code <= 10 ? hoursPerTurn(code) : 1;
    // Scales a weekly percentage (168 hours) to the turn, in hundredths of a percent: 20 over 84
    // hours gives 1000, or 10 percent.
    const long long hundredths = base * hours * 100 / 168;
    if (hundredths <= 0)
        return;
    for (EquipmentSlot& slot : unit->slots) {
        const int n = slot.number;
        if (n <= 0)
            continue;
        // t is in hundredths of an item: 15 items at 1000 give 150, so one is lost for certain and
        // a second with a chance of 50 in 100.
        const long long t = n * hundredths / 100;
        long long k = t / 100;
        const long long q = t - 100 * k;
        // Rounding draw, spread draw, spread value: the order replays depend on.
        if (q != 0 && rnd(1, 100) <= q)
            ++k;
        // The larger the slot, the likelier this shift of the loss; the clamp below keeps it
        // between 0 and n.
        if (rnd(1, 100) < n)
            k += rnd(0, 2) - 1;
        const int loss = static_cast<int>(std::clamp<long long>(k, 0, n));
        slot.number -= loss;
        removeFromTotals(totals, unit, slot.type, n, slot.number);
        if (slot.type >= 0 && slot.type < kEquipmentTypeCount) {
            ReplacementNode& pool = replacementPools[force][slot.type];
            (inSupply ? pool.available : pool.inventory) += loss;
        }
    }
    if (!unitHasEquipment(unit)) {
        evaporateUnit(unit, false, true);
        liftUnitFromHex(unit, false, true);
    }
}

}  // namespace

void updateReadinessAtSideStart(int force)
{
    if (force < 0 || force > 1)
        return;
    TransportTotals totals = forceTransportTotals(force, 2);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        recoverReadiness(unit, force);
        if (isGroundUnit(unit))
            sufferAttrition(unit, force, totals);
    }
}
