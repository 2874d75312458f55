// Air and naval interdiction of a unit on one step of its move or at its own hex.
#include "engine/unit_interdiction.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/air_campaign.h"
#include "combat/air_log.h"
#include "combat/attrition.h"
#include "combat/battle_report_display.h"
#include "combat/battle_roles.h"
#include "combat/battle_table.h"
#include "combat/combat_inventory.h"
#include "combat/fire_contributions.h"
#include "combat/fleet_bombardment.h"
#include "combat/support_fire.h"
#include "engine/frictional_air.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/attack_order_commands.h"
#include "model/core_hooks.h"
#include "combat/fire_targets.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

// Classes 7 and 14 share the naval branch of both interdictUnit and airInterdictionAttack, but
// only 14 is put to sea after a strike.
bool isNavalMover(int movementClass) { return movementClass == 7 || movementClass == 14; }

// A class outside this set that is not naval either leaves interdictUnit at once, before any
// random draw.
bool isLandInterdictionClass(int movementClass)
{
    return (movementClass >= 0 && movementClass <= 4) || movementClass == 11 || movementClass == kEndOfPhaseClass;
}

// Either zone flag counts, whichever side the mover belongs to; a hex off the map lies in no zone.
bool inExclusionZone(int column, int row)
{
    return isOnMap(column, row) &&
           (terrainGrid[hexIndex(column, row)].turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0;
}

int hexInterdictionLevel(int column, int row)
{
    return isOnMap(column, row) ? terrainGrid[hexIndex(column, row)].interdiction : 0;
}

int spotMarksAt(int column, int row) { return isOnMap(column, row) ? terrainGrid[hexIndex(column, row)].sideMarks : 0; }

// An air base or carrier deck at a spotted hex that has not launched yet draws every strike.
bool hasUnspentDeck(int column, int row)
{
    // A hex with no capacity has no deck to draw strikes. Otherwise only a fired capacity equal to
    // the whole marks it spent, so a hex with 40 of which 20 have fired still counts as unspent.
    const int capacity = hexNavalAirCapacity(column, row, 3);
    return capacity != 0 && capacity != hexFiredCarrierCapacity(column, row);
}

// Decides who sees the alerts. Outside play everybody does. In play, computerSides 0 or 1 rules
// out the force of that number, 3 rules out both, and a value such as 2 rules out neither.
bool isHumanUnit(const CUnitType* unit)
{
    if (!isGameInPlay())
        return true;
    return computerSides != 3 && computerSides != unitForce(unit);
}

void playStrikeSounds(int column, int row)
{
    if (hook::soundEffectsOn())
        gameHost().playSound(lastAirUnitIsJet ? "jet_fighter" : "airplanes2", 0.0f);
    // The explosion is presentation: its pick must not disturb the game's own draws.
    const std::string explosion = "explosion" + std::to_string(rndAlt(0, 3) + 1);
    // The explosion is picked even with sound off; only the playing depends on the option, and the
    // hex is redrawn either way.
    if (hook::soundEffectsOn())
        gameHost().playSound(explosion, 0.0f);
    gameHost().redrawHex(column, row);
}

// The target drawn from the moving stack by weight; the null unit when nobody weighs anything.
CUnitType* drawFromStack(const StackList& stack)
{
    // A null pointer becomes the null unit, so callers can go straight on to unitHasEquipment
    // without a pointer test.
    CUnitType* unit = pickWeightedStackUnit(stack, false);
    return unit != nullptr ? unit : nullUnit;
}

// Lets airInterdictionAttack avoid storing an attack order as the status a unit had before going
// to sea.
bool isAttackStatus(int status)
{
    return status == 10 || status == 11 || status == 25 || status == 27 || status == 28 || status == 30;
}

}  // namespace

