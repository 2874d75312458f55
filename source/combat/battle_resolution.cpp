// The resolution of one battle of the combat phase.
#include "combat/battle_resolution.h"

#include <algorithm>
#include <climits>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "combat/advance.h"
#include "combat/battle_report_display.h"
#include "combat/battle_roles.h"
#include "combat/battle_table.h"
#include "combat/bombardment.h"
#include "combat/combat_inventory.h"
#include "combat/defender_withdrawal.h"
#include "combat/fire_contributions.h"
#include "combat/nuclear_strikes.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "model/unit_relations.h"
#include "engine/move_placement.h"
#include "engine/overrun.h"
#include "engine/path_step_list.h"
#include "engine/side_start_units.h"
#include "engine/turn_playback.h"
#include "engine/weather.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/map_scale.h"
#include "model/shell_settings.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

// Resolves one battle of the combat phase, from placing it on the map to the news of its losses.
// resolveBattle prepares the hex, draws how firmly the attack is pressed and sends the battle
// either to a strike or bombardment or to an assault in rounds. The assault helpers pass one
// Battle record along; startAssault fills its support sums, so it has to run before fightRound.
// The combat inventory is shared with other combat code and is cleared before the forces are
// counted. battleColumn and battleRow show that code the hex being fought over.
int battleColumn = kOffMap;
int battleRow = kOffMap;

