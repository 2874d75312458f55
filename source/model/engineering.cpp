// Engineering orders on the unit's own hex: rail and bridge repair, bridge demolition, digging in.
#include "model/engineering.h"

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_figures.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"

namespace {

// The gate shared by both repairs and the demolition test; digInUnit makes its own checks, because
// it also works outside play.
bool rulesAllowEngineering(const CUnitType* unit)
{
    return scenarioVariables.scenarioIsOver == 0 && !advancedRulesAreOff() && isActiveOnMap(unit);
}

bool isInTransport(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return isStatus23Unit(unit) || status == kStatusOnTrain || status == kStatusAirTransported ||
           status == kStatusHelicopterLifted;
}

bool hasBrokenRail(const CUnitType* unit)
{
    const HexRef hex = unitHexRef(unit);
    // The playable test comes first because the tile is read only for a hex that passes it.
    return hex.isPlayableHex() && hex.tile->has(kFeatureBrokenRail);
}

int engineeringStrength(const CUnitType* unit, int kind) { return getUnitStrength(unit, kind, 0, 1, 0); }

// The attempt always costs the unit its turn.
bool attemptRepair(CUnitType* unit, int strength)
{
    // The comparison is strict: strength 30 succeeds on rolls 1 to 29, and strength 1 cannot
    // succeed.
    const bool success = rnd(1, 100) < strength;
    unit->characteristics |= kCharCommitted;
    unit->movementLeft = 0;
    return success;
}

void stepDigInStatus(CUnitType* unit)
{
    const int status = unitStatus(unit);
    // One step per call. Only Defending and Entrenched move up the ladder; every other status
    // leads to Defending.
    const int next = status == kStatusDefending    ? kStatusEntrenched
                     : status == kStatusEntrenched ? kStatusFortified
                                                   : kStatusDefending;
    unit->status = static_cast<std::uint32_t>(next);
    notifyUnitChanged(getUnitIndex(unit));
}

}  // namespace

bool tryRepairRail(CUnitType* unit, bool testOnly)
{
    // Unlike the bridge repair, this order does not refuse a unit that is in transport.
    if (!rulesAllowEngineering(unit) || !hasBrokenRail(unit) || unit->movementLeft <= 0)
        return false;
    const int strength = engineeringStrength(unit, kStrengthRailRepair);
    if (strength == 0)
        return false;
    // A test returns before attemptRepair, so it uses no draw and leaves the unit's movement as it
    // was.
    return testOnly || attemptRepair(unit, strength);
}

bool tryRepairBridge(CUnitType* unit, bool testOnly)
{
    if (!rulesAllowEngineering(unit) || isInTransport(unit) || !unitHexRef(unit).bridgeState(1) ||
        unit->movementLeft <= 0)
        return false;
    const int strength = engineeringStrength(unit, kStrengthEngineering);
    if (strength == 0)
        return false;
    return testOnly || attemptRepair(unit, strength);
}

// Only answers whether demolition is possible. It asks for neither engineering strength nor
// movement left, and water in the hex, deep or shallow, rules it out.
bool canDestroyBridge(const CUnitType* unit)
{
    if (!rulesAllowEngineering(unit) || isInTransport(unit))
        return false;
    const HexRef hex = unitHexRef(unit);
    return hex.bridgeState(0) && !hex.hexHasDeepWater() && !hex.hexHasShallowWater();
}

void digInUnit(CUnitType* unit)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit) || !isGroundUnit(unit) ||
        isHelicopterUnit(unit))
        return;
    // Outside play the step is certain: no draws, no movement spent, and no addEntrenchment.
    if (!isGameInPlay()) {
        stepDigInStatus(unit);
        return;
    }
    const int rate = scenarioVariables.entrenchmentRate;
    if (advancedRulesAreOff() || unit->movementLeft <= 0 || rate == 0)
        return;
    // Draw order: hex roll always, status roll unless defending or entrenched, quality check
    // always, rate roll only after a passed check.
    const HexRef hex = unitHexRef(unit);
    // The hex's level and the rated strength add up to a percentage: a sum of 60 succeeds on rolls
    // 1 to 60.
    bool success = hex.hexEntrenchmentLevel() +
                       applyEntrenchmentRate(hexTotalStrengthKind8(unit->column, unit->row)) >=
                   rnd(1, 100);
    const int status = unitStatus(unit);
    if (status != kStatusDefending && status != kStatusEntrenched && rnd(1, 100) <= rate)
        success = true;
    // `success` stands last on purpose. Were it first, an earlier success would skip the quality
    // check and its rate roll, and shift all later draws.
    const bool step = (rollUnitQualityCheck(unit, 100) && rnd(1, 100) <= rate) || success;
    if (step)
        stepDigInStatus(unit);
    // Digging costs the unit its movement and adds to the entrenchment even when no status step
    // was won.
    unit->movementLeft = 0;
    addEntrenchment(unit);
}
