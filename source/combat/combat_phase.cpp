// The combat phase at the end of a player phase.
#include "combat/combat_phase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <queue>
#include <string>
#include <utility>

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "engine/assault_checks.h"
#include "engine/move_placement.h"
#include "engine/overrun.h"
#include "engine/path_step_list.h"
#include "engine/turn_state.h"
#include "engine/unit_selection.h"
#include "model/hex_stack_links.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Fights the battles of the side to move and decides whether that side may go on moving. Attack
// orders and event strikes become records in the battle table, which are sorted, resolved one by
// one and reduced to a single end round. That round passes through a handicap and a guarantee of
// progress before it limits the side's movement. turnRoundsUsed carries the time from one phase to
// the next, while phaseEndRound holds the result being worked out. Orders are reset only after the
// battles are resolved.
constexpr int kNewsAssaultsResolved = 12;
constexpr std::uint32_t kCharDemoralized = 0x400000;

// The table test comes first, so the later tests run only on real unit records.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

// A computerSides of 3 matches whichever side is moving; other values must equal the side's own
// number.
bool sideIsComputer()
{
    return isGameInPlay() && (computerSides == 3 || computerSides == currentSide);
}

std::string currentForceName()
{
    return prefixedName(forceName(currentSide));
}

// Notices are skipped for a computer side, so its phase does not stop at a prompt.
void announce(bool computer, const char* text)
{
    if (!computer)
        gameHost().showNotice(TURNOVER_PROMPT, text, CONTINUE_STRING);
}

// Opens the battles of the side's units; answers how many records they opened.
int gatherUnitBattles()
{
    int opened = 0;
    // Side 0 owns the first kUnitsPerForce records of the table and side 1 the block after them.
    const int first = currentSide == 1 ? kUnitsPerForce : 0;
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit))
            continue;
        const int status = unitStatus(unit);
        if (isAttackStatus(status) && addUnitToBattle(unit, status))
            ++opened;
    }
    return opened;
}

// Scheduled nuclear strikes of the events on hexes the enemy holds.
void gatherEventStrikes()
{
    constexpr int kEventExecuting = 7;
    constexpr int kEventDone = 5;
    constexpr int kEffectNuclearAttack = 67;
    for (int e = 0; e < kEventCount; ++e) {
        EventRecord& event = eventTable[e];
        if (event.state != kEventExecuting || event.effect != kEffectNuclearAttack)
            continue;
        // The masked owner bits are compared with the enemy's side number, so with side 0 moving
        // the strike goes ahead only where they give 1.
        const int owner = isOnMap(event.column, event.row)
                              ? terrainGrid[hexIndex(event.column, event.row)].ownerAndWeather & kHexOwnerForce2
                              : 0;
        if (owner != 1 - currentSide)
            continue;
        BattleLocation* battle = takeFreeBattleRecord();
        if (battle == nullptr)
            continue;  // the event stays scheduled for a later phase
        // A strike record keeps the event's index in `row` and no map position, so its kind must
        // be checked before column and row are read as a hex.
        battle->column = kOffMap;
        battle->row = e;
        battle->kind = kBattleEventStrike;
        battle->preparation = 1;
        // The value is not kept, but its draws belong to the phase's sequence.
        (void)battlePreparation(*battle);
        // Set again after the call, so the record goes on with 1 whatever the call left there.
        battle->preparation = 1;
        ++battleCount;
        // Leaving the executing state keeps a later phase from gathering the same strike twice.
        event.state = kEventDone;
    }
}

bool canStrikeGround(const CUnitType* unit)
{
    // A cached value of -1 means there is no stored answer, and the strengths are then worked out;
    // otherwise bit 0x4 decides.
    const std::int32_t cached = unitCapabilityCache(unit);
    if (cached != -1)
        return (cached & 0x4) != 0;
    return getUnitStrength(unit, kStrengthBombardment, kModeRaw, 1, 0) > 0 ||
           getUnitStrength(unit, kStrengthAntiArmor, kModeRaw, 1, 0) > 0;
}

