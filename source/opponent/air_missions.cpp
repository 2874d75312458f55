// The computer player's air staff: missions, and strikes on enemy bases, ships and bridges.
#include "opponent/air_missions.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "engine/turn_state.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/calendar_figures.h"
#include "model/event_rules.h"
#include "combat/fire_targets.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/nuclear_strength.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_record.h"
#include "model/unit_status_text.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "opponent/assault_list.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

// Hexes protected by scenario events for the planning call under way; empty outside it.
std::vector<std::uint8_t> protectedHexes;

bool isProtectedHex(int column, int row)
{
    // An empty list means nothing is protected. That test must come first, since indexing an empty
    // vector is undefined.
    return !protectedHexes.empty() && protectedHexes[static_cast<std::size_t>(hexIndex(column, row))] != 0;
}

// Static, Wait, Hold, Delay and Manual orders keep a formation's units where the player put them.
bool hasStaticTypeOrders(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    // A unit without a formation has no orders to hold it, so the planner may use it.
    if (formation == nullptr)
        return false;
    return isStaticTypeOrders(formationOrders(formation));
}

bool isAirOrAttackHelicopter(const CUnitType* unit) { return isAirUnit(unit) || isAttackHelicopterUnit(unit); }

// kOffMap is passed in place of a hex, since no target has been chosen at this point.
bool canStrikeShips(const CUnitType* unit) { return isNavalStrikeAirUnit(unit, kOffMap, kOffMap); }

bool isGroundAttacker(const CUnitType* unit) { return isAirGroundAttackUnit(unit) || isAttackHelicopterUnit(unit); }

bool standsOnMapEquipped(const CUnitType* unit) { return isUnitOnMap(unit) && unitHasEquipment(unit); }

// Readiness as the planner counts it: a unit in play only by its status has none.
int plannedReadiness(const CUnitType* unit)
{
    // A unit whose slots all have a maximum of 0 counts as 0, which pulls the side's average down
    // in checkReadiness. Eliminated and divided units skip that test and count with their stored
    // readiness.
    const int status = unitStatus(unit);
    if (status != kStatusEliminated && status != kStatusDivided) {
        bool anyMax = false;
        for (const EquipmentSlot& slot : unit->slots)
            anyMax = anyMax || slot.max != 0;
        if (!anyMax)
            return 0;
    }
    return unit->readiness;
}

// Air missions are held twice: as a status code and as a bit in characteristics2. This maps the
// first to the second; other codes, kStatusMobile among them, give 0 and so leave the unit without
// a mission bit.
std::uint32_t missionBit(int status)
{
    switch (status) {
    case kStatusDefending: return kChar2Interdiction;
    case kStatusEntrenched: return kChar2AirSuperiority;
    case kStatusFortified: return kChar2CombatSupport;
    case kStatusAtSea: return kChar2SeaInterdiction;
    default: return 0;
    }
}

// The line under the main log when the status shown is no air mission at all.
void checkMissionText(const CUnitType* unit)
{
    // Changes nothing in the unit; an unexpected wording is only written to the log.
    const std::string text = getUnitStatusText(unit);
    if (text == "Interdiction" || text == "Air Superiority" || text == "Combat Support" || text == "Rest" ||
        text == "Sea Interdiction")
        return;
    gameHost().logLine("General  :", std::string(unitName(unit)) + " status = " + text);
}

std::string missionText(const CUnitType* unit) { return getUnitStatusText(unit); }

// The air units (not helicopters) of a force, in table order; no draw.
std::vector<CUnitType*> forceAirUnits(int force)
{
    std::vector<CUnitType*> units;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (isAirUnit(unit) && standsOnMapEquipped(unit))
            units.push_back(unit);
    }
    return units;
}

