// Airborne drops and airmobile moves: jump losses, landings into enemy hexes, scatter, and the air
// defence met by a helicopter lift.
#include "engine/airborne_landings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/air_campaign.h"
#include "combat/air_penetration.h"
#include "combat/attrition.h"
#include "combat/fire_kind.h"
#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "engine/disembarking.h"
#include "model/hex_ownership.h"
#include "engine/move_placement.h"
#include "engine/overrun.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/unit_interdiction.h"
#include "engine/unit_selection.h"
#include "equipment/equipment_record.h"
#include "model/calendar_figures.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/helicopter_lift.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_weather.h"
#include "model/lift_log.h"
#include "model/map_scale.h"
#include "model/movement_allowance.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_helpers.h"
#include "model/unit_quality.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Resolves units arriving by air. airborneLanding takes the jump losses and either places the unit
// or, in a held hex of another owner, hands over to landingAssault, which fights an overrun and on
// failure beats the unit back or removes it through landingForceLost. A unit that lands by
// parachute or glider then goes through airborneDropScatter, which may split it.
// airmobileFlightFire is the separate check of a helicopter lift under fire and reads the
// helicopters from liftLog. Equipment lost to chance returns to the force's replacementPools, and
// random draws decide most outcomes, so their order matters.
constexpr int kClassAirborne = 12;
constexpr int kClassAirmobile = 13;
constexpr int kPlaybackLanding = 3;
constexpr int kPlaybackEvaporated = 7;

// The low four bits of the hex's side marks, as the playback events store them; 0 off the map.
int spotMarks(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isOnMap() ? (hex.tile->sideMarks & 0x0F) : 0;
}

// The unit's allowance is recomputed; the fraction of it left is kept at `percent` of what it was.
void rescaleAllowance(CUnitType* unit, int percent)
{
    // At least 1, since it divides below. With 12 of 24 left, percent 50 and a new allowance of
    // 20, the steps are 12 * 50 / 24 = 25, then 25 * 20 / 100 = 5; each division rounds down.
    const long long oldFull = std::max(1, unit->fullMovement);
    const long long allowance = computeUnitMovementAllowance(unit);
    unit->movementLeft =
        static_cast<int>(static_cast<long long>(unit->movementLeft) * percent / oldFull * allowance / 100);
    unit->fullMovement = static_cast<int>(allowance);
}

void setMovingTelling(CUnitType* unit)
{
    if (unitStatus(unit) != kStatusMoving)
        replaceUnitStatus(unit, kStatusMoving);
}

// Each item of each slot is lost to the force's stock with `percent` chance.
void loseItemsByChance(CUnitType* unit, long long percent, bool keepLastItem)
{
    const int force = unitForce(unit);
    for (EquipmentSlot& slot : unit->slots) {
        // The count is fixed before the loop because slot.number falls inside it; each item
        // present at the start gets one roll.
        const int items = slot.number;
        for (int i = 0; i < items; ++i) {
            // Rolled before the keep test, so the number of draws does not depend on how many
            // items were already lost. A percent of 100 or more hits every item.
            const bool hit = rnd(1, 100) <= percent;
            if (!hit || slot.number <= (keepLastItem ? 1 : 0))
                continue;
            --slot.number;
            // The pools are indexed by force and equipment type, so an item with an invalid type
            // leaves the slot without being credited.
            if (equipmentIndexIsValid(slot.type) && force < 2)
                ++replacementPools[force][slot.type].inventory;
        }
    }
}

void lowerReadiness(CUnitType* unit, long long loss)
{
    // The result is held to 33..100: readiness 40 with a loss of 10 ends at 33, not 30.
    unit->readiness =
        static_cast<int>(std::max<long long>(33, std::min<long long>(100, getUnitReadiness(unit) - loss)));
}

void takeOffMap(CUnitType* unit, int column, int row)
{
    liftUnitFromHex(unit, false, true);
    gameHost().redrawHex(column, row);
}

int liftStrength(const CUnitType* helicopters)
{
    return getUnitStrength(helicopters, kStrengthHelicopterLift, kModePlain, 0, 0);
}

}  // namespace

