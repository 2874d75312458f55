// Bombardment battles: bridge, airfield, port and plain bombardment fought round by round, with
// counter-battery fire, the round summary and the participant lines.
#include "combat/bombardment.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/attrition.h"
#include "combat/battle_resolution.h"
#include "combat/battle_roles.h"
#include "combat/battle_table.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/fleet_bombardment.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "combat/unit_gunnery.h"
#include "model/unit_relations.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/weather.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "combat/fire_targets.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Fights bombardment battles and reports them. startBombardmentBattle turns away a battle with
// nothing to hit, writes the headline and hands over to resolveBombardmentBattle, which makes a
// single attempt at a bridge and otherwise repeats airfield, port or plain rounds until a side is
// spent or a limit is reached. In airfield and plain rounds the attackers are entered first, and
// their aircraft meet anti-aircraft fire there; strengths and defenders are then gathered, and the
// fire follows. A plain round ends with the defenders shooting back, which relies on
// battle.targets having been filled.
constexpr int kBombard = 6;
// These kinds are both arguments of unitFireStrengthAtHex and positions in BombardmentSums, so a
// changed value must still fit the size of that array.
constexpr int kAntiArmour = 0;
constexpr int kAntiFortification = 18;
constexpr int kBombardmentDefenceKind = 19;

bool isBombarding(const CUnitType* unit, const BattleLocation& battle)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) && unit->targetColumn == battle.column &&
           unit->targetRow == battle.row;
}

bool isStrikeAircraft(const CUnitType* unit, int column, int row)
{
    return isAirGroundAttackUnit(unit) || isAttackHelicopterUnit(unit) || isNavalStrikeAirUnit(unit, column, row);
}

bool isFireSupportUnit(const CUnitType* unit, int column, int row)
{
    return isBombardmentUnit(unit) || isHeadquartersUnit(unit) ||
           (isCoastalArtilleryUnit(unit) && coastalArtilleryCanTarget(unit, column, row));
}

bool headHasEquipment(int column, int row)
{
    return unitHasEquipment(hexOccupant(makeHexStackRef(column, row)));
}

// Adds in 64 bits and stops at the ends of the 32-bit range, so a huge strength cannot wrap to a
// negative sum.
std::int32_t addClamped(std::int32_t total, int value)
{
    return static_cast<std::int32_t>(std::clamp<long long>(static_cast<long long>(total) + value, INT_MIN, INT_MAX));
}

const char* levelTag(int level)
{
    return level == 100 ? "FC" : level == 83 ? "LC" : "NC";
}

const char* colourWord(int force)
{
    return force >= 0 && force <= 1 && forceVariables.microUnitIcon[force] == 0 ? BLUE_STRING : RED_STRING;
}

std::string forceDisplayName(int force)
{
    return prefixedName(forceName(force));
}

// The mean of four draws rnd(1, 1000), as a fraction of a hex's width.
float drawRangeFraction()
{
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += rnd(1, 1000);
    // Averaging makes middling fractions the likeliest. The whole-number division drops the rest:
    // a sum of 2001 gives 500 and so 0.5. The result runs from 0.001 to 1.
    return static_cast<float>(sum / 4) * 0.001f;
}

// A unit with 120 movement and 50 still usable gives 70 * 10 / 120 = 5. One without an allowance
// gives 0, which also avoids dividing by zero.
int movementUsedTenths(const CUnitType* unit)
{
    if (unit->fullMovement == 0)
        return 0;
    return static_cast<int>((static_cast<long long>(unit->fullMovement) - getUnitUsableMovement(unit)) * 10 /
                            unit->fullMovement);
}

void recordBombardment(int force, int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    const int marks = hex.isOnMap() ? (hex.tile->sideMarks & 0x0F) : 0;
    recordPlaybackEvent(4, force, marks, column, row, 0, kOffMap, kOffMap, 0, kNoUnit);
}

void animateBombardment(const BattleLocation& battle)
{
    if (hasAirAttacker(battle))
        hook::animateMapEffect(battle.column, battle.row, lastAirUnitIsJet ? "jet_fighter" : "airplanes2");
    else if (hasBombardingAttacker(battle))
        hook::animateMapEffect(battle.column, battle.row, "fire2");
}

