// Retreat, evaporation, readiness under fire, air rebasing and fire on a whole hex stack.
#include "combat/retreat.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "combat/attrition.h"
#include "combat/combat_inventory.h"
#include "combat/flanking.h"
#include "engine/disembarking.h"
#include "engine/hex_entry.h"
#include "model/core_hooks.h"
#include "model/hex_stack_queries.h"
#include "base/text_helpers.h"
#include "model/unit_relations.h"
#include "engine/movement_costs.h"
#include "engine/move_placement.h"
#include "engine/unit_facing.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/weather.h"
#include "equipment/equipment_record.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

constexpr int kClosedScore = kBlockedByEnemy;  // 19998: a neighbour a retreat cannot enter

struct Candidate {
    int column;
    int row;
    int score;
};

// The six neighbours, columns ascending and rows ascending within a column, on the map or not.
void neighbourHexes(int column, int row, Candidate (&out)[6])
{
    // The columns on either side are offset by parity. From column 3, row 5 the side neighbours
    // lie in rows 4 and 5; from column 4, row 5 they lie in rows 5 and 6.
    const int upper = (column & 1) != 0 ? row - 1 : row;
    const int hexes[6][2] = {{column - 1, upper}, {column - 1, upper + 1}, {column, row - 1},
                             {column, row + 1},   {column + 1, upper},     {column + 1, upper + 1}};
    for (int i = 0; i < 6; ++i)
        out[i] = {hexes[i][0], hexes[i][1], kClosedScore};
}

bool isClosedToRetreat(int column, int row, int force)
{
    const HexRef hex = makeHexRef(column, row);
    // Either exclusion zone closes the hex, whichever force is retreating.
    if (!hex.isPlayableHex() || (hex.tile->turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0)
        return true;
    bool enemy = false;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        // One valid enemy unit is enough to close the hex; friendly units and an empty hex leave
        // it open.
        if (isValidUnit(unit) && unitForce(unit) != force)
            enemy = true;
    });
    return enemy;
}

// The nearest unit of the force on the map, off the retreating unit's hex and in its command;
// the first in table order on equal distance.
bool nearestRelatedUnitHex(const CUnitType* unit, int column, int row, int& outColumn, int& outRow)
{
    // Distance is measured from the hex passed in, a retreat candidate, while the hex being
    // skipped is the one the unit stands on now. With no match the function returns false and
    // leaves the outputs untouched.
    const int force = unitForce(unit);
    int best = INT_MAX;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* other = unitAt(i);
        // The place first: one read rules out a blank record.
        if (other == unit || !isUnitOnMap(other) || !isValidUnit(other) ||
            (other->column == unit->column && other->row == unit->row) || unitRelation(unit, other) != 0)
            continue;
        const int d = hexDistance(column, row, other->column, other->row);
        if (d < best) {
            best = d;
            outColumn = other->column;
            outRow = other->row;
        }
    }
    return best != INT_MAX;
}

// The lowest score wins. With a supply point, a hex 3 from it and 2 from the nearest related unit
// scores 5, or 6 beside the other force. Without one, the distance to that unit counts double,
// giving 4, and a unit with no related friend falls back on the entry cost.
int scoreCandidate(const CUnitType* unit, const Candidate& c, int entryCost, int supplySlot)
{
    const int force = unitForce(unit);
    int friendColumn = kOffMap;
    int friendRow = kOffMap;
    const bool hasFriend = nearestRelatedUnitHex(unit, c.column, c.row, friendColumn, friendRow);
    int score;
    // A slot at or past the limit means no supply point was found, so it must not index the table.
    if (supplySlot < kSupplyPointsPerForce) {
        const SupplyPoint& node = supplyPoints[force][supplySlot];
        score = hexDistance(c.column, c.row, node.column, node.row);
        if (hasFriend)
            score += hexDistance(c.column, c.row, friendColumn, friendRow);
    } else {
        score = hasFriend ? 2 * hexDistance(c.column, c.row, friendColumn, friendRow) : entryCost;
    }
    if (findAdjacentForceHex(c.column, c.row, 1 - force))
        ++score;
    return score;
}

// The short pause that lets the player follow a retreat; Shift or Caps Lock skip it.
void pauseForPlayer()
{
    GameHost& host = gameHost();
    if (hook::noDelayOption() || host.isKeyDown(HostKey::Shift) || host.isKeyDown(HostKey::CapsLock))
        return;
    host.sleepMs(250);
}

