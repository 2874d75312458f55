// The computer player's secondary force assaults and the strike scans of its ranged units.
#include "opponent/secondary_assaults.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/assault_checks.h"
#include "engine/move_rules.h"
#include "engine/spotting.h"
#include "engine/turn_state.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "combat/fire_targets.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "engine/hex_rings.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/assault_list.h"
#include "opponent/computer_moves.h"
#include "opponent/computer_player.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

int sideToMove() { return currentSide == 1 ? 1 : 0; }

bool standsOnMapEquipped(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

// In play only by its status (eliminated or divided) or by some authorized item.
bool hasStatusOrAuthorizedItems(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    if (status == kStatusEliminated || status == kStatusDivided)
        return true;
    return std::any_of(std::begin(unit->slots), std::end(unit->slots),
                       [](const EquipmentSlot& slot) { return slot.max != 0; });
}

// Readiness plus supply, 0 for a unit that has neither status nor authorized items to stand on.
int readinessAndSupply(const CUnitType* unit)
{
    return hasStatusOrAuthorizedItems(unit) ? unit->readiness + unit->supply : 0;
}

// While play runs, only hexes the side has spotted count; outside play every hex does.
bool isSpottedBy(int column, int row, int side)
{
    if (!isGameInPlay() || scenarioVariables.scenarioIsOver != 0)
        return true;
    const std::uint8_t marks = terrainGrid[hexIndex(column, row)].sideMarks;
    const std::uint8_t mine = side == 0 ? 0x05 : 0x0A;
    return (marks & mine) != 0;
}

// The hexes within the unit's fire range, columns outermost, both ascending.
void forEachHexInRange(const CUnitType* unit, const std::function<void(int, int)>& visit)
{
    const int range = std::clamp(unitFireRange(unit), -1, 2 * kMapSize);
    const int firstColumn = std::max(0, unit->column - range);
    const int lastColumn = std::min(mapMaxColumn, unit->column + range);
    const int firstRow = std::max(0, unit->row - range);
    const int lastRow = std::min(mapMaxRow, unit->row + range);
    for (int c = firstColumn; c <= lastColumn; ++c)
        for (int r = firstRow; r <= lastRow; ++r)
            if (hexDistanceAccumulate(unit->column, unit->row, c, r) <= range)
                visit(c, r);
}

bool holdsLiveAssault(CUnitType* unit)
{
    return isGameInPlay() && scenarioVariables.scenarioIsOver == 0 && hasAttackOrder(unit) &&
           canAssaultHex(unit, unit->targetColumn, unit->targetRow, false);
}

// Entries in use; a count beyond the slots is never trusted.
int usedEntries(const AssaultList& list)
{
    return std::clamp(list.count, 0, static_cast<int>(list.items.size()));
}

void forEachSideUnit(int side, const std::function<void(CUnitType*)>& visit)
{
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i)
        visit(unitAt(i));
}

// The airfield, then port, then plain bombardment order on a hex.
void orderBestStrike(CUnitType* unit, int column, int row)
{
    if (canAttackAirfield(unit, column, row))
        poAddToAirfieldAssault(unit, column, row);
    else if (canAttackPort(unit, column, row))
        poAddToPortAssault(unit, column, row);
    else
        poAddToBombardment(unit, column, row);
}

// The four numbered scans of the naval and ground strike scans. `portsFirst` puts the port scan
// before the airfield scan; `identifiedOnly` takes only hexes the side has identified.
void runStrikeScans(const std::function<bool(const CUnitType*)>& takes, bool portsFirst, bool identifiedOnly)
{
    const int side = sideToMove();
    const int enemy = 1 - side;
    for (int scan = 1; scan <= 4; ++scan) {
        int n = 0;
        // The first candidate always wins its draw, each later one with chance 1 in n + 1.
        const auto drawWins = [&n] { return rnd(0, n++) == 0; };
        const bool portScan = scan == (portsFirst ? 1 : 2);
        const bool airfieldScan = scan == (portsFirst ? 2 : 1);
        forEachSideUnit(side, [&](CUnitType* unit) {
            if (!takes(unit))
                return;
            forEachHexInRange(unit, [&](int c, int r) {
                if (!isHexOfForce(c, r, enemy))
                    return;
                if (identifiedOnly && !hexIdentifiedBySide(c, r, side))
                    return;
                if (scan == 3 && !isAnyNeighbourOfForce(c, r, side))
                    return;
                if (!canFireOnHex(unit, c, r) || isUnitLateForAssault(unit))
                    return;
                if (portScan) {
                    if (canAttackPort(unit, c, r) && drawWins())
                        poAddToPortAssault(unit, c, r);
                } else if (airfieldScan) {
                    if (canAttackAirfield(unit, c, r) && drawWins())
                        poAddToAirfieldAssault(unit, c, r);
                } else if (drawWins()) {
                    orderBestStrike(unit, c, r);
                }
            });
        });
    }
}