// The defenders answer a plain bombardment: their guns at the attacking ships, then their
// artillery at the nearest land attacker.
void defendersFireBack(BattleLocation& battle, int force)
{
    int column = kOffMap;
    int row = kOffMap;
    // Only attackers in deep water are asked for. The hex stays off the map when none fits, which
    // skips this first answer but not the artillery's below.
    findCounterBatteryTargetHex(battle, force, column, row, true);
    if (isOnMap(column, row)) {
        const float fraction = drawRangeFraction();
        gameHost().logLine("FleetCombat:", printfText("CounterBattery starts %s to %s.", forceDisplayName(1 - force).c_str(),
                                                      locationText(column, row).c_str()));
        for (CUnitType* defender : battle.targets) {
            if (!isValidUnit(defender) || !isUnitOnMap(defender) || !unitHasEquipment(defender) || isAirUnit(defender))
                continue;
            // The shot is aimed through the record, so the record points at the ships for its
            // duration. It must be put back before the next step, as findNearestAttackerHex
            // measures from battle.column and battle.row.
            battle.savedColumn = battle.column;
            battle.savedRow = battle.row;
            battle.savedPreparation = battle.preparation;
            battle.column = column;
            battle.row = row;
            fireUnitAtBattleHex(battle, defender, true, true, fraction, 0, false);
            battle.column = battle.savedColumn;
            battle.row = battle.savedRow;
            battle.preparation = battle.savedPreparation;
        }
    }

    findNearestAttackerHex(battle, column, row);
    if (!isOnMap(column, row))
        return;
    // The kBombard call also announces the firing units, raises their proficiency and spends their
    // supply, so it is made once per answer; the kAntiFortification call only adds up strength.
    const int bombard = defenderCounterFireStrength(battle, column, row, kBombard);
    const int weight = defenderCounterFireStrength(battle, column, row, kAntiFortification);
    if (bombard == 0)
        return;
    const int suppression = entrenchmentSuppression(column, row, weight);
    const int defence = hexBombardmentDefence(column, row, suppression);
    bombardmentMud(column, row, bombard);
    counterBatteryAttrition(column, row, bombard / 10, defence);
}

void plainBombardmentRound(BattleLocation& battle, int force)
{
    const int column = battle.column;
    const int row = battle.row;
    // Entering comes before summing, so whatever anti-aircraft fire does to the arriving aircraft
    // already shows in this round's strengths.
    enterBombardmentParticipants(battle, force, false);
    const BombardmentSums s = sumBombardmentStrengths(battle);
    const int suppression = entrenchmentSuppression(column, row, s[kAntiFortification]);
    bombardmentMud(column, row, s[kBombard]);
    // The units chosen here are the ones that defendersFireBack lets shoot, so the collection has
    // to come before it.
    collectBombardmentTargets(battle, true, 0);
    markDefendersEngaged(battle, 0);
    // Both defences are read before the first shot, so losses from the bombardment do not lower
    // the defence against the anti-armour fire of the same round.
    const int d19 = defenderStrengthOfKind(battle, kBombardmentDefenceKind, false, false, false, suppression);
    const int d4 = defenderStrengthOfKind(battle, kStrengthDefense, false, false, false, 0);
    fireOnHexStack(column, row, s[kBombard] / 10, kBombard, d19, false, false, false, true);
    fireOnHexStack(column, row, s[kAntiArmour], kAntiArmour, d4, false, false, false, true);
    defendersFireBack(battle, force);
}

// Has fewer steps than a plain round: no anti-armour fire, no mud and no answer by the defenders.
// The bombardment strength is divided by 3, not by 10, so 300 fires as 100 instead of 30.
void airfieldRound(BattleLocation& battle, int force)
{
    const int column = battle.column;
    const int row = battle.row;
    enterBombardmentParticipants(battle, force, true);
    collectBombardmentTargets(battle, true, 1);
    markDefendersEngaged(battle, 0);
    const BombardmentSums s = sumBombardmentStrengths(battle);
    const int suppression = entrenchmentSuppression(column, row, s[kAntiFortification]);
    const int d19 = defenderStrengthOfKind(battle, kBombardmentDefenceKind, false, true, true, suppression);
    fireOnHexStack(column, row, s[kBombard] / 3, kBombard, d19, true, false, false, true);
}

