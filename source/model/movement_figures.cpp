// Figures of a unit's movement: naval and ground speed, own transport, stacking size, the time
// scale of a turn, entrenchment from digging in, and the move step during a battle.
#include "model/movement_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/equipment_queries.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/map_scale.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

namespace {

using F = EquipmentFlag;

bool has(const EquipmentRecord& r, F flag) { return hasEquipmentFlag(r, flag); }

// Guards each index into equipmentTable, since slot types come from unit data.
bool inTable(int type) { return type >= 0 && type < kEquipmentTypeCount; }

bool isMotorized(const EquipmentRecord& r)
{
    return has(r, F::MotorizedMovement) || has(r, F::SlowMotorizedMovement) || has(r, F::FastMotorizedMovement);
}

// Lines of the battle movement go to the combat log stream.
void logBattleMovement(const char* line)
{
    gameHost().logLine("OldCombat:", line);
}

}  // namespace

// Weighs each slot's speed by its item count. In a seagoing unit, 3 items of speed 200 with damage
// 50 add 100 + 2 * 200 = 500, so the average is 166. The sums are long long so that large counts
// do not overflow.
int averageNavalSpeed(const CUnitType* unit)
{
    if (!unitHasEquipment(unit))
        return 0;
    const bool seagoing = isSeagoingNavalUnit(unit);
    long long sum = 0;
    long long items = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        const int n = slot.number;
        if (n == 0 || !inTable(slot.type))
            continue;
        const int s = navalSpeed(slot.type);
        if (seagoing) {
            // One item of the slot carries the slot's damage.
            sum += static_cast<long long>(std::ceil(s * (100 - slot.damage) * 0.01)) + static_cast<long long>(n - 1) * s;
        } else {
            sum += static_cast<long long>(n) * s;
        }
        items += n;
    }
    return items != 0 ? static_cast<int>(sum / items) : 0;
}

int groundSpeedRating(const CUnitType* unit)
{
    return !unitHasEquipment(unit) || isStaticUnit(unit, true) ? 0 : moverGroundSpeedRating(unit);
}

// Divides the weighted speed of all items by the number that still has to move by itself. Five
// motorized transports with 20 foot soldiers: 5 soldiers ride, total falls from 25 to 20, and (5 +
// 5) * 560 + 15 * 280 = 9800 gives 490.
int moverGroundSpeedRating(const CUnitType* unit)
{
    int total = 0, motorCapacity = 0, horseCapacity = 0, fastHorseCapacity = 0;
    int statics = 0, foot = 0, fastHorse = 0, slowMotor = 0, fastMotor = 0, motor = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        const int n = slot.number;
        if (n <= 0 || !inTable(slot.type))
            continue;
        const EquipmentRecord& r = equipmentTable[slot.type];
        total += n;
        // These tests are independent of the chain below: a transport slot adds to a capacity here
        // and is also counted there as a mover.
        if (has(r, F::Transport)) {
            if (has(r, F::MotorizedMovement) || has(r, F::HelicopterMovement) || has(r, F::SlowMotorizedMovement) ||
                has(r, F::FastMotorizedMovement))
                motorCapacity += n;
            if (has(r, F::HorseMovement))
                horseCapacity += n;
            if (has(r, F::FastHorseMovement))
                fastHorseCapacity += n;
        }
        // The first matching flag decides, so an item with several flags is counted once. Fixed
        // items leave the total and do not slow the unit.
        if (has(r, F::Fixed))
            total -= n;
        else if (has(r, F::Static))
            statics += n;
        else if (has(r, F::SlowMovement))
            foot += n;
        else if (has(r, F::FastHorseMovement))
            fastHorse += n;
        else if (has(r, F::SlowMotorizedMovement))
            slowMotor += n;
        else if (has(r, F::FastMotorizedMovement))
            fastMotor += n;
        else if (has(r, F::MotorizedMovement) || has(r, F::HelicopterMovement))
            motor += n;
    }
    // The transport carries the static items first, then foot soldiers.
    int capacity = fastHorseCapacity + horseCapacity + motorCapacity;
    // Carried items leave total, which raises the average; static items that find no transport
    // stay in it with speed 0.
    if (capacity > statics) {
        capacity -= statics;
        total -= statics;
    } else {
        total -= capacity;
        capacity = 0;
    }
    if (capacity > foot) {
        total -= foot;
        foot = 0;
    } else {
        foot -= capacity;
        total -= capacity;
    }
    // motorCapacity is added to motor, so each motorized transport contributes 560 once for itself
    // and once for its load.
    const long long weighted = static_cast<long long>(motor + motorCapacity) * 560 + foot * 280LL + fastMotor * 660LL +
                               fastHorse * 400LL + slowMotor * 350LL + horseCapacity * 340LL;
    // The floor of 1 covers a unit whose every item is fixed or carried.
    return static_cast<int>(std::clamp<long long>(weighted / std::max(total, 1), 0, 660));
}

