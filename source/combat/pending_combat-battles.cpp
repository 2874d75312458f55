// Stand-ins for the combat services the battle code calls before their owners land them.
#include "combat/pending_combat-battles.h"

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

}  // namespace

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
void selectNextUnitOrEndGame()
{
    CUnitType* unit = firstLiveUnitOnMap(firstLiveFormation(currentSide));
    selectUnit(unit);
}

// stand-in until the application shell's reports are built
bool debugReportsOn() { return false; }
void sitrepLog(const std::string& line) { gameHost().logLine("Sitrep   :", line); }
void openTurnReport(const std::string& head, int, int, int, int) { postNews(0, head); }