// Makes one attempt and returns 0 rounds, which postBattleRoundsNews shows as one. The sums go
// back through s so that the closing report judges the attackers as they are after anti-aircraft
// fire.
int bridgeAttack(BattleLocation& battle, int force, BombardmentSums& s)
{
    enterBombardmentParticipants(battle, force, false);
    s = sumBombardmentStrengths(battle);
    const int chance = waterBarrierPercent(battle.column, battle.row, s[kBombard]);
    const char* word = BRIDGE_NOT_DESTROYED_STRING;
    // The draw must lie below the chance: with 30 the numbers 1 to 29 destroy the bridge, and a
    // chance of 1 or less never does.
    if (rnd(1, 100) < chance) {
        gameHost().logLine("OldCombat:", printfText("Bridge destroyed %s.", locationText(battle.column, battle.row).c_str()));
        destroyBridgeAtHex(battle.column, battle.row);
        word = BRIDGE_DESTROYED_STRING;
    }
    postNews(0, printfText("%s.", word));
    return 0;
}

}  // namespace

// Returns 0 without touching happened or line when there is nothing to fight, so the caller must
// set both beforehand. Otherwise the result is the number of rounds, and as a bridge attack also
// gives 0, only happened tells the two cases apart.
int startBombardmentBattle(BattleLocation& battle, int force, const int (&enemyCounts)[2], bool& happened,
                           std::string& line)
{
    if (force < 0 || force > 1)
        return 0;
    const int column = battle.column;
    const int row = battle.row;
    const HexRef hex = makeHexRef(column, row);
    const char* word = BOMBARD_LOCATION_STRING;
    if (battle.kind == kStatusBridgeAttack) {
        if (hex.bridgeState(1))
            return 0;
        word = BRIDGE_ATTACK_LOCATION_STRING;
    } else {
        if (enemyCounts[1 - force] == 0)
            return 0;
        if (battle.kind == kStatusAirfieldAttack) {
            if (countAirUnitsInHex(column, row) == 0)
                return 0;
            word = AIRFIELD_ATTACK_LOCATION_STRING;
        } else if (battle.kind == kStatusPortAttack) {
            const bool ships = countNavalAndSeaborneUnitsInHex(column, row) > 0;
            // Deep water is enough for a naval attack even with no ships found; elsewhere a port
            // attack needs ships in the hex.
            if (hex.hexHasDeepWater())
                word = NAVAL_ATTACK_LOCATION_STRING;
            else if (ships)
                word = PORT_ATTACK_LOCATION_STRING;
            else
                return 0;
        }
    }
    line = printfText("%s %s %s.", forceDisplayName(force).c_str(), word, locationText(column, row).c_str());
    recordBombardment(force, column, row);
    happened = true;
    animateBombardment(battle);
    return resolveBombardmentBattle(battle, force, line, battle.kind == kStatusBridgeAttack,
                                    battle.kind == kStatusAirfieldAttack, battle.kind == kStatusPortAttack);
}