// One figure u drives both losses: it is the percent chance per item, and u * factor is taken off
// readiness. A unit without gliders in forest under precipitation 2 has u = 15 + 10 = 25, so each
// item has a 25 percent chance to go and readiness falls by 50. Gliders lose more items on bad
// ground, but their readiness falls by u only once.
void airborneDropLosses(CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return;
    if (hook::soundEffectsOn())
        gameHost().playSound("advance", 0.0f);
    const HexRef hex = makeHexRef(column, row);
    const bool rough = hex.hexHasForest() || hex.hexHasDenseUrban() || hex.hexHasBadlands() || hex.hexHasMountains() ||
                       hex.hexHasBocage();
    const bool soft = hex.hexHasMarsh() || hex.hexHasDunes();
    int u = 5;
    int factor = 2;
    if (isGliderUnit(unit)) {
        factor = 1;
        // Rough ground is tested before urban, so a hex with both counts as rough. Gliders fare
        // equally badly on rough and soft ground, while other units get 15 and 10.
        u = rough || soft ? 38 : hex.hexHasUrban() ? 15 : 5;
    } else {
        u = rough ? 15 : soft || hex.hexHasUrban() ? 10 : 5;
    }
    const int precipitation = hexPrecipitation(column, row);
    if (precipitation == 1)
        u += 5;
    else if (precipitation == 2)
        u += 10;
    // A jump never takes the last item of a slot.
    loseItemsByChance(unit, u, true);
    lowerReadiness(unit, static_cast<long long>(u) * factor);
}

void airborneLanding(CUnitType* unit, int column, int row, bool& soundPlayed)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return;
    const int force = unitForce(unit);
    const int oldColumn = unit->column;
    const int oldRow = unit->row;
    // Must be asked before replaceUnitStatus on the next line changes the status it depends on. A
    // retreated unit keeps that status when it comes down in a hex of its own force.
    const bool retreated = previousUnitStatus(unit) == kStatusRetreated;
    replaceUnitStatus(unit, retreated ? kStatusRetreated : kStatusMoving);
    soundPlayed = true;

    if (hexOwner(column, row) == force) {
        // A friendly airfield spares the unit the jump losses altogether; any other hex, even a
        // friendly one, costs them.
        if (!makeHexRef(column, row).hexHasAirfield())
            airborneDropLosses(unit, column, row);
        spotFromHex(column, row, force, unit, kSpotGround);
        rescaleAllowance(unit, 100);
        placeUnitInHex(unit, column, row, false, false);
        if (retreated) {
            airborneDropScatter(unit, oldColumn, oldRow);
            return;
        }
    } else {
        airborneDropLosses(unit, column, row);
        // Landing outside friendly ground halves the share of movement left, while a friendly hex
        // keeps it whole.
        rescaleAllowance(unit, 50);
        // The unit has not been placed yet, so landingAssault still reads the hex it came from.
        // That function also does the placing, the status and the scatter, hence the return.
        if (hexIsHeld(column, row)) {
            landingAssault(unit, column, row, kClassAirborne);
            return;
        }
        spotFromHex(column, row, force, unit, kSpotGround);
        updateHexOwnership(column, row, force, true);
        placeUnitInHex(unit, column, row, false, false);
    }
    setMovingTelling(unit);
    airborneDropScatter(unit, oldColumn, oldRow);
}

