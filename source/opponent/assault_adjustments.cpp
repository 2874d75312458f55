// The computer player's revisions of the side's attack orders before the combat phase: adjacent
// artillery, amphibious attacks, late and weak assaults, and formation units joining assaults.
#include "opponent/assault_adjustments.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "combat/battle_table.h"
#include "combat/defender_withdrawal.h"
#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "engine/attack_order_commands.h"
#include "model/attack_order_queries.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "opponent/assault_list.h"
#include "opponent/computer_interrupt.h"
#include "opponent/computer_moves.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"
#include "opponent/secondary_assaults.h"

namespace {

// The open-ended battle length of the scenario editor.
constexpr int kOpenEndedBattle = 99;

// The side's valid units on the map with equipment whose attack target is the hex.
template <typename Visit>
void forEachAttackerOf(int column, int row, Visit visit)
{
    // Any other side would make the range below run outside the two forces' units, so nothing is
    // visited.
    if (currentSide < 0 || currentSide > 1)
        return;
    // Side 0 covers indexes 0 to kUnitsPerForce - 1 and side 1 the block after it. A unit's target
    // is compared just before its own visit, so the visitor may cancel that unit's attack without
    // upsetting the walk.
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) && unit->targetColumn == column &&
            unit->targetRow == row)
            visit(unit);
    }
}

bool hasPendingAttacker(int column, int row)
{
    bool found = false;
    // Once one attacker is found the order test is no longer made, though the walk itself runs to
    // the end.
    forEachAttackerOf(column, row, [&](CUnitType* unit) { found = found || hasPendingAttackOrder(unit); });
    return found;
}

// A scenario may carry a battle length below 1; the round tests then count every round apart.
int battleLength() { return std::max(scenarioVariables.maxRoundsPerBattle, 1); }

// The lowest score at which terminateWeakAssaults keeps an assault without looking further. With a
// fixed battle length it is the late figure in every round; only open-ended battles go by the
// round: early for rounds used up to 4, mid for 5 and 6, late from 7. Banzai orders pick their own
// set of three.
int weakAssaultThreshold()
{
    const int side = currentSide == 1 ? 1 : 0;
    const AiThresholds& t = aiThresholds[side];
    const bool banzai = poGeneralOrders == kPoBanzai;
    const int early = banzai ? t.banzaiEarly : t.early;
    const int mid = banzai ? t.banzaiMid : t.mid;
    const int late = banzai ? t.banzaiLate : t.late;
    if (scenarioVariables.maxRoundsPerBattle != kOpenEndedBattle)
        return late;
    if (turnRoundsUsed < 5)
        return early;
    if (turnRoundsUsed <= 6)
        return mid;
    return late;
}

// Looks only at entries after the index, so the last entry never finds a neighbour. Entries whose
// column is kOffMap are passed over.
bool laterItemAdjacent(const AssaultList& list, int index)
{
    const AssaultItem& item = list.items[index];
    for (int j = index + 1; j < list.count; ++j) {
        const AssaultItem& later = list.items[j];
        if (later.column != kOffMap && areHexesAdjacent(item.column, item.row, later.column, later.row))
            return true;
    }
    return false;
}

}  // namespace

// Sets the emphasis of each attacker with a pending order from how late it will arrive: the cap,
// at most 2, less the rounds of delay, kept within 0 to 2.
void setAttackersEmphasisByDelay(int column, int row, int latestStart)
{
    const int most = std::min(latestStart, 2);
    forEachAttackerOf(column, row, [&](CUnitType* unit) {
        if (!hasPendingAttackOrder(unit))
            return;
        const long long full = unit->fullMovement;
        // The movement spent, in tenths of the full allowance, is read as the round of arrival.
        // With 60 full and 30 left that is 30 * 10 / 60 = 5; with 4 rounds used the delay is 1,
        // and a cap of 2 gives emphasis 1. A full movement of 0 counts as arrival 0, which avoids
        // dividing by zero.
        const long long arrival = full == 0 ? 0 : (full - unit->movementLeft) * 10 / full;
        const long long delay = std::max<long long>(arrival - turnRoundsUsed, 0);
        unit->emphasis = static_cast<int>(std::min<long long>(std::max<long long>(most - delay, 0), 2));
    });
}