// The force's air attack over a hex as the battle's support totals count it: each air unit able to
// support the hex adds its air-to-air fire. Planning only asks, so the units' battle roles are not
// recorded: that would vary their proficiency and write their battle role to the news outside any
// battle.
int airAttackAt(int force, int column, int row)
{
    long long total = 0;
    for (const CUnitType* unit : forceAirUnits(force))
        if (canSupportHex(unit, column, row, false, false))
            total += unitFireStrengthAtHex(unit, column, row, kStrengthAntiAirHigh);
    // The sum is kept in 64 bits and held to the range of int at the end, so many strong units
    // cannot wrap it to a negative number.
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// Air strengths of one force: interceptor (kind 10) and fighter (kind 2) sums, each 1 + the sum
// when the force has any active air unit on the map, and how many fighters make up the latter.
struct AirBalance {
    int interceptors = 0;
    int fighters = 0;
    int fighterUnits = 0;
};

AirBalance measureAirBalance(int force)
{
    AirBalance balance;
    // Sums are gathered apart from the result so that the extra 1 is added just when some active
    // air unit was seen. A figure above 0 therefore means the force has air units at all, even if
    // their strengths add up to 0.
    bool anyAir = false;
    int interceptors = 0;
    int fighters = 0;
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!isAirUnit(unit) || !isActiveOnMap(unit))
            continue;
        anyAir = true;
        const bool interceptor = hasAirCapabilityBit8(unit);
        if (interceptor)
            interceptors += getUnitStrength(unit, kStrengthActiveAntiAirHigh, kModePlain, 0, 0);
        // An interceptor counts in both sums, each with its own kind of strength. An air-to-air
        // unit without that capability counts among the fighters alone.
        if (interceptor || isAirToAirCapable(unit)) {
            fighters += getUnitStrength(unit, kStrengthAntiAirHigh, kModePlain, 0, 0);
            ++balance.fighterUnits;
        }
    }
    if (anyAir) {
        balance.interceptors = 1 + interceptors;
        balance.fighters = 1 + fighters;
    }
    return balance;
}

bool hasSeagoingShip(int force)
{
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (isSeagoingNavalUnit(unit) && standsOnMapEquipped(unit))
            return true;
    }
    return false;
}

// An active ground unit of the force in deep water next to land: a landing under way.
bool isInvasionInProgress(int force)
{
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        // The position is looked at only for active ground units; the neighbour test, the dearest
        // of the three, comes last.
        if (!isGroundUnit(unit) || !isActiveOnMap(unit) || !unitHexRef(unit).hexHasDeepWater())
            continue;
        if (anyNeighbour(unit->column, unit->row, [](int c, int r) { return makeHexRef(c, r).isDryLandHex(); }))
            return true;
    }
    return false;
}

bool isComputerOwnedSide(int side) { return computerSides == 3 || computerSides == side || computerTakeover != 0; }

// Turns a found target into an order. Bases and ships go through the shared assault lists, while a
// bridge is set directly as the unit's own attack target.
void giveStrikeOrder(StrikeSearch search, CUnitType* unit, const StrikeTarget& target)
{
    const int c = target.column;
    const int r = target.row;
    switch (search) {
    case StrikeSearch::Bases:
        // The first kind of attack that the unit can make on the hex is used: nuclear, then
        // airfield, then port, with plain bombardment for what remains.
        if (nuclearAttackStrength(unit, c, r) > 0)
            poAddToNuclearAssault(unit, c, r);
        else if (canAttackAirfield(unit, c, r))
            poAddToAirfieldAssault(unit, c, r);
        else if (canAttackPort(unit, c, r))
            poAddToPortAssault(unit, c, r);
        else
            poAddToBombardment(unit, c, r);
        break;
    case StrikeSearch::Naval:
        if (nuclearAttackStrength(unit, c, r) > 0)
            poAddToNuclearAssault(unit, c, r);
        else
            poAddToBombardment(unit, c, r);
        break;
    case StrikeSearch::Bridges:
        // A unit whose formation has static type orders gets no attack order from this branch.
        if (!hasStaticTypeOrders(unit))
            setUnitAttackTarget(unit, c, r, kStatusAttack);
        break;
    }
}