void recordEvaporation(const CUnitType* unit, int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    const int marks = hex.isOnMap() ? (hex.tile->sideMarks & 0x0F) : 0;
    // The event reads the unit's link to the next one in the hex, so it has to be recorded while
    // the unit is still in its stack.
    recordPlaybackEvent(7, getUnitIndex(unit), marks, column, row, 0, kOffMap, kOffMap, 0, unit->next);
}

std::string newsLine(const CUnitType* unit, const char* verb)
{
    return printfText("%s %s.", getUnitFullName(unit).c_str(), verb);
}

bool isAircraftType(int type)
{
    // The index check must come first, as it guards both table reads.
    return equipmentIndexIsValid(type) &&
           (hasEquipmentFlag(equipmentTable[type], EquipmentFlag::LowAltitudeAircraft) ||
            hasEquipmentFlag(equipmentTable[type], EquipmentFlag::HighAltitudeAircraft));
}

}  // namespace

// Scores the six neighbours and enters the best one. True means the unit really stands on the
// chosen hex; false covers a refused unit, no open neighbour, a preview without `move` and an
// entry that ended elsewhere.
bool attemptRetreat(CUnitType* unit, bool move, int entryArgument)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return false;
    if (unitStatus(unit) == kStatusOnTrain)
        disembarkUnit(unit, true);
    unit->emphasis = 0;

    const int column = unit->column;
    const int row = unit->row;
    const int force = unitForce(unit);
    int escapeColumn = kOffMap;
    int escapeRow = kOffMap;
    if (!retreatIsBlocked(unit) && findEscapeHex(unit, escapeColumn, escapeRow))
        gameHost().logLine("Overrun  :", printfText("%s %s %s.", getUnitFullName(unit).c_str(), "escapes to ",
                                                    locationText(escapeColumn, escapeRow).c_str()));

    Candidate candidates[6];
    neighbourHexes(column, row, candidates);
    // Looked up once from the unit's present hex, so all six candidates are measured against the
    // same supply point.
    const int supplySlot = findNearestSupplyPoint(column, row, force);
    bool anyOpen = false;
    for (Candidate& c : candidates) {
        // A closed hex keeps the closed score it got from neighbourHexes.
        if (isClosedToRetreat(c.column, c.row, force))
            continue;
        const int cost = landMoveCostForUnit(unit, column, row, c.column, c.row, false).cost;
        // A prohibitive entry cost becomes the score itself, which can never beat an open hex.
        if (cost >= kClosedScore) {
            c.score = cost;
            continue;
        }
        c.score = scoreCandidate(unit, c, cost, supplySlot);
        anyOpen = anyOpen || c.score < kClosedScore;
    }

    if (!anyOpen) {
        // With nowhere to go, a unit that fails its quality check routs, and one already routed
        // drops to the readiness floor. It stays in its hex either way, and a preview changes
        // neither.
        if (move && !rollUnitQualityCheck(unit, 100)) {
            if (unitStatus(unit) == kStatusRouted)
                unit->readiness = readinessUnderFireFloor();
            else
                setUnitStatus(unit, kStatusRouted);
        }
        return false;
    }

    // Every candidate takes part, closed ones too: a closed one met before the first open one
    // still draws on the tie, which keeps the draws of a replay in step.
    int best = kClosedScore;
    int chosen = -1;
    for (int i = 0; i < 6; ++i) {
        // A draw is made only on an equal score, and the later hex then wins 49 times in 100.
        // Scores of 5, 7, 5 draw once, at the second 5. An open hex scores below the starting
        // value, so `chosen` is set by the end.
        if (candidates[i].score < best || (candidates[i].score == best && rnd(1, 100) < 50)) {
            best = candidates[i].score;
            chosen = i;
        }
    }
    const Candidate& target = candidates[chosen];
    // The preview only shows the player the hex, so its false result does not mean the retreat is
    // blocked.
    if (!move) {
        gameHost().centreMapOn(target.column, target.row);
        return false;
    }

    resolveHexEntry(unit, target.column, target.row, 0, true, false, best, entryArgument, -1);
    // The unit's position is the test of success, and no retreat is announced unless it reached
    // the target.
    if (unit->column != target.column || unit->row != target.row)
        return false;
    unit->characteristics &= ~0x1000u;
    const std::string line = newsLine(unit, RETREATS_STRING);
    gameHost().showStatusLine(1, line);
    pauseForPlayer();
    postNews(11, line);
    return true;
}