// Works out a percentage chance for the step, rolls against it and passes a hit to
// airInterdictionAttack. The answer is whether the unit still has equipment, not whether it was
// struck; that goes to `attacked`, which may be null and is only ever set, so the caller must
// clear it first. With a stack in mode 4 the answer concerns the unit drawn from it.
bool interdictUnit(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                   int toRow, const StackList* stack, std::uint8_t* attacked, bool support,
                   bool outsideBattle)
{
    if (moveMode == 0 || !isUnitInTable(unit))
        return true;
    const bool naval = isNavalMover(movementClass);
    long long chance = 0;  // wide: a damaged file's theatre level must not overflow the doubling
    if (naval) {
        if (stack != nullptr) {
            if (moveMode == 2)
                return true;
            if (moveMode == 4) {
                // From here on the drawn unit replaces the one passed in, so its force, its losses
                // and its survival are what count.
                unit = drawFromStack(*stack);
                if (!unitHasEquipment(unit)) {
                    logCategoryLine("General  :", "AirAndFleetInterdict Skipped");
                    return true;
                }
            }
        }
        chance = 2 * hexInterdictionLevel(toColumn, toRow);
        // Fire from ships, coastal guns and aircraft under orders takes the place of the air roll:
        // once it happens, the chance just computed is dropped.
        if (navalInterdiction(unit, toColumn, toRow, outsideBattle)) {
            if (attacked != nullptr)
                *attacked = 1;
            return unitHasEquipment(unit);
        }
    } else {
        if (!isLandInterdictionClass(movementClass))
            return true;
        if (movementClass == kEndOfPhaseClass) {
            // The hex is tested before the draw, so a hex that is ruled out uses up no random
            // number. The draw then lets half of the remaining cases go.
            if (inExclusionZone(toColumn, toRow) || !makeHexRef(toColumn, toRow).isDryLandHex())
                return true;
            if (rnd(1, 100) <= 50)
                return true;
        }
        const HexRef destination = makeHexRef(toColumn, toRow);
        // The masked owner bit serves directly as a force number and as an index into the
        // interdiction levels; 2 stands for a hex off the map and equals neither force.
        const int owner = destination.isOnMap() ? (destination.tile->ownerAndWeather & kHexOwnerForce2) : 2;
        // Dry land owned by the other side uses the owner's theatre level, doubled, with a floor
        // of 10: level 3 gives 10, level 20 gives 40. Other destinations use the hex's own level
        // undoubled.
        if (destination.isDryLandHex() && owner != unitForce(unit))
            chance = std::max(10LL, 2LL * forceVariables.interdiction[owner]);
        else
            chance = hexInterdictionLevel(toColumn, toRow);
    }

    // Taken only now because the unit may have been replaced by one drawn from the stack.
    const int enemy = 1 - unitForce(unit);
    const bool destinationSpotted = hexSpottedState(toColumn, toRow, enemy);
    // The doublings come before the halvings, which drop fractions. A naval level of 15 starts at
    // 30; both hexes spotted make it 120, a class other than 11 brings it to 60, and leaving a hex
    // without a usable road to 30.
    if (destinationSpotted)
        chance *= 2;
    if (hexSpottedState(fromColumn, fromRow, enemy))
        chance *= 2;
    if (movementClass != 11)
        chance /= 2;
    if (!makeHexRef(fromColumn, fromRow).hexHasAnyUsableRoad())
        chance /= 2;
    // Set after the modifiers so that none of them can lower it; 100 meets any roll from 1 to 100.
    if (destinationSpotted && hasUnspentDeck(toColumn, toRow))
        chance = 100;
    // The chance is 64 bits wide but printed with %d, so it is clamped to the int range first.
    logCategoryLine("Spotting :", printfText(destinationSpotted ? "    %s, Noticed Interdiction chance %d"
                                                                   : "    %s, Not noticed Interdiction chance %d",
                                                locationText(toColumn, toRow).c_str(),
                                                static_cast<int>(std::clamp<long long>(chance, -2147483647LL,
                                                                                       2147483647LL))));

    // A chance of 0 can never succeed, since the lowest roll is 1.
    if (rnd(1, 100) <= chance) {
        if (!naval) {
            if (airInterdictionAttack(unit, toColumn, toRow, movementClass, attacked, support, outsideBattle) &&
                attacked != nullptr)
                *attacked = 1;
        } else {
            // At sea the air strike needs a spotted destination with an unspent deck; a successful
            // roll alone does nothing.
            if (!destinationSpotted)
                return true;
            if (stack != nullptr) {
                if (moveMode == 2)
                    return true;
                // This is a second, separate draw, so the target may differ from the unit
                // navalInterdiction was given.
                if (moveMode == 4)
                    unit = drawFromStack(*stack);
            }
            if (hasUnspentDeck(toColumn, toRow)) {
                // The carriers are marked before the strike and stay marked even if it turns out
                // to have no strength.
                markHexCarriersFired(toColumn, toRow);
                if (airInterdictionAttack(unit, toColumn, toRow, movementClass, attacked, support, outsideBattle) &&
                    attacked != nullptr)
                    *attacked = 1;
            }
        }
    }
    return unitHasEquipment(unit);
}

