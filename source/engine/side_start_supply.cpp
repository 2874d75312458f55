// The supply step of a force at the start of a turn: supply levels, in-supply marks, the decay of
// units out of supply, air supply, and the supply each unit receives.
#include "engine/side_start_supply.h"

#include <algorithm>

#include "engine/supply_paths.h"
#include "model/unit_relations.h"
#include "model/calendar_figures.h"
#include "model/equipment_queries.h"
#include "model/formation_figures.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/supply_levels.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

bool onMapWithEquipment(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

// Looks at both icons of a unit, as either one may carry the type. A secondary icon of -1 means
// there is none and is not looked up.
bool hasIconType(const CUnitType* unit, int type)
{
    return isValidUnit(unit) && (iconTypeOf(unit->iconId) == type ||
                                 (unit->secondaryIconId != -1 && iconTypeOf(unit->secondaryIconId) == type));
}

// Weather affects supply only when the environment option is on and the advanced rules are not
// off.
bool weatherApplies()
{
    return !advancedRulesAreOff() && gameOptions.option[kOptionEnvironment] != 0;
}

}  // namespace

// Walks at most 9 units of the hex and stops at the first without equipment. A match needs the
// right icon type and a unitRelation of 0 to the asking unit. The walk does not skip the asking
// unit itself.
bool stackHasSupport(const CUnitType* unit, int column, int row, int kind)
{
    if (!onMapWithEquipment(unit) || !isOnMap(column, row))
        return false;
    CUnitType* other = hexOccupant(makeHexStackRef(column, row));
    for (int i = 0; i < 9 && unitHasEquipment(other); ++i, other = getNextUnitInHex(other)) {
        const bool matches = kind == 0 ? hasIconType(other, 0) || hasIconType(other, 1) : hasIconType(other, 123);
        if (matches && unitRelation(other, unit) == 0)
            return true;
    }
    return false;
}

// The unit's own hex is tried first, and the neighbours only if it has no match.
bool hasSupportNearby(const CUnitType* unit, int kind)
{
    if (!onMapWithEquipment(unit))
        return false;
    if (stackHasSupport(unit, unit->column, unit->row, kind))
        return true;
    return anyNeighbour(unit->column, unit->row, [&](int c, int r) { return stackHasSupport(unit, c, r, kind); });
}

// Lowers the supply of a unit that is cut off; replenishUnitSupply calls it before adding the
// unit's ration. Units in a water hex lose nothing.
void decayUnitSupply(CUnitType* unit)
{
    if (!onMapWithEquipment(unit) || makeHexRef(unit->column, unit->row).hexHasWater())
        return;
    const int periods = sixHourPeriodsPerTurn(scenarioCalendar.turnLength);
    // One point goes for each six-hour period and, after turn 0, one more. With 4 periods a supply
    // of 30 falls to 25, or to 26 on turn 0.
    unit->supply -= scenarioCalendar.currentTurn == 0 ? periods : periods + 1;
    unit->supply = std::clamp(unit->supply, 0, kMostUnitSupply);
    const int code = scenarioCalendar.turnLength;
    // A turn length code outside 0 to 10 counts as one hour, and so also takes the draw for
    // one-hour turns below.
    const int hours = code >= 0 && code <= 10 ? hoursPerTurn(code) : 1;
    // Short turns give back a point by chance; the draws belong to the replayed sequence.
    if (hours == 3) {
        // The draw stands before the supply test on purpose: in the other order a unit with no
        // supply would skip it and shift all later random numbers. A unit at 0 gets nothing back.
        if (rnd(1, 2) == 1 && unit->supply > 0)
            unit->supply += 1;
    } else if (hours == 1) {
        if (rnd(1, 6) != 1 && unit->supply > 0)
            unit->supply += 1;
    }
}