int resolveBombardmentBattle(BattleLocation& battle, int force, std::string& line, bool isBridge, bool isAirfield,
                             bool isPort)
{
    if (force < 0 || force > 1)
        return 0;
    const int column = battle.column;
    const int row = battle.row;
    const HexRef hex = makeHexRef(column, row);
    hook::openTurnReport(line, 1 - force, battle.startRound, column, row);
    int round = turnRoundsUsed;
    // Tenths round up to whole rounds, so 21 gives 3 and 20 gives 2. The value is only shown in
    // the news line; the fight itself goes by battle.startRound.
    if (hex.isPlayableHex() && hex.tile->roundsUsedTenths != 0)
        round = std::max(round, (hex.tile->roundsUsedTenths + 9) / 10);
    postNews(0, printfText("[R%d, %s, %s, %s]", round, colourWord(force), levelTag(attackerCooperationLevel(column, row)),
                           levelTag(defenderCooperationLevel(column, row))));
    static const char* const kExplosions[] = {"explosion1", "explosion2", "explosion3", "explosion4"};
    gameHost().playSound(kExplosions[rndAlt(0, 3)], 0.0f);
    // The limit is a round of the turn, not a number of rounds. A start at 8 with 3 rounds allowed
    // gives 11, cut to 10, so the fight ends after two rounds at the latest. The loop tests it
    // after fighting, so a late start still gets its first round.
    const int limit = std::max(1, std::min(battle.startRound + bombardmentRoundLimit(battle), 10));

    const bool plain = !isBridge && !isAirfield && !isPort;
    if (plain && countNavalAndSeaborneUnitsInHex(column, row) == 0) {
        forEachUnitInHex(column, row, [](CUnitType* unit) {
            if (unitHasEquipment(unit))
                postNews(0, printfText("%s %s [FC].", getUnitFullName(unit).c_str(), DEFENDS_STRING));
        });
    }

    // Needed when a port attack finds the hex empty and leaves the loop before a round is fought:
    // the closing report still reads s.
    BombardmentSums s = sumBombardmentStrengths(battle);
    int rounds = 0;
    if (isBridge) {
        rounds = bridgeAttack(battle, force, s);
    } else {
        for (;;) {
            if (isAirfield) {
                airfieldRound(battle, force);
            } else if (isPort) {
                // Tested each round, since the ships may be gone after the one before. Leaving
                // here adds no round.
                if (countNavalAndSeaborneUnitsInHex(column, row) == 0 && !hex.hexHasDeepWater()) {
                    gameHost().logLine("OldCombat:",
                                       printfText("Port attacked but empty %s.", locationText(column, row).c_str()));
                    break;
                }
                fleetBombardment(battle, force, false);
            } else if (countNavalAndSeaborneUnitsInHex(column, row) > 0 &&
                       !(hex.isPlayableHex() && (hex.tile->conditionFlags & kHexAnchorage) != 0)) {
                // Ships turn a plain bombardment into a fleet fight, unless the hex is marked as
                // an anchorage; then plainBombardmentRound handles it.
                fleetBombardment(battle, force, false);
            } else {
                plainBombardmentRound(battle, force);
            }
            // Fire can leave units marked as retreated or routed. Those still in the hex are set
            // back to mobile, so the mark does not carry into the next round.
            forEachUnitInHex(column, row, [](CUnitType* unit) {
                const int status = unitStatus(unit);
                if (status == kStatusRetreated || status == kStatusRouted)
                    setUnitStatus(unit, kStatusMobile);
            });
            ++rounds;
            // Summed again after the fire, so attackers that lost their strength end the battle.
            // Anti-fortification strength alone does not keep it going.
            s = sumBombardmentStrengths(battle);
            if ((s[kBombard] == 0 && s[kAntiArmour] == 0) || !headHasEquipment(column, row) ||
                battle.startRound + rounds >= limit || rounds >= scenarioVariables.maxRoundsPerBattle)
                break;
        }
    }
    postBattleRoundsNews(battle, s[kBombard] != 0 || s[kAntiArmour] != 0, headHasEquipment(column, row), rounds, limit);
    return rounds;
}

// The highest emphasis among the participants decides: 0, 1 or 2 gives 1, 2 or 3 rounds, and units
// that take no part in a bombardment are left out. Without a participant the answer is 1.
int bombardmentRoundLimit(const BattleLocation& battle)
{
    int largest = -1;
    for (const CUnitType* unit : battle.attackers) {
        if (!isBombarding(unit, battle) || !hasAttackOrder(unit))
            continue;
        const bool counts = isAirGroundAttackUnit(unit) || isNavalStrikeAirUnit(unit, kOffMap, kOffMap) ||
                            isAttackHelicopterUnit(unit) || isFireSupportUnit(unit, battle.column, battle.row);
        if (counts)
            largest = std::max(largest, std::clamp(unit->emphasis, 0, 2));
    }
    return largest < 0 ? 1 : 1 + largest;
}