// Runs one search and gives its order; true when an order target was found.
bool runStrike(StrikeSearch search, CUnitType* unit, bool checkSupport)
{
    // Both tables are indexed by the value of the search, so their texts must stay in the order of
    // the StrikeSearch values.
    static constexpr const char* kFound[] = {"PO unit %s to bombard enemy base at %d,%d.",
                                             "PO unit %s to bombard enemy naval unit at %d,%d.",
                                             "PO unit %s to bombard enemy bridge at %d,%d."};
    static constexpr const char* kMissed[] = {"PO unit %s did not find enemy airbase to strike.",
                                              "PO unit %s did not find enemy naval unit to strike.",
                                              "PO unit %s did not find enemy bridge to strike."};
    const auto kind = static_cast<std::size_t>(search);
    const std::string name(unitName(unit));
    const StrikeTarget target = findStrikeTarget(search, unit, checkSupport);
    // A column of kOffMap means the search found nothing. The fire test is repeated here because
    // the bridge search makes it only when checkSupport is set.
    if (target.column != kOffMap && canFireOnHex(unit, target.column, target.row)) {
        giveStrikeOrder(search, unit, target);
        unitPoLogf(3, kFound[kind], name.c_str(), target.column, target.row);
        return true;
    }
    unitPoLogf(3, kMissed[kind], name.c_str());
    return false;
}

// What one planning call works with.
struct AirPlan {
    // Filled once by planPoAirMissions and handed through the phases. During them only the
    // superiority sum changes; the other fields stay as they were measured at the start.
    int side = 0;
    AirBalance own;
    AirBalance enemy;
    int averageBogie = 0;
    int superiority = 0;  // kind-10 strength put on air superiority so far (T)
    bool enemyShips = false;
    bool invading = false;
    bool strikeBases = false;
    bool strikeAllowed = false;
};

void putOnAirSuperiority(AirPlan& plan, CUnitType* unit)
{
    setAirMission(unit, kStatusEntrenched);
    // The running sum is shared by all phases, so each unit placed here brings the goal nearer for
    // the units that follow, in this phase and in later ones.
    plan.superiority += getUnitStrength(unit, kStrengthActiveAntiAirHigh, kModePlain, 0, 0);
}

// Phase 4's choice of strike for a unit on interdiction.
void chooseStrikes(const AirPlan& plan, CUnitType* unit)
{
    // A unit able to strike ships tries ships, then bridges, then bases, stopping at the first
    // search that succeeds. This function makes no draw of its own for it.
    if (canStrikeShips(unit)) {
        if (!strikeEnemyNaval(unit, true) && !strikeEnemyBridges(unit, true))
            strikeEnemyBases(unit, true);
        return;
    }
    // Nuclear strength is measured at the unit's own hex, as no target is known yet. Against an
    // enemy with air units such a unit goes for the bases without a draw.
    if (plan.enemy.fighters > 0 && nuclearAttackStrength(unit, unit->column, unit->row) > 0) {
        strikeEnemyBases(unit, true);
    } else if (plan.strikeBases && rnd(1, 100) <= 50) {
        strikeEnemyBases(unit, true);
    } else if (rnd(1, 100) <= 50) {
        // The other kind of target is tried when the first search finds nothing.
        if (!strikeEnemyNaval(unit, true))
            strikeEnemyBridges(unit, true);
    } else {
        if (!strikeEnemyBridges(unit, true))
            strikeEnemyNaval(unit, true);
    }
}

