// One unit entering one hex of its move: cost check, sound and display, interdiction and
// reactions, the engagement stop, placement, ownership, spotting and the playback record.
#include "engine/hex_entry.h"
#include "engine/disembarking.h"
#include "engine/opponent_hooks.h"

#include <cstdint>
#include <string>

#include "combat/battle_resolution.h"
#include "combat/retreat.h"
#include "model/unit_relations.h"
#include "engine/airborne_landings.h"
#include "engine/disengagement.h"
#include "model/hex_ownership.h"
#include "engine/move_placement.h"
#include "engine/move_presentation.h"
#include "engine/move_rules.h"
#include "engine/move_stack_queries.h"
#include "engine/movement_costs.h"
#include "engine/movement_spending.h"
#include "engine/seaborne_landings.h"
#include "engine/spotting.h"
#include "engine/turn_playback.h"
#include "engine/turn_state.h"
#include "engine/unit_facing.h"
#include "engine/unit_interdiction.h"
#include "engine/unit_paths.h"
#include "engine/unit_selection.h"
#include "engine/weather.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/shell_settings.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

constexpr int kClassNaval = 7;
constexpr int kClassAir = 8;
constexpr int kClassNavalAir = 9;
constexpr int kClassRiverine = 10;
constexpr int kClassRailroad = 11;
constexpr int kClassAirborne = 12;
constexpr int kClassAirmobile = 13;
constexpr int kClassSeaborne = 14;
constexpr int kNavalAirBasing = 3;
constexpr int kReportEngagement = 6;
constexpr int kNewsEngaged = 15;
constexpr int kPlaybackRetreats = 2;
constexpr int kPlaybackEngaged = 10;

// Shared by all moves and kept between them; it runs from 0 to 499 and then starts again at 0.
int soundSlot = 0;

std::uint8_t spotMarksOf(int column, int row)
{
    // Off the map no side sees anything, and the test keeps the index inside the terrain grid.
    return isOnMap(column, row) ? terrainGrid[hexIndex(column, row)].sideMarks : 0;
}

bool isWholeStatusMover(const CUnitType* unit)
{
    // Ground units qualify only with a status from 3 to 11; any other status is left as it is when
    // they enter a hex. Units that are not ground units always qualify.
    const int status = unitStatus(unit);
    return !isGroundUnit(unit) || (status >= 3 && status <= 11);
}

// Units without equipment are skipped, so wrecks still linked in the hex take no room when the
// count is held against the limit of nine.
int stackCountFromTop(int column, int row)
{
    int count = 0;
    forEachUnitInHex(column, row, [&](CUnitType* u) {
        if (unitHasEquipment(u))
            ++count;
    });
    return count;
}

// The message and news line of a unit stopped by the enemy.
void reportEngaged(CUnitType* unit, int force, int mode, int fromColumn, int fromRow)
{
    // A unit without equipment is passed over, except a divided one, which is still reported.
    if (!unitHasEquipment(unit) && unitStatus(unit) != kStatusDivided)
        return;
    // The dialog waits for a player, so a computer side in play does not raise it, nor does a
    // retreat. The report line and the news below are written in either case.
    if ((!isComputerSide(force, false) || !isGameInPlay()) && mode != kEntryRetreat) {
        const std::string text =
            std::string(forceName(force)) + "|" + std::string(unitName(unit)) + "|is engaged.";
        gameHost().showNotice("ENGAGED", text, "Continue");
    }
    const std::string news = getUnitFullName(unit) + " is engaged.";
    hook::addTurnReportLine(kReportEngagement, force, fromColumn, fromRow, news);
    postNews(kNewsEngaged, news);
    if (moveDisplayOptions.progressMessages && unitHasEquipment(unit))
        gameHost().redraw(RedrawRequest::UnitPanels);
}

void spotAfterEntry(CUnitType* unit, int movementClass, int force, int column, int row)
{
    switch (movementClass) {
    case kClassAirborne:
    case kClassAirmobile:
    case kClassAir:
    case kClassNavalAir:
        // Flying classes look only when the roll succeeds, and not over a hex where the enemy has
        // nothing but guerrillas.
        if (rollsMoveSpotting(unit) && !isGuerrillaOnlyStack(1 - force, column, row))
            spotFromHex(column, row, force, unit, kSpotPartialOnly);
        // A second look, independent of the roll above, for aircraft that come in at an airfield.
        if ((movementClass == kClassAir || movementClass == kClassNavalAir) &&
            (terrainGrid[hexIndex(column, row)].conditionFlags & kHexAirfield) != 0)
            spotFromHex(column, row, force, unit, kSpotOwnUrban);
        break;
    case kClassNaval:
        spotFromHex(column, row, force, unit, kSpotGround);
        break;
    case kClassRiverine:
        spotFromHex(column, row, force, unit, kSpotRiverine);
        break;
    default:
        // Classes not named above, such as railroad and seaborne, come here too; the roll only
        // decides how good the look is, not whether there is one.
        spotFromHex(column, row, force, unit, rollsMoveSpotting(unit) ? kSpotGroundRecon : kSpotGround);
        break;
    }
}

}  // namespace