void postBattleRoundsNews(BattleLocation& battle, bool attackersRemain, bool defendersRemain, int rounds, int limit)
{
    // A bridge attack, or a port attack given up before its first round, comes in with 0 rounds
    // and is shown as 1.
    const int n = std::max(rounds, 1);
    const int total = battle.startRound + n;
    // The first matching reason wins, with an exhausted side ahead of the clock. With startRound
    // 4, 2 rounds, limit 7 and a scenario maximum of 2, total is 6, no test matches, and the
    // preset text about the maximum stays. The last test catches an end that none of the other
    // reasons explains.
    const char* format = ROUND_END_MAXRPB_EXCEEDED;
    if (!attackersRemain)
        format = ROUND_END_NO_ATTACKER;
    else if (!defendersRemain)
        format = ROUND_END_NO_DEFENDER;
    else if (total >= 10)
        format = ROUND_END_TURN_OVER;
    else if (total >= limit)
        format = ROUND_END_BOMBARDMENT_OVER;
    else if (n < scenarioVariables.maxRoundsPerBattle)
        format = ROUND_END_ERROR;
    postNews(6, formatGameText(format, battle.startRound + 1, n, total));
}

BombardmentSums sumBombardmentStrengths(const BattleLocation& battle)
{
    BombardmentSums s{};
    const int column = battle.column;
    const int row = battle.row;
    for (const CUnitType* unit : battle.attackers) {
        if (!isBombarding(unit, battle) || !hasAttackOrder(unit) || !isStrikeAircraft(unit, column, row))
            continue;
        s[kBombard] = addClamped(s[kBombard], unitFireStrengthAtHex(unit, column, row, kBombard));
        // Aircraft are the only source of anti-armour strength here; the guns in the second loop
        // add bombardment and anti-fortification strength alone.
        s[kAntiArmour] = addClamped(s[kAntiArmour], unitFireStrengthAtHex(unit, column, row, kAntiArmour));
        s[kAntiFortification] =
            addClamped(s[kAntiFortification], unitFireStrengthAtHex(unit, column, row, kAntiFortification));
    }
    const HexRef hex = makeHexRef(column, row);
    const bool coastalTarget =
        hex.isPlayableHex() && (hex.hexHasDeepWater() || (hex.tile->conditionFlags & kHexAnchorage) != 0);
    for (const CUnitType* unit : battle.attackers) {
        if (!isBombarding(unit, battle))
            continue;
        if (!isBombardmentUnit(unit) && !isHeadquartersUnit(unit) && !(isCoastalArtilleryUnit(unit) && coastalTarget))
            continue;
        s[kBombard] = addClamped(s[kBombard], unitFireStrengthAtHex(unit, column, row, kBombard));
        s[kAntiFortification] =
            addClamped(s[kAntiFortification], unitFireStrengthAtHex(unit, column, row, kAntiFortification));
    }
    return s;
}

void enterBombardmentParticipants(BattleLocation& battle, int force, bool isAirfield)
{
    clearCombatInventory();
    for (CUnitType* unit : battle.attackers) {
        if (!isBombarding(unit, battle) || !hasAttackOrder(unit))
            continue;
        const bool aircraft = isStrikeAircraft(unit, battle.column, battle.row);
        if (!aircraft && !isFireSupportUnit(unit, battle.column, battle.row))
            continue;
        announceBattleParticipant(force, unit, false);
        addToCombatInventory(unit, 1);
        // Supply is spent and proficiency raised once per round, because each round enters the
        // participants anew.
        spendBombardmentSupply(unit);
        raiseUnitProficiency(unit);
        if (aircraft)
            antiAircraftFireOnUnit(battle, unit, true, isAirfield, false);
    }
}