void reconfigureArtilleryAttacks()
{
    poLog(2, "    PO reconfigureArtilleryAttacks.");
    AssaultList list;
    scoreAssaultList(list);
    // A positive answer here skips only the first pass; the poll after it decides whether the rest
    // runs.
    if (!pollComputerInterrupt()) {
        for (int i = 0; i < list.count; ++i) {
            const AssaultItem item = list.items[i];
            if (item.column == kOffMap || hexAttackedFromDeepWater(item.column, item.row))
                continue;
            // Guns next to their target fight in the assault instead of bombarding it.
            forEachAttackerOf(item.column, item.row, [&](CUnitType* unit) {
                if (!canExecuteAttackOrder(unit) || unitRangedSupportReach(unit) <= 0)
                    return;
                poLogf(3, "PO cancels bombardment by adjacent on location %d,%d.", item.column, item.row);
                abortUnitAttack(unit, false);
            });
        }
    }

    poLog(2, "    PO reconfigureArtilleryAttacks.");
    if (pollComputerInterrupt())
        return;
    groundStrikeScan();
    // The aborted attacks above have changed the orders, so the list is built again for the passes
    // below.
    buildAssaultList(list);

    for (int i = 0; i < list.count; ++i) {
        const AssaultItem item = list.items[i];
        if (!hexAttackedFromDeepWater(item.column, item.row))
            continue;
        forEachAttackerOf(item.column, item.row, [&](CUnitType* unit) {
            // Only limited attacks are raised to full ones; attackers of the hex with any other
            // status keep it.
            if (unitStatus(unit) != kStatusLimitedAttack)
                return;
            poLogf(3, "PO increases amphibious attack on location %d,%d.", item.column, item.row);
            setUnitStatus(unit, kStatusAttack);  // keeps the previous status and announces the change
        });
    }

    if (list.count > 0) {
        // The last entry's value caps the emphasis for the whole list: if it is 1, no attacker of
        // any listed hex gets more than 1.
        const int latestStart = list.items[list.count - 1].value;
        for (int i = 0; i < list.count; ++i)
            setAttackersEmphasisByDelay(list.items[i].column, list.items[i].row, latestStart);
    }

    // The last pass runs only from 7 rounds used and only under general orders below kPoAdvance;
    // otherwise pending attacks stay as they are.
    if (pollComputerInterrupt() || poGeneralOrders >= kPoAdvance || turnRoundsUsed <= 6)
        return;
    for (int i = 0; i < list.count; ++i) {
        const AssaultItem item = list.items[i];
        // Hexes attacked from deep water keep their pending orders even this late.
        if (!hexAttackedFromDeepWater(item.column, item.row)) {
            forEachAttackerOf(item.column, item.row, [&](CUnitType* unit) {
                if (!hasPendingAttackOrder(unit))
                    return;
                poLogf(3, "PO cancels bombardment after turn 7 on location %d,%d.", item.column, item.row);
                abortUnitAttack(unit, false);
            });
        }
        if (pollComputerInterrupt())
            return;
    }
}

void terminateLateAssaults()
{
    AssaultList list;
    buildAssaultList(list);
    if (pollComputerInterrupt() || list.count == 0)
        return;
    // The first entry's value is the yardstick for the whole loop. It is read once, so cancelling
    // entries does not shift it.
    const int first = list.items[0].value;
    for (int i = 0; i < list.count; ++i) {
        AssaultItem& item = list.items[i];
        const int column = item.column;
        const int row = item.row;
        if (item.value != first && noEnemyAttackerReady(column, row)) {
            poLogf(2, "PO cancels bombardment on location %d,%d.(term late)", column, row);
            cancelAssault(list, i);
        }
        // Once poAfterIdlePhase is set, the distance between starts no longer matters and only the
        // test above can cancel.
        if (!poAfterIdlePhase) {
            const long long a = first;
            const long long b = item.value;
            // Cancels an entry that starts too long after the first. With battle length 3 and
            // first 1, value 2 stays: -1 / 3 is 0 and 2 is below 1 + 2; value 3 goes by the second
            // test and value 4 also by the division, -3 / 3 being -1. With first 5 and length 99,
            // value 7 stays and 8 goes. From first 7 on only the division counts. battleLength is
            // at least 1, so it never divides by zero.
            if ((a - b) / battleLength() != 0 || (a <= 4 && b >= a + 2) || ((a == 5 || a == 6) && b >= a + 3)) {
                poLogf(2, "PO cancels assault on location %d,%d.(term late)", column, row);
                cancelAssault(list, i);
            }
        }
        if (pollComputerInterrupt())
            return;
    }
}