void planUnitInPhase(AirPlan& plan, int phase, CUnitType* unit)
{
    const std::string name(unitName(unit));
    // The goal for air superiority is twice the enemy's fighter strength: 120 sets a goal of 240.
    const int twiceBogies = 2 * plan.enemy.fighters;
    switch (phase) {
    case 0: {
        const int turn = scenarioCalendar.currentTurn;
        // Phase 0 acts on night turns of the two shortest turn lengths, and never on turn 0. It
        // deals with units that cannot fly at night, which runPhase keeps out of phases 1 to 4.
        const bool shortNight = turn != 0 && (scenarioCalendar.turnLength == 0 || scenarioCalendar.turnLength == 1) &&
                                isNightTurn(scenarioCalendar, turn);
        if (!shortNight || hasNightCapableEquipment(unit))
            return;
        // Fighters with the interceptor capability still go on air superiority and count toward
        // the goal; the others rest.
        if (isFighterUnit(unit) && hasAirCapabilityBit8(unit))
            putOnAirSuperiority(plan, unit);
        else
            setAirMission(unit, kStatusMobile);
        unitPoLogf(7, "PO sets %s mission to %s.", name.c_str(), missionText(unit).c_str());
        return;
    }
    case 1:
        if (!isFighterUnit(unit) || !isAirToAirCapable(unit))
            return;
        // The sum is tested before the unit is added, so the last one may overshoot: with a goal
        // of 200 and 190 placed, a fighter of 40 still joins and makes 230. Fighters after it
        // rest.
        if (plan.superiority < twiceBogies)
            putOnAirSuperiority(plan, unit);
        else
            setAirMission(unit, kStatusMobile);
        unitPoLogf(7, "P1-PO resets fighter %s mission to %s.", name.c_str(), missionText(unit).c_str());
        return;
    case 2:
        if (!isFighterBomberUnit(unit) || !isAirToAirCapable(unit))
            return;
        // Fighter bombers fill what the fighters of phase 1 left open, which is why their phase
        // comes later. Those not needed turn to ground attack, with a threshold of 50 that keeps
        // about half of them away from the ship choice.
        if (plan.superiority < twiceBogies)
            putOnAirSuperiority(plan, unit);
        else
            assignGroundAttackMission(unit, plan.enemyShips, 50);
        unitPoLogf(7, "P2-PO resets fighter bomber %s mission to %s (%d/%d).", name.c_str(),
                   missionText(unit).c_str(), plan.superiority, twiceBogies);
        return;
    case 3:
        if (!isGenericAirIcon(unit))
            return;
        // A unit joins the fight for air superiority only when it is at least as strong as the
        // average enemy fighter. Against an enemy without active air units the average is 0.
        if (isAirToAirCapable(unit) &&
            getUnitStrength(unit, kStrengthAntiAirHigh, kModePlain, 0, 0) >= plan.averageBogie) {
            if (plan.superiority < twiceBogies)
                putOnAirSuperiority(plan, unit);
            else
                assignGroundAttackMission(unit, plan.enemyShips, 100);
        } else if (plan.strikeAllowed && rnd(1, 100) <= 50) {
            assignGroundAttackMission(unit, plan.enemyShips, 100);
        }
        unitPoLogf(7, "P3-PO resets air %s mission to %s.", name.c_str(), missionText(unit).c_str());
        return;
    case 4:
        if (!plan.strikeAllowed ||
            !(isAirGroundAttackUnit(unit) || canStrikeShips(unit) || isAttackHelicopterUnit(unit)))
            return;
        // Interdiction is the starting point; the draws below may change it to sea interdiction
        // when the enemy has ships. During an invasion those draws are left out, so the unit stays
        // on interdiction before its strike is chosen.
        setAirMission(unit, kStatusDefending);
        if (!plan.invading) {
            // One draw per class the unit belongs to, in this order.
            if (isLightBomberUnit(unit) && rnd(1, 100) <= 80)
                assignGroundAttackMission(unit, plan.enemyShips, 100);
            if ((isMediumBomberUnit(unit) || isAttackHelicopterUnit(unit)) && rnd(1, 100) <= 50)
                assignGroundAttackMission(unit, plan.enemyShips, 100);
            if (isHeavyBomberUnit(unit) && rnd(1, 100) <= 20)
                assignGroundAttackMission(unit, plan.enemyShips, 100);
        }
        chooseStrikes(plan, unit);
        return;
    case 5:
        // Emphasis follows readiness with exclusive bounds: 81 gives 2, 80 gives 1 and 60 gives 0.
        unit->emphasis = unit->readiness > 80 ? 2 : unit->readiness > 60 ? 1 : 0;
        return;
    default:
        return;
    }
}