// Bombardment units of the side with a formation that does not minimize losses join each planned
// assault they can fire on; with `nearContact`, only where the enemy stands within their range.
void joinBombardments(AssaultList& list, bool nearContact)
{
    const int side = sideToMove();
    forEachSideUnit(side, [&](CUnitType* unit) {
        if (!isBombardmentUnit(unit) || !isUnitOnMap(unit))
            return;
        const FormationRecord* formation = getUnitFormation(unit);
        if (formation == nullptr || (formation->emphasis != 1 && formation->emphasis != 2))
            return;
        for (int i = 0; i < usedEntries(list); ++i) {
            const int c = list.items[i].column;
            const int r = list.items[i].row;
            if (hasPendingAttackOrder(unit) || !isOnMap(c, r) || isUnitLateForAssault(unit))
                continue;
            if (!canFireOnHex(unit, c, r))
                continue;
            if (nearContact) {
                const int range = unitFireRange(unit);
                if (contactRingDistance(c, r, 1 - side, range + 1) > range)
                    continue;
            }
            poAddToBombardment(unit, c, r);
        }
    });
    scoreAssaultList(list);
}

// Units of the side not yet in a live assault join every entry they can assault.
void joinSecondaryForce(AssaultList& list)
{
    const int side = sideToMove();
    forEachSideUnit(side, [&](CUnitType* unit) {
        if (!standsOnMapEquipped(unit) || isAirUnit(unit) || holdsLiveAssault(unit))
            return;
        for (int i = 0; i < usedEntries(list); ++i) {
            const int c = list.items[i].column;
            const int r = list.items[i].row;
            if (!isOnMap(c, r) || isUnitLateForAssault(unit) || !canAssaultHex(unit, c, r, false))
                continue;
            poAddToAssault(unit, list, i);
            unitPoLogf(2, "PO unit %s added to secondary force assault at %d,%d.", std::string(unitName(unit)).c_str(),
                       c, r);
        }
    });
}

// Assaults of little value: kept with a cautious emphasis where the units have the means, else
// called off.
void reviewWeakAssaults(const AssaultList& list)
{
    const int side = sideToMove();
    const int intelligence = poIntelligenceLevel();
    for (int i = 0; i < usedEntries(list); ++i) {
        const AssaultItem& item = list.items[i];
        if (item.value >= 20)
            continue;
        const int c = item.column;
        const int r = item.row;
        const bool v = countUnitsTargetingHex(c, r, side) > 0;
        bool k = false;
        // Both draws are made for every weak entry, in this order.
        const bool d10 = rnd(1, 100) <= 10;
        const bool d90 = rnd(1, 100) <= 90;
        forEachSideUnit(side, [&](CUnitType* unit) {
            if (!standsOnMapEquipped(unit) || unit->targetColumn != c || unit->targetRow != r)
                return;
            if (!holdsLiveAssault(unit))
                return;
            if (intelligence < 2) {
                abortUnitAttack(unit, true);
                return;
            }
            const int means = readinessAndSupply(unit);
            const bool inSupply = (unit->characteristics & kCharInSupply) != 0;
            bool keep = true;
            if (k) {
                // The entry is already kept: later units follow the same caution.
            } else if (v && !inSupply) {
            } else if (means > 100 && d90 && item.value > 10) {
            } else if (means > 66 && d90 && v) {
            } else if (means > 66 && d10 && poGeneralOrders >= kPoAdvance) {
            } else if (countForceNeighbours(unit->column, unit->row, 1 - side) == 1) {
            } else {
                keep = false;
            }
            if (keep) {
                unit->emphasis = 0;
                k = true;
            } else {
                abortUnitAttack(unit, true);
            }
        });
        if (v)
            unitPoLogf(2, "PO secondary force bombarding at %d,%d.", c, r);
        else if (!k)
            unitPoLogf(2, "PO secondary force assault cancelled at %d,%d.", c, r);
    }
}

}  // namespace