// Fights for a held hex with an overrun. Success places the unit there if it still exists with
// equipment. Failure depends on movementClass: an airmobile unit survives with losses, an airborne
// one loses everything and is eliminated.
void landingAssault(CUnitType* unit, int column, int row, int movementClass)
{
    if (!isUnitInTable(unit) || !isOnMap(column, row))
        return;
    const int force = unitForce(unit);
    const int oldColumn = unit->column;
    const int oldRow = unit->row;
    recordPlaybackEvent(kPlaybackLanding, kNoUnit, force, column, row, force, column, row, 0, kNoUnit);
    markHexBattle(column, row, 0);
    unit->emphasis = 2;

    if (movementClass == kClassAirmobile) {
        // The unit is put back at the lift's origin before the fight, so a failed assault leaves
        // it there without a further move.
        if (isOnMap(liftOrigin.column, liftOrigin.row))
            placeUnitInHex(unit, liftOrigin.column, liftOrigin.row, false, false);
        spotFromHex(column, row, force, nullptr, kSpotPartialOnly);
        // Helicopter units do not fight for the hex themselves; they stop at the origin.
        if (isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) || isReconHelicopterUnit(unit))
            return;
    }

    if (resolveOverrun(unit, column, row, kOverrunFirstStrike)) {
        spotFromHex(column, row, force, unit, kSpotGround);
        // Winning the overrun does not guarantee a survivor, so the unit is checked before it
        // takes the hex.
        if (isUnitOnMap(unit) && unitHasEquipment(unit)) {
            updateHexOwnership(column, row, force, true);
            gameHost().redraw(RedrawRequest::Screen);
            placeUnitInHex(unit, column, row, false, false);
            setMovingTelling(unit);
            if (movementClass == kClassAirborne)
                airborneDropScatter(unit, oldColumn, oldRow);
        }
        return;
    }

    const std::string effect = "explosion" + std::to_string(rndAlt(0, 3) + 1);
    hook::animateMapEffect(column, row, effect.c_str());
    if (movementClass == kClassAirmobile && unitHasEquipment(unit)) {
        // Beaten back to its landing zone: shaken, and scattered equipment is lost.
        unit->readiness = scenarioVariables.minimumReadiness;
        // The first slot that holds items is kept whole, so the unit cannot end up empty here.
        // Later slots flagged ActiveDefender are spared too; the others lose a random part. With 8
        // items and a draw of 3, 5 stay and 3 go to the pool.
        bool firstKept = false;
        for (EquipmentSlot& slot : unit->slots) {
            if (slot.number <= 0)
                continue;
            if (!firstKept) {
                firstKept = true;
                continue;
            }
            if (equipmentIndexIsValid(slot.type) &&
                hasEquipmentFlag(equipmentTable[slot.type], EquipmentFlag::ActiveDefender))
                continue;
            const int lost = rnd(0, slot.number);
            slot.number -= lost;
            if (equipmentIndexIsValid(slot.type) && force < 2)
                replacementPools[force][slot.type].inventory += lost;
        }
        return;
    }
    // Reached by a failed airborne landing, and by an airmobile unit left with no equipment. All
    // items go to the pool before the unit is eliminated.
    for (EquipmentSlot& slot : unit->slots) {
        if (slot.number > 0 && equipmentIndexIsValid(slot.type) && force < 2)
            replacementPools[force][slot.type].inventory += slot.number;
        slot.number = 0;
    }
    landingForceLost(unit, column, row, oldColumn, oldRow);
}

// Eliminates the unit and tells the player. Both the target hex and the starting hex are redrawn,
// as the unit may have been shown in either. Selection moves on last, after the alert, the
// playback event and the news have used the unit.
void landingForceLost(CUnitType* unit, int column, int row, int oldColumn, int oldRow)
{
    if (!isUnitInTable(unit))
        return;
    replaceUnitStatus(unit, kStatusEliminated);
    GameHost& host = gameHost();
    host.redrawHex(column, row);
    host.redrawHex(oldColumn, oldRow);
    liftUnitFromHex(unit, false, true);
    unitEvaporatedAlert(unit);
    if (isOnMap(column, row))
        recordPlaybackEvent(kPlaybackEvaporated, getUnitIndex(unit), spotMarks(column, row), column, row, 0, kOffMap,
                            kOffMap, 0, kNoUnit);
    postNews(10, getUnitFullName(unit) + " evaporates.");
    selectNextUnitOrEndGame();
}

