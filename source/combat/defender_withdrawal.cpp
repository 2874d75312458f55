// The defenders giving way: retreat of a beaten hex stack, air and naval units leaving a stormed
// hex, held marks and the attack-order tests of a hex.
#include "combat/defender_withdrawal.h"

#include <string>
#include <vector>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "combat/bombardment.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/fleet_bombardment.h"
#include "combat/fire_targets.h"
#include "engine/assault_checks.h"
#include "model/hex_stack_queries.h"
#include "base/text_helpers.h"
#include "combat/retreat.h"
#include "combat/unit_gunnery.h"
#include "combat/support_fire.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/scenario_state.h"
#include "model/unit_record.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "model/random_numbers.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_quality.h"
#include "model/unit_table.h"

namespace {

// The stack of a hex as it stands now: retreats and losses change the chain while it is worked.
std::vector<CUnitType*> stackSnapshot(int column, int row)
{
    // The copy holds pointers, not unit data, so callers test each unit again before acting on it.
    std::vector<CUnitType*> units;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { units.push_back(unit); });
    return units;
}

// Used on units from a snapshot, which may have left the hex since it was taken.
bool standsAt(const CUnitType* unit, int column, int row)
{
    return isUnitInTable(unit) && unit->column == column && unit->row == row;
}

bool isBeaten(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusRetreated || status == kStatusRouted;
}

bool isFireUnit(const CUnitType* unit)
{
    return isBombardmentUnit(unit) || isHeadquartersUnit(unit) || isCoastalArtilleryUnit(unit);
}

// A routed unit stays Routed; only units not yet beaten are set to Retreated.
void giveWay(CUnitType* unit)
{
    if (!isBeaten(unit))
        setUnitStatus(unit, kStatusRetreated);
}

// The first unit of the stack decides whose units are marked with bit 0x1000; units of the other
// force are left alone. Nothing happens when the hex is empty or its first unit has no equipment.
void setHeldMark(int column, int row, bool held)
{
    CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    if (!isUnitInTable(head) || !unitHasEquipment(head))
        return;
    const int force = unitForce(head);
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) != force || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            return;
        if (held)
            unit->characteristics |= 0x1000u;
        else
            unit->characteristics &= ~0x1000u;
    });
}

// The unit must hold an attack order as well as point at the hex, so a leftover target does not
// count by itself.
bool aimsAt(const CUnitType* unit, int column, int row)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) && hasAttackOrder(unit) &&
           unit->targetColumn == column && unit->targetRow == row;
}

// Callers use `force` only after a true answer, because 1 - force then picks the enemy's half of
// the unit table.
bool hexHeadStands(int column, int row, int& force)
{
    const CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    force = unitForce(head);
    return isUnitOnMap(head) && unitHasEquipment(head);
}

}  // namespace