// Decides afresh in each phase whether a unit may still be planned. Units of formations with
// static type orders are left where the player put them.
bool takenForPhase(const CUnitType* unit)
{
    if (!standsOnMapEquipped(unit) || hasStaticTypeOrders(unit) || !isAirOrAttackHelicopter(unit))
        return false;
    if (!isActiveOnMap(unit) || !isUnitShownOnMap(unit, true))
        return false;
    // A unit put on air superiority or given one of these attacks by an earlier phase is settled.
    // Taking it again would let a later phase overwrite that order.
    switch (unitStatus(unit)) {
    case kStatusEntrenched:
    case kStatusAttack:
    case kStatusNuclearAttack:
    case kStatusAirfieldAttack:
    case kStatusPortAttack:
    case kStatusBridgeAttack:
        return false;
    default:
        return true;
    }
}

void runPhase(AirPlan& plan, int phase)
{
    gameHost().pumpOneMessage();
    // Both forces are collected, as the shuffled order of the side depends on the draws of both.
    std::vector<CUnitType*> units[2];
    for (int force = 0; force < 2; ++force)
        units[force] = collectUnits(force, [](const CUnitType* u) { return isValidUnit(u); });
    const int turn = scenarioCalendar.currentTurn;
    // Turn 0 is never treated as night.
    const bool night = turn != 0 && isNightTurn(scenarioCalendar, turn);
    for (CUnitType* unit : units[plan.side]) {
        if (!takenForPhase(unit))
            continue;
        // Worn units, at readiness 33 or less, rest instead of being planned, in every phase they
        // are taken for. An invasion lifts this limit so that all available units can take part.
        if (!plan.invading && unit->readiness <= 33) {
            setAirMission(unit, kStatusMobile);
            continue;
        }
        // Phase 0 must see the units that cannot fly at night, as it gives them their mission, and
        // phase 5 only sets emphasis. The phases between plan flying and skip them.
        if (phase >= 1 && phase <= 4 && night && !hasNightCapableEquipment(unit))
            continue;
        planUnitInPhase(plan, phase, unit);
    }
}

// The side's air units and attack helicopters on the map, with equipment, shown on the map.
std::vector<CUnitType*> sideAirForUnits(int side)
{
    std::vector<CUnitType*> units;
    for (int i = side * kUnitsPerForce; i < (side + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (isAirOrAttackHelicopter(unit) && standsOnMapEquipped(unit) && isUnitShownOnMap(unit, true))
            units.push_back(unit);
    }
    return units;
}

// True when the air arm is fit to fly; else every unit free to rest has been sent to rest.
bool checkReadiness(int side)
{
    const std::vector<CUnitType*> units = sideAirForUnits(side);
    // In the first round of a turn last turn's missions are wiped, so the phases begin with units
    // at rest. Units with static type orders keep theirs.
    if (turnRoundsUsed == 0) {
        for (CUnitType* unit : units)
            if (!hasStaticTypeOrders(unit))
                setAirMission(unit, kStatusMobile);
    }
    long long total = 0;
    for (const CUnitType* unit : units)
        total += plannedReadiness(unit);
    // A side without such units averages 0 instead of dividing by zero, and so counts as unfit.
    const long long average = units.empty() ? 0 : total / static_cast<long long>(units.size());
    // The bound is exclusive: 60, 45 and 48 average 51 and pass, while an average of exactly 50
    // sends the units to rest. Units with static type orders count in the average though they are
    // not moved.
    if (average > 50)
        return true;
    for (CUnitType* unit : units)
        if (!hasStaticTypeOrders(unit))
            setAirMission(unit, kStatusMobile);
    return false;
}

}  // namespace

// Must run before a search for targets and be paired with clearStrikeProtection. Until it has run,
// the list is empty and no hex is refused as protected.
void markStrikeProtection(int force) { markAttackTriggerHexes(force, protectedHexes); }

// Swapping with an empty vector gives the memory back, which clear() need not do, and leaves the
// empty list that isProtectedHex reads as no protection.
void clearStrikeProtection() { std::vector<std::uint8_t>().swap(protectedHexes); }