// Rolls whether the unit holds together after a drop; chance is the chance of staying whole, so a
// roll above it scatters. With one day, scale 4 and readiness 80, e = 1 * 5 * 4 = 20 and chance =
// 16; precipitation 2 makes it 14 and night 12. Longer turns and larger scales therefore help the
// unit gather.
void airborneDropScatter(CUnitType* unit, int oldColumn, int oldRow)
{
    if (!isUnitOnMap(unit) || !unitHasEquipment(unit))
        return;
    const int turnLength = scenarioCalendar.turnLength;
    // Turn length codes above 10 are not passed to hoursPerTurn; one hour stands in, and the clamp
    // below turns anything under 48 hours into one day.
    const int hours = turnLength > 10 ? 1 : hoursPerTurn(turnLength);
    const long long days = std::clamp(hours / 24, 1, 99);
    const long long scale = std::clamp(scenarioEnvironment.scale, 0, 11);
    const long long e = std::max<long long>(1, std::min<long long>(100, days * (scale + 1) * 4));
    long long chance = e * getUnitReadiness(unit) / 100;
    const int precipitation = hexPrecipitation(unit->column, unit->row);
    if (precipitation == 1)
        chance = chance * 19 / 20;
    else if (precipitation == 2)
        chance = chance * 9 / 10;
    if (isCurrentTurnNight() && !advancedRulesAreOff())
        chance = chance * 9 / 10;
    if (rnd(1, 100) <= chance)
        return;

    // A unit that cannot be split pays by reorganizing instead and stays in its hex.
    if (!canDivideUnit(unit)) {
        if (unitStatus(unit) != kStatusReorganizing)
            replaceUnitStatus(unit, kStatusReorganizing);
        return;
    }
    const int force = unitForce(unit);
    recordPlaybackEvent(kPlaybackMove, getUnitIndex(unit), spotMarks(unit->column, unit->row), unit->column,
                        unit->row, spotMarks(unit->column, unit->row), unit->column, unit->row, 0, kNoUnit);
    CUnitType* part = divideUnit(unit, false, false);
    if (!isUnitInTable(part))
        return;
    // The 3 x 3 block holds more hexes than the six neighbours, so adjacency is tested as well as
    // whether the hex accepts the part.
    std::vector<std::pair<int, int>> candidates;
    for (int c = part->column - 1; c <= part->column + 1 && candidates.size() < 6; ++c)
        for (int r = part->row - 1; r <= part->row + 1 && candidates.size() < 6; ++r)
            if (isOnMap(c, r) && areHexesAdjacent(part->column, part->row, c, r) && hexAcceptsUnit(c, r, part, false))
                candidates.emplace_back(c, r);
    // With no hex to go to, the part stays where the division left it, but is still selected
    // below.
    if (!candidates.empty()) {
        const auto [c, r] = candidates[rnd(0, static_cast<int>(candidates.size()) - 1)];
        spotFromHex(c, r, force, part, kSpotGround);
        updateHexOwnership(c, r, force, true);
        recordPlaybackEvent(kPlaybackMove, getUnitIndex(part), spotMarks(part->column, part->row), part->column,
                            part->row, spotMarks(c, r), c, r, 0, kNoUnit);
        placeUnitInHex(part, c, r, false, false);
    }
    selectUnit(part);
    gameHost().redrawHex(oldColumn, oldRow);
}

// Sums the defence of the helicopters carrying the lift, each weighted by the share of its lift
// strength in use. An amount of 50 from a strength of 99 gives 50 * 100 / (99 + 1) = 50 percent,
// so a defence of 40 adds 20 to the starting 1. The + 1 keeps a strength of 0 from dividing by
// zero.
int liftDefence()
{
    long long defence = 1;
    const int count = std::clamp<int>(liftLog.count, 0, kLiftLogEntries);
    for (int i = 0; i < count; ++i) {
        const CUnitType* helicopters = unitAt(liftLog.entries[i].unit);
        if (!isUnitInTable(helicopters))
            continue;
        const long long share =
            std::min<long long>(100, static_cast<long long>(liftLog.entries[i].amount) * 100 / (liftStrength(helicopters) + 1));
        if (share < 1)
            continue;
        defence += share * getUnitStrength(helicopters, kStrengthDefense, kModePlain, 0, 0) / 100;
    }
    return static_cast<int>(std::min<long long>(defence, 0x7FFFFFFF));
}