bool canStrikeShipsAt(const CUnitType* unit, int column, int row)
{
    bool ships = false;
    forEachUnitInHex(column, row, [&](CUnitType* other) {
        if (unitForce(other) != unitForce(unit) && unitHasEquipment(other) && isSeagoingNavalUnit(other))
            ships = true;
    });
    // The strength is worked out only when an enemy ship with equipment was found in the hex.
    return ships && getUnitStrength(unit, kStrengthAntiArmor, kModeRaw, 1, 0) > 0;
}

// Tells endOrdersOfUnit which attackers hold on to their attack status. It reads the target hex,
// so it must run before the target is cleared.
bool keepsAttackOrder(const CUnitType* unit)
{
    const HexRef target = makeHexRef(unit->targetColumn, unit->targetRow);
    const bool portFlag = target.isOnMap() && (target.tile->conditionFlags & 0x01) != 0;
    // Coastal artillery keeps its order when the target is off the map, has deep water or carries
    // condition flag 0x01. The map test comes first because the tile is read only for a hex on the
    // map.
    if ((!target.isOnMap() || target.hexHasDeepWater() || portFlag) && isCoastalArtilleryUnit(unit))
        return true;
    if (isAirUnit(unit) && (canStrikeGround(unit) || canStrikeShipsAt(unit, unit->targetColumn, unit->targetRow)))
        return true;
    return isAttackHelicopterUnit(unit) || isBombardmentUnit(unit) || isHeadquartersUnit(unit);
}

bool isStrandedOnWater(const CUnitType* unit)
{
    const HexRef here = unitHexRef(unit);
    return here.isPlayableHex() && here.hexHasWater() && !here.hexHasAnyUsableRoad() && !here.isFrozen() &&
           isGroundUnit(unit) && !isAmphibiousUnit(unit);
}

// Takes the first branch that fits: stranded on water, attacking, committed reserve, then aircraft
// and attack helicopters. A stranded attacker is therefore put at sea and never reaches the attack
// branch.
void endOrdersOfUnit(CUnitType* unit)
{
    const int index = getUnitIndex(unit);
    const int status = unitStatus(unit);
    const bool airOrHelicopter = isAirUnit(unit) || isHelicopterUnit(unit);
    if (isStrandedOnWater(unit) && status >= kStatusMoving && status <= kStatusRouted) {
        // The low half of the status word is the current status and the high half the previous
        // one. An attacker keeps the previous status it already has; any other status moves up, so
        // 5 would become 0x50000 before the at-sea value is added.
        const std::uint32_t previous = (status == kStatusAttack || status == kStatusLimitedAttack)
                                           ? (unit->status & 0xFFFF0000u)
                                           : static_cast<std::uint32_t>(status) << 16;
        unit->status = previous | kStatusAtSea;
        unit->movementLeft = 0;
        notifyUnitChanged(index);
    } else if (isAttackStatus(status)) {
        if (keepsAttackOrder(unit)) {
            // A unit that keeps its order but has it still pending goes back to the status it had
            // before the order.
            if (hasPendingAttackOrder(unit))
                setUnitStatus(unit, previousUnitStatus(unit));
        } else {
            setUnitStatus(unit, kStatusMoving);
            notifyUnitChanged(index);
        }
    } else if (status == kStatusTacticalReserveCommitted || status == kStatusLocalReserveCommitted) {
        // This replaces the whole status word, so no previous status is carried over.
        unit->status = status == kStatusTacticalReserveCommitted ? kStatusTacticalReserve : kStatusLocalReserve;
        if (airOrHelicopter)
            notifyUnitChanged(index);
    } else if (isAirUnit(unit) || isAttackHelicopterUnit(unit)) {
        if (status == kStatusRetreated || status == kStatusRouted)
            setUnitStatus(unit, kStatusMobile);
        // The status is read afresh because the lines above may just have made the unit Mobile; a
        // beaten flier can so take up its mission in the same pass. A demoralized one stays
        // Mobile.
        if (unitStatus(unit) == kStatusMobile && (unit->characteristics & kCharDemoralized) == 0) {
            const std::uint32_t missions = unit->characteristics2;
            // The first mission that matches wins, so a unit with both air superiority and
            // interdiction becomes Entrenched.
            if (missions & kChar2AirSuperiority)
                setUnitStatus(unit, kStatusEntrenched);
            else if (missions & kChar2Interdiction)
                setUnitStatus(unit, kStatusDefending);
            else if (missions & kChar2CombatSupport)
                setUnitStatus(unit, kStatusFortified);
            else if (missions & kChar2SeaInterdiction)
                unit->status = (static_cast<std::uint32_t>(unitStatus(unit)) << 16) | kStatusAtSea;
        }
    }
    // Only the column is cleared, which is enough to mark that there is no target; the row keeps
    // its old value.
    unit->targetColumn = kOffMap;
}