void setAirMission(CUnitType* unit, int status)
{
    // A unit not shown on the map keeps both its status and its mission bits.
    if (!isUnitShownOnMap(unit, true))
        return;
    // All mission bits go before the new one is set, so the unit never carries two missions. The
    // wording is checked last, when status and bits agree again.
    unit->characteristics2 &= ~kChar2AirMissions;
    setUnitStatus(unit, status);
    unit->characteristics2 |= missionBit(status);
    checkMissionText(unit);
}

void assignGroundAttackMission(CUnitType* unit, bool enemyShips, int threshold)
{
    // The threshold is the share of draws that reach the ship choice. With 50, draws of 51 to 100
    // go straight to interdiction; with 100 none do. The draw is made even then, so it uses up a
    // random number on every call.
    const int r = rnd(1, 100);
    if (r > threshold) {
        // A unit that cannot attack ground targets keeps its present mission.
        if (!isGroundAttacker(unit) || !isUnitShownOnMap(unit, true))
            return;
        const int old = unitStatus(unit);
        if (old != kStatusDefending) {
            // The whole word is replaced, which clears the previous status held in its upper half.
            // The ship branch below keeps one instead.
            unitStatusWord(unit) = kStatusDefending;
            if (old == kStatusAttack || old == kStatusNuclearAttack || old == kStatusLimitedAttack ||
                old == kStatusBridgeAttack || isAirOrAttackHelicopter(unit) || isHelicopterUnit(unit))
                notifyUnitChanged(getUnitIndex(unit));
        }
        unit->characteristics2 = (unit->characteristics2 & ~kChar2AirMissions) | kChar2Interdiction;
        checkMissionText(unit);
        return;
    }
    // Without enemy ships no second draw is made.
    if (!enemyShips) {
        if (isGroundAttacker(unit))
            setAirMission(unit, kStatusDefending);
        return;
    }
    const int d = rnd(1, 100);
    // The second draw sends half the units able to attack ships out to sea; the others, and those
    // not able, fall through to interdiction at the end.
    if (d <= 50 && (canStrikeShips(unit) || isAttackHelicopterUnit(unit)) && isUnitShownOnMap(unit, true)) {
        const int old = unitStatus(unit);
        if (old != kStatusAtSea) {
            // An attack status is not remembered as the previous one: the older value in the upper
            // half stays. Any other status moves up. From the word 0x00050003, a status 3 that is
            // no attack gives an upper half of 3, and one that is an attack leaves 5.
            const std::uint32_t previous =
                isAttackStatus(old) ? (unit->status & 0xFFFF0000u) : (static_cast<std::uint32_t>(old) << 16);
            unitStatusWord(unit) = previous | kStatusAtSea;
            // Listeners are told only when the status really changed, and after the new word is
            // stored.
            notifyUnitChanged(getUnitIndex(unit));
        }
        unit->characteristics2 = (unit->characteristics2 & ~kChar2AirMissions) | kChar2SeaInterdiction;
        checkMissionText(unit);
        return;
    }
    if (isGroundAttacker(unit))
        setAirMission(unit, kStatusDefending);
}

bool isOnlyBridgeNearby(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    // A hex without any watercourse passes at once, with no look at its surroundings.
    if (!hex.hexHasRiver() && !hex.hexHasSuperRiver() && !hex.hexHasCanal() && !hex.hexHasSuezCanal())
        return true;
    // Leaving out the hex's own column and row, 64 of the 81 hexes in the box are looked at, and a
    // single bridge among them is enough to answer false.
    for (int dc = -4; dc <= 4; ++dc) {
        for (int dr = -4; dr <= 4; ++dr) {
            // Bridges straight up the column or along the row do not compete with this one.
            if (dc == 0 || dr == 0)
                continue;
            if (makeHexRef(column + dc, row + dr).bridgeState(0))
                return false;
        }
    }
    return true;
}