void terminateWeakAssaults(bool keepNextToLaterAssault)
{
    poLog(2, "    PO terminateWeakAssaults.");
    AssaultList list;
    scoreAssaultList(list);
    if (pollComputerInterrupt() || list.count == 0)
        return;
    for (int i = 0; i < list.count; ++i) {
        const AssaultItem item = list.items[i];
        if (item.column == kOffMap || noEnemyAttackerReady(item.column, item.row))
            continue;
        // Here the value is a score set against a threshold, while terminateLateAssaults compares
        // the values of its list as rounds.
        bool keep = item.value >= weakAssaultThreshold();
        // All four must hold: 5 or more rounds used, at least 10 attackers on the hex, one of them
        // with a pending order, and a strength mix above 100. With 9 attackers the entry goes on
        // to the neighbour test.
        if (!keep && turnRoundsUsed >= 5 && countAttackersOnHex(item.column, item.row) > 9 &&
            hasPendingAttacker(item.column, item.row) && strengthMixPercent(currentSide, item.column, item.row, 0) > 100)
            continue;  // a massed attack still gathering goes on
        // The neighbour found here has not been judged yet, since the list is walked forward; what
        // becomes of it later does not change this answer.
        if (!keep && keepNextToLaterAssault)
            keep = laterItemAdjacent(list, i);
        if (!keep) {
            poLogf(2, "PO cancels %s.(weak assault)", assaultText(list, i).c_str());
            cancelAssault(list, i);
        }
        if (pollComputerInterrupt())
            return;
    }
}

void joinNearbyAssaults(int formation)
{
    if (currentSide < 0 || currentSide > 1)
        return;
    const FormationRecord* record = formationAt(currentSide, formation);
    if (record == nullptr)
        return;
    AssaultList list;
    // Unlike the side-wide steps, this works from a list built for the one formation, and only
    // that formation's units can join.
    buildFormationAssaultList(list, formation);
    if (pollComputerInterrupt())
        return;
    for (const std::int32_t index : record->units) {
        CUnitType* unit = unitAt(index);
        // The entries of the formation's unit list are checked before use, including that the unit
        // belongs to the side to move.
        if (!isValidUnit(unit) || unitForce(unit) != currentSide || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (isUnitLateForAssault(unit))
            continue;
        // A unit that can already carry out its attack keeps its target; only the others are
        // offered the list.
        if (!canExecuteAttackOrder(unit)) {
            // Each join replaces the unit's target: the last assaultable entry keeps it.
            for (int i = 0; i < list.count; ++i) {
                const AssaultItem& item = list.items[i];
                if (isOnMap(item.column, item.row) && canAssaultHex(unit, item.column, item.row, false))
                    poAddToAssault(unit, list, i);
            }
        }
        // Asked after the joins above, so a gun that now has a pending order is not given a
        // bombardment too. The test is not repeated inside the loop, where each entry in reach is
        // added in turn.
        if (isBombardmentUnit(unit) && record->emphasis >= 1 && !hasPendingAttackOrder(unit)) {
            for (int i = 0; i < list.count; ++i) {
                const AssaultItem& item = list.items[i];
                if (isOnMap(item.column, item.row) && canBombardHex(unit, item.column, item.row))
                    poAddToBombardment(unit, item.column, item.row);
            }
        }
        // Polled after each unit is finished, so an interrupt never leaves one halfway; units
        // handled before it keep their new orders.
        if (pollComputerInterrupt())
            return;
    }
}