// Works in passes: fire units leave, beaten units may split, the beaten ones retreat, and those
// left behind may be lost. The stack is read anew between passes because each one can change it.
bool retreatHexStack(int column, int row, int rounds, int entryArgument, bool& evaporated)
{
    evaporated = false;
    CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    if (!isUnitInTable(head) || !unitHasEquipment(head))
        return false;
    // Taken before any unit moves. Mode 2, for a passive share above 90 percent, later costs stuck
    // units their quality check.
    const int mode = hexPassivePercent(column, row) > 90 ? 2 : 0;
    std::vector<CUnitType*> stack = stackSnapshot(column, row);
    bool anyBeaten = false;
    for (const CUnitType* unit : stack)
        anyBeaten = anyBeaten || isBeaten(unit);
    // Without a beaten unit nothing moves, and the held marks stay as they are.
    if (!anyBeaten)
        return false;

    bool retreated = false;
    for (CUnitType* unit : stack) {
        if (!standsAt(unit, column, row) || !isFireUnit(unit))
            continue;
        // Once one unit of the stack is beaten, its fire units give way too, even those that were
        // not beaten themselves.
        giveWay(unit);
        // The call stands left of the || so that it runs for each fire unit; the other way round,
        // the first success would stop all later retreats.
        retreated = attemptRetreat(unit, true, entryArgument) || retreated;
    }

    stack = stackSnapshot(column, row);
    for (CUnitType* unit : stack) {
        if (isFireUnit(unit) || !isBeaten(unit))
            continue;
        // A unit of proficiency 70 splits on rolls of 71 to 100, if it can be divided. The parts
        // join the walk below where they stand in the hex's chain.
        if (rnd(1, 100) > unit->proficiency && canDivideUnit(unit))
            divideUnit(unit, false, false);
    }

    // The next link is read before a unit moves: a unit that leaves takes its link with it.
    std::vector<CUnitType*> lossCandidates;
    CUnitType* unit = hexOccupant(makeHexStackRef(column, row));
    // The walk follows the live chain, not a snapshot, and stops after 9 units or at the first one
    // without equipment.
    for (int visited = 0; visited < 9 && isUnitInTable(unit) && unitHasEquipment(unit); ++visited) {
        CUnitType* next = getNextUnitInHex(unit);
        if (isBeaten(unit)) {
            // A fire unit still here has already failed to retreat above, so it gets no second
            // try.
            if (isFireUnit(unit))
                lossCandidates.push_back(unit);
            else if (attemptRetreat(unit, true, entryArgument))
                retreated = true;
            else
                lossCandidates.push_back(unit);
        }
        unit = next;
    }

    if (rounds != 11) {
        for (CUnitType* lost : lossCandidates) {
            // Checked again because an earlier loss in this loop may have changed the unit.
            if (!isUnitOnMap(lost) || !unitHasEquipment(lost))
                continue;
            // In mode 2 the unit is lost without a roll; otherwise it is lost only when it fails
            // the quality check.
            if (mode == 2 || !rollUnitQualityCheck(lost, 100)) {
                evaporateUnit(lost, true, false);
                liftUnitFromHex(lost, false, true);
                evaporated = true;
            }
        }
    }
    // Units that remain after a retreat no longer count as holding the hex.
    clearHexHeld(column, row);
    return retreated;
}

// Ships are set to Retreated before they try to leave, unlike in retreatSeagoingNavalUnits. The
// result is not used, so a ship that cannot get away stays in the hex.
void withdrawNavalFromBattle(int column, int row)
{
    for (CUnitType* unit : stackSnapshot(column, row)) {
        if (!standsAt(unit, column, row) || !isSeagoingNavalUnit(unit))
            continue;
        giveWay(unit);
        attemptRetreat(unit, true, 0);
    }
}

void rebaseHexAirUnits(int column, int row)
{
    // Walking a snapshot keeps the loop sound while rebasing takes units out of the stack.
    for (CUnitType* unit : stackSnapshot(column, row))
        if (standsAt(unit, column, row) && isAirUnit(unit))
            rebaseAirUnit(unit, true);
}

void retreatSeagoingNavalUnits(int column, int row)
{
    for (CUnitType* unit : stackSnapshot(column, row))
        if (standsAt(unit, column, row) && isSeagoingNavalUnit(unit))
            attemptRetreat(unit, true, 1);
}

// Spares nothing that flies or sails, so units that could still escape must be moved out
// beforehand.
void evaporateAirAndNavalUnits(int column, int row)
{
    for (CUnitType* unit : stackSnapshot(column, row)) {
        if (!standsAt(unit, column, row) || !(isAirUnit(unit) || isSeagoingNavalUnit(unit)))
            continue;
        evaporateUnit(unit, true, false);
        liftUnitFromHex(unit, false, true);
    }
}

void clearAirAndNavalUnits(int column, int row)
{
    // The order matters: aircraft and ships get their chance to leave first, and only what is
    // still in the hex is then destroyed.
    rebaseHexAirUnits(column, row);
    retreatSeagoingNavalUnits(column, row);
    evaporateAirAndNavalUnits(column, row);
    gameHost().redrawHex(column, row);
}

void markHexHeld(int column, int row)
{
    setHeldMark(column, row, true);
}

void clearHexHeld(int column, int row)
{
    setHeldMark(column, row, false);
}

// Empty slots are passed over, so a battle without attackers answers true.
bool battleHasNoReadyAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (aimsAt(unit, battle.column, battle.row) && canExecuteAttackOrder(unit))
            return false;
    return true;
}

