// Transport decisions of the formation planning pass: air transport, helicopter lift, ships,
// setting down units at sea, and dividing or integrating air-transportable units.
#include "opponent/transport_boarding.h"

#include <algorithm>
#include <string>

#include "combat/air_campaign.h"
#include "engine/disembarking.h"
#include "model/attack_orders.h"
#include "combat/fire_targets.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "engine/hex_rings.h"
#include "model/hex_texts.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/scenario_records.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_table.h"
#include "opponent/lift_objectives.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

int enemySide() { return 1 - currentSide; }

// A unit of one of the formation's 32 slots that is in the unit table, on the map and has
// equipment; null otherwise.
CUnitType* candidateUnit(const FormationRecord* formation, int slot)
{
    CUnitType* unit = unitAt(formation->units[slot]);
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return nullptr;
    return unit;
}

// From the second turn on, a side weaker in the air than its enemy plans no air transport.
bool airGateClosed()
{
    // Turn 0 leaves the gate open without summing either side. Later the comparison is strict, so
    // equal air values still allow air transport; for example 40 against 40 passes and 39 against
    // 40 closes the gate.
    return scenarioCalendar.currentTurn > 0 && sumSideAirValue(currentSide) < sumSideAirValue(enemySide());
}

bool isAttackStatus(int status)
{
    return status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
           status == kStatusBridgeAttack || status == kStatusAirfieldAttack || status == kStatusPortAttack;
}

bool isPlayablePort(int column, int row)
{
    // The playable test has to stay first: hex.tile is read only after it has passed.
    const HexRef hex = makeHexRef(column, row);
    return hex.isPlayableHex() && (hex.tile->conditionFlags & kHexAnchorage) != 0;
}

// A unit on deep water with no land crossing at its hex.
bool isAtSea(const CUnitType* unit)
{
    // A deep-water hex can still pass hexIsLandForPo when it also allows land movement and has
    // such a neighbour. A unit there does not count as at sea, and disembarkFormationAtStart sets
    // units down on just that kind of hex.
    return makeHexRef(unit->column, unit->row).hexHasDeepWater() && !hexIsLandForPo(unit->column, unit->row);
}

// Runs the objective question on the unit put into a carried status, then puts the record back
// as it was. The listeners hear of the trial status and of its end.
template <typename Question>
Objective askInTrialStatus(CUnitType* unit, bool (*enter)(CUnitType*), Question question)
{
    // The copy takes the entire record, so the status, both movement fields and anything the
    // question changes in this unit are undone together by one assignment. State kept outside the
    // record is not restored.
    const CUnitType saved = *unit;
    const bool told = enter(unit);
    if (told)
        notifyUnitChanged(getUnitIndex(unit));
    // The allowance is computed after enter() has changed the status, so the question sees a unit
    // with the full movement of its carried state. Moving this above the status change would
    // answer for the wrong way of moving.
    const int allowance = computeUnitMovementAllowance(unit);
    unit->movementLeft = allowance;
    unit->fullMovement = allowance;
    const Objective objective = question(unit);
    *unit = saved;
    if (told)
        notifyUnitChanged(getUnitIndex(unit));
    return objective;
}

bool enterAirTransport(CUnitType* unit)
{
    const int status = unitStatus(unit);
    if (status == kStatusAirTransported)
        return false;
    // The upper 16 bits hold an earlier status. An attack status is dropped and the upper half
    // stays as it was; any other status is moved up, so a status of 5 gives 5 in the upper half
    // and air transport in the lower.
    if (isAttackStatus(status))
        unit->status = (unit->status & 0xFFFF0000u) | kStatusAirTransported;
    else
        unit->status = (static_cast<std::uint32_t>(status) << 16) | kStatusAirTransported;
    return true;
}

