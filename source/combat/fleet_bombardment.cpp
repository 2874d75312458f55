// Fleet bombardment: ships, coastal guns and aircraft fire at a hex, embarked units turn their
// damage into lost items, and the targets fire back.
#include "combat/fleet_bombardment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/attrition.h"
#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "combat/bombardment.h"
#include "combat/defender_withdrawal.h"
#include "combat/fire_contributions.h"
#include "model/core_hooks.h"
#include "model/hex_stack_queries.h"
#include "base/text_helpers.h"
#include "combat/retreat.h"
#include "combat/unit_gunnery.h"
#include "engine/turn_playback.h"
#include "equipment/equipment_texts.h"
#include "model/attack_orders.h"
#include "model/equipment_queries.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

void log(const std::string& line)
{
    gameHost().logLine("FleetCombat:", line);
}

// Rounds a positive value down, plus one by the chance of its fraction.
int roundByFraction(double value)
{
    const double whole = std::floor(value);
    const double fraction = value - whole;
    // The cap keeps the conversion, and the possible extra one, within the range of an int.
    int result = static_cast<int>(std::min(whole, 2.0e9));
    // For 2.25 the fraction gives 2500, so about a quarter of the draws yield 3 and the rest 2. A
    // whole number never gains one, but still uses up a draw.
    if (fraction * 10000 > rnd(0, 10000))
        ++result;
    return result;
}

// What n items of a type weigh for the seaborne hits: their sea transport weight, or their count
// for a type that weighs nothing.
int seaborneWeight(int type, int count)
{
    const int weight = equipmentTransportWeight(type, kTransportRailSea, count);
    // For a positive count the answer is always positive, which resolveSeaborneHits relies on when
    // it divides by the weight.
    return weight > 0 && weight < kCannotBeCarried ? weight : count;
}

std::string equipmentName(int type)
{
    if (type < 0 || type >= kEquipmentTableSize)
        return {};
    return std::string(fixedFieldText(equipmentTable[type].NAME));
}

}  // namespace

void collectBombardmentTargets(BattleLocation& battle, bool takeLand, int mode)
{
    // Damage is matched to targets by index, so both arrays are cleared together; a new collection
    // therefore discards damage that has not been resolved yet.
    std::fill(std::begin(battle.targets), std::end(battle.targets), nullptr);
    std::fill(std::begin(battle.targetDamage), std::end(battle.targetDamage), 0);
    collectHexStackUnits(takeLand, mode != 0, battle.column, battle.row, battle.targets);
}

// Points into the battle's own damage array, so the entry may belong to another unit once the
// targets are collected again. Callers must expect null for a unit that is not among the targets.
int* targetDamageOf(BattleLocation& battle, const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return nullptr;
    for (int i = 0; i < 9; ++i)
        if (battle.targets[i] == unit)
            return &battle.targetDamage[i];
    return nullptr;
}

int resolveSeaborneHits(BattleLocation& battle, bool outsideBattle)
{
    int lostTotal = 0;
    for (int i = 0; i < 9; ++i) {
        CUnitType* unit = battle.targets[i];
        const int damage = battle.targetDamage[i];
        // Only units at sea turn damage into lost items here; aircraft, attack helicopters and
        // undamaged targets are passed over.
        if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit) ||
            unitStatus(unit) != kStatusAtSea || isAirUnit(unit) || isAttackHelicopterUnit(unit) || damage < 1)
            continue;
        // The totals are taken before any loss is applied, so every slot's share is measured
        // against the same starting weight.
        long long totalWeight = 0;
        long long totalCount = 0;
        for (const EquipmentSlot& slot : unit->slots) {
            if (slot.number <= 0)
                continue;
            totalWeight += seaborneWeight(slot.type, slot.number);
            totalCount += slot.number;
        }
        log(printfText("         Seaborne unit hit %s dmg=%d, wt=%lld,cnt=%lld", std::string(unitName(unit)).c_str(),
                       damage, totalWeight, totalCount));
        const double w = static_cast<double>(std::max(1LL, totalWeight));
        for (int s = 0; s < kSlotsPerUnit; ++s) {
            const EquipmentSlot& slot = unit->slots[s];
            const int n = slot.number;
            if (n <= 0)
                continue;
            const int weight = seaborneWeight(slot.type, n);
            // Damage is split by weight: 10 damage on slots weighing 30 and 10 gives 7.5 and 2.5,
            // each then rounded by chance.
            const double v = damage * static_cast<double>(weight) / w;
            const int odds = roundByFraction(v);
            log(printfText("           Seaborne equipment %s odds=%d fracodds=%f.", equipmentName(slot.type).c_str(), odds,
                           v - std::floor(v)));
            if (odds <= 0)
                continue;
            // Turns hits on weight back into items: 7 hits on 6 items weighing 30 give 1.4, so one
            // item is lost and sometimes a second. The two caps keep the loss within what the slot
            // holds.
            const double h = static_cast<double>(std::min(weight, odds)) * n / weight;
            const int lost = std::min(n, roundByFraction(h));
            if (lost <= 0)
                continue;
            applyEquipmentLoss(lost, unitForce(unit), unit, s, true, false, false, 0, nullptr, true, outsideBattle);
            lostTotal += lost;
            log(printfText("           Seaborne equipment %d lost.", lost));
        }
        if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
            readinessUnderFire(unit, battle.column, battle.row, 0);
    }
    return lostTotal;
}