// Returns whether the unit may carry on to the target: true when no fire hits home or it
// withstands the losses, false when it is destroyed, turned back or not in the table. The lifting
// helicopters take their own losses in either case once fire has told.
bool airmobileFlightFire(CUnitType* unit, int fromColumn, int fromRow, int toColumn, int toRow, bool outsideBattle)
{
    if (!isUnitInTable(unit))
        return false;
    const int own = unitForce(unit);
    const int enemy = 1 - own;
    if (scenarioVariables.ceaseFire != 0 || !hexSpottedState(toColumn, toRow, enemy))
        return true;
    const int enemyContest = rnd(0, forceVariables.forceElectronicSupport[enemy]);
    const int ownContest = rnd(0, forceVariables.forceElectronicSupport[own]);
    // The enemy must draw strictly higher to react at all, so a tie lets the lift pass.
    if (enemyContest <= ownContest)
        return true;

    // Aircraft on both sides are summed around the starting hex, while the anti-aircraft fire
    // further down is taken at the target hex.
    const std::vector<CUnitType*> lists[2] = {collectAirList(0), collectAirList(1)};
    const long long enemyAir =
        sumSupportStrength(enemy, fromColumn, fromRow, lists[enemy], kNoUnit, outsideBattle).airAttack[enemy];
    const long long ownAirDefence =
        sumSupportStrength(own, fromColumn, fromRow, lists[own], kNoUnit, outsideBattle).airDefence[own];

    const long long flak = areaAntiAircraftFire(enemy, toColumn, toRow, 0);
    const float k = kmPerHex(1.0f);
    long long fire = enemyAir;
    // The larger the hex, the easier flak is avoided. With k = 5 the roll goes up to 50, so flak
    // of 30 joins in on rolls 1..29 and flak above 50 joins in every time.
    if (flak > rnd(1, 2 * static_cast<int>(k * k))) {
        fire = enemyAir + flak;
        spotFromHex(toColumn, toRow, own, unit, kSpotPartialOnly);
    } else if (hexIsHeld(toColumn, toRow) &&
               unitForce(getUnitByIndex(hexUnitHead[hexIndex(toColumn, toRow)])) != own) {
        // An enemy-held target gives the flak a second chance. The roll goes to 200, so a density
        // of 100 succeeds on 1..99, just under half the time.
        const int density = advancedRulesAreOff() ? 100 : hexCombatPercent(toColumn, toRow, nullptr, 0, false, false);
        if (rnd(1, 200) < density) {
            fire = enemyAir + flak;
            spotFromHex(toColumn, toRow, own, unit, kSpotPartialOnly);
        }
    }

    // A helicopter unit defends with its own strength; carried troops depend on the helicopters
    // recorded in liftLog.
    const bool flyingItself = isAttackHelicopterUnit(unit) || isTransportHelicopterUnit(unit) || isReconHelicopterUnit(unit);
    const long long defence =
        (flyingItself ? getUnitStrength(unit, kStrengthDefense, kModePlain, 0, 0) : liftDefence()) + ownAirDefence;
    // A helicopter with no defence at all loses as if its defence were 1.
    const long long lossPercent = fire * 4 / std::max<long long>(1, defence);
    // The division drops fractions: fire 9 against defence 40 gives 36 / 40 = 0 and no losses,
    // fire 50 gives 5 percent.
    if (lossPercent == 0)
        return true;

    const std::string explosion = "explosion" + std::to_string(rndAlt(0, 3) + 1);
    if (hook::soundEffectsOn())
        gameHost().playSound(explosion, 0.0f);
    hook::animateMapEffect(toColumn, toRow, explosion.c_str());
    loseItemsByChance(unit, lossPercent, false);
    lowerReadiness(unit, lossPercent);

    bool goesOn = true;
    if (!unitHasEquipment(unit)) {
        // The hex is noted before the unit evaporates, because takeOffMap redraws it afterwards.
        const int column = unit->column;
        const int row = unit->row;
        evaporateUnit(unit, false, true);
        takeOffMap(unit, column, row);
        goesOn = false;
    } else if (!rollUnitQualityCheck(unit, 100)) {
        // The survivors failed their quality check, so they are demoralized and go back to where
        // the lift began.
        unit->characteristics |= kCharDemoralized;
        returnUnitToLiftOrigin(unit, true);
        goesOn = false;
    }

    const int count = std::clamp<int>(liftLog.count, 0, kLiftLogEntries);
    for (int i = 0; i < count; ++i) {
        CUnitType* helicopters = unitAt(liftLog.entries[i].unit);
        if (!isUnitOnMap(helicopters) || !unitHasEquipment(helicopters))
            continue;
        const long long given = liftLog.entries[i].amount;
        // Each helicopter unit suffers in proportion to the lift it gave, never more than the
        // carried unit. An amount of 50 from a strength of 99 at a loss of 20 percent gives 50 *
        // 20 / 100 = 10.
        const long long p = std::max<long long>(
            0, std::min<long long>(lossPercent, given * lossPercent / (liftStrength(helicopters) + 1)));
        loseItemsByChance(helicopters, p, false);
        lowerReadiness(helicopters, p);
        if (!unitHasEquipment(helicopters)) {
            const int column = helicopters->column;
            const int row = helicopters->row;
            evaporateUnit(helicopters, false, true);
            takeOffMap(helicopters, column, row);
        }
    }
    return goesOn;
}