int transportPercent(const CUnitType* unit)
{
    return !unitHasEquipment(unit) || isStaticUnit(unit, true) ? 0 : moverTransportPercent(unit);
}

// Compares agile motorized items with those needing a tow. Ten agile trucks and 4 static guns with
// SHELL_W 150 make relevant 14, agile 10 and needing 8, so 16 * 100 / 14 = 114.
int moverTransportPercent(const CUnitType* unit)
{
    int relevant = 0, agile = 0, needing = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        const int n = slot.number;
        if (n <= 0 || !inTable(slot.type))
            continue;
        const EquipmentRecord& r = equipmentTable[slot.type];
        const bool staticOrFixed = has(r, F::Static) || has(r, F::Fixed);
        // Foot and horse items that are neither static nor fixed are left out of the share
        // altogether.
        if (!staticOrFixed && !has(r, F::MotorizedMovement) && !has(r, F::SlowMotorizedMovement) &&
            !has(r, F::FastMotorizedMovement))
            continue;
        relevant += n;
        if (has(r, F::Agile) && isMotorized(r)) {
            agile += n;
        } else if (has(r, F::Roadbound) || staticOrFixed) {
            needing += n;
            if (staticOrFixed) {
                // Heavy guns need more than one tow.
                if (r.SHELL_W > 100)
                    needing += n;
                if (r.SHELL_W > 400)
                    needing += n;
            }
        }
    }
    // Nothing to tow and no motor vehicles, as in plain infantry, reads as fully carried and
    // avoids a division by zero.
    if (relevant == 0)
        return 100;
    const int carried = std::max(std::min(relevant + agile - needing, 2 * relevant), 0);
    return carried * 100 / relevant;
}

int largestSlotCount(const CUnitType* unit)
{
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
        return 0;
    int largest = 0;
    for (const EquipmentSlot& slot : unit->slots)
        largest = std::max(largest, slot.number);
    return largest;
}

// The first naval flag found sets the size per item. Other types use 40 times their rail and sea
// transport weight, or 40 times the count when that weight is 0.
int equipmentStackSize(int type, int count)
{
    if (!inTable(type))
        return 0;
    const EquipmentRecord& r = equipmentTable[type];
    if (has(r, F::LightNaval) || has(r, F::RiverineMovement))
        return count * 1000;
    if (has(r, F::MediumNaval))
        return count * 5000;
    if (has(r, F::HeavyNaval))
        return count * 15000;
    if (has(r, F::CarrierNaval))
        return count * 150000;
    const int weight = equipmentTransportWeight(type, kTransportRailSea, count);
    return 40 * (weight != 0 ? weight : count);
}

// Multiplies a base for the turn length (560 for a full week) by hexes per kilometre and rounds to
// nearest. Six hour turns at 2.5 km give 20 * 0.4 = 8. Unknown codes fall back to a full week and
// 50 km.
int computeTimeScaleFactor(bool capped)
{
    const int turnLength = scenarioCalendar.turnLength;
    const int scale = scenarioEnvironment.scale;
    double base = 560.0;
    switch (turnLength) {
    case 0: base = 20; break;
    case 1: base = 40; break;
    case 2: base = 80; break;
    case 3: base = 280; break;
    case 4: base = 560; break;
    case 5: base = 1120; break;
    case 6: base = 2400; break;
    case 7: base = 7200; break;
    case 8: base = 29200; break;
    case 9: base = 3.3333; break;
    case 10: base = 10; break;
    default: break;
    }
    double factor = 0.02;
    switch (scale) {
    case 0: factor = 0.4; break;
    case 1: factor = 0.2; break;
    case 2: factor = 0.1; break;
    case 3: factor = 1.0 / 15.0; break;
    case 4: factor = 0.05; break;
    case 5: factor = 0.04; break;
    case 6: factor = 0.02; break;
    case 7: factor = 4; break;
    case 8: factor = 2; break;
    case 9: factor = 1; break;
    case 10: factor = 0.01; break;
    case 11: factor = 0.005; break;
    default: break;
    }
    const int value = static_cast<int>(base * factor + 0.5);
    if (capped)
        return std::clamp(value, 1, 50);
    // The same condition makes timeScaleFactor return 1; outside it the result stays within 560.
    const bool wide = (turnLength >= 5 && turnLength <= 10) || (scale >= 7 && scale <= 11);
    return std::clamp(value, 1, wide ? 32765 : 560);
}