// Hexes whose battles ended before the median are free for movement again; the longer battles
// keep their hexes and their attackers' movement busy until they end.
void markBattleTimes(const std::vector<std::pair<int, int>>& ends, int median)
{
    // The tile counts tenths of rounds: 45 is 4.5 rounds, so a median of 5 clears the hex and a
    // median of 4 leaves it.
    forEachHex([&](HexRef hex) {
        if (hex.isPlayableHex() && hex.tile->roundsUsedTenths != 0 &&
            static_cast<float>(hex.tile->roundsUsedTenths) * 0.1f <= static_cast<float>(median))
            logBattleRoundEnd(hex.column, hex.row, 0.0f);
    });
    // Each pair is battle index, then end round. With a median of 5, a battle ending at 7 marks
    // its hex with 7 and caps its attackers at 7, while one ending at 5 is passed over.
    for (const auto& [index, end] : ends) {
        if (end <= median)
            continue;
        BattleLocation& battle = battleTable[index];
        logBattleRoundEnd(battle.column, battle.row, static_cast<float>(end));
        for (CUnitType* unit : battle.attackers)
            if (isBattleAttacker(unit))
                capMovementLeft(unit, end);
    }
    gameHost().redraw(RedrawRequest::Screen);
}

void logDebugSitrep(const char* format, int turnRound)
{
    if (playMode == 'y' || !hook::debugReportsOn())
        return;
    char line[256];
    std::snprintf(line, sizeof line, format, currentForceName().c_str(), scenarioCalendar.currentTurn + 1, turnRound);
    hook::sitrepLog(line);
}

int timeRemains(int endRound, bool computer)
{
    GameHost& host = gameHost();
    host.redraw(RedrawRequest::Screen);
    // Old cycle links are dropped before the cycle is rebuilt, so none of them survives in a unit
    // that still has equipment.
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        int slot = 0;
        if (firstEquipmentSlot(unit, false, slot))
            unit->cycleLink = kNoUnit;
    }
    rebuildUnitCycle(currentSide);
    // The battles may have destroyed the selected unit or taken it off the map, in which case
    // another one is selected.
    if (onMapWithEquipment(selectedUnit)) {
        bringUnitToTopOfStack(selectedUnit, false);
        host.redrawHex(selectedUnit->column, selectedUnit->row);
    } else {
        selectNextUnitOrEndGame();
    }
    turnRoundsUsed = endRound;
    if (!computer) {
        char text[256];
        // The factor 10 gives a percentage for a turn of ten rounds: an end at round 4 leaves 60.
        std::snprintf(text, sizeof text, "%s%d%s.", APPROXIMATELY_STRING, (kRoundsPerTurn - turnRoundsUsed) * 10,
                      ALERT_PERCENT_OF_YOUR_TURN_REMAINS);
        host.showNotice(TIME_REMAINING_PROMPT, text, CONTINUE_STRING);
    }
    // With progress messages on, the bars show how much of the turn the phase used and what the
    // planned attacks will use.
    if (moveDisplayOptions.progressMessages)
        host.redrawUnitPanels(5);
    host.redraw(RedrawRequest::ControlPanel);
    host.redraw(RedrawRequest::WarfarePanel);
    hook::animateTurnGauge(5);
    return 1;
}

}  // namespace