// An empty result means the hex is no candidate. That differs from a score of 0 or below, which
// findStrikeTarget still compares with the best so far.
std::optional<int> strikeCandidateScore(StrikeSearch search, const CUnitType* unit, int column, int row,
                                        bool checkSupport)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isPlayableHex() || isProtectedHex(column, row))
        return std::nullopt;
    if (hexDistance(unit->column, unit->row, column, row) > unitFireRange(unit))
        return std::nullopt;
    const int side = unitForce(unit);
    // Refusing a unit of neither force keeps 1 - side within the two forces.
    if (side > 1)
        return std::nullopt;
    const int enemy = 1 - side;
    switch (search) {
    case StrikeSearch::Bases: {
        const int air = countAirUnitsInHex(column, row);
        const int navalAir = countNavalAirUnits(column, row);
        if ((air <= 0 && navalAir <= 0) || !hexTopIsEnemyOf(column, row, unit) || !canFireOnHex(unit, column, row))
            return std::nullopt;
        const int enemyAir = airAttackAt(enemy, column, row);
        const int ownAir = airAttackAt(side, column, row);
        // Enemy air strength over the hex in tenths of the side's own: 30 against 20 gives 15.
        // With no own strength the ratio is set to 40 in place of a division by zero.
        const int ratio = ownAir == 0 ? 40 : static_cast<int>(static_cast<long long>(enemyAir) * 10 / ownAir);
        if (checkSupport && ratio <= 10)
            return std::nullopt;
        // An exclusion zone hex remains a candidate but gets a flat 0, so hexes with a positive
        // score are preferred.
        if (hex.isExclusionZoneHex())
            return 0;
        // With ratio 15, one naval air unit, two air units and one unit already targeting the hex,
        // this gives 6 + 1 + 2 - 2 = 7. The subtraction spreads strikes over several bases.
        return 4 * ratio / 10 + navalAir + air - 2 * countUnitsTargetingHex(column, row, side);
    }
    case StrikeSearch::Naval: {
        const int ships = countNavalUnitsInHex(column, row);
        if (ships <= 0 || !hexTopIsEnemyOf(column, row, unit) || !canFireOnHex(unit, column, row))
            return std::nullopt;
        if (checkSupport && airAttackAt(side, column, row) <= 0)
            return std::nullopt;
        // Units already targeting the hex lower its score, so three ships with one attacker score
        // 2 and later units look elsewhere.
        return ships - countUnitsTargetingHex(column, row, side);
    }
    case StrikeSearch::Bridges:
        if (!hex.bridgeState(0) || hexOwner(column, row) != enemy || !isOnlyBridgeNearby(column, row))
            return std::nullopt;
        // The fire test belongs to the support check here; without it runStrike makes the test
        // after the choice.
        if (checkSupport && (!canFireOnHex(unit, column, row) || airAttackAt(side, column, row) <= 0))
            return std::nullopt;
        // The nearer the bridge, the higher the score: 5 hexes away gives 985.
        return 990 - hexDistance(unit->column, unit->row, column, row);
    }
    return std::nullopt;
}

StrikeTarget findStrikeTarget(StrikeSearch search, const CUnitType* unit, bool checkSupport)
{
    StrikeTarget best;
    if (!isUnitOnMap(unit))
        return best;
    // Every hex within the range lies in this box, and the box is walked in the whole map's order
    // (columns, then rows, both ascending), so the choice and its draws are those of a full walk.
    const int range = std::clamp(unitFireRange(unit), -1, 2 * kMapSize);
    const int firstColumn = std::max(0, unit->column - range);
    const int lastColumn = std::min(mapMaxColumn, unit->column + range);
    const int firstRow = std::max(0, unit->row - range);
    const int lastRow = std::min(mapMaxRow, unit->row + range);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            const std::optional<int> score = strikeCandidateScore(search, unit, c, r, checkSupport);
            if (!score)
                continue;
            // A tie is settled by a draw in which the later hex wins half the time, so three equal
            // best hexes are chosen with chances of 1/4, 1/4 and 1/2. Without a tie no random
            // number is used.
            if (*score > best.score || (*score == best.score && rnd(1, 10) < 6))
                best = {c, r, *score};
        }
    }
    return best;
}

void strikeEnemyBases(CUnitType* unit, bool checkSupport) { runStrike(StrikeSearch::Bases, unit, checkSupport); }