// Unlike the other overload, this one answers whether the unit was attacked, not whether it
// survived. It moves a lone unit, without a stack.
bool interdictUnit(CUnitType* unit, int movementClass, int moveMode, int fromColumn, int fromRow, int toColumn,
                   int toRow, bool /*unused*/, bool support, bool outsideBattle)
{
    std::uint8_t attacked = 0;
    interdictUnit(unit, movementClass, moveMode, fromColumn, fromRow, toColumn, toRow, nullptr, &attacked, support,
                  outsideBattle);
    return attacked != 0;
}

// Gathers the enemy units able to fire on the mover's present hex, gives them temporary attack
// orders and resolves a bombardment there. The destination is used only for the playback event.
// True means that a bombardment took place, whatever its losses.
bool navalInterdiction(CUnitType* unit, int toColumn, int toRow, bool outsideBattle)
{
    if (!isUnitInTable(unit))
        return false;
    const int column = unit->column;
    const int row = unit->row;
    const int own = unitForce(unit);
    const int enemy = 1 - own;
    struct Joined {
        CUnitType* unit;
        int savedStatus;
    };
    std::vector<Joined> joined;
    // The strike is a battle of its own at the mover's hex; the combat phase rebuilds its table,
    // so the record is kept here rather than taken from it.
    BattleLocation battle{};
    battle.column = column;
    battle.row = row;
    battle.kind = kBattleAttack;
    int preparation = 0;
    const bool markedByEnemy = hexSideMark(column, row, enemy);
    // Each force fills one block of the unit table: force 0 the first kUnitsPerForce entries,
    // force 1 the next.
    for (int index = enemy * kUnitsPerForce; index < (enemy + 1) * kUnitsPerForce; ++index) {
        CUnitType* other = unitAt(index);
        if (!isUnitOnMap(other) || !unitHasEquipment(other))
            continue;
        const bool coastalGun = isValidUnit(other) && isCoastalArtilleryUnit(other);
        const bool seaStriker = (isAirUnit(other) || isAttackHelicopterUnit(other)) && unitStatus(other) == 23;
        if (!coastalGun && !isSeagoingNavalUnit(other) && !seaStriker)
            continue;
        if (!markedByEnemy || !canFireOnHex(other, column, row) || !choosesFireTarget(other, column, row))
            continue;
        // The status must be saved before it is overwritten with 10, as both exits below restore
        // from it.
        joined.push_back({other, static_cast<int>(other->status & 0xFF)});
        setUnitStatus(other, 10);
        setUnitAttackTarget(other, column, row, 10);
        // Units beyond the record's slots still get the order and are restored later, but are not
        // entered as attackers.
        if (joined.size() <= static_cast<std::size_t>(kBattleAttackerSlots))
            battle.attackers[joined.size() - 1] = other;
        // Recomputed as each unit joins, so after the loop it reflects the full record; it stays 0
        // when nobody joined.
        preparation = battlePreparation(battle);
        battle.preparation = preparation;
    }
    // Without preparation there is no battle, so the temporary statuses are undone and the caller
    // goes on to the air roll.
    if (preparation == 0) {
        for (const Joined& j : joined)
            setUnitStatus(j.unit, j.savedStatus);
        return false;
    }
    for (const Joined& j : joined)
        spotFromHex(j.unit->column, j.unit->row, own, j.unit, kSpotOwnUrban);
    recordPlaybackEvent(9, getUnitIndex(unit), spotMarksAt(column, row), toColumn, toRow, 0, kOffMap, kOffMap, 9,
                        kNoUnit);
    logCategoryLine("AIRCombat:", printfText("Naval Interdict unit: %s.", getUnitFullName(unit).c_str()));
    clearEngagedFlags();
    clearCombatInventory();
    postNews(2, printfText("%s %s %s.", prefixedName(forceName(enemy)).c_str(), "attack location",
                              locationText(column, row).c_str()));
    fleetBombardment(battle, enemy, outsideBattle);
    if (computerSides != 3) {
        gameHost().playSound("teletype", 0.0f);
        gameHost().centreMapOn(column, row);
        showFinishedBattleReport(column, row, own);
    }
    // Only units still holding the temporary order are put back; one whose status changed during
    // the bombardment keeps the new status.
    for (const Joined& j : joined)
        if (unitStatus(j.unit) == 10 && previousUnitStatus(j.unit) != 0)
            setUnitStatus(j.unit, j.savedStatus);
    return true;
}

