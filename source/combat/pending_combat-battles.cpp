// Stand-ins for the combat services the battle code calls before their owners land them.
#include "combat/pending_combat-battles.h"

#include <cstring>

#include "combat/combat_inventory.h"
#include "engine/engine_state.h"
#include "engine/unit_selection.h"
#include "model/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

int itemsOf(const CUnitType* unit)
{
    long long items = 0;
    for (const EquipmentSlot& slot : unit->slots)
        if (slot.number > 0)
            items += slot.number;
    return static_cast<int>(std::min<long long>(items, 1000000000));
}

}  // namespace

// stand-in until combat-fire lands
int attackDirectionCount(const BattleLocation& battle)
{
    int directions[6][2];
    int count = 0;
    for (const CUnitType* unit : battle.attackers) {
        if (!isBattleAttacker(unit) || !areHexesAdjacent(unit->column, unit->row, battle.column, battle.row))
            continue;
        bool seen = false;
        for (int i = 0; i < count; ++i)
            seen = seen || (directions[i][0] == unit->column && directions[i][1] == unit->row);
        if (!seen && count < 6) {
            directions[count][0] = unit->column;
            directions[count][1] = unit->row;
            ++count;
        }
    }
    return std::max(count, 1);
}

// stand-in until combat-fire lands
int countAttackerItems(const BattleLocation& battle)
{
    int items = 0;
    for (const CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit) && onMapWithEquipment(unit))
            items += itemsOf(unit);
    return items;
}

// stand-in until combat-fire lands
int countHexItems(int column, int row)
{
    int items = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (onMapWithEquipment(unit))
            items += itemsOf(unit);
    });
    return items;
}

// stand-in until combat-fire lands: only the defence kind counts, as items on hand.
int attackerStrengthOfKind(const BattleLocation& battle, int force, int kind, int, bool adjacentOnly)
{
    if (kind != 4)
        return 0;
    int sum = 0;
    for (const CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit) && onMapWithEquipment(unit) && unitForce(unit) == force &&
            (!adjacentOnly || areHexesAdjacent(unit->column, unit->row, battle.column, battle.row)))
            sum += itemsOf(unit);
    return sum;
}

// stand-in until combat-fire lands: only the defence kind counts, as items on hand.
int defenderStrengthOfKind(const BattleLocation& battle, int kind, bool, bool skipShips, bool airOnly, int)
{
    if (kind != 4)
        return 0;
    int sum = 0;
    forEachUnitInHex(battle.column, battle.row, [&](CUnitType* unit) {
        if (!onMapWithEquipment(unit) || (skipShips && isSeagoingNavalUnit(unit)) || (airOnly && !isAirUnit(unit)))
            return;
        sum += itemsOf(unit);
    });
    return sum;
}

// stand-in until combat-fire lands
int supportFireFromForce(int, int, int, int, int, bool, bool, int) { return 0; }
void commitCombatSupport(BattleLocation&, BombardmentSums& profile, int, int, bool, bool) { profile.fill(0); }
void antiAircraftFireOnAttackers(BattleLocation&) {}
void defensiveFireOnAttackers(BattleLocation&, int, int, int) {}
void markAttackDirections(BattleLocation&) {}
void bringCommittedReservesIntoBattle(BattleLocation&, int) {}
bool battleHasPendingAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit) && hasPendingAttackOrder(unit))
            return true;
    return false;
}
void spendHexDefenderSupply(BattleLocation&, bool, bool, bool) {}
void raiseHexUnitsProficiency(BattleLocation&, bool) {}
void enterHexUnitsInInventory(BattleLocation&, bool) {}

// stand-in until combat-fire lands
void resetCombatInventoryCounters()
{
    std::memset(combatInventory, 0, sizeof combatInventory);
    clearCombatInventory();
}
void computeMaxShotsPerTarget() {}
int combatLossPercent(int) { return 0; }
void clearEngagedFlags() {}
void clearBattleRoleLogged() {}
void setUnitBattleRole(CUnitType*, int, int) {}
bool hasFullCommandPartner(const CUnitType*, int, int, int) { return true; }

// stand-in until combat-support lands
void fireOnHexStack(int, int, int, int, int, bool, bool, bool, bool) {}
void resetRetreatedUnits(int, int) {}
int strengthMixPercent(int, int, int, int) { return 100; }
int assaultOddsPercent(int, int) { return 0; }
bool battleHasNoReadyAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit) && canExecuteAttackOrder(unit))
            return false;
    return true;
}
void callOffReadyAttackers(BattleLocation& battle)
{
    for (CUnitType*& unit : battle.attackers) {
        if (isBattleAttacker(unit) && canExecuteAttackOrder(unit)) {
            abortUnitAttack(unit, true);
            unit = nullptr;
        }
    }
}
void rebaseHexAirUnits(int, int) {}
void retreatSeagoingNavalUnits(int, int) {}
void evaporateAirAndNavalUnits(int, int) {}
void withdrawNavalFromBattle(int, int) {}
int entrenchmentSuppression(int, int, int) { return 100; }
bool retreatHexStack(int, int, int, int, bool& evaporated)
{
    evaporated = false;
    return false;
}
void clearHexHeld(int, int) {}
bool noEnemyAttackerReady(int column, int row)
{
    const CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    if (!onMapWithEquipment(head))
        return true;
    const int enemy = 1 - unitForce(head);
    if (enemy != 0 && enemy != 1)
        return true;
    for (int i = enemy * kUnitsPerForce; i < (enemy + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (unit->targetColumn == column && unit->targetRow == row && canExecuteAttackOrder(unit))
            return false;
    }
    return true;
}
int hexPassivePercent(int, int) { return 0; }
bool advanceAfterCombat(BattleLocation&, int) { return false; }
bool hasBombardingAttacker(const BattleLocation&) { return false; }
bool hasNuclearAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (isBattleAttacker(unit) && unitStatus(unit) == kStatusNuclearAttack &&
            unit->targetColumn == battle.column && unit->targetRow == battle.row)
            return true;
    return false;
}
int startBombardmentBattle(BattleLocation&, int, const int (&)[2], bool& fought, std::string&)
{
    fought = false;
    return 0;
}
void postBattleRoundsNews(BattleLocation&, bool, bool, int, int) {}

// stand-in until the nuclear strikes are built
void resolveNuclearStrike(BattleLocation&, int, std::string&, int) {}

// stand-in until the map display services are built
void markHexBattle(int, int, int) {}
int hexNavalAirCapacity(int, int, int) { return 1000000; }
int countNavalAirUnits(int, int) { return 0; }
void selectNextUnitOrEndGame()
{
    CUnitType* unit = firstLiveUnitOnMap(firstLiveFormation(currentSide));
    selectUnit(unit);
}

// stand-in until the application shell's reports are built
bool debugReportsOn() { return false; }
void sitrepLog(const std::string& line) { gameHost().logLine("Sitrep   :", line); }
void openTurnReport(const std::string& head, int, int, int, int) { postNews(0, head); }