// The mixed-stack repair below the rules evaporates the units it removes, without news.
[[maybe_unused]] const bool evaporatesForStackRepair =
    setStackRepairRemoval([](CUnitType* unit) { evaporateUnit(unit, false, true, true); });

// Eliminates the unit and empties its slots into the force's replacement pools. It does not take
// the unit off the map; a caller that wants that must lift it afterwards.
void evaporateUnit(CUnitType* unit, bool destroy, bool evenWithoutEquipment, bool quiet)
{
    if (!isUnitInTable(unit) || (!evenWithoutEquipment && !unitHasEquipment(unit)))
        return;
    // A ground unit out of supply loses its equipment for good, whatever the caller asked.
    if (isGroundUnit(unit) && (unit->characteristics & kCharInSupply) == 0)
        destroy = true;
    if (isUnitOnMap(unit))
        recordEvaporation(unit, unit->column, unit->row);
    if (!quiet)
        postNews(10, newsLine(unit, HAS_DISBANDED_STRING));
    setUnitStatus(unit, kStatusEliminated);
    unit->characteristics &= ~kCharHeldOutOfPlay;

    const int force = unitForce(unit);
    for (EquipmentSlot& slot : unit->slots) {
        const int n = slot.number;
        if (n <= 0)
            continue;
        const bool knownType = slot.type >= 0 && slot.type < kEquipmentTypeCount && force < 2;
        // Each slot is booked twice, as lost and then by its fate. Ten items not destroyed add 10
        // to lost, 10 to damaged and 10 to the pool's `available`; destroyed ones go to
        // `inventory` instead.
        bookCombatCount(force, slot.type, kLossLost, n);
        bookCombatCount(force, slot.type, destroy ? kLossDestroyed : kLossDamaged, n);
        if (knownType) {
            ReplacementNode& pool = replacementPools[force][slot.type];
            (destroy ? pool.inventory : pool.available) += n;
        }
        // Aircraft count as recent air losses even when they return to the pool.
        if (force < 2 && isAircraftType(slot.type))
            forceVariables.recentAirLosses[force] += n;
        // Emptying the slot keeps a second call from booking the same equipment again.
        slot.number = 0;
    }
}

int chemicalWeatherFactor(int value, const CUnitType* unit)
{
    // The temperature matters only while at least one force has chemicals.
    if ((forceVariables.chemicalsAvailable[0] == 0 && forceVariables.chemicalsAvailable[1] == 0) ||
        !isUnitOnMap(unit))
        return value;
    switch (hexTemperature(unit->column, unit->row)) {
    case 2:
        // Whole-number division drops the fraction: 10 becomes 12, but 4 stays 4.
        return value * 12 / 10;
    case 3:
        return value * 15 / 10;
    case 4:
        return value * 3;
    default:
        return value;
    }
}

// Lowers the readiness of a unit that still has equipment, and clears one that fire has emptied
// off the map.
void readinessUnderFire(CUnitType* unit, int column, int row, int loss)
{
    if (!isUnitInTable(unit))
        return;
    if (unitHasEquipment(unit)) {
        const long long l = chemicalWeatherFactor(loss, unit);
        const long long divisor = readinessLossDivisor();
        const long long r = unit->readiness;
        // The drop is proportional to present readiness: at 80, a loss of 50 with a divisor of 200
        // takes 20 and leaves 60. The wide type keeps the product from overflowing, and the floor
        // is applied last, so it wins over the cap of 100.
        const long long lowered = std::min(100LL, r - r * l / divisor);
        unit->readiness = static_cast<int>(std::max<long long>(readinessUnderFireFloor(), lowered));
        return;
    }
    // A unit already eliminated is not recorded or announced twice, but it is still lifted below.
    if (unitStatus(unit) != kStatusEliminated) {
        recordEvaporation(unit, column, row);
        postNews(10, newsLine(unit, HAS_DISBANDED_STRING));
        setUnitStatus(unit, kStatusEliminated);
    }
    liftUnitFromHex(unit, false, true);
}