namespace {

constexpr const char* kCombatLog = "Combat   :";
constexpr int kPlaybackAssault = 3;
constexpr int kPlaybackStrike = 4;
constexpr int kPlaybackHeld = 5;
constexpr int kNewsLosses = 3;
constexpr int kNewsHeld = 9;
constexpr int kNavalAirMovementClass = 9;

// The table test comes first, so the other two run only on a unit the table holds. Callers filter
// with it before they read a unit's fields.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

std::string forceTitle(int force) { return prefixedName(forceName(force)); }

void log(const char* category, const std::string& line) { gameHost().logLine(category, line); }

void playExplosion()
{
    // The sound is drawn with rndAlt, while the chances of combat use rnd.
    gameHost().playSound("explosion" + std::to_string(rndAlt(0, 3) + 1), 0.0f);
}

// A level is a per cent. The product is formed in 64 bits so that a large strength cannot overflow
// before the division, which cuts the fraction: 155 at level 50 gives 77.
int scaleByLevel(int value, int level) { return static_cast<int>(static_cast<long long>(value) * level / 100); }

// Strengths are added in 64 bits and narrowed here. A sum that is too large stays at INT_MAX
// instead of turning negative.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

bool hexHasTown(const HexRef& hex)
{
    // The playable test guards the reads of the tile. Ruins count too, so a town wrecked in this
    // very battle still gets its news.
    return hex.isPlayableHex() && (hex.tile->has(kFeatureUrban) || hex.tile->has(kFeatureDenseUrban) ||
                                   hex.tile->has(kFeatureUrbanRuin) || hex.tile->has(kFeatureDenseUrbanRuin));
}

// The working values of one battle.
struct Battle {
    // The record is held by reference, so rounds counted during the battle land in the caller's
    // entry. The defender is 1 - side, which needs a side of 0 or 1.
    Battle(BattleLocation& battle, int side) : record(battle), attacker(side), defender(1 - side) {}
    BattleLocation& record;
    int attacker;
    int defender;
    int column = kOffMap;
    int row = kOffMap;
    bool isEvent = false;
    int strikeStrength = 0;
    // Indexed by force, not by role. A zero for the defender means that no round is fought, and a
    // force with zero gets no line about losses.
    int initialItems[2] = {0, 0};
    bool notDeepWater = true;
    int oddsPercent = 0;
    bool weak = false;
    // Set only together with weak, and only when no attacker is pending.
    bool veryWeak = false;
    bool calledOff = false;
    // Divides the attacker's bombardment of the hex: 10 in a weak assault, otherwise 1.
    int divisor = 1;
    // The combat support sums by strength kind: 0 air anti-armour, 6 air anti-personnel, 18
    // entrenchment suppression.
    std::array<int, kBombardmentSumCount> attackerProfile{};
    std::array<int, kBombardmentSumCount> defenderProfile{};
    // Carried over from round to round and not reset, so the risk of ruin to a town builds up
    // during a long battle.
    long long fireWeight = 0;
    // Stays set once a retreat has evaporated units. fightAssault then lengthens the battle.
    bool trapped = false;
    // Says whether there is a battle to report. It stays false when the attackers walk into an
    // empty hex.
    bool fought = false;
    bool retreatSoundDue = true;
    std::string report;
};

// Runs once per assault. The air support committed here is read unchanged by every round that
// follows.
void startAssault(Battle& b)
{
    GameHost& host = gameHost();
    recordPlaybackEvent(kPlaybackAssault, kNoUnit, b.attacker, b.column, b.row, b.attacker, b.column, b.row, 0,
                        kNoUnit);
    b.fought = true;
    // veryWeak is tested first because weak is also set whenever it is.
    const char* verb = b.veryWeak ? "very weakly attack location" : b.weak ? "weakly attack location" : ATTACK_LOCATION_STRING;
    b.report = printfText("%s %s %s.", forceTitle(b.attacker).c_str(), verb, locationText(b.column, b.row).c_str());
    hook::openTurnReport(b.report, b.defender, b.record.startRound, b.column, b.row);
    const HexRef hex = makeHexRef(b.column, b.row);
    // A hex that has already seen action may be further into the turn than the turn itself, so the
    // later of the two figures is shown.
    const int round = hex.roundsUsedTenths() != 0 ? std::max(turnRoundsUsed, hex.roundsUsed()) : turnRoundsUsed;
    const char* colour = forceVariables.microUnitIcon[b.attacker] == 0 ? "Blue" : "Red";
    postNews(0, printfText("[R%d, %s, %s, %s]", round, colour, cooperationTag(attackerCooperationLevel(b.column, b.row)),
                       cooperationTag(defenderCooperationLevel(b.column, b.row))));
    markAttackDirections(b.record);
    clearCombatInventory();
    withdrawNavalFromBattle(b.column, b.row);
    commitCombatSupport(b.record, b.attackerProfile.data(), b.attacker, 1, false, false);
    commitCombatSupport(b.record, b.defenderProfile.data(), b.defender, 0, b.weak, b.veryWeak);
    host.redrawHex(b.column, b.row);
}

// Fights one round in fixed order: bombardment, anti-armour fire, anti-personnel fire, retreat,
// reserves, damage to the town. Bombardment takes effect before the strengths for direct fire are
// measured, but both direct fire phases use figures taken before either begins.
void fightRound(Battle& b)
{
    GameHost& host = gameHost();
    BattleLocation& battle = b.record;
    const int c = b.column;
    const int r = b.row;
    const int A = b.attacker;
    const int D = b.defender;
    if (battle.roundsFought == 0 && (b.attackerProfile[6] != 0 || b.defenderProfile[6] != 0)) {
        host.playSound("airplanes2", 0.0f);
        host.playSound("anti-aircraft multifire", 0.0f);
    }
    const int supportD = supportFireFromForce(D, c, r, 0, battle.roundsFought != 0, !b.weak, b.veryWeak, 0);
    const int supportA = supportFireFromForce(A, c, r, 1, battle.roundsFought != 0, true, false, 0);
    if (supportD != 0 || supportA != 0 || hasBombardingAttacker(battle))
        host.playSound("fire2", 0.0f);
    playExplosion();
    const long long airA = static_cast<long long>(b.attackerProfile[6]) + supportA;
    const long long airD = static_cast<long long>(b.defenderProfile[6]) + supportD;
    bombardmentMud(c, r, clampToInt(airA));
    // The smaller side counts, so one-sided fire adds little: 300 against 40 adds 40.
    b.fireWeight += std::min(airD, airA);
    const int art = artillerySupportAntiArmor(A, c, r);
    antiAircraftFireOnAttackers(battle);
    // Measured after the anti-aircraft fire, so attackers lost to it add no shell weight.
    const int t18 = attackerStrengthOfKind(battle, A, kStrengthShellWeight, 0, false);
    log(kCombatLog, printfText("Artillery anti armor strength: %d", art));
    log(kCombatLog, printfText("Total anti armor strength: %d", t18));
    // Shell weight, air suppression and supporting artillery work together against the
    // entrenchment. What remains goes into the defender's headcount strength below.
    const int entrenchmentLeft =
        entrenchmentSuppression(c, r, clampToInt(static_cast<long long>(t18) + b.attackerProfile[18] + art));
    log("ARTCombat:", "Bombardment combat begins");
    const int d19 = defenderStrengthOfKind(battle, kStrengthHeadcount, false, b.notDeepWater, false, entrenchmentLeft);
    // Only this fire feels the divisor. With airA at 500 a weak assault fires 50, while the mud
    // and fireWeight above still took the full figure.
    fireOnHexStack(c, r, clampToInt(airA / b.divisor), kStrengthBombardment, d19, false, true, false, true);
    const int a19 = attackerStrengthOfKind(battle, A, kStrengthHeadcount, 0, false);
    defensiveFireOnAttackers(battle, clampToInt(airD), kStrengthBombardment, a19);
    int dAT = defenderStrengthOfKind(battle, kStrengthAntiArmor, battle.roundsFought != 0, b.notDeepWater, false, 0);
    // Placed between the defender's two strengths on purpose of order: dAT is read before this
    // round's supply is spent, dAP and dDF after it. Moving the call changes the fire.
    spendHexDefenderSupply(battle, !b.weak, b.veryWeak, b.notDeepWater);
    raiseHexUnitsProficiency(battle, b.notDeepWater);
    enterHexUnitsInInventory(battle, b.notDeepWater);
    // With progress messages on, every round fought moves the combat marker of the unit panels on.
    if (moveDisplayOptions.progressMessages)
        host.redrawUnitPanels(1);
    int aAT = attackerStrengthOfKind(battle, A, kStrengthAntiArmor, battle.roundsFought, false);
    int dAP = defenderStrengthOfKind(battle, kStrengthAntiPersonnel, battle.roundsFought != 0, b.notDeepWater, false, 0);
    int aAP = attackerStrengthOfKind(battle, A, kStrengthAntiPersonnel, battle.roundsFought, false);
    int aDF = attackerStrengthOfKind(battle, A, kStrengthDefense, 0, false);
    int dDF = defenderStrengthOfKind(battle, kStrengthDefense, false, b.notDeepWater, false, 0);
    // Taken before the cooperation levels are applied, so poor cooperation does not lower the risk
    // to the town.
    b.fireWeight += std::min(dAP, aAP);

    const int cA = attackerCooperationLevel(c, r);
    const int cD = defenderCooperationLevel(c, r);
    // Each force's direct fire, survivability and air support are scaled by its own cooperation
    // level: 200 at level 70 counts as 140. The bombardment above was not scaled.
    dAT = scaleByLevel(dAT, cD);
    const int dAirAT = scaleByLevel(b.defenderProfile[0], cD);
    dAP = scaleByLevel(dAP, cD);
    dDF = scaleByLevel(dDF, cD);
    const int dAirAP = scaleByLevel(b.defenderProfile[6], cD);
    aAT = scaleByLevel(aAT, cA);
    const int aAirAT = scaleByLevel(b.attackerProfile[0], cA);
    aAP = scaleByLevel(aAP, cA);
    aDF = scaleByLevel(aDF, cA);
    const int aAirAP = scaleByLevel(b.attackerProfile[6], cA);
    log(kCombatLog, "");
    log(kCombatLog, printfText("Attacker difficulty: %d", cA));
    log(kCombatLog, printfText("Defender difficulty: %d", cD));
    log(kCombatLog, "Anti armor combat begins.");
    log(kCombatLog, printfText("Attack Odds : %d%%", b.oddsPercent));
    log(kCombatLog, printfText("Defender anti armor strength: %d", dAT));
    log(kCombatLog, printfText("Attacker anti armor strength: %d", aAT));
    log(kCombatLog, printfText("Defender anti personnel strength: %d", dAP));
    log(kCombatLog, printfText("Attacker anti personnel strength: %d", aAP));
    log(kCombatLog, printfText("Defender anti armor strength (air): %d", dAirAT));
    log(kCombatLog, printfText("Attacker anti armor strength (air): %d", aAirAT));
    log(kCombatLog, printfText("Defender anti personnel strength (air): %d", dAirAP));
    log(kCombatLog, printfText("Attacker anti personnel strength (air): %d", aAirAP));
    log(kCombatLog, printfText("Defender survivability: %d", dDF));
    log(kCombatLog, printfText("Attacker survivability: %d", aDF));
    computeMaxShotsPerTarget();

    // The defender fires first, but aAT is already fixed, so attackers lost here still fire in
    // this phase.
    defensiveFireOnAttackers(battle, clampToInt(static_cast<long long>(dAT) + dAirAT), kStrengthAntiArmor, aDF);
    fireOnHexStack(c, r, clampToInt(static_cast<long long>(aAT) + aAirAT), kStrengthAntiArmor, dDF, false, true, false,
                   false);
    log(kCombatLog, "");
    log(kCombatLog, "Anti personnel combat begins.");
    // aDF and dDF are not measured again, so losses from the anti-armour phase do not change the
    // figures used here.
    defensiveFireOnAttackers(battle, clampToInt(static_cast<long long>(dAP) + dAirAP), kStrengthAntiPersonnel, aDF);
    fireOnHexStack(c, r, clampToInt(static_cast<long long>(aAP) + aAirAP), kStrengthAntiPersonnel, dDF, false, true,
                   false, false);

    // Asked after all fire of the round, so an attack that has just been shot to nothing counts as
    // ended before retreats are worked out.
    if (attackerStrengthOfKind(battle, A, kStrengthDefense, 0, true) == 0)
        resetRetreatedUnits(c, r);
    bool evaporated = false;
    // The retreat call must stay left of the &&. Behind the sound flag it would stop running after
    // the first retreat that was heard.
    if (retreatHexStack(c, r, battle.roundsFought, 0, evaporated) && b.retreatSoundDue) {
        host.playSound("retreat", 0.0f);
        b.retreatSoundDue = false;
    }
    if (evaporated)
        b.trapped = true;
    // Reserves join after the fire and the retreat, so they take no part in this round but count
    // when defendersRemain is asked.
    bringCommittedReservesIntoBattle(battle, D);

    // Raised before the loop asks who remains, so those checks already treat the battle as past
    // its first round.
    ++battle.roundsFought;
    const float km = kmPerHex(1.0f);
    // The area of a hex in square kilometres. At 10 km per hex the threshold is 100, so a
    // fireWeight of 100 or less cannot ruin the town.
    const int urbanThreshold = static_cast<int>(km * km);
    if (rnd(0, clampToInt(b.fireWeight)) > urbanThreshold)
        ruinUrbanHex(c, r);
}

// Judges by defence strength, not by the number of items: defenders whose strength comes to 0
// count as gone.
bool defendersRemain(Battle& b)
{
    return defenderStrengthOfKind(b.record, kStrengthDefense, b.record.roundsFought != 0, b.notDeepWater, false, 0) !=
           0;
}

// Passes true as the last argument, unlike the strengths measured for fire. The check before the
// retreat in fightRound does the same.
bool attackersRemain(Battle& b)
{
    return attackerStrengthOfKind(b.record, b.attacker, kStrengthDefense, b.record.roundsFought, true) != 0;
}

// Measures both sides afresh instead of taking results from fightAssault, because it also runs
// when the hex was empty and no round was fought. The attack succeeds only if attackers remain and
// defenders do not; both remaining or both gone counts as held.
void resultOfAssault(Battle& b)
{
    GameHost& host = gameHost();
    if (attackersRemain(b) && !defendersRemain(b)) {
        if (advanceAfterCombat(b.record, b.attacker))
            host.playSound("advance", 0.0f);
    } else {
        // Holding the hex at too high a price still costs the held mark: 49 per cent losses keep
        // it, 50 clear it.
        if (combatLossPercent(b.defender) >= 50)
            clearHexHeld(b.column, b.row);
        recordPlaybackEvent(kPlaybackHeld, kNoUnit, b.defender, b.column, b.row, b.defender, b.column, b.row, 0,
                            kNoUnit);
        postNews(kNewsHeld, printfText("%s %s %s.", forceTitle(b.defender).c_str(), SUCCESSFULLY_DEFEND_LOCATION,
                                   locationText(b.column, b.row).c_str()));
        // The second message needs both a town and a place name, so open ground gets only the news
        // with its location.
        const std::string place = getPlaceNameAt(b.column, b.row);
        if (hexHasTown(makeHexRef(b.column, b.row)) && !place.empty())
            addNewsMessage(printfText("%s %s %s.", forceTitle(b.defender).c_str(), SUCCESSFULLY_DEFEND_STRING,
                                  place.c_str()));
    }
    host.redrawHex(b.column, b.row);
}

// Fights at least one round, then goes on while both sides remain and neither the turn nor the
// round limit is used up.
void fightAssault(Battle& b)
{
    BattleLocation& battle = b.record;
    startAssault(b);
    const int limit = battleRoundLimit();
    bool aLeft = false;
    bool dLeft = false;
    do {
        fightRound(b);
        dLeft = defendersRemain(b);
        aLeft = attackersRemain(b);
    } while (dLeft && aLeft && battle.startRound + battle.roundsFought < kRoundsPerTurn &&
             battle.roundsFought < limit);
    if (b.trapped) {
        const int rounds = blockedRetreatRounds(b.attacker, b.column, b.row);
        // Units that block a retreat may have spent more of the turn than the battle did. With
        // rounds at 8, startRound 3 and 2 rounds fought, 8 exceeds 5 and roundsFought becomes 5.
        if (rounds > battle.startRound + battle.roundsFought)
            battle.roundsFought = rounds - battle.startRound;
    }
    postBattleRoundsNews(battle, aLeft, dLeft, battle.roundsFought, kRoundsPerTurn);
}

// Shared by assaults and strikes. Battles that resolveBattle leaves early do not get here and so
// post no losses.
void commonEnding(Battle& b)
{
    GameHost& host = gameHost();
    // Removes one naval air unit per pass until the rest fit the hex's capacity. It stops early
    // when no candidate is found, and the guard bounds the passes by the size of the unit table.
    for (int guard = 0; guard < kUnitCount && hexNavalAirCapacity(b.column, b.row, 3) < countNavalAirUnits(b.column, b.row);
         ++guard)
        if (!evaporateStrandedNavalAir(b.column, b.row))
            break;
    for (const int side : {b.attacker, b.defender})
        if (b.initialItems[side] != 0)
            postNews(kNewsLosses, printfText("%s %s %d%%", forceTitle(side).c_str(),
                                         "approximate equipment and personnel losses -", combatLossPercent(side)));
    // The value 3 means that no human plays, so nobody needs the sound, the map move or the
    // report.
    if (computerSides != 3 && b.fought) {
        host.playSound("teletype", 0.0f);
        host.centreMapOn(b.column, b.row);
        showFinishedBattleReport(b.column, b.row, b.defender);
    }
    hook::sitrepLog("");
    hook::sitrepLog(printfText("%s Turn %d Battle at %s", forceTitle(b.attacker).c_str(), scenarioCalendar.currentTurn + 1,
                     locationText(b.column, b.row).c_str()));
    log(kCombatLog, printfText("End %s attack on location %d,%d.", forceTitle(b.attacker).c_str(), b.column, b.row));
}

}  // namespace