BattleEndSummary summarizeBattleEnds(const std::vector<int>& ends)
{
    BattleEndSummary s;
    s.count = static_cast<int>(ends.size());
    // Returning here keeps an empty list away from front(), back() and the division by the count.
    if (s.count == 0)
        return s;
    s.maximum = ends.front();
    s.minimum = ends.back();
    long long sum = 0;
    for (const int e : ends)
        sum += e;
    // Adding 0.5 before the cut rounds to the nearest whole round: ends 9, 6, 4, 2 average 5.25
    // and give 5.
    s.mean = static_cast<int>(static_cast<float>(sum) / static_cast<float>(s.count) + 0.5f);
    const int middle = (s.count - 1) / 2;
    if (s.count % 2 == 1)
        s.median = ends[middle];
    else
        s.median = static_cast<int>((ends[middle] + ends[middle + 1] + 1.0f) * 0.5f);
    return s;
}

// Above 100 the handicap shrinks the rounds charged: start 2, end 8 and handicap 150 give 650 /
// 150 = 4, so the phase ends at 6. A span of one round is left alone. A very high handicap can
// shrink the span to 0, which guaranteedEndRound then makes good.
int handicappedEndRound(int endRound, int startRound, int handicap)
{
    if (handicap > 100 && endRound - startRound > 1)
        return startRound + ((endRound - startRound) * 100 + 50) / handicap;
    return endRound;
}

// An end later than both other rounds stands. Otherwise the later of the two plus one is used:
// start 3, used 3, end 3 gives 4. The clamp stops it at the last round of the turn.
int guaranteedEndRound(int endRound, int startRound, int roundsUsed)
{
    if (endRound > startRound && endRound > roundsUsed)
        return endRound;
    return std::clamp(std::max(startRound, roundsUsed) + 1, 1, kRoundsPerTurn);
}

bool sideHasPlannedAttacks(int side)
{
    // Any other side number would put the loop outside the two blocks of the unit table.
    if (side != 0 && side != 1)
        return false;
    // The status word alone turns away almost every record (the bar asks this on every rebuild),
    // so the full test runs only for the few in an attack status.
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i)
        if (isAttackStatus(unitStatus(&unitTable[i])) && hasAttackOrder(&unitTable[i]))
            return true;
    return false;
}

// Runs over both forces, so defenders and idle units are reset along with the attackers.
void endCombatPhaseOrders()
{
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (onMapWithEquipment(unit))
            endOrdersOfUnit(unit);
    }
}