bool strikeEnemyNaval(CUnitType* unit, bool checkSupport) { return runStrike(StrikeSearch::Naval, unit, checkSupport); }

bool strikeEnemyBridges(CUnitType* unit, bool checkSupport)
{
    return runStrike(StrikeSearch::Bridges, unit, checkSupport);
}

void planPoAirMissions()
{
    AirPlan plan;
    // Any value of currentSide other than 1 plans for side 0.
    plan.side = currentSide == 1 ? 1 : 0;
    const int enemy = 1 - plan.side;
    const bool computerSide = isComputerOwnedSide(plan.side);

    // Must come before the measuring below and be matched by the clearing at the end. There is no
    // early return between the two, so the cache does not outlive the call.
    buildUnitCapabilityCache();
    // For a side the computer does not own, the general orders and emphasis are set to fixed
    // values before planning.
    if (!computerSide) {
        poGeneralOrders = kPoStand;
        poGeneralEmphasis = 1;
    }
    shuffleIndices(plan.side);
    plan.enemy = measureAirBalance(enemy);
    plan.own = measureAirBalance(plan.side);
    // The added 1 avoids a division by zero for an enemy without fighters and lowers the average a
    // little: 91 over two fighters gives 30.
    plan.averageBogie = plan.enemy.fighters / (plan.enemy.fighterUnits + 1);
    plan.enemyShips = hasSeagoingShip(enemy);

    const int eF = plan.enemy.fighters;
    plan.strikeBases = forceNames[enemy].supply < 70 && eF > 0;
    // Base strikes are also wanted, whatever the enemy's supply, when the side is not the
    // computer's or the intelligence level is 2. Both ways require the enemy to have active air
    // units.
    if (eF > 0 && (!computerSide || poIntelligenceLevel() == 2))
        plan.strikeBases = true;
    // Wanting base strikes allows strikes in general without a draw. Otherwise two draws decide,
    // and strikes are refused only when the enemy's exceeds three times the side's own: 31 against
    // 10 refuses, 30 allows.
    if (plan.strikeBases) {
        plan.strikeAllowed = true;
    } else {
        // The enemy's draw comes first.
        const int bogies = rnd4Average(plan.enemy.interceptors);
        const int angels = rnd4Average(plan.own.fighters);
        plan.strikeAllowed = !(bogies > 3 * angels);
    }

    plan.invading = isInvasionInProgress(plan.side);
    if (plan.invading)
        poLog(7, "Invasion in progress");

    unitPoLogf(7, "PO air biases : (%d) angels interceptors.", plan.own.interceptors);
    unitPoLogf(7, "PO air biases : (%d) angels fighters.", plan.own.fighters);
    unitPoLogf(7, "PO air biases : (%d) bogies interceptors.", plan.enemy.interceptors);
    unitPoLogf(7, "PO air biases : (%d) bogies fighters.", eF);
    unitPoLogf(7, "PO air biases : (%d) average bogie fighter.", plan.averageBogie);
    if (plan.strikeBases)
        unitPoLog(7, "PO air biases : Strike Bases.");
    if (plan.strikeAllowed)
        unitPoLog(7, "PO air biases : Strike Bridges.");

    // When the air arm is unfit, its units have already been sent to rest, so the phases are
    // skipped; the closing log line and the cache clearing still run.
    if (checkReadiness(plan.side)) {
        // The protected hexes are needed by the strike searches of phase 4 and are dropped after
        // the last phase, so later searches do not use marks made for this call.
        markStrikeProtection(plan.side);
        // The order matters: night cases, fighters, fighter bombers and other air units share one
        // superiority goal, so the earlier groups fill it first. Strikes then go to the units left
        // over, and emphasis is set last.
        for (int phase = 0; phase <= 5; ++phase)
            runPhase(plan, phase);
        clearStrikeProtection();
    }

    unitPoLogf(7, "PO air biases : (%d/%d) angels/bogies.", plan.superiority, eF);
    clearUnitCapabilityCache();
}