int battleRoundLimit()
{
    // A file may carry 0 or less; every assault still fights its first round.
    return std::max(1, static_cast<int>(scenarioVariables.maxRoundsPerBattle));
}

// The caller's record is changed: an event gets its real hex, and roundsFought and startRound are
// set anew. The current side is the attacker.
void resolveBattle(BattleLocation& record)
{
    GameHost& host = gameHost();
    Battle b(record, currentSide);
    record.roundsFought = 0;
    host.setBusyCursor(true);

    // An event strike arrives with its column off the map and its row holding an index into
    // eventTable. The answer is kept in isEvent because the lines below overwrite both fields with
    // the real hex.
    b.isEvent = record.kind == kBattleEventStrike && record.column == kOffMap;
    if (b.isEvent) {
        if (record.row < 0 || record.row >= kEventCount)
            return;  // not a battle this table ever opens
        const EventRecord& event = eventTable[record.row];
        record.column = event.column;
        record.row = event.row;
        // An event value of 4 gives a strength of 1000.
        b.strikeStrength = clampToInt(static_cast<long long>(event.value) * 250);
    }
    // The hex is marked as attacked this turn (the mark does not name the force).
    markHexBattle(record.column, record.row, 0);
    // Copied only now, after an event has received its real hex.
    b.column = battleColumn = record.column;
    b.row = battleRow = record.row;
    record.startRound = battleStartRound(b.attacker, b.column, b.row);
    log(kCombatLog, "");
    log(kCombatLog, printfText("Begin %s attack on location %d,%d.", forceTitle(b.attacker).c_str(), b.column, b.row));

    // Every counter of both forces starts at 0 for the battle.
    std::memset(combatInventory, 0, sizeof combatInventory);
    clearCombatInventory();
    clearEngagedFlags();
    clearBattleRoleLogged();

    b.initialItems[b.attacker] = countAttackerItems(record);
    // An event needs no attacking units; any other battle without attacker items ends here.
    if (b.initialItems[b.attacker] == 0 && !b.isEvent)
        return;
    // Air and naval units are cleared from the hex before the defender's items are counted, so the
    // count covers those who stay to fight. A battle without a ready attacker leaves them in
    // place.
    if (b.initialItems[b.attacker] != 0 && !b.isEvent && !battleHasNoReadyAttacker(record)) {
        rebaseHexAirUnits(b.column, b.row);
        retreatSeagoingNavalUnits(b.column, b.row);
        evaporateAirAndNavalUnits(b.column, b.row);
        host.redrawHex(b.column, b.row);
    }
    b.initialItems[b.defender] = countHexItems(b.column, b.row);
    host.centreMapOn(b.column, b.row);
    const HexRef hex = makeHexRef(b.column, b.row);
    // A hex that is not playable counts as not deep water.
    b.notDeepWater = !(hex.isPlayableHex() && hex.hexHasDeepWater());

    b.oddsPercent = strengthMixPercent(b.attacker, b.column, b.row, 1);
    // At odds of 70, 30 draws in 100 turn the attack weak. The draw stands first, so it is used up
    // even without a ready attacker; swapping the tests would shift the random numbers that
    // follow.
    if (rnd(1, 100) > b.oddsPercent && !battleHasNoReadyAttacker(record)) {
        b.weak = true;
        if (battleHasPendingAttacker(record)) {
            // Drawn from 1 to 10 against the same per cent, so only odds below 10 can fail: at 4,
            // the draws 5 to 10 call the attack off, and at 10 or more none does.
            if (rnd(1, 10) > b.oddsPercent) {
                b.calledOff = true;
                callOffReadyAttackers(record);
            } else {
                b.divisor = 10;
            }
        } else {
            b.divisor = 10;
            if (rnd(1, 10) > b.oddsPercent)
                b.veryWeak = true;
        }
    }

    // The ready attackers are asked about again because they may have just been called off. What
    // remains is then fought as a strike or bombardment.
    if (battleHasNoReadyAttacker(record) || b.isEvent || b.calledOff) {
        resolveStrikeBattle(record, b.attacker, b.isEvent, b.initialItems, b.fought, b.strikeStrength, b.report);
    } else {
        // An undefended hex skips the rounds and goes straight to the advance.
        if (b.initialItems[b.defender] != 0)
            fightAssault(b);
        resultOfAssault(b);
    }
    commonEnding(b);
}