void announceBattleParticipant(int force, CUnitType* unit, bool quiet)
{
    if (!isUnitInTable(unit) || force < 0 || force > 1)
        return;
    // quiet holds back the engaged mark and the role line, but the attack line at the end is
    // posted either way. The role line is written only when markUnitEngaged returns something
    // other than 0.
    const std::uint32_t engaged = quiet ? 0 : markUnitEngaged(unit);
    setUnitBattleRole(unit, engaged != 0, quiet);
    unit->characteristics |= 0x400u;
    battleRoleLogged[getUnitIndex(unit)] = 1;
    spotFromHex(unit->column, unit->row, 1 - force, unit, kSpotPartialOnly);
    const int relation = unitRelation(unit, attackLeadUnit(unit->targetColumn, unit->targetRow));
    const char* tag = relation == 0 ? "FC" : relation == 1 ? "LC" : "NC";
    const char* verb = BOMBARDS_TARGET_STRING;
    int tenths = getMoveUsedTenths(unit);
    switch (unitStatus(unit)) {
    case kStatusAirfieldAttack:
        verb = AIRFIELD_ATTACKS_STRING;
        tenths = movementUsedTenths(unit);
        break;
    case kStatusPortAttack:
        verb = PORT_ATTACKS_STRING;
        tenths = movementUsedTenths(unit);
        break;
    case kStatusBridgeAttack:
        verb = BRIDGE_ATTACKS_STRING;
        tenths = movementUsedTenths(unit);
        break;
    case kStatusNuclearAttack:
        verb = NUCLEAR_ATTACKS_STRING;
        break;
    default:
        break;
    }
    postNews(0, printfText("%s %s [%s, R%d].", getUnitFullName(unit).c_str(), verb, tag, tenths));
}

bool hasBombardingAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (isBombarding(unit, battle) && hasAttackOrder(unit) &&
            (isBombardmentUnit(unit) ||
             (isCoastalArtilleryUnit(unit) && coastalArtilleryCanTarget(unit, battle.column, battle.row))))
            return true;
    return false;
}

bool hasAirAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (isBombarding(unit, battle) && hasAttackOrder(unit) &&
            (isAirGroundAttackUnit(unit) || isAttackHelicopterUnit(unit) || isNavalStrikeAirUnit(unit, kOffMap, kOffMap)))
            return true;
    return false;
}

bool hasNuclearAttacker(const BattleLocation& battle)
{
    for (const CUnitType* unit : battle.attackers)
        if (isBombarding(unit, battle) && unitStatus(unit) == kStatusNuclearAttack)
            return true;
    return false;
}

// Finds the nearest attacker's hex that carries the side mark of the other force, 1 - force; at
// equal distance the more valuable stack wins. The result stays off the map when none fits, so
// callers have to test it.
void findCounterBatteryTargetHex(const BattleLocation& battle, int force, int& column, int& row, bool shipsOnly)
{
    column = kOffMap;
    row = kOffMap;
    int bestDistance = INT_MAX;
    int bestValue = -1;
    if (force < 0 || force > 1)
        return;
    for (const CUnitType* unit : battle.attackers) {
        if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit))
            continue;
        if (shipsOnly && !unitHexRef(unit).hexHasDeepWater())
            continue;
        if (!hexSideMark(unit->column, unit->row, 1 - force))
            continue;
        StackList list;
        collectHexStackUnits(true, true, unit->column, unit->row, list);
        const int value = stackValue(list);
        const int distance = hexDistance(battle.column, battle.row, unit->column, unit->row);
        if (distance < bestDistance || (distance == bestDistance && value > bestValue)) {
            bestDistance = distance;
            bestValue = value;
            column = unit->column;
            row = unit->row;
        }
    }
}

// Unlike the searches before and after it, this one asks for no side mark. Attackers in deep water
// are passed over, and at equal distance the earlier slot wins.
void findNearestAttackerHex(const BattleLocation& battle, int& column, int& row)
{
    column = kOffMap;
    row = kOffMap;
    int bestDistance = INT_MAX;
    for (const CUnitType* unit : battle.attackers) {
        if (!isBombarding(unit, battle) || !hasAttackOrder(unit) || unitHexRef(unit).hexHasDeepWater())
            continue;
        const int distance = hexDistance(battle.column, battle.row, unit->column, unit->row);
        if (distance < bestDistance) {
            bestDistance = distance;
            column = unit->column;
            row = unit->row;
        }
    }
}

// Distance plays no part; the value of the hex's stack decides. Starting from INT_MIN lets a stack
// worth 0 be chosen.
void findStrongestAttackerHex(const BattleLocation& battle, int force, int& column, int& row)
{
    column = kOffMap;
    row = kOffMap;
    int bestValue = INT_MIN;
    if (force < 0 || force > 1)
        return;
    for (const CUnitType* unit : battle.attackers) {
        if (!isValidUnit(unit) || !isUnitOnMap(unit) || !unitHasEquipment(unit) ||
            !hexSideMark(unit->column, unit->row, 1 - force))
            continue;
        StackList list;
        collectHexStackUnits(true, true, unit->column, unit->row, list);
        const int value = stackValue(list);
        if (value > bestValue) {
            bestValue = value;
            column = unit->column;
            row = unit->row;
        }
    }
}