int movementSoundSlot()
{
    return soundSlot;
}

// Refusals come first and return 0 before the unit is changed. After that the unit pays, then one
// branch per movement class handles interdiction and placement, setting `entered` or `stopped` for
// the shared spotting, display and playback at the end. The answer is 1 only when seaborneLanding
// reports success; a halt is told through progress.stopRequested, so a 0 does not mean that the
// unit failed to enter.
std::uint8_t resolveHexEntry(MoveProgress& progress, CUnitType* unit, int column, int row, int mode, bool finalStep,
                             bool computerInterrupt, int navalAirAtStart)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !isOnMap(column, row))
        return 0;
    GameHost& host = gameHost();
    const int fromColumn = unit->column;
    const int fromRow = unit->row;
    const int force = unitForce(unit);
    const int movementClass = getUnitMovementClass(unit, false);

    // Whether the player watches this entry.
    bool shown = true;
    // The mask says whose sight counts for showing the move. Outside a computer side's own move
    // the entry is shown regardless of it.
    std::uint8_t watchMask = kSpotAll;
    const bool computerMoving = isGameInPlay() && (computerSides == 3 || computerSides == currentSide);
    if (computerMoving && computerTakeover == 0) {
        // The computer's refusal is asked before any cost is worked out, so an avoided hex costs
        // the unit nothing.
        if (computerInterrupt && opponent::poAvoidsHexEntry(unit, movementClass, column, row))
            return 0;
        // With both sides played by the computer any spotting mark will do; otherwise the opposing
        // side must fully see one end of the step. While side 0 moves, that is kSpotFull[1].
        watchMask = computerSides == 3 ? kSpotAll : kSpotFull[1 - currentSide];
        shown = (spotMarksOf(column, row) & watchMask) != 0 || (spotMarksOf(fromColumn, fromRow) & watchMask) != 0;
    } else if (computerTakeover != 0 && computerInterrupt && opponent::poAvoidsHexEntry(unit, movementClass, column, row)) {
        return 0;
    }

    // Cost and movement check.
    const int recon = getUnitStrength(unit, kStrengthReconnaissance, kModePlain, 0, 100);
    int cost = landMoveCost(fromColumn, fromRow, column, row, unit, force, true, 0, recon, false, 0).effectiveCost;
    // A drop into a hex already holding nine equipped units takes the road cost whatever
    // landMoveCost answered, even if that was impassable. The two checks below then work on the
    // replaced value.
    if (movementClass == kClassAirborne && stackCountFromTop(column, row) >= 9)
        cost = scenarioRoadCost();
    // An impassable hex stops every mode. Lack of movement is forgiven below only for a retreat
    // and for the advance after an overrun.
    if (cost >= kImpassable)
        return 0;
    if (cost > unit->movementLeft && mode != kEntryRetreat && mode != kEntryAfterOverrun)
        return 0;
    // From here the unit spends, moves or meets the enemy: routes planned before may no longer hold.
    dropRememberedUnitRoutes();

    if (shown)
        host.centreMapOn(column, row);
    // The flag lives in the caller's progress, so a move over several hexes sounds once. A replay
    // plays the sound but leaves the slot as it was.
    if (!progress.soundPlayed) {
        if (programState != kStateReplay)
            soundSlot = (soundSlot + 1) % 500;
        host.playSound(movementSoundName(unit, movementClass), 0.0f);
        progress.soundPlayed = true;
    }

    // Measured while the unit still stands in the old hex; the naval branch compares it with the
    // capacity left after the ship has gone.
    const int capacityLeftBefore = hexNavalAirCapacity(fromColumn, fromRow, kNavalAirBasing);
    unit->characteristics &= ~kCharAttackedFromAll;
    unit->characteristics |= kCharMovedThisPhase;
    setUnitFacing(unit, hexDirection(fromColumn, fromRow, column, row));
    // Movement is paid before interdiction and disengagement, so a unit that is then stopped has
    // still spent it. The remainder goes on to tryDisengage.
    const int movementAfter = spendMovement(unit, cost, movementClass, unit->movementLeft, true);

    bool entered = false;
    bool stopped = false;
    std::uint8_t answer = 0;
    // The target hex is assumed; only a boat that turns back before the enemy resets it to its
    // starting hex.
    int enteredColumn = column;
    int enteredRow = row;

    if (movementClass == kClassAirborne) {
        unit->characteristics |= kCharAttackedFromAll;
        // The interdiction stands first in the condition, so it runs on every step, while the
        // landing needs the final one. On earlier steps `entered` stays false, and the spotting
        // and step animation below are skipped.
        if (airborneDropInterdiction(unit, column, row, true) && finalStep) {
            airborneLanding(unit, column, row, progress.soundPlayed);
            entered = true;
        }
    } else if (movementClass == kClassSeaborne) {
        abandonFixedEquipment(unit);
        // Interdiction can ask for a stop after this hex, but does not itself prevent the landing:
        // only losing all equipment does. The modes for ships that others follow leave the request
        // unset.
        if (interdictUnit(unit, kClassSeaborne, mode, fromColumn, fromRow, column, row, false, false, true) &&
            (mode == kEntryMoving || mode == kEntryShipLast))
            progress.stopRequested = true;
        if (unitHasEquipment(unit)) {
            answer = seaborneLanding(unit, column, row, finalStep) ? 1 : 0;
            entered = true;
        }
        if (!finalStep && mode == kEntryShipFollowed)
            shown = false;
    } else if (movementClass == kClassNaval) {
        if (!isGroundUnit(unit))
            setWholeStatusTelling(unit, kStatusMoving);
        abandonFixedEquipment(unit);
        // The ship is placed before it is interdicted, unlike the land branch below, because the
        // capacity comparison needs it out of the old hex.
        placeUnitInHex(unit, column, row, false, false);
        updateHexOwnership(column, row, force, true);
        // The capacity that left with the ship bounds the naval air taken along. If it falls from
        // 5 to 2 with 4 aboard at the start, 3 is passed on; with 2 aboard, 2.
        const int fell = capacityLeftBefore - hexNavalAirCapacity(fromColumn, fromRow, kNavalAirBasing);
        if (fell > 0)
            carryNavalAir(fromColumn, fromRow, column, row, std::min(fell, navalAirAtStart));
        if (stackCountFromTop(column, row) <= 9) {
            if (interdictUnit(unit, kClassNaval, mode, fromColumn, fromRow, column, row, false, false, true) &&
                (mode == kEntryMoving || mode == kEntryShipLast))
                progress.stopRequested = true;
            // Naval air that lost its deck with the move has nowhere to land.
            int guard = 0;
            // Capacity and count are read again on each pass, as each removal changes them. The
            // loop also ends when nothing could be removed, or after nine passes.
            while (hexNavalAirCapacity(column, row, kNavalAirBasing) < countNavalAirUnitsInHex(column, row) && guard++ < 9)
                if (!evaporateStrandedNavalAir(column, row))
                    break;
        }
        if (mode == kEntryShipFollowed)
            shown = false;
        entered = true;
    } else {
        if (isWholeStatusMover(unit))
            setWholeStatusTelling(unit, kStatusMoving);
        abandonFixedEquipment(unit);
        // Land and air units are interdicted while still in the old hex. The result is not used:
        // only the loss of all equipment, tested next, ends the entry here.
        interdictUnit(unit, movementClass, mode, fromColumn, fromRow, column, row, false, false, true);
        if (!unitHasEquipment(unit)) {
            host.redrawHex(fromColumn, fromRow);
            return 0;
        }
        const bool passed =
            tryDisengage(unit, movementClass, mode, fromColumn, fromRow, column, row, cost, movementAfter, true);
        // Boats are left out because they have their own rule for meeting the enemy below, and a
        // replay goes straight on to the placement.
        if (passed && movementClass != kClassRiverine && programState != kStateReplay &&
            wouldMixStacks(unit, column, row)) {
            // The move was planned through a hex where the side had not seen the enemy: the
            // enemy there stops the unit (two forces never share a hex), and is seen from now on.
            spotFromHex(column, row, force, unit, kSpotGround);
            stopped = true;
            if (shown) {
                host.redrawHex(fromColumn, fromRow);
                reportEngaged(unit, force, mode, fromColumn, fromRow);
            }
        } else if (passed) {
            if (movementClass != kClassRailroad && movementClass != kClassAirmobile && movementClass != kClassAir &&
                movementClass != kClassRiverine)
                movementMud(column, row, unit);
            // Ownership of the hex decides this, not the presence of enemy units.
            if (movementClass == kClassRiverine && isHexOfForce(column, row, 1 - currentSide)) {
                // A boat meeting the enemy only looks; it stays where it was.
                spotFromHex(column, row, currentSide, unit, kSpotRiverine);
                enteredColumn = fromColumn;
                enteredRow = fromRow;
            } else {
                placeUnitInHex(unit, column, row, false, false);
            }
            // A boat that turned back confirms its old hex instead of the target. Aircraft,
            // guerrillas and airmobile units take no ground by passing; guerrillas do so further
            // down, once their movement is used up.
            if (!isAirUnit(unit) && !isGuerrillaUnit(unit) && movementClass != kClassAirmobile)
                updateHexOwnership(enteredColumn, enteredRow, force, true);
            entered = true;
        } else if (movementClass != kClassAirmobile) {
            // An airmobile unit that fails to pass gets neither `entered` nor `stopped`, so it is
            // not reported as engaged and does not halt the move here.
            stopped = true;
            if (shown) {
                host.redrawHex(fromColumn, fromRow);
                reportEngaged(unit, force, mode, fromColumn, fromRow);
            }
        }
    }

    // Equipment is tested again because landing or interdiction may have destroyed the unit after
    // `entered` was set.
    if (entered && unitHasEquipment(unit))
        spotAfterEntry(unit, movementClass, force, enteredColumn, enteredRow);

    if (entered && !stopped && unitHasEquipment(unit)) {
        if (shown) {
            host.centreMapOn(enteredColumn, enteredRow);
            // A successful seaborne landing has an answer of 1 and is not animated as a step.
            if (moveDisplayOptions.unitVisibility && answer == 0) {
                animateUnitStep(unit, fromColumn, fromRow, enteredColumn, enteredRow, mode, true, false);
                // Unit display is switched off while the ends of the step outside the watcher's
                // sight are redrawn, then restored. Leaving it off would change the player's
                // setting for later moves.
                const bool visibility = moveDisplayOptions.unitVisibility;
                moveDisplayOptions.unitVisibility = false;
                if ((spotMarksOf(enteredColumn, enteredRow) & watchMask) == 0)
                    host.redrawHex(enteredColumn, enteredRow);
                if ((spotMarksOf(fromColumn, fromRow) & watchMask) == 0)
                    host.redrawHex(fromColumn, fromRow);
                moveDisplayOptions.unitVisibility = visibility;
            }
        } else {
            animateUnitStep(unit, fromColumn, fromRow, enteredColumn, enteredRow, mode, false, false);
        }
    }

    // Running out of movement ends the journey: a guerrilla now claims the hex it stands in, and
    // an airmobile unit gets out of its transport.
    if (unit->movementLeft <= 0) {
        if (isGuerrillaUnit(unit) && unitHasEquipment(unit)) {
            updateHexOwnership(unit->column, unit->row, force, true);
            host.redraw(RedrawRequest::SelectedHexBlock);
        } else if (movementClass == kClassAirmobile) {
            disembarkUnit(unit, true);
        }
    }

    // Only ships that are shown and not followed by others reach this, so a group triggers the sea
    // spotting once at its last ship rather than for each one.
    if ((movementClass == kClassNaval || movementClass == kClassSeaborne) &&
        (mode == kEntryMoving || mode == kEntryShipLast) && shown) {
        seaInterdictionSpotting(enteredColumn, enteredRow, force);
        host.redraw(RedrawRequest::Screen);
        host.redraw(RedrawRequest::SelectedHexBlock);
    }

    if (unitHasEquipment(unit)) {
        const int kind = stopped ? kPlaybackEngaged : (mode != kEntryRetreat ? kPlaybackMove : kPlaybackRetreats);
        // Read after the move, this is the first unit now in the starting hex; an engaged unit has
        // not left it, so none is recorded.
        const int other = stopped ? kNoUnit : hexUnitHead[hexIndex(fromColumn, fromRow)];
        recordPlaybackEvent(kind, getUnitIndex(unit), spotMarksOf(fromColumn, fromRow) & 0x0F, fromColumn, fromRow,
                            spotMarksOf(enteredColumn, enteredRow) & 0x0F, enteredColumn, enteredRow, movementClass,
                            other);
    }

    // A destroyed unit cannot stay selected, so the side to move passes on to its next unit, or
    // the game ends.
    if (force == currentSide && !unitHasEquipment(unit))
        selectNextUnitOrEndGame();
    // Being stopped by the enemy ends the move in every mode, whereas the interdiction stops above
    // depend on the mode.
    if (stopped)
        progress.stopRequested = true;
    return answer;
}

std::uint8_t resolveHexEntry(CUnitType* unit, int column, int row, int mode, bool finalStep, bool computerInterrupt,
                             int, int, int navalAirAtStart)
{
    // Each call starts with fresh progress, so the sound plays for every hex and a stop request is
    // not passed back. The two unnamed numbers are ignored, and a negative naval air count becomes
    // 0, so that nothing is carried.
    MoveProgress progress;
    return resolveHexEntry(progress, unit, column, row, mode, finalStep, computerInterrupt,
                           navalAirAtStart < 0 ? 0 : navalAirAtStart);
}