// Moves an air unit to the nearest hex with base room within its reach. If none is found, the unit
// stays where it is with its status and movement unchanged.
void rebaseAirUnit(CUnitType* unit, bool full)
{
    if (!isAirUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
        return;
    const int roadCost = scenarioRoadCost();
    // Division rounds down: 25 movement points at a road cost of 10 reach two rings.
    const int reach = (full ? unit->fullMovement : unit->movementLeft) / roadCost;
    if (reach < 1)
        return;
    const int fromColumn = unit->column;
    const int fromRow = unit->row;
    // No base lies farther than the map is wide.
    const int lastRing = std::min(reach, 2 * kMapSize);
    for (int d = 1; d <= lastRing; ++d) {
        std::vector<std::pair<int, int>> ring;
        walkHexRing(fromColumn, fromRow, d, [&](int c, int r, int) {
            // Returning false keeps the walk going, so the whole ring is collected before a hex is
            // chosen.
            ring.emplace_back(c, r);
            return false;
        });
        // Past this distance an empty ring ends the search; a nearer empty one does not.
        if (ring.empty() && d > mapMaxColumn + mapMaxRow + 2)
            return;
        // Sorting makes the lowest column, then the lowest row, win within a ring, whatever order
        // the walk took.
        std::sort(ring.begin(), ring.end());
        for (const auto& [c, r] : ring) {
            if (!hexHasAirBaseRoom(c, r, unit))
                continue;
            placeUnitInHex(unit, c, r, false, false);
            navalSpotting(c, r, unitForce(unit), unit);
            if (full) {
                setUnitStatus(unit, kStatusReorganizing);
                unit->characteristics |= 0x400u | kCharCommitted;
                unit->movementLeft = 0;
            } else {
                setUnitStatus(unit, kStatusMoving);
                // The ring number never exceeds the reach, so this cannot go below zero: ring 2 at
                // cost 10 takes 20 of 25 points and leaves 5.
                unit->movementLeft -= d * roadCost;
                unit->characteristics |= kCharCommitted;
            }
            gameHost().redrawHex(fromColumn, fromRow);
            gameHost().redrawHex(c, r);
            return;
        }
    }
}

// Turns attack against defence into one attrition figure and applies it in full to each eligible
// unit of the hex, not shared out among them.
void fireOnHexStack(int column, int row, int attack, int fireKind, int defence, bool airOnly, bool includeNaval,
                    bool outsideBattle, bool moraleB)
{
    const long long scaled = static_cast<long long>(attack) * 100;
    // An attack of 3 against a defence of 49 gives 300 / 50 = 6. The added 1 avoids a division by
    // zero when the defence is 0.
    long long a = scaled / (static_cast<long long>(defence) + 1);
    // Weak fire still gets a chance of 1 point. An attack of 1 against 149 gives 100 / 150 = 0, so
    // a draw up to 100 must beat a draw up to 149.
    if (a == 0) {
        const int d = rnd(0, defence);  // the defence draw first
        const int t = rnd(0, static_cast<int>(std::clamp<long long>(scaled, INT_MIN, INT_MAX)));
        a = t > d ? 1 : 0;
    }
    const int perUnit = static_cast<int>(std::min<long long>(a, INT_MAX));
    // This test follows the draws, so weak fire uses its random numbers even on an empty hex.
    if (!unitHasEquipment(hexOccupant(makeHexStackRef(column, row))))
        return;
    const int capacityBefore = hexNavalAirCapacity(column, row, 3);

    // Fire may lift units off the hex, so the stack is read before the first shot.
    std::vector<CUnitType*> stack;
    forEachUnitInHex(column, row, [&](CUnitType* unit) { stack.push_back(unit); });
    for (CUnitType* unit : stack) {
        // An earlier shot may have moved or removed this unit, so its position is checked again.
        if (unit->column != column || unit->row != row)
            continue;
        // With `airOnly` set, `includeNaval` has no effect; otherwise seagoing ships are spared
        // unless it is set.
        if (airOnly ? !isAirUnit(unit) : (isSeagoingNavalUnit(unit) && !includeNaval))
            continue;
        gameHost().logLine("Combat   :  ", printfText("Defending unit under fire: %s (attrit: %d)",
                                                      std::string(unitName(unit)).c_str(), perUnit));
        smiteUnit(unit, perUnit, fireKind, false, outsideBattle, moraleB);
    }

    // Deck capacity falling from 6 to 4 evaporates up to two naval air units, stopping early when
    // none is left. Unchanged capacity costs none.
    int lostDecks = capacityBefore - hexNavalAirCapacity(column, row, 3);
    while (countNavalAirUnits(column, row) > 0 && lostDecks > 0) {
        --lostDecks;
        if (!evaporateStrandedNavalAir(column, row))
            break;
    }
}

void resetRetreatedUnits(int column, int row)
{
    forEachUnitInHex(column, row, [](CUnitType* unit) {
        // Only the retreated status is cleared; units with another status keep it.
        if (unitStatus(unit) == kStatusRetreated)
            setUnitStatus(unit, kStatusMobile);
    });
}