// Sets roundsFought in both branches. Without a nuclear attacker or an event it becomes a
// bombardment, which returns its own number of rounds; a nuclear strike counts as one.
void resolveStrikeBattle(BattleLocation& battle, int attacker, bool isEvent, const int (&initialItems)[2],
                         bool& fought, int strikeStrength, std::string& report)
{
    if (!hasNuclearAttacker(battle) && !isEvent) {
        battle.roundsFought = startBombardmentBattle(battle, attacker, initialItems, fought, report);
        return;
    }
    recordPlaybackEvent(kPlaybackStrike, kNoUnit, attacker, battle.column, battle.row, attacker, battle.column,
                        battle.row, 0, kNoUnit);
    fought = true;
    playExplosion();
    resolveNuclearStrike(battle, attacker, report, strikeStrength);
    battle.roundsFought = 1;
}

// Finds how far into the turn the units blocking the retreat have come, in tenths of their
// movement. The result is the largest figure found, but at least turnRoundsUsed, which is also the
// answer when nothing blocks or the force is neither 0 nor 1.
int blockedRetreatRounds(int attacker, int column, int row)
{
    int largest = -1;
    if (attacker == 0 || attacker == 1) {
        for (int i = attacker * kUnitsPerForce; i < (attacker + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!onMapWithEquipment(unit) || !areHexesAdjacent(unit->column, unit->row, column, row))
                continue;
            // Units ordered against this hex belong to the attack itself and are not counted as
            // blocking.
            if (hasAttackOrder(unit) && unit->targetColumn == column && unit->targetRow == row)
                continue;
            const long long full = unit->fullMovement;
            // A unit with 20 movement and 5 left gives 15 * 10 / 20 = 7. Full movement of 0 is
            // caught first, as it would divide by zero.
            const int tenths =
                full == 0 ? 0 : clampToInt((full - getUnitUsableMovement(unit)) * 10 / full);
            postNews(0, printfText("%s %s [FC, R%d].", std::string(unitName(unit)).c_str(), BLOCKED_RETREAT_STRING, tenths));
            largest = std::max(largest, tenths);
        }
    }
    return std::max(largest, turnRoundsUsed);
}