bool enterHelicopterLift(CUnitType* unit)
{
    // Unlike air transport, the lift overwrites the whole status word and keeps nothing in the
    // upper half. The result does not say whether the status changed, only whether listeners are
    // to be told; for other ground units the trial stays silent.
    const int status = unitStatus(unit);
    if (status == kStatusHelicopterLifted)
        return false;
    unit->status = kStatusHelicopterLifted;
    return status == kStatusAttack || status == kStatusNuclearAttack || status == kStatusLimitedAttack ||
           status == kStatusBridgeAttack || isAirUnit(unit) || isHelicopterUnit(unit);
}

bool objectiveElsewhere(const Objective& objective, const CUnitType* unit)
{
    // An objective off the map and one on the unit's own hex both count as no reason to lift.
    return isOnMap(objective.column, objective.row) &&
           !(objective.column == unit->column && objective.row == unit->row);
}

bool isLiftCandidate(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

}  // namespace

bool hexIsLandForPo(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.hexAllowsLandMovement())
        return false;
    // Either zone bars the hex, whichever side is to move, since currentSide is not consulted.
    if ((hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
        return false;
    // A lone land hex surrounded by water fails here, because a unit set down on it could not go
    // on by land.
    return anyNeighbour(column, row, [](int c, int r) { return makeHexRef(c, r).hexAllowsLandMovement(); });
}

bool trialAirLift(CUnitType* unit)
{
    if (!isLiftCandidate(unit))
        return false;
    const Objective objective =
        askInTrialStatus(unit, enterAirTransport, [](CUnitType* u) { return airLiftObjective(u); });
    return objectiveElsewhere(objective, unit);
}

bool trialHelicopterLift(CUnitType* unit)
{
    if (!isLiftCandidate(unit))
        return false;
    const Objective objective =
        askInTrialStatus(unit, enterHelicopterLift, [](CUnitType* u) { return helicopterLiftObjective(u); });
    return objectiveElsewhere(objective, unit);
}

bool seesSeaborneObjective(CUnitType* unit)
{
    if (!isLiftCandidate(unit))
        return false;
    // The question is put with true here, where unitObjective passes false for a unit already at
    // sea. No trial status is set, so there is nothing to restore. A target that the unit can
    // already fire on is refused, as no crossing is needed for it.
    const Objective target = seaborneObjective(unit, true);
    if (!isOnMap(target.column, target.row) || (target.column == unit->column && target.row == unit->row) ||
        canFireOnHex(unit, target.column, target.row))
        return false;
    return isPlayablePort(target.column, target.row) || makeHexRef(target.column, target.row).hexHasDeepWater();
}

void boardAircraftForFormation(int formation, int round)
{
    FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr || round < 0 || round > 1 || airGateClosed())
        return;
    // Taken once before the loop, so units that board during this call do not change the answer
    // for later slots.
    const bool airborne = formationHasAirborneUnit(record);
    for (int slot = 0; slot < kUnitsPerFormation; ++slot) {
        CUnitType* unit = candidateUnit(record, slot);
        if (unit == nullptr)
            continue;
        const bool support = isSupportOrDefensiveUnit(unit);
        // Support units follow by air only where the formation's airborne units went first.
        const bool taken = round == 0 ? !support : support && airborne;
        // The trial rewrites the unit's record for a moment and may notify listeners, so it runs
        // only after the cheaper boarding test has passed.
        if (taken && canBoardAircraft(unit) && trialAirLift(unit))
            boardAircraft(unit);
    }
}

