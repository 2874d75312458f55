// The selected unit's context menu.
#include "mapview/unit_context_menu.h"

#include <string>

#include "options/display_preferences.h"
#include "combat/retreat.h"
#include "engine/disembarking.h"
#include "engine/side_start_maintenance.h"
#include "engine/unit_selection.h"
#include "mapview/input_helpers.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_stack_links.h"
#include "model/engineering.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "engine/unit_division.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "mapview/map_view_hooks.h"
#include "platform/input_state.h"
#include "platform/window_menus.h"
#include "text/game_text.h"

namespace {

// Offers the selected unit what its class, its status and the program state allow, then carries
// out the command picked. showUnitContextMenu runs the whole path: buildUnitContextMenu fills the
// menu from tests on the unit, the popup returns a command number, and runUnitMenuCommand turns it
// into a change of status, mission bits, emphasis, transport or hex. Group commands walk the stack
// starting at the unit; those for digging in, transport and reserves test each member again,
// because the menu was built from the selected unit alone. Several commands become statuses or
// emphasis values by subtraction, so the order of the command numbers matters.
constexpr std::uint32_t kMissionBits = 0x0F000000;
// One bit per mission inside the four bits that kMissionBits covers. setMission clears all four
// before it sets one, so a change made here leaves at most one mission, and a resting unit has
// none.
constexpr std::uint32_t kMissionInterdiction = 0x01000000;
constexpr std::uint32_t kMissionAirSuperiority = 0x02000000;
constexpr std::uint32_t kMissionCombatSupport = 0x04000000;
constexpr std::uint32_t kMissionSeaInterdiction = 0x08000000;
// Characteristics bit of a unit the player may disband.
constexpr std::uint32_t kDisbandable = 0x08;

// The table test stands first so that the later tests run only for a unit that is in the table.
bool present(const CUnitType* unit)
{
    return isUnitInTable(unit) && isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

// The group submenus are offered when another unit follows in the stack.
bool groupPossible(const CUnitType* unit) { return present(getNextUnitInHex(unit)); }

// The two flags are independent: a mission that is current but not permitted comes out both
// checked and grayed.
std::uint32_t flagsFor(bool checked, bool enabled)
{
    return (checked ? platform::menuChecked : 0u) | (enabled ? 0u : platform::menuGrayed);
}

// A plain item, or with a group the "Single unit" / "Entire group" submenu.
void appendUnitOrGroup(platform::Menu& menu, const char* text, int single, int group, bool withGroup,
                       bool checked = false)
{
    // Without a group the item carries the single command itself. With one, the entry only opens
    // the submenu, and the command number comes from the line picked there.
    if (!withGroup) {
        menu.appendItem(single, text, flagsFor(checked, true));
        return;
    }
    auto sub = platform::Menu::create();
    sub->appendItem(single, SINGLE_STRING);
    sub->appendItem(group, GROUP_STRING);
    // The check mark sits on the parent entry and reflects the selected unit alone; the two
    // submenu lines carry none.
    menu.appendSubmenu(text, sub, flagsFor(checked, true));
}

bool canBeShown(const CUnitType* unit) { return isUnitShownOnMap(unit, true); }

// All five mission items are appended whatever the unit can do; those it may not choose are
// grayed. The mark follows the unit's status, not its mission bits, so runUnitMenuCommand has to
// set the same status this table checks.
void appendAirMissions(CUnitType* unit, platform::Menu& menu)
{
    const bool usable = isActiveOnMap(unit) && canBeShown(unit);
    const bool helicopter = isAttackHelicopterUnit(unit);
    const bool antiShip = isNavalStrikeAirUnit(unit, 999, 999);
    const FormationRecord* formation = getUnitFormation(unit);
    // In play, rest is open only to a unit whose formation is in state 1, and a unit without a
    // formation cannot choose it. Outside play this test passes for everyone, though `usable` must
    // still hold.
    const bool restAllowed = (formation != nullptr && formation->state == 1) || !isGameInPlay();
    const int status = unitStatus(unit);
    struct Mission {
        int command;
        const char* text;
        // Status at which the item is checked. Aircraft reuse the ground posture statuses here, so
        // an entrenched status marks air superiority.
        int checkedAt;
        bool test;
    };
    const Mission missions[] = {
        {kUnitCmdAirSuperiority, POP_AIR_SUPERIORITY_STRING, kStatusEntrenched, isAirUnit(unit) && isAirToAirCapable(unit)},
        {kUnitCmdInterdiction, POP_INTERDICTION_STRING, kStatusDefending, isAirGroundAttackUnit(unit) || helicopter},
        {kUnitCmdCombatSupport, POP_COMBAT_SUPPORT_STRING, kStatusFortified,
         isAirGroundAttackUnit(unit) || antiShip || helicopter},
        {kUnitCmdSeaInterdiction, POP_SEA_INTERDICTION_STRING, kStatusAtSea, antiShip || helicopter},
        {kUnitCmdRest, POP_REST_STRING, kStatusMobile, restAllowed},
    };
    // An attack helicopter with status kStatusDefending, for instance, gets interdiction checked,
    // with combat support and sea interdiction open to it as well. If it is not active on the map,
    // interdiction stays checked but every item is gray.
    for (const Mission& m : missions)
        menu.appendItem(m.command, m.text, flagsFor(status == m.checkedAt, usable && m.test));
}

void appendReserveItems(CUnitType* unit, platform::Menu& menu, bool withGroup)
{
    // Returns before the separator, so a unit that cannot take a reserve status leaves no stray
    // line in the menu.
    if (isTransportLocked(unit) || !canBeShown(unit))
        return;
    if (!withGroup)
        menu.appendSeparator();
    const int status = unitStatus(unit);
    appendUnitOrGroup(menu, POP_LOCAL_RESERVE_STRING, kUnitCmdLocalReserve, kUnitCmdGroupLocalReserve, withGroup,
                      status == kStatusLocalReserve);
    appendUnitOrGroup(menu, POP_TACTICAL_RESERVE_STRING, kUnitCmdTacticalReserve, kUnitCmdGroupTacticalReserve,
                      withGroup, status == kStatusTacticalReserve);
    appendUnitOrGroup(menu, POP_MOBILE_STRING, kUnitCmdMobile, kUnitCmdGroupMobile, withGroup,
                      status == kStatusMobile);
}

// Used twice: to offer the item for the selected unit, and again for each stacked unit when the
// group command runs.
bool mayDigIn(const CUnitType* unit)
{
    return unitStatus(unit) != kStatusFortified && unit->movementLeft > 0 && !isTransportLocked(unit) &&
           canBeShown(unit) && !isHelicopterUnit(unit);
}

// Unlike the air missions, an order the unit cannot carry out is left out here instead of grayed.
// Each test stands alone, so a unit may be offered several kinds of transport at once.
void appendGroundItemsInPlay(CUnitType* unit, platform::Menu& menu, bool withGroup)
{
    if (canBoardTrain(unit))
        appendUnitOrGroup(menu, POP_BOARD_TRAIN_STRING, kUnitCmdBoardTrain, kUnitCmdGroupBoardTrain, withGroup);
    if (canBoardAircraft(unit))
        appendUnitOrGroup(menu, POP_BOARD_AIRCRAFT_STRING, kUnitCmdBoardAircraft, kUnitCmdGroupBoardAircraft,
                          withGroup);
    if (canBoardHelicopters(unit))
        menu.appendItem(kUnitCmdBoardHelicopters, POP_BOARD_HELICOPTERS_STRING);
    if (canBoardShips(unit))
        appendUnitOrGroup(menu, POP_BOARD_SHIP_STRING, kUnitCmdBoardShip, kUnitCmdGroupBoardShip, withGroup);
    if (canDisembark(unit)) {
        // A unit lifted by helicopter gets the plain item even in a stack, so the group command is
        // not offered for it.
        const bool lifted = unitStatus(unit) == kStatusHelicopterLifted;
        // A headquarters may not be set down by helicopter on a hex its force does not hold.
        if (!(lifted && isHeadquartersUnit(unit) && hexOwner(unit->column, unit->row) != unitForce(unit)))
            appendUnitOrGroup(menu, POP_DISEMBARK_STRING, kUnitCmdDisembark, kUnitCmdGroupDisembark,
                              withGroup && !lifted);
    }
    // The true argument only asks whether a repair is possible; runUnitMenuCommand passes false to
    // make the attempt.
    if (tryRepairRail(unit, true))
        menu.appendItem(kUnitCmdRepairRail, POP_REPAIR_RAIL_STRING);
    if (canDestroyBridge(unit))
        menu.appendItem(kUnitCmdDestroyBridges, POP_DESTROY_BRIDGE_STRING);
    if (tryRepairBridge(unit, true))
        menu.appendItem(kUnitCmdRepairBridges, POP_REPAIR_BRIDGE_STRING);
    if (mayDigIn(unit))
        appendUnitOrGroup(menu, POP_DIG_IN_STRING, kUnitCmdDigIn, kUnitCmdGroupDigIn, withGroup);
    appendReserveItems(unit, menu, withGroup);
}

// For the deployment editor, where a posture is set outright instead of being reached by digging
// in. All three are enabled whatever the unit's present status.
void appendDeploymentPostures(CUnitType* unit, platform::Menu& menu)
{
    appendDivideRecombineItems(unit, menu);
    const int status = unitStatus(unit);
    menu.appendItem(kUnitCmdDefend, POP_DEFEND_STRING, flagsFor(status == kStatusDefending, true));
    menu.appendItem(kUnitCmdEntrench, POP_ENTRENCH_STRING, flagsFor(status == kStatusEntrenched, true));
    menu.appendItem(kUnitCmdFortify, POP_FORTIFY_STRING, flagsFor(status == kStatusFortified, true));
}

// The status becomes s with no previous status; listeners hear of a change that ends an attack
// or touches an aircraft or helicopter.
void setStatus(CUnitType* unit, int status) { replaceUnitStatus(unit, status); }

void setMission(CUnitType* unit, std::uint32_t bits)
{
    // Bits outside the mission field survive: 0x04000010 with interdiction becomes 0x01000010.
    unit->characteristics2 = (unit->characteristics2 & ~kMissionBits) | bits;
}

void setSeaInterdiction(CUnitType* unit)
{
    // An interrupted attack keeps the status from before it; anything else becomes the previous.
    setUnitStatus(unit, kStatusAtSea);
    setMission(unit, kMissionSeaInterdiction);
}

template <typename Action>
void forGroup(CUnitType* unit, Action&& action)
{
    // The walk begins with the unit itself and goes on from there, in line with groupPossible,
    // which looks only at the unit that follows.
    forEachStackedUnitFrom(unit, [&](CUnitType* u) { action(u); });
}

// The conditions of appendReserveItems plus the ground test, applied to each stacked unit, since
// others in the stack may be locked in transport or hidden when the selected one is not.
bool reservable(const CUnitType* u) { return isGroundUnit(u) && !isTransportLocked(u) && canBeShown(u); }

void disband(CUnitType* unit)
{
    const std::string text = std::string(DISBAND_UNIT_PROMPT).append(unitNameText(unit)).append("?");
    // The question comes before any change, so a refusal leaves the unit, its transport and the
    // selection untouched.
    if (!gameHost().askYesNo(DISBAND_UNIT_TITLE, text))
        return;
    // The hex is noted now because the unit is off the map by the time its old place is redrawn.
    const int column = unit->column;
    const int row = unit->row;
    releaseTransportCapacity(unit);
    evaporateUnit(unit, false, false);
    liftUnitFromHex(unit, false, true);
    // The side's next unit takes the selection; without one the scenario ends.
    selectNextUnitOrEndGame();
    redrawAroundHex(column, row);
    gameHost().presentScreen();
}

void divideOrRecombineSelected(CUnitType* unit)
{
    // Both menu commands arrive here without saying which was picked; divideOrRecombine has to
    // settle that from the unit.
    CUnitType* result = divideOrRecombine(unit, false);
    // With no usable result the selection and the stack order stay as they were.
    if (!present(result))
        return;
    // The result may be another unit than the one passed in, so the selection, the top of the
    // stack and the panels all move to it.
    selectedUnit = result;
    bringUnitToTopOfStack(result, false);
    if (screenLayout.frameworkPanelsOn != 0)
        map_view_hook::updateUnitPanels(result);
    redrawAroundHex(result->column, result->row);
}

}  // namespace

void appendDivideRecombineItems(const CUnitType* unit, platform::Menu& menu)
{
    if (programState != kStatePlay && programState != kStateDeploymentEditor && programState != kStateReplay &&
        programState != kStateMovePlanning)
        return;
    // The two tests are separate, so both items, one or neither may appear.
    if (canDivideUnit(unit))
        menu.appendItem(kUnitCmdDivide, POP_DISINTEGRATE_UNIT_STRING);
    if (canRecombineUnit(unit))
        menu.appendItem(kUnitCmdRecombine, POP_INTEGRATE_UNIT_STRING);
}

std::shared_ptr<platform::Menu> buildUnitContextMenu(CUnitType* unit)
{
    // The null returned here makes showUnitContextMenu end without opening anything.
    if (shellPreferences.simpleRules != 0 || !isUnitInTable(unit) || !isValidUnit(unit))
        return nullptr;
    auto menu = platform::Menu::create();
    const bool withGroup = groupPossible(unit);
    const bool ground = isGroundUnit(unit);
    // The class tests are separate, not alternatives: a unit that passed both would get the
    // mission items followed by the ground items.
    if (isAirUnit(unit) || isAttackHelicopterUnit(unit))
        appendAirMissions(unit, *menu);
    if (ground) {
        if (isGameInPlay())
            appendGroundItemsInPlay(unit, *menu, withGroup);
        else if (programState == kStateDeploymentEditor) {
            appendDeploymentPostures(unit, *menu);
            appendReserveItems(unit, *menu, withGroup);
        } else {
            // Ground units in the remaining program states, such as replay, can still be given
            // reserve statuses, but neither postures nor transport.
            appendReserveItems(unit, *menu, withGroup);
        }
    }
    menu->appendSeparator();
    // Emphasis 0, 1 and 2 match the order of the three commands; runUnitMenuCommand stores the
    // same numbers, which keeps the check mark on the right item.
    appendUnitOrGroup(*menu, POP_MINIMIZE_LOSSES_STRING, kUnitCmdMinimizeLosses, kUnitCmdGroupMinimizeLosses,
                      withGroup, unit->emphasis == 0);
    appendUnitOrGroup(*menu, POP_LIMIT_LOSSES_STRING, kUnitCmdLimitLosses, kUnitCmdGroupLimitLosses, withGroup,
                      unit->emphasis == 1);
    appendUnitOrGroup(*menu, POP_IGNORE_LOSSES_STRING, kUnitCmdIgnoreLosses, kUnitCmdGroupIgnoreLosses, withGroup,
                      unit->emphasis == 2);
    if (ground && isGameInPlay()) {
        menu->appendSeparator();
        // The item stays visible but gray unless the unit carries the disband bit and is active on
        // the map.
        const bool disbandable = (unit->characteristics & kDisbandable) != 0 && isActiveOnMap(unit);
        menu->appendItem(kUnitCmdDisband, POP_DISBAND_UNIT_STRING, flagsFor(false, disbandable));
        appendDivideRecombineItems(unit, *menu);
    }
    menu->appendSeparator();
    menu->appendItem(kUnitCmdUnitReport, POP_UNIT_REPORT_STRING);
    menu->appendItem(kUnitCmdFormationReport, POP_FORMATION_REPORT_STRING);
    menu->appendItem(kUnitCmdGroupComposition, POP_GROUP_COMPOSITION_STRING, flagsFor(false, withGroup));
    menu->appendSeparator();
    menu->appendItem(kUnitCmdAbort, MENU_ABORT_STRING);
    return menu;
}

// Single-unit orders such as boarding or digging in are not tested again here, so a caller that
// does not go through the menu must make the menu's tests first.
void runUnitMenuCommand(CUnitType* u, int command)
{
    if (!isUnitInTable(u))
        return;
    switch (command) {
    case kUnitCmdRepairRail:
        if (tryRepairRail(u, false))
            restoreRailAtHex(u->column, u->row, true);
        break;
    case kUnitCmdDestroyBridges: destroyBridgeAtHex(u->column, u->row); break;
    case kUnitCmdRepairBridges:
        // The engineers' attempt may fail; only a success restores the crossing.
        if (tryRepairBridge(u, false))
            repairBridgeAtHex(u->column, u->row, true);
        break;
    case kUnitCmdBoardTrain: boardTrain(u); break;
    case kUnitCmdBoardAircraft: boardAircraft(u); break;
    case kUnitCmdBoardHelicopters: boardHelicopters(u); break;
    case kUnitCmdBoardShip: boardShips(u); break;
    case kUnitCmdDisembark: disembarkUnit(u, true); break;
    case kUnitCmdMinimizeLosses:
    case kUnitCmdLimitLosses:
    // The command's distance from the first of the three is the emphasis: 9 gives 0, 10 gives 1,
    // 11 gives 2.
    case kUnitCmdIgnoreLosses: u->emphasis = command - kUnitCmdMinimizeLosses; break;
    case kUnitCmdUnitReport: map_view_hook::openUnitDialog(u); break;
    case kUnitCmdFormationReport: map_view_hook::openFormationDialog(getUnitFormation(u)); break;
    case kUnitCmdRecombine:
    case kUnitCmdDivide: divideOrRecombineSelected(u); break;
    // Each air mission sets a status and a mission bit together; the status must be the one
    // appendAirMissions checks, or the mark would land on another item.
    case kUnitCmdInterdiction: setStatus(u, kStatusDefending); setMission(u, kMissionInterdiction); break;
    case kUnitCmdAirSuperiority: setStatus(u, kStatusEntrenched); setMission(u, kMissionAirSuperiority); break;
    case kUnitCmdCombatSupport: setStatus(u, kStatusFortified); setMission(u, kMissionCombatSupport); break;
    case kUnitCmdSeaInterdiction: setSeaInterdiction(u); break;
    // Zero clears the whole mission field, so no earlier mission lingers on a resting unit.
    case kUnitCmdRest: setStatus(u, kStatusMobile); setMission(u, 0); break;
    case kUnitCmdDigIn: digInUnit(u); break;
    case kUnitCmdTacticalReserve: setStatus(u, kStatusTacticalReserve); break;
    case kUnitCmdLocalReserve: setStatus(u, kStatusLocalReserve); break;
    case kUnitCmdMobile: setStatus(u, kStatusMobile); break;
    case kUnitCmdGroupComposition: map_view_hook::openStackDialog(u->column, u->row); break;
    case kUnitCmdDefend:
    case kUnitCmdEntrench:
    case kUnitCmdFortify:
        // Fortify is 28 - 26 = 2 past defend, so the defending, entrenched and fortified statuses
        // must follow one another in the order of the commands.
        setStatus(u, kStatusDefending + (command - kUnitCmdDefend));
        recomputeEntrenchment(u->column, u->row);
        break;
    case kUnitCmdGroupDigIn:
        forGroup(u, [](CUnitType* v) {
            if (isGroundUnit(v) && mayDigIn(v))
                digInUnit(v);
        });
        break;
    case kUnitCmdGroupBoardTrain:
        forGroup(u, [](CUnitType* v) {
            if (isGroundUnit(v) && canBoardTrain(v))
                boardTrain(v);
        });
        break;
    case kUnitCmdGroupBoardAircraft:
        forGroup(u, [](CUnitType* v) {
            if (isGroundUnit(v) && canBoardAircraft(v))
                boardAircraft(v);
        });
        break;
    case kUnitCmdGroupBoardHelicopters:
        forGroup(u, [](CUnitType* v) {
            if (isGroundUnit(v) && canBoardHelicopters(v))
                boardHelicopters(v);
        });
        break;
    case kUnitCmdGroupBoardShip:
        forGroup(u, [](CUnitType* v) {
            if (isGroundUnit(v) && canBoardShips(v))
                boardShips(v);
        });
        break;
    case kUnitCmdGroupDisembark:
        forGroup(u, [](CUnitType* v) {
            if (isGroundUnit(v) && canDisembark(v))
                disembarkUnit(v, true);
        });
        break;
    case kUnitCmdGroupTacticalReserve:
    case kUnitCmdGroupLocalReserve:
    case kUnitCmdGroupMobile: {
        // Group local reserve is 36 - 35 = 1 past the tactical one; the three statuses must be
        // numbered in the order of the commands.
        const int status = kStatusTacticalReserve + (command - kUnitCmdGroupTacticalReserve);
        forGroup(u, [status](CUnitType* v) {
            if (reservable(v))
                setStatus(v, status);
        });
        break;
    }
    case kUnitCmdGroupMinimizeLosses:
    case kUnitCmdGroupLimitLosses:
    case kUnitCmdGroupIgnoreLosses: {
        const int emphasis = command - kUnitCmdGroupMinimizeLosses;
        // No class test here: the emphasis goes to every unit the walk reaches, aircraft included.
        forGroup(u, [emphasis](CUnitType* v) { v->emphasis = emphasis; });
        break;
    }
    case kUnitCmdDisband: disband(u); break;
    default: break;  // 0 dismissed, 42 "&Abort"
    }
}

void showUnitContextMenu()
{
    // The pointer is kept for the whole run, as a command may change selectedUnit before the
    // closing redraw.
    CUnitType* unit = selectedUnit;
    const std::shared_ptr<platform::Menu> menu = buildUnitContextMenu(unit);
    if (menu == nullptr)
        return;
    // Read before the command runs: disbanding takes the unit off its hex, yet that hex still has
    // to be redrawn at the end.
    const int column = unit->column;
    const int row = unit->row;
    platform::WindowPoint screen = platform::clientToScreen(mainWindow, {cursorPos.x, cursorPos.y});
    screen.x += 1;
    screen.y += 1;
    const int command = platform::trackPopupMenu(*menu, mainWindow, screen);
    waitMouseRelease();
    // The pointer goes back to where the menu was opened only after a pick; dismissing the menu
    // leaves it where the player moved it.
    if (command != 0)
        warpCursor(cursorPos.x, cursorPos.y);
    // Also called with 0 after a dismissal, which falls through to the default case and changes
    // nothing.
    runUnitMenuCommand(unit, command);
    if (screenLayout.frameworkPanelsOn != 0)
        map_view_hook::refreshSelectedUnitPanels();
    else
        redrawClassicMapButtons();
    redrawHex(column, row, true);
}