namespace {

// Entrenchment divisor of the map scale: finer maps dig in faster.
int entrenchmentDivisor()
{
    // The equality tests work because 0.25, 0.5 and 1 are exact in a float.
    const float km = kmPerHex(1.0f);
    if (km == 0.25f)
        return 15;
    if (km == 0.5f)
        return 25;
    if (km == 1.0f)
        return 40;
    // Grows with the area of the hex: 5 km gives 50 + 2 * 25 = 100, and 2.5 km gives 50 + 12 = 62.
    return 50 + static_cast<int>(2.0f * std::min(km * km, 32765.0f));
}

}  // namespace

// The map test comes first because the hex index is used to write into terrainGrid.
void addEntrenchment(const CUnitType* unit)
{
    if (!isGameInPlay() || !unitHasEquipment(unit) || !isOnMap(unit->column, unit->row))
        return;
    int diggers = 0;
    for (const EquipmentSlot& slot : unit->slots) {
        if (!inTable(slot.type))
            continue;
        const EquipmentRecord& r = equipmentTable[slot.type];
        // All four flags are required for an item to count as a digger.
        if (has(r, F::ActiveDefender) && has(r, F::SlowMovement) && has(r, F::AirborneMovementAllowed) &&
            has(r, F::Agile))
            diggers += slot.number;
    }
    const int v = diggers * scenarioVariables.entrenchmentRate / 100;
    // With 200 diggers, rate 50 and divisor 100, v is 100 and the gain 25. The lower limit gives a
    // unit without diggers a gain of 1.
    const int gain = std::clamp(v * 25 / entrenchmentDivisor(), 1, 100);
    std::uint8_t& level = terrainGrid[hexIndex(unit->column, unit->row)].entrenchment;
    // The sum is an int, so 90 + 25 is cut to 100 before it is narrowed to a byte.
    level = static_cast<std::uint8_t>(std::clamp(level + gain, 1, 100));
}

// Compares the tenths of the allowance used after entering the hex with the round. With full 100,
// 20 spent and a cost of 15, f is 3.5: round 3 returns the cost 15, while round 5 returns the
// points up to that round, 49.109 - 20 = 29.
int battleMovementStep(const CUnitType* unit, int column, int row, int hexCost, float round, int extraSpent)
{
    if (!isUnitInTable(unit))
        return 0;
    const int full = unit->fullMovement;
    const int spent = full - unit->movementLeft + extraSpent;
    char line[200];
    if (full <= 0) {
        // A full allowance of 0 (a file can hold it) would divide by zero: the unit cannot move
        // on in this round at all.
        std::snprintf(line, sizeof line, "BattleMovement (%d, %d) skipped: no full movement allowance", column, row);
        logBattleMovement(line);
        return hexCost & 0xFF;
    }
    const double f = 10.0 * (spent + hexCost) / full;
    // The margin of 0.099 lets a move that falls just short of the round count as having reached
    // it; the same margin is taken off the round below.
    if (f + 0.099 >= round) {
        std::snprintf(line, sizeof line, "BattleMovement (%d, %d) skipped %4.2f = 10 * (%d spent + %d into Hex) / %d Total MP",
                      column, row, f, spent, hexCost, full);
        logBattleMovement(line);
        return hexCost & 0xFF;
    }
    std::snprintf(line, sizeof line, "BattleMovement (%d, %d) round %4.2f, spent %d, hexCost %d, StartMP %d", column, row,
                  static_cast<double>(round), spent, hexCost, full);
    logBattleMovement(line);
    std::snprintf(line, sizeof line, "BattleMovement (%d, %d) delayed %4.2f = 10 * (%d spent + %d into Hex) / %d Total MP",
                  column, row, f, spent, hexCost, full);
    logBattleMovement(line);
    const double next = (round - 0.099) * full * 0.1 + 0.099;
    std::snprintf(line, sizeof line, "BattleMovement (%d, %d) %4.2f nextMp = %4.2f round * %d StartMP / 10", column, row,
                  next, static_cast<double>(round), full);
    logBattleMovement(line);
    // Reached only when f lies below the round by more than the margin, so before the mask the
    // step is at least hexCost.
    const int step = static_cast<int>(next - spent);
    return step > 0 ? (step & 0xFF) : 0;
}