void boardHelicoptersForFormation(int formation, int round)
{
    FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr || round < 0 || airGateClosed() || round > 2 || !formationHasAirTransportableUnit(record))
        return;
    // Rounds 0 and 1 take air-transportable units outside the support group; round 2 takes support
    // units, air-transportable or not. Each slot is looked up afresh, so a unit changed by an
    // earlier division or integration is tested in its present state.
    for (int slot = 0; slot < kUnitsPerFormation; ++slot) {
        CUnitType* unit = candidateUnit(record, slot);
        if (unit == nullptr)
            continue;
        const bool support = isSupportOrDefensiveUnit(unit);
        const bool taken = round < 2 ? isAirTransportableUnit(unit) && !support : support;
        if (!taken)
            continue;
        if (canBoardHelicopters(unit) && trialHelicopterLift(unit))
            boardHelicopters(unit);

        // This is reached whether or not the unit has just boarded. Round 0 divides units that
        // have no enemy beside them, or any divisible unit when bugging out; round 1 does the
        // reverse and integrates units in contact, except when bugging out.
        const bool enemyAdjacent = findAdjacentForceHex(unit->column, unit->row, enemySide());
        if (round == 0) {
            if (canDivideUnit(unit) && (poLocalOrders == kLocalBugOut || !enemyAdjacent))
                divideUnit(unit, true, false);
        } else if (round == 1) {
            int equipmentSlot = 0;
            if (firstEquipmentSlot(unit, true, equipmentSlot) && !isSpecialForcesUnit(unit) &&
                poLocalOrders != kLocalBugOut && enemyAdjacent && canRecombineUnit(unit)) {
                // The log line uses the returned unit, because `unit` was only the part from which
                // the integration started.
                const CUnitType* whole = recombineUnit(unit, true);
                poLogf(0, "Integrating unit %s.", std::string(unitName(whole)).c_str());
            }
        }
    }
}

void disembarkFormationAtStart(int formation)
{
    FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr)
        return;
    for (int slot = 0; slot < kUnitsPerFormation; ++slot) {
        CUnitType* unit = candidateUnit(record, slot);
        if (unit == nullptr)
            continue;
        // The two hex tests together pick out deep water that also counts as land: open sea fails
        // the second and an inland hex the first.
        if (makeHexRef(unit->column, unit->row).hexHasDeepWater() && hexIsLandForPo(unit->column, unit->row) &&
            unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit) &&
            canDisembark(unit))
            disembarkUnit(unit, true);
    }
}

void boardShipsForFormation(int formation, int round)
{
    FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr || round < 0 || round > 2)
        return;
    // A track number out of range (an event may set one) leaves the formation without objective.
    const int track = forceVariables.currentTrack[currentSide];
    // With the off-map substitute the isOnMap test below fails for each slot, so nobody boards.
    // The first objective serves only as this gate; the actual destination is judged by
    // seesSeaborneObjective.
    const Objective first =
        track >= 0 && track < kObjectiveTracks ? record->objectives[track][0] : Objective{kOffMap, kOffMap, 0};
    for (int slot = 0; slot < kUnitsPerFormation; ++slot) {
        CUnitType* unit = candidateUnit(record, slot);
        if (unit == nullptr || hasAttackOrder(unit))
            continue;
        const bool support = isSupportOrDefensiveUnit(unit);
        // Round 1 also takes commandos and marines that are not support units, so those that did
        // not board in round 0 get a second chance.
        const bool taken = round == 0 ? isCommandoOrMarineUnit(unit) : round == 1 ? !support : support;
        if (!taken || !isOnMap(first.column, first.row))
            continue;
        // A unit on land with a reachable enemy within 3 hexes has a fight where it stands.
        if (!isAtSea(unit) && reachableForceRing(unit->column, unit->row, enemySide()) < 4)
            continue;
        if (unitStatus(unit) == kStatusAirTransported || !canBoardShips(unit) || isHelicopterUnit(unit))
            continue;
        // Name and place are copied before boarding, so the log shows the unit as it stood when
        // the decision was made.
        const std::string name(unitName(unit));
        const std::string where = locationText(unit->column, unit->row);
        if (seesSeaborneObjective(unit)) {
            boardShips(unit);
            unitPoLogf(9, "          PO unit %s at %s boards ship.", name.c_str(), where.c_str());
        } else {
            unitPoLogf(9, "          PO unit %s at %s sees no seaborne objective.", name.c_str(), where.c_str());
        }
    }
}