int fleetBombardment(BattleLocation& battle, int force, bool outsideBattle)
{
    if (force < 0 || force > 1)
        return 0;
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += rnd(1, 1000);
    // Averaging four draws pulls the factor towards the middle of its range. Draws of 200, 400,
    // 600 and 900 average 525, giving 0.525. The same factor serves the bombardment, the
    // counter-battery fire and the air counterattack.
    const float fireFactor = static_cast<float>(sum / 4) * 0.001f;
    const int column = battle.column;
    const int row = battle.row;
    const HexRef hex = makeHexRef(column, row);
    recordPlaybackEvent(4, force, hex.isOnMap() ? (hex.tile->sideMarks & 0x0F) : 0, column, row, 0, kOffMap, kOffMap, 0,
                        kNoUnit);
    if (hasAirAttacker(battle))
        hook::animateMapEffect(column, row, lastAirUnitIsJet ? "jet_fighter" : "airplanes2");
    else if (hasBombardingAttacker(battle))
        hook::animateMapEffect(column, row, "fire2");

    const char* verb = battle.roundsFought == 0 ? "starts" : battle.roundsFought == 10 ? "interdicts" : "continues";
    log(printfText("%s %s %s %s.", prefixedName(forceName(force)).c_str(), verb, BOMBARD_LOCATION_STRING,
                   locationText(column, row).c_str()));

    // Collecting clears the damage array, so it has to come before any shot is fired, and the
    // seaborne hits are resolved only after the attackers have fired.
    collectBombardmentTargets(battle, hex.hexHasDeepWater(), 1);
    markDefendersEngaged(battle, outsideBattle ? 1 : 0);
    markAttackersEngaged(battle, outsideBattle ? 1 : 0);
    // The attackers array can hold units without an attack order or with another target, so both
    // are checked before each shot.
    for (CUnitType* unit : battle.attackers)
        if (hasAttackOrder(unit) && unit->targetColumn == column && unit->targetRow == row)
            fireUnitAtBattleHex(battle, unit, false, true, fireFactor, 1, outsideBattle);
    // Losses are applied before the return fire, so a target that has lost all its equipment drops
    // out of the counter-battery loop below.
    resolveSeaborneHits(battle, outsideBattle);

    CUnitType* coastalGun = pickCoastalArtilleryAttacker(battle);
    int cbColumn = kOffMap;
    int cbRow = kOffMap;
    // A coastal gun among the attackers takes precedence as the counter-battery target; otherwise
    // a hex is searched for. A column still at kOffMap means nobody fires back.
    if (coastalGun != nullptr) {
        cbColumn = coastalGun->column;
        cbRow = coastalGun->row;
    } else {
        findCounterBatteryTargetHex(battle, force, cbColumn, cbRow, false);
    }
    if (cbColumn != kOffMap) {
        log(printfText("CounterBattery starts %s to %s.", prefixedName(forceName(1 - force)).c_str(),
                       locationText(cbColumn, cbRow).c_str()));
        for (CUnitType* target : battle.targets) {
            if (!isValidUnit(target) || !isUnitOnMap(target) || !unitHasEquipment(target) || isAirUnit(target))
                continue;
            // The battle record is pointed at the counter-battery hex for one shot and then put
            // back, so the next target and the air counterattack see the real battle hex. The
            // preparation is restored as well, in case the shot changes it.
            battle.savedColumn = battle.column;
            battle.savedRow = battle.row;
            battle.savedPreparation = battle.preparation;
            battle.column = cbColumn;
            battle.row = cbRow;
            fireUnitAtBattleHex(battle, target, true, true, fireFactor, 0, outsideBattle);
            battle.column = battle.savedColumn;
            battle.row = battle.savedRow;
            battle.preparation = battle.savedPreparation;
        }
    }
    std::string report;
    // The result is that of the air counterattack, not the number of items lost at sea; the report
    // text is dropped.
    return airCounterattack(battle, coastalGun, force, report, fireFactor, outsideBattle);
}

void fireAircraftAtNavalStack(CUnitType* aircraft, int column, int row, double rangeFraction, bool outsideBattle)
{
    if (!isUnitInTable(aircraft) || !makeHexRef(column, row).isOnMap())
        return;
    // A temporary battle record lets a lone aircraft use the same firing and loss steps as a fleet
    // bombardment, without touching any battle already under way.
    BattleLocation battle{};
    battle.column = column;
    battle.row = row;
    battle.kind = kBattleAttack;
    // The strike has no attackers under orders, but its preparation is taken all the same (a draw).
    battle.preparation = battlePreparation(battle);
    collectBombardmentTargets(battle, true, 1);
    fireUnitAtBattleHex(battle, aircraft, false, false, static_cast<float>(rangeFraction), 0, outsideBattle);
    // Capacity and aircraft count are both asked again on each pass. The loop ends when the
    // aircraft fit, or when none could be removed, which keeps it from running forever.
    while (hexNavalAirCapacity(column, row, 3) < countNavalAirUnits(column, row))
        if (!evaporateStrandedNavalAir(column, row))
            break;
    resolveSeaborneHits(battle, outsideBattle);
}