int resolveCombatPhase()
{
    GameHost& host = gameHost();
    // Moves made before the battles can no longer be taken back.
    undoAvailable = 0;
    resetBattleTable();
    phaseEndRound = turnRoundsUsed;
    // Kept apart because the handicap and the guarantee both need the round at which the phase
    // began.
    const int startRound = turnRoundsUsed;

    // `opened` counts battles from unit orders only, while battleCount also includes event
    // strikes; the end of the phase depends on that difference.
    const int opened = gatherUnitBattles();
    gatherEventStrikes();

    const bool computer = sideIsComputer();
    // A computer side without battles spends one round and gets another go, until the turn's
    // rounds are used up. Then the next test ends its turn, as it does at once for a human side.
    if (computer && turnRoundsUsed < kRoundsPerTurn && battleCount == 0) {
        if (turnRoundsUsed == 0)
            idleFirstPhase = 1;
        ++turnRoundsUsed;
        return 1;
    }
    if (battleCount == 0) {
        turnRoundsUsed = 0;
        return 0;
    }

    host.redraw(RedrawRequest::FormationHighlight);
    host.redraw(RedrawRequest::Screen);
    if (opened != 0)
        host.showStatusLine(1, currentForceName() + " " + ARE_ASSAULTING_ENEMY_POSTIONS_STRING + ".");
    sortBattleTable();
    commitDefendingReserves(1 - currentSide, battleCount);
    logDebugSitrep("DEBUG:Starting battle %s Turn %d(%d)", startRound + 1);
    saveHexSideMarks();

    // Largest end time on top; equal ends come out in the order the heap gives them.
    std::priority_queue<std::pair<int, int>> ends;
    hook::animateTurnGauge(0);
    for (int i = battleCount - 1; i >= 0; --i) {
        // The current index is shared state and is set before each battle is resolved. The table
        // is worked from its last record to its first.
        currentBattleIndex = i;
        resolveBattle(battleTable[i]);
        // The end round comes first in the pair so that the heap sorts by it; between equal ends
        // the higher battle index comes out first.
        ends.emplace(battleEndTime(battleTable[i]), i);
        hook::animateTurnGauge(1);
    }
    std::vector<std::pair<int, int>> byEnd;
    std::vector<int> endTimes;
    while (!ends.empty()) {
        // The pair is turned round here, because markBattleTimes expects the battle index first.
        byEnd.emplace_back(ends.top().second, ends.top().first);
        endTimes.push_back(ends.top().first);
        ends.pop();
    }
    const BattleEndSummary summary = summarizeBattleEnds(endTimes);
    // The side is charged for the median battle, not the longest, so one drawn-out fight does not
    // use up everybody's turn.
    phaseEndRound = summary.median;
    {
        char line[160];
        std::snprintf(line, sizeof line, "DEBUG:Round Ending (size, min, max, mean, median) %d(%d/%d/%d/%d)",
                      summary.count, summary.minimum, summary.maximum, summary.mean, summary.median);
        host.logLine("OldCombat:", line);
    }
    markBattleTimes(byEnd, summary.median);

    saveHexSideMarks();
    logDebugSitrep("DEBUG:Ending battle %s Turn %d(%d)", phaseEndRound - 1);
    endCombatPhaseOrders();

    // The handicap must come before the guarantee, since it can bring the end back to the starting
    // round.
    phaseEndRound = handicappedEndRound(phaseEndRound, startRound, forceVariables.globalHandicap[currentSide]);
    phaseEndRound = guaranteedEndRound(phaseEndRound, startRound, turnRoundsUsed);

    const int first = currentSide == 1 ? kUnitsPerForce : 0;
    // The cap covers the whole side, including units that did not fight.
    for (int i = first; i < first + kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (onMapWithEquipment(unit))
            capMovementLeft(unit, phaseEndRound);
    }

    postNews(kNewsAssaultsResolved, std::to_string(battleCount) + " " + ASSAULTS_HAVE_BEEN_RESOLVED + ".");
    host.redraw(RedrawRequest::FormationHighlight);

    // Ends from round 9 on close the turn, so timeRemains is reached with at most 8 rounds used.
    if (phaseEndRound >= 9) {
        turnRoundsUsed = 0;
        announce(computer, TURNOVER_NO_ROUNDS_LEFT);
        return 0;
    }
    // Only event strikes were fought, and these do not earn the side more movement.
    if (opened == 0) {
        turnRoundsUsed = 0;
        announce(computer, TURNOVER_NO_BATTLES);
        return 0;
    }
    // Later ends make this roll riskier: in a ten-round turn, an end at 4 gives one chance in 6
    // and an end at 8 one in 2. The second roll then spares proficient forces: at proficiency 60,
    // rolls of 60 to 100 end the turn. max keeps the range from falling below 1.
    if (rnd(1, std::max(1, kRoundsPerTurn - phaseEndRound)) == 1) {
        if (rnd(1, 100) >= forceNames[currentSide].proficiency) {
            announce(computer, TURNOVER_PROFICIENCY);
            turnRoundsUsed = 0;
            return 0;
        }
        host.redraw(RedrawRequest::Screen);
    }
    return timeRemains(phaseEndRound, computer);
}