// Runs over the force twice. The first pass marks who is in supply and adds up the transport need
// of the rest; the second gives each unit its supply. They cannot be merged, because the air
// ration depends on the complete demand.
void replenishUnitSupply(int f)
{
    if (f < 0 || f > 1)
        return;
    // The levels have to be fresh before unitHexGivesSupply and the supply grid are consulted
    // below.
    updateSupplyLevels(f);
    long long demand = 0;
    const int first = f * kUnitsPerForce;
    const int last = first + kUnitsPerForce;
    for (int i = first; i < last; ++i) {
        CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit))
            continue;
        if (unitHexGivesSupply(unit)) {
            unit->characteristics |= kCharInSupply;
        } else {
            unit->characteristics &= ~kCharInSupply;
            demand += sumEquipmentValue(unit, kTransportRailSea) / 2;
        }
    }
    int ration = 0;
    if (demand != 0) {
        const long long periods = sixHourPeriodsPerTurn(scenarioCalendar.turnLength);
        // Index 1 is the current air capacity, as resetTransportCapacity leaves it. With 4
        // periods, a capacity of 500 and a demand of 2000, r is 104 * 500 / 2000 = 26. The ration
        // is the smallest of r, the force's supply and 33, and not below 0.
        const long long r = (periods + 100) * forceVariables.globalAircap[f][1] / demand;
        ration = static_cast<int>(std::max<long long>(0, std::min<long long>({r, forceNames[f].supply, 33})));
    }
    const bool nsr = gameOptions.option[kOptionNewSupplyRules] != 0;
    const bool highSupply = gameOptions.option[kOptionHighSupply] != 0;
    const bool night = isCurrentTurnNight();
    // Supply values do not change the transport ratio: one sweep of the force serves the pass.
    const int ratio = forceTransportTotals(f, 1).ratio();
    for (int i = first; i < last; ++i) {
        CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit))
            continue;
        const HexRef hex = makeHexRef(unit->column, unit->row);
        bool terrainRule = true;
        long long w = 0;
        const bool ground = isGroundUnit(unit);
        // A unit with icon type 111 counts as supplied wherever it stands, so it is spared the
        // decay and draws no air ration.
        const bool supplied = (unit->characteristics & kCharInSupply) != 0 || hasIconType(unit, 111);
        if (!supplied) {
            // Decay comes first, so its floor of 0 applies before the ration is added.
            decayUnitSupply(unit);
            w = ration;
            if (weatherApplies() && hex.isOnMap()) {
                const std::uint8_t weather = hex.tile->ownerAndWeather;
                if ((weather & kHexHeavyPrecipitation) != 0)
                    w = w / 2;
                else if ((weather & kHexLightPrecipitation) != 0)
                    w = 2 * w / 3;
            }
            // Units that are neither airborne nor of icon type 59 get half the air ration: 26 in
            // light rain or snow becomes 17, and then 8.
            if (!isAirborneUnit(unit) && !hasIconType(unit, 59))
                w = w / 2;
        } else {
            const long long m = supplyDeliveryPercentGiven(f, hex.tile->interdiction, ratio);
            const long long fs = formationSupplyValue(getUnitFormation(unit));
            const long long g = forceSupplyGrid[f][hexIndex(unit->column, unit->row)];
            if (!ground) {
                terrainRule = false;
                w = m * fs / 100;
            } else {
                // Levels 1 and 2 are free of the terrain reduction further down. Under the older
                // rules, with m = 90 and fs = 80, level 1 gives 72, level 2 gives 54, level 3
                // gives 36 and the remaining levels 18.
                const int level = bestSupplyLevel(unit->column, unit->row, f);
                if (level == 1 || level == 2)
                    terrainRule = false;
                if (nsr)
                    w = m * fs * g / 1000000;
                else if (level == 1)
                    w = m * fs / 100;
                else if (level == 2)
                    w = 3 * m * fs / 400;
                else if (level == 3 || (level == 0 && hasIconType(unit, 111)))
                    w = m * fs / 200;
                else
                    w = m * fs / 400;
                // The high supply option amounts to one and a half times the supply, but it
                // triples here and halves after the support steps, which changes the rounding.
                // With a supply unit near and no headquarters, 5 runs 15, 22, 14, 7; a single step
                // at the end would give 6.
                if (highSupply)
                    w = 3 * w;
                if (hasSupportNearby(unit, 1))
                    w = 3 * w / 2;
                if (!hasSupportNearby(unit, 0))
                    w = 2 * w / 3;
                if (highSupply)
                    w = w / 2;
            }
        }
        if (ground) {
            // The loss of a third is taken once, however many of these conditions hold. The New
            // Supply Rules do without it.
            if (terrainRule && !nsr && hex.isOnMap() &&
                (hex.hexHasMarsh() || (weatherApplies() && (hex.isMuddy() || hex.isSnowy())) ||
                 hex.hexHasFloodedMarsh() || hex.hexHasMountains()))
                w = 2 * w / 3;
            if (night)
                w = 2 * w / 3;
        }
        const bool committed = (unit->characteristics & kCharCommitted) != 0;
        if (committed)
            w = 2 * w / 3;
        if (isComputerControlled(f, false)) {
            // A handicap option of 2 is neutral, as 2 + 8 gives 10 tenths; 4 would give 12 tenths.
            const int h = computerPlayerActing != 0 ? 10 : GorrinHandicap + 8;
            w = w * h / 10;
        }
        // Every unit that gets this far receives at least 1 point, even if the reductions above
        // came to 0.
        w = std::clamp<long long>(w, 1, 150);
        // On turn 0 nothing is added, though the marks have been set and units out of supply have
        // already decayed.
        if (scenarioCalendar.currentTurn == 0)
            continue;
        // The cap applies to the whole sum and not just to the gain, so a committed or non-ground
        // unit standing above 100 is brought down to 100.
        const int cap = ground && !committed ? kMostUnitSupply : 100;
        unit->supply = static_cast<int>(std::clamp<long long>(unit->supply + w, 1, cap));
    }
}