int defenderCounterFireStrength(const BattleLocation& battle, int column, int row, int kind)
{
    long long total = 0;
    for (CUnitType* unit : battle.targets) {
        if (!isValidUnit(unit) || !unitHasEquipment(unit) || !(isBombardmentUnit(unit) || isHeadquartersUnit(unit)) ||
            !canFireOnHex(unit, column, row))
            continue;
        const int strength = unitFireStrengthAtHex(unit, column, row, kind);
        total += strength;
        // The costs hang on kBombard alone, so a caller can ask for a second kind without charging
        // the units twice. A unit that adds no strength pays nothing.
        if (kind == kBombard && strength != 0) {
            setUnitBattleRole(unit, true, false);
            raiseUnitProficiency(unit);
            spendCounterBatterySupply(unit, false);
        }
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// Strength 50 against defence 199 gives 5000 / 200 = 25. Strength 1 gives 100 / 200 = 0, and two
// draws then decide between 0 and 1: x from 0 to 199 must be below y from 0 to 100, which happens
// one time in four. The + 1 keeps a defence of 0 from dividing by zero.
void counterBatteryAttrition(int column, int row, int strength, int defence)
{
    const long long scaled = static_cast<long long>(strength) * 100;
    long long a = scaled / (static_cast<long long>(defence) + 1);
    if (a == 0) {
        const int x = rnd(0, defence);
        const int y = rnd(0, static_cast<int>(std::clamp<long long>(scaled, INT_MIN, INT_MAX)));
        a = x < y ? 1 : 0;
    }
    const int attrition = static_cast<int>(std::min<long long>(a, INT_MAX));

    // Fire may lift units off the hex, so the chain is read first.
    std::vector<CUnitType*> stack;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        // At most nine equipped units are hit; those further along the chain are left alone.
        if (stack.size() < 9 && unitHasEquipment(unit))
            stack.push_back(unit);
    });
    bool strandedCheck = true;
    for (CUnitType* unit : stack) {
        if (unit->column != column || unit->row != row)
            continue;
        gameHost().logLine("ARTCombat:", printfText("Attacking unit under counter battery fire: %s (attrit: %d)",
                                                    std::string(unitName(unit)).c_str(), attrition));
        smiteUnit(unit, attrition, kBombard, false, false, true);
        const int status = unitStatus(unit);
        if (status == kStatusRouted || status == kStatusRetreated) {
            if (status == kStatusRouted) {
                setUnitStatus(unit, kStatusReorganizing);
            } else {
                // Clearing the target takes the unit out of its attack: isBombarding compares the
                // target with the battle hex and fails from now on.
                setUnitStatus(unit, kStatusMoving);
                unit->targetColumn = kOffMap;
            }
            postNews(4, printfText("%s %s.", getUnitFullName(unit).c_str(), BREAKS_OFF_ATTACK_STRING));
        }
        // Losses may leave naval aircraft without room, and they go one at a time until the rest
        // fit. When none can be evaporated the check is off for the remaining units, which also
        // ends this loop.
        while (strandedCheck && hexNavalAirCapacity(column, row, 3) < countNavalAirUnits(column, row))
            strandedCheck = evaporateStrandedNavalAir(column, row);
    }
}

CUnitType* pickCoastalArtilleryAttacker(const BattleLocation& battle)
{
    std::vector<CUnitType*> guns;
    for (CUnitType* unit : battle.attackers)
        if (isValidUnit(unit) && isCoastalArtilleryUnit(unit) && hexSideMark(unit->column, unit->row, unitForce(unit)))
            guns.push_back(unit);
    if (guns.empty())
        return nullptr;
    // Each gun in the list has the same chance. rnd counts from 1, so the draw is shifted to a
    // vector index; an empty list has already returned, as it would leave no range to draw from.
    return guns[rnd(1, static_cast<int>(guns.size())) - 1];
}
