// Side-wide steps of the computer player's planning pass: idle artillery into tactical reserve,
// digging in late in the turn, and concentrating idle units on the planned assaults.
#include "opponent/artillery_reserve.h"

#include <string>

#include "engine/assault_checks.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "engine/tactical_reserve.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/assault_list.h"
#include "opponent/computer_moves.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

// Gives the unit's formation by its force and its entry in unitFormationIndex. An index of
// kUnitCount or more gives null instead of a read past that table, and formationAt's answer is
// passed on as it is, so callers test for null.
const FormationRecord* formationOf(const CUnitType* unit)
{
    const int index = getUnitIndex(unit);
    return index < kUnitCount ? formationAt(unitForce(unit), unitFormationIndex[index]) : nullptr;
}

// A unit without a formation counts as not holding still, so poArtilleryReserve may still put it
// into reserve.
bool formationHoldsStill(const CUnitType* unit)
{
    const FormationRecord* formation = formationOf(unit);
    if (formation == nullptr)
        return false;
    return isStaticTypeOrders(formationOrders(formation));
}

// Makes a std::string so that c_str() ends in a zero for the %s of the log calls; the temporary
// lives until the call is over.
std::string nameOf(const CUnitType* unit) { return std::string(unitName(unit)); }

}  // namespace

void poArtilleryReserve()
{
    forEachSideUnitOnMap([](CUnitType* unit) {
        if (!isBombardmentUnit(unit) || isTransportLocked(unit) || !isUnitShownOnMap(unit, true) ||
            !isGroundUnit(unit) || formationHoldsStill(unit))
            return;
        // A gun with an attack to carry out or still pending keeps it. One already in reserve is
        // passed over, so running the step again neither rewrites its status nor logs it twice.
        if (canExecuteAttackOrder(unit) || hasPendingAttackOrder(unit) || unitStatus(unit) == kStatusTacticalReserve)
            return;
        // The whole status word: an idle gun has no order to return to.
        replaceUnitStatus(unit, kStatusTacticalReserve);
        unitPoLogf(3, "PO unit %s artillery tactical reserve at location %d,%d.", nameOf(unit).c_str(), unit->column,
                   unit->row);
    });
}

void poDigIn()
{
    const bool high = poIntelligenceLevel() >= 2;
    forEachSideUnitOnMap([&](CUnitType* unit) {
        const int status = unitStatus(unit);
        // At level 2 and above, units already defending, entrenched or in reserve go through
        // enterTacticalReserve as well; below that only moving units do. Any other status, an
        // attack for instance, is left alone at every level.
        const bool settled =
            status == kStatusDefending || status == kStatusEntrenched || status == kStatusTacticalReserve;
        if (status != kStatusMoving && !(high && settled))
            return;
        enterTacticalReserve(unit);
        unitPoLogf(2, "PO unit %s digs in at location %d,%d.", nameOf(unit).c_str(), unit->column, unit->row);
    });
}

void concentrateForceAssaults()
{
    if (!isComputerPlaying(true))
        return;
    unitPoLog(2, "    PO concentrateForceAssaults");
    AssaultList list;
    scoreAssaultList(list);
    forEachSideUnitOnMap([&](CUnitType* unit) {
        if (isAirUnit(unit) || canExecuteAttackOrder(unit) || isUnitLateForAssault(unit))
            return;
        // Each hit replaces the previous order: the unit keeps the last assaultable entry.
        for (int i = 0; i < list.count; ++i) {
            const AssaultItem& item = list.items[i];
            if (isOnMap(item.column, item.row) && canAssaultHex(unit, item.column, item.row, false))
                poAddToAttack(unit, item.column, item.row);
        }
    });

    // The pass above may have given units new targets, so the list is scored afresh before guns
    // are matched to it.
    scoreAssaultList(list);
    if (poIntelligenceLevel() < 2)
        return;
    forEachSideUnitOnMap([&](CUnitType* unit) {
        if (!isBombardmentUnit(unit) || hasPendingAttackOrder(unit))
            return;
        const FormationRecord* formation = formationOf(unit);
        // Only emphasis 1 and 2 add bombardments here, while joinNearbyAssaults accepts any
        // emphasis from 1 up.
        if (formation == nullptr || (formation->emphasis != 1 && formation->emphasis != 2))
            return;
        // The pending-order test was made once before this loop, so a first bombardment does not
        // end it: poAddToBombardment is called for each entry the gun can reach.
        for (int i = 0; i < list.count; ++i) {
            const AssaultItem& item = list.items[i];
            if (isOnMap(item.column, item.row) && !isUnitLateForAssault(unit) &&
                canBombardHex(unit, item.column, item.row))
                poAddToBombardment(unit, item.column, item.row);
        }
    });
}