// Evaporates one naval air unit picked at random and returns true, or returns false when there is
// none, which ends the loop in commonEnding.
bool evaporateStrandedNavalAir(int column, int row)
{
    const CUnitType* head = hexOccupant(makeHexStackRef(column, row));
    if (!onMapWithEquipment(head))
        return false;
    CUnitType* candidates[9];
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        // The count test keeps the array within its nine places; further units are left out of
        // this draw.
        if (count < 9 && isAirUnit(unit) && getUnitMovementClass(unit, false) == kNavalAirMovementClass)
            candidates[count++] = unit;
    });
    const int pick = rnd(0, count - 1);
    // With no candidate the draw ran from 0 to -1, so its result is checked before it is used as
    // an index.
    if (pick < 0 || pick >= count)
        return false;
    CUnitType* unit = candidates[pick];
    evaporateUnit(unit, false, false);
    liftUnitFromHex(unit, false, true);
    gameHost().redrawHex(column, row);
    return true;
}

// Adds up the shell weight of the force's units that can support this attack. The call draws
// random numbers and marks battle roles, so calling it again, even just for a log line, would
// change the battle.
int artillerySupportAntiArmor(int force, int column, int row)
{
    if (force != 0 && force != 1)
        return 0;
    long long sum = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit))
            continue;
        const int roll = communicationsRoll(unit);  // the roll comes before the draw
        // A roll of 60 lets the unit through on draws of 1 to 60. The draw comes before the range
        // and order checks, so units that could not support anyway use up a random number too.
        if (roll < rnd(1, 100))
            continue;
        if (!canSupportAttackOn(unit, column, row) || isAttackingElsewhere(unit, column, row))
            continue;
        const bool inHex = unit->column == column && unit->row == row;
        // Only units standing in the battle hex face this limit: at 89 per cent they still fire,
        // at 90 they do not.
        if (inHex && hexPassivePercent(column, row) >= 90)
            continue;
        if (!hasFullCommandPartner(unit, 1, column, row))
            continue;
        // Marked only after every test has passed, so units that add nothing get no role here.
        setUnitBattleRole(unit, true, false);
        sum += getUnitStrength(unit, kStrengthShellWeight, kModePlain,
                               hexDistanceAccumulate(unit->column, unit->row, column, row), 0);
    }
    return clampToInt(sum);
}