void cancelLateSecondaryAssaults(AssaultList& list)
{
    if (poIntelligenceLevel() != 2 || usedEntries(list) < 1)
        return;
    // A scenario may carry a value below the editor's range; one round is the least that divides.
    const int perBattle = std::max(1, static_cast<int>(scenarioVariables.maxRoundsPerBattle));
    const int t0 = list.items[0].value;
    for (int i = 1; i < usedEntries(list) && !poAfterIdlePhase; ++i) {
        AssaultItem& item = list.items[i];
        if (!isOnMap(item.column, item.row))
            continue;
        const int t = item.value;
        bool late = (t0 - t) / perBattle != 0;
        if (t0 < 5)
            late = late || t >= t0 + 2;
        else if (t0 <= 6)
            late = late || t >= t0 + 3;
        if (!late)
            continue;
        unitPoLogf(2, "PO secondary force assault cancelled for time at %d,%d (%d Rounds late.)", item.column,
                   item.row, t - t0);
        cancelAssault(list, i);
    }
}

void coastalBombardmentScan()
{
    const int side = sideToMove();
    const int enemy = 1 - side;
    for (int run = 0; run < 2; ++run) {
        forEachSideUnit(side, [&](CUnitType* unit) {
            if (!standsOnMapEquipped(unit) || !hasStatusOrAuthorizedItems(unit) || !isCoastalArtilleryUnit(unit))
                return;
            if (run == 0 && !isSeagoingNavalUnit(unit))
                return;
            forEachHexInRange(unit, [&](int c, int r) {
                if (isHexOfForce(c, r, enemy) && isSpottedBy(c, r, side) && canFireOnHex(unit, c, r))
                    poAddToBombardment(unit, c, r);
            });
        });
    }
}

void navalStrikeScan()
{
    runStrikeScans(
        [](const CUnitType* unit) {
            return isActiveOnMap(unit) && isSeagoingNavalUnit(unit) && !hasPendingAttackOrder(unit);
        },
        true, false);
}

void groundStrikeScan()
{
    runStrikeScans(
        [](const CUnitType* unit) {
            return isActiveOnMap(unit) && isBombardmentUnit(unit) && !hasPendingAttackOrder(unit);
        },
        false, true);
}

void secondaryForceAssaults()
{
    if (!isComputerPlaying(true))
        return;
    const int side = sideToMove();
    unitPoLog(2, "PO checks for secondary force assaults.");
    navalStrikeScan();
    coastalBombardmentScan();

    forEachSideUnit(side, [&](CUnitType* unit) {
        if (!isBombardmentUnit(unit) || !standsOnMapEquipped(unit))
            return;
        forEachHexInRange(unit, [&](int c, int r) {
            if (!isSpottedBy(c, r, side))
                return;
            if (canAttackAirfield(unit, c, r))
                poAddToAirfieldAssault(unit, c, r);
            else if (canAttackPort(unit, c, r))
                poAddToPortAssault(unit, c, r);
        });
    });

    unitPoLog(2, "    PO optimizing assaults.");
    AssaultList list;
    scoreAssaultList(list);
    if (poIntelligenceLevel() == 2) {
        joinBombardments(list, false);
        joinBombardments(list, true);
    }
    joinSecondaryForce(list);
    scoreAssaultList(list);
    reviewWeakAssaults(list);
    buildAssaultList(list);
    cancelLateSecondaryAssaults(list);
    scoreAssaultList(list);
    joinSecondaryForce(list);
}

void cancelFriendlyFire(int force)
{
    if (force < 0 || force > 1)
        return;
    forEachSideUnit(force, [&](CUnitType* unit) {
        if (!standsOnMapEquipped(unit) || !hasAttackOrder(unit))
            return;
        if (isHexOfForce(unit->targetColumn, unit->targetRow, 1 - force))
            return;
        unitPoLogf(0, "PO friendly fire %s on location %d,%d.", std::string(unitName(unit)).c_str(),
                   unit->targetColumn, unit->targetRow);
        abortUnitAttack(unit, true);
    });
}