void callOffReadyAttackers(BattleLocation& battle)
{
    // The loop takes each slot by reference, so clearing it changes the battle record itself.
    // Attackers that are not ready keep their slots.
    for (CUnitType*& slot : battle.attackers) {
        CUnitType* unit = slot;
        if (!aimsAt(unit, battle.column, battle.row) || !canExecuteAttackOrder(unit))
            continue;
        slot = nullptr;
        abortUnitAttack(unit, false);
    }
}

// Searches the whole enemy half of the unit table, not just one battle's attackers. A hex without
// a standing defender answers true at once.
bool noEnemyAttackerReady(int column, int row)
{
    int force = 2;
    if (!hexHeadStands(column, row, force))
        return true;
    const int enemy = 1 - force;
    for (int i = enemy * kUnitsPerForce; i < (enemy + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (aimsAt(unit, column, row) && canExecuteAttackOrder(unit))
            return false;
    }
    return true;
}

// Looks for orders still pending rather than ones ready to be carried out. True also comes back
// for a hex without a standing defender, so it does not prove that an attacker exists.
bool enemyAttackerPending(int column, int row)
{
    int force = 2;
    if (!hexHeadStands(column, row, force))
        return true;
    const int enemy = 1 - force;
    for (int i = enemy * kUnitsPerForce; i < (enemy + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (aimsAt(unit, column, row) && hasPendingAttackOrder(unit))
            return true;
    }
    return false;
}

int airCounterattack(BattleLocation& battle, CUnitType* unit, int force, std::string& text, float fireFactor,
                     bool outsideBattle)
{
    int column = kOffMap;
    int row = kOffMap;
    // A given unit fixes the target hex; without one, the strongest attacking hex of `force` is
    // looked up. `force` is the attacking side, and the report names the other side as the one
    // striking back.
    if (isUnitInTable(unit)) {
        column = unit->column;
        row = unit->row;
    } else {
        findStrongestAttackerHex(battle, force, column, row);
    }
    if (column != kOffMap && force >= 0 && force <= 1) {
        text = printfText("%s Air counterattack %s %s.", prefixedName(forceName(1 - force)).c_str(),
                          BOMBARD_LOCATION_STRING, locationText(column, row).c_str());
        if (text.size() > 131)
            text.resize(131);
        gameHost().logLine("FleetCombat:", text);
        markHexUnitsEngaged(column, row, outsideBattle ? 1 : 0);
        // The battle record is pointed at the struck hex while the aircraft fire, and its own hex
        // is put back afterwards, before the seaborne hits are resolved.
        const int battleColumn = battle.column;
        const int battleRow = battle.row;
        battle.column = column;
        battle.row = row;
        for (CUnitType* flier : battle.targets) {
            if (!isValidUnit(flier) || !isUnitOnMap(flier) || !unitHasEquipment(flier) || !isAirUnit(flier) ||
                !canFireOnHex(flier, column, row))
                continue;
            // Each aircraft gets a target and attack status before it is entered in the inventory
            // and fires.
            flier->targetColumn = column;
            flier->targetRow = row;
            setUnitStatus(flier, kStatusAttack);
            addToCombatInventory(flier, 0);
            fireUnitAtBattleHex(battle, flier, true, true, fireFactor, 0, outsideBattle);
            // Only a survivor gets its earlier status back and its target cleared; an aircraft
            // lost in the strike is left as it is.
            if (isUnitOnMap(flier) && unitHasEquipment(flier)) {
                setUnitStatus(flier, previousUnitStatus(flier));
                flier->targetColumn = kOffMap;
            }
        }
        battle.column = battleColumn;
        battle.row = battleRow;
    }
    // Removes naval aircraft from the struck hex until the rest fit its capacity. The loop also
    // ends when a removal fails, so it cannot run forever.
    while (hexNavalAirCapacity(column, row, 3) < countNavalAirUnits(column, row) &&
           evaporateStrandedNavalAir(column, row)) {
    }
    return resolveSeaborneHits(battle, outsideBattle);
}