// Gathers the enemy's air support over the hex and turns it into losses. False means that no
// strike was made; true does not mean the unit survived, so callers test its equipment themselves.
bool airInterdictionAttack(CUnitType* unit, int column, int row, int movementClass, std::uint8_t* attacked,
                           bool support, bool outsideBattle)
{
    if (scenarioVariables.ceaseFire != 0)
        return true;
    if (!isUnitInTable(unit))
        return false;
    logCategoryLine("AIRCombat:", printfText(movementClass == kEndOfPhaseClass ? "Target of opportunity: %s."
                                                                                  : "Interdict unit: %s.",
                                                getUnitFullName(unit).c_str()));
    clearEngagedFlags();
    clearCombatInventory();
    // Both defences are read before any losses, so the anti-armour part is weighed against the
    // unit as it was before the bombardment part hit it.
    const int bombardDefence =
        densityLimitedStrength(getUnitStrength(unit, 19, 2, 0, 0), getUnitStrength(unit, 19, 0, 0, 0), 1);
    const int armourDefence = getUnitStrength(unit, 4, 2, 0, 0);
    const int enemy = 1 - unitForce(unit);
    const bool naval = isNavalMover(movementClass);
    const FrictionalSupportTotals strike =
        frictionalAirSupport(enemy, column, row, unit, naval ? kMissionSeaInterdiction : kMissionInterdiction,
                             support, outsideBattle);
    // The factor of 100 makes the later quotient a percentage-like figure, and the 64-bit type
    // keeps the product from overflowing.
    const long long bombard = static_cast<long long>(strike.fireKindTotal[6]) * 100;
    const long long antiArmour = static_cast<long long>(strike.fireKindTotal[0]) * 100;
    if (bombard == 0 && antiArmour == 0)
        return false;
    if (naval) {
        if (frictionalNavalAirAttack(enemy, column, row, unit, outsideBattle) && attacked != nullptr)
            *attacked = 1;
    } else {
        const std::string name = getUnitFullName(unit);
        logCategoryLine("AIRCombat:", printfText("Interdiction attack (bombardment): %s.", name.c_str()));
        logCategoryLine("AIRCombat:", printfText("bombard:%lld,defend:%d", bombard, bombardDefence));
        // Strength is divided by defence plus one, which also avoids dividing by zero: a total of
        // 30 against a defence of 149 gives 3000 / 150 = 20. The quotient is capped to fit an int.
        smiteUnit(unit, static_cast<int>(std::min<long long>(bombard / (bombardDefence + 1LL), 2147483647LL)), 6, 1,
                  outsideBattle, 0);
        logCategoryLine("AIRCombat:", printfText("Interdiction attack (anti armor): %s.", name.c_str()));
        logCategoryLine("AIRCombat:", printfText("antiArmor:%lld,defend:%d", antiArmour, armourDefence));
        smiteUnit(unit, static_cast<int>(std::min<long long>(antiArmour / (armourDefence + 1LL), 2147483647LL)), 0,
                  1, outsideBattle, 0);
    }
    // Recorded before the survival test, so a strike that destroys the unit is played back too.
    recordPlaybackEvent(8, getUnitIndex(unit), spotMarksAt(column, row), column, row, 0, kOffMap, kOffMap, 9,
                        kNoUnit);
    if (movementClass == kEndOfPhaseClass)
        gameHost().centreMapOn(column, row);
    playStrikeSounds(column, row);
    airStrikeAlert(unit);
    // A destroyed unit leaves here, so the status changes below touch survivors only.
    if (!unitHasEquipment(unit)) {
        gameHost().redraw(RedrawRequest::Screen);
        unitEvaporatedAlert(unit);
        return true;
    }
    if (movementClass == 11) {
        // For class 11 a strike ends the move: the survivor is committed and loses its remaining
        // movement, unless it is on a train.
        if (unitStatus(unit) != kStatusOnTrain) {
            unit->characteristics |= kCharCommitted;
            unit->movementLeft = 0;
            if (unitStatus(unit) == kStatusRetreated) {
                setUnitStatus(unit, kStatusMobile);
                if (isAirUnit(unit) || isHelicopterUnit(unit))
                    notifyUnitChanged(getUnitIndex(unit));
            }
        }
    } else if (movementClass == 14 && unitStatus(unit) != kStatusAtSea) {
        // The upper 16 bits of the status word hold the previous status. A unit under an attack
        // order keeps the previous one it had, so with 10 now and 4 before, 4 is kept; otherwise
        // the current status moves up. The test for kStatusAtSea above stops that status from
        // being stored as its own predecessor.
        const int status = unitStatus(unit);
        const std::uint32_t previous = isAttackStatus(status) ? (unit->status >> 16) : static_cast<std::uint32_t>(status);
        unit->status = (previous << 16) | static_cast<std::uint32_t>(kStatusAtSea);
        notifyUnitChanged(getUnitIndex(unit));
    }
    return true;
}

// Sets the enemy's air strength over the drop hex against the dropping side's own and rolls for an
// attack. Answers whether the unit still has equipment.
bool airborneDropInterdiction(CUnitType* unit, int column, int row, bool outsideBattle)
{
    if (scenarioVariables.ceaseFire != 0)
        return true;
    if (!isUnitInTable(unit))
        return false;
    const int own = unitForce(unit);
    const int enemy = 1 - own;
    const std::vector<CUnitType*> lists[2] = {collectAirList(0), collectAirList(1)};
    const long long enemyAir = sumSupportStrength(enemy, column, row, lists[enemy], kNoUnit, outsideBattle).airAttack[enemy];
    const long long ownAir = sumSupportStrength(own, column, row, lists[own], kNoUnit, outsideBattle).airAttack[own];
    // Enemy strength 500 against own strength 99 gives 5000 / 100, a 50 percent chance; no enemy
    // strength gives 0, which no roll meets.
    if (rnd(1, 100) <= enemyAir * 10 / (ownAir + 1))
        airborneDropAirAttack(unit, column, row, outsideBattle);
    return unitHasEquipment(unit);
}

// Reports nothing back, so airborneDropInterdiction checks the unit's equipment afterwards.
void airborneDropAirAttack(CUnitType* unit, int column, int row, bool outsideBattle)
{
    if (!isUnitInTable(unit))
        return;
    const FrictionalSupportTotals air =
        frictionalAirSupport(1 - unitForce(unit), column, row, unit, kMissionAirSuperiority, true, outsideBattle);
    const long long strike = static_cast<long long>(air.fireKindTotal[2]) * 100;
    const long long defence = getUnitStrength(unit, 4, 3, 0, 0);
    // With no strike there is no playback event, no sound and no loss.
    if (strike == 0)
        return;
    recordPlaybackEvent(9, getUnitIndex(unit), spotMarksAt(column, row), column, row, 0, kOffMap, kOffMap, 9,
                        kNoUnit);
    playStrikeSounds(column, row);
    smiteUnit(unit, static_cast<int>(std::min<long long>(strike / (defence + 1), 2147483647LL)), 6, 1,
              outsideBattle, 0);
}

// Shown before the survival test in airInterdictionAttack, so for a destroyed unit it comes ahead
// of unitEvaporatedAlert.
void airStrikeAlert(const CUnitType* unit)
{
    if (!isUnitInTable(unit) || !isHumanUnit(unit))
        return;
    gameHost().showNotice("AIR STRIKE!", "Enemy aircraft|attack|" + std::string(unitName(unit)), "Continue");
}

void unitEvaporatedAlert(const CUnitType* unit)
{
    // Besides a human owner, this notice needs the detailed combat reports option, which
    // airStrikeAlert does not ask for.
    if (!isUnitInTable(unit) || !isHumanUnit(unit) || hook::detailedCombatReportsOption() == 0)
        return;
    gameHost().showNotice("DISASTER!",
                          printfText("%s|%s|%s", std::string(forceName(unitForce(unit))).c_str(),
                                        std::string(unitName(unit)).c_str(), "has evaporated!"),
                          "Continue");
}
