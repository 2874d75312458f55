// The order popup menu.
#include "mapview/order_popup_menu.h"

#include <cstdio>
#include <memory>
#include <string>

#include "options/player_options.h"
#include "options/display_preferences.h"
#include "combat/attrition.h"
#include "combat/nuclear_effects.h"
#include "engine/assault_checks.h"
#include "engine/movement_costs.h"
#include "engine/path_step_list.h"
#include "mapview/hover_status.h"
#include "mapview/input_helpers.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_buffers.h"
#include "model/attack_orders.h"
#include "combat/fire_targets.h"
#include "model/hex_stacks.h"
#include "model/nuclear_strength.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "platform/cursors.h"
#include "platform/input_state.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "platform/window_menus.h"
#include "text/game_text.h"

namespace {

// Command numbers of the menu items.
enum OrderCommand : int {
    // These are menu numbers, not the results callers get: commandToResult translates them. They
    // stay below 10 because the loss tolerance items use 10 to 35.
    kCmdSingle = 1,
    kCmdGroup = 2,
    kCmdAll = 3,
    kCmdNuclear = 4,
    kCmdBridge = 5,
    kCmdAirfield = 6,
    kCmdPort = 7,
    kCmdAbort = 8,
    kCmdPlan = 9,
};

// The table test comes first, so the other two tests see only units of the table.
bool present(const CUnitType* unit) { return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit); }

// The assaulter, firer and mover counts leave these units out, since they are already committed to
// an attack.
bool attacking(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusAttack || status == kStatusLimitedAttack;
}

// Present units of the unit's hex for which the test holds.
template <typename Test>
int countInStack(const CUnitType* unit, Test&& test)
{
    // A unit that is itself not present has no stack to count, so the answer is 0.
    if (!present(unit))
        return 0;
    int count = 0;
    forEachUnitInHex(unit->column, unit->row, [&](CUnitType* u) {
        if (present(u) && test(u))
            ++count;
    });
    return count;
}

// Present units of the unit's force for which the test holds.
template <typename Test>
int countInForce(const CUnitType* unit, Test&& test)
{
    if (!isUnitInTable(unit))
        return 0;
    const int force = unitForce(unit);
    if (force < 0 || force > 1)
        return 0;
    int count = 0;
    // Each force owns one unbroken block of the table: force 0 starts at index 0 and force 1 at
    // kUnitsPerForce.
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* u = &unitTable[i];
        if (present(u) && test(u))
            ++count;
    }
    return count;
}

bool canAssault(CUnitType* u, int column, int row) { return canAssaultHex(u, column, row, false); }

// Turns a menu number into the result for the caller: 1 to 3 become 0 to 2, 4 to 7 become 6 to 9,
// and 9 becomes 5. Loss tolerance numbers pass unchanged, so 21 stays 21 (limit losses, group).
// Abort, 0 and the gaps such as 16 to 19 give kOrderResultNothing.
int commandToResult(int command)
{
    switch (command) {
    case kCmdSingle: return 0;
    case kCmdGroup: return 1;
    case kCmdAll: return 2;
    case kCmdNuclear: return 6;
    case kCmdBridge: return 7;
    case kCmdAirfield: return 8;
    case kCmdPort: return 9;
    case kCmdPlan: return 5;
    default:
        if ((command >= 10 && command <= 15) || (command >= 20 && command <= 25) || (command >= 30 && command <= 35))
            return command;
        return kOrderResultNothing;
    }
}

// The tens digit carries the tolerance and the units digit the participation. Participation 4, the
// limited group attack, gives items 14, 24 and 34. Participation must stay within 0 to 5, or
// commandToResult drops the choice.
std::shared_ptr<platform::Menu> lossToleranceMenu(int participation)
{
    auto menu = platform::Menu::create();
    menu->appendItem(10 + participation, "&Minimize losses");
    menu->appendItem(20 + participation, "&Limit losses");
    menu->appendItem(30 + participation, "&Ignore losses");
    return menu;
}

// Which entries buildMenu may offer. showOrderPopupMenu fills them by order kind, and group and
// all stand for attacking or for cancelling, depending on that kind.
struct MenuFlags {
    bool assault = false;
    bool group = false;
    bool all = false;
    bool limited = false;
};

// The attacks on something other than the units in the hex. A nuclear strength of 0 means none is
// offered, and bridgePercent counts only while bridge is set.
struct SpecialAttacks {
    int bridgePercent = 0;
    bool bridge = false;
    bool airfield = false;
    bool port = false;
    int nuclear = 0;
    bool any() const { return bridge || airfield || port || nuclear > 0; }
};

// Participation 0 to 2 are the full attacks and 3 to 5 the limited ones in the same order: unit,
// group, all. The group and all flags add entries only inside a section that is itself offered.
void appendAttackPopups(platform::Menu& menu, const MenuFlags& f)
{
    if (f.assault) {
        menu.appendSubmenu(UNIT_ATTACK_STRING, lossToleranceMenu(0));
        if (f.group)
            menu.appendSubmenu(STACK_ATTACK_STRING, lossToleranceMenu(1));
        if (f.all)
            menu.appendSubmenu("&All units attack", lossToleranceMenu(2));
    }
    if (f.limited) {
        menu.appendSeparator();
        menu.appendSubmenu("S&ingle unit limited attack", lossToleranceMenu(3));
        if (f.group)
            menu.appendSubmenu("Single g&roup limited attack", lossToleranceMenu(4));
        if (f.all)
            menu.appendSubmenu("A&ll units limited attack", lossToleranceMenu(5));
    }
}

// The cancel items share the numbers of single, group and all, so results 0 to 2 mean a cancel for
// these order kinds. In the change menu they can't clash with the attack submenu, whose numbers
// start at 10.
void appendCancelItems(platform::Menu& menu, const MenuFlags& f)
{
    menu.appendItem(kCmdSingle, UNIT_CANCEL_STRING);
    if (f.group)
        menu.appendItem(kCmdGroup, STACK_CANCEL_STRING);
    if (f.all)
        menu.appendItem(kCmdAll, "Cancel &all units attack");
}

void appendPlanItem(platform::Menu& menu)
{
    // No planning is offered while a modal panel is open; the separator is left out with it.
    if (modalPanelOpen())
        return;
    menu.appendSeparator();
    menu.appendItem(kCmdPlan, "&Plan an attack");
}

std::shared_ptr<platform::Menu> buildMenu(int kind, const MenuFlags& f, const SpecialAttacks& special)
{
    auto menu = platform::Menu::create();
    switch (kind) {
    case kOrderAssault:
        appendAttackPopups(*menu, f);
        // Special attacks get a separator only when attack entries stand above them. Without
        // f.assault they open the menu.
        if (special.any()) {
            if (f.assault)
                menu->appendSeparator();
            char text[256];
            if (special.nuclear > 0) {
                std::snprintf(text, sizeof text, "%s (%s)", NUCLEAR_ATTACK_STRING,
                              nuclearYieldText(special.nuclear, 0).c_str());
                menu->appendItem(kCmdNuclear, text);
            }
            if (special.bridge) {
                std::snprintf(text, sizeof text, "%s (%d%%)", BRIDGE_ATTACK_STRING, special.bridgePercent);
                menu->appendItem(kCmdBridge, text);
            }
            if (special.airfield)
                menu->appendItem(kCmdAirfield, "&Airfield attack");
            if (special.port)
                menu->appendItem(kCmdPort, "Port attack");
        }
        if (f.assault)
            appendPlanItem(*menu);
        break;
    case kOrderChangeAttack:
        menu->appendSubmenu(UNIT_ATTACK_STRING, lossToleranceMenu(0));
        menu->appendSeparator();
        appendCancelItems(*menu, f);
        appendPlanItem(*menu);
        break;
    case kOrderCancelAttack:
        appendCancelItems(*menu, f);
        break;
    // Both entries are offered without a test, because showOrderPopupMenu returns before building
    // this menu unless more than one unit can move.
    case kOrderMove:
        menu->appendItem(kCmdSingle, UNIT_MOVE_STRING);
        menu->appendItem(kCmdGroup, STACK_MOVE_STRING);
        break;
    case kOrderPlainAssault:
        appendAttackPopups(*menu, f);
        break;
    default:
        break;
    }
    menu->appendSeparator();
    menu->appendItem(kCmdAbort, MENU_ABORT_STRING);
    return menu;
}

bool eitherButtonDown()
{
    // Reads the state of the buttons directly, so the polling in isQuickClick notices a release
    // without handling window messages.
    return platform::isKeyDown(platform::asyncKeyState(platform::VK_LBUTTON)) ||
           platform::isKeyDown(platform::asyncKeyState(platform::VK_RBUTTON));
}

// A press released within the menu delay answers "single unit" without a menu.
bool isQuickClick()
{
    // The delay is a number of polls; 1 or less turns quick clicks off. The first poll sleeps 0 ms
    // and the later ones 100 ms, so a value of 4 waits about 300 ms at most. A button already up
    // ends the loop at once and counts as a quick click.
    const int polls = playerOptions.menuDelay;
    if (polls <= 1)
        return false;
    for (int i = 0; i < polls && eitherButtonDown(); ++i)
        platform::sleepMs(i == 0 ? 0 : 100);
    return !eitherButtonDown();
}

// When this holds, showOrderPopupMenu answers 0, the single unit. The movement class matters only
// for move orders, while the tests of the sides, the takeover and the simple rules apply to all
// kinds, but only with a game in play.
bool answersWithoutMenu(const CUnitType* unit, int kind)
{
    if (kind == kOrderMove && isUnitInTable(unit)) {
        const int movementClass = getUnitMovementClass(unit, false);
        if (movementClass == 8 || movementClass == 9 || movementClass == 12)
            return true;
    }
    if (isGameInPlay()) {
        if (computerSides == 3 || computerSides == currentSide || computerTakeover != 0)
            return true;
        if (shellPreferences.simpleRules != 0)
            return true;
    }
    return false;
}

}  // namespace

// Units already attacking are left out, so this counts those that could still join.
int countStackAssaulters(const CUnitType* unit, int column, int row)
{
    return countInStack(unit, [&](CUnitType* u) { return !attacking(u) && canAssault(u, column, row); });
}

int countForceAssaulters(const CUnitType* unit, int column, int row)
{
    return countInForce(unit, [&](CUnitType* u) { return !attacking(u) && canAssault(u, column, row); });
}

int countStackFirers(const CUnitType* unit, int column, int row)
{
    return countInStack(unit, [&](CUnitType* u) { return !attacking(u) && canFireOnHex(u, column, row); });
}

int countStackAttackOrders(const CUnitType* unit)
{
    return countInStack(unit, [](CUnitType* u) { return hasAttackOrder(u); });
}

// Only orders aimed at this very hex count, unlike countStackAttackOrders, which doesn't look at
// the target.
int countForceAttackersOf(const CUnitType* unit, int column, int row)
{
    return countInForce(unit, [&](CUnitType* u) {
        return hasAttackOrder(u) && u->targetColumn == column && u->targetRow == row;
    });
}

int countStackMovers(const CUnitType* unit)
{
    // The planned route must already be in pathStepList, as its first two entries are the hexes
    // compared here.
    const PathStep& from = pathStepList.entry[0];
    const PathStep& to = pathStepList.entry[1];
    return countInStack(unit, [&](CUnitType* u) {
        const int status = unitStatus(u);
        if (status == kStatusHelicopterLifted || attacking(u))
            return false;
        if (isAttackHelicopterUnit(u) || isTransportHelicopterUnit(u) || isReconHelicopterUnit(u))
            return false;
        const MoveCost cost = landMoveCostForUnit(u, from.column, from.row, to.column, to.row, true);
        // Movement left equal to the cost is enough: 5 points left pay for a step of 5.
        return u->movementLeft >= cost.cost;
    });
}

int showOrderPopupMenu(CUnitType* unit, int kind, int column, int row, std::uint8_t* menuWanted)
{
    if (menuWanted != nullptr)
        *menuWanted = 1;
    // This comes before the unit is tested, so an automatic answer is 0 even for a unit that isn't
    // in the table or has no equipment.
    if (answersWithoutMenu(unit, kind))
        return 0;
    if (!isUnitInTable(unit) || !unitHasEquipment(unit))
        return kOrderResultNothing;

    // Worked out for all kinds, but buildMenu shows these only for kOrderAssault, which kOrderFire
    // also becomes below.
    SpecialAttacks special;
    if (canAttackBridge(unit, column, row)) {
        special.bridge = true;
        special.bridgePercent =
            waterBarrierPercent(column, row, unitFireStrengthAtHex(unit, column, row, kStrengthBombardment));
    }
    special.airfield = canAttackAirfield(unit, column, row);
    special.port = canAttackPort(unit, column, row);
    special.nuclear = nuclearAttackStrength(unit, column, row);

    MenuFlags f;
    const bool unitCanAssault = canAssault(unit, column, row);
    switch (kind) {
    case kOrderAssault:
    case kOrderPlainAssault: {
        const int stack = countStackAssaulters(unit, column, row);
        f.assault = true;
        f.group = stack > 1;
        // The force count takes in the unit's own stack, so a larger number means that units
        // elsewhere can join. With 2 in the stack and 5 in the force the entry appears; with 2 and
        // 2 it would only repeat the group entry.
        f.all = unitCanAssault && countForceAssaulters(unit, column, row) > stack;
        f.limited = unitCanAssault && !isStatus23Unit(unit) && !isAirUnit(unit) && !isSeagoingNavalUnit(unit);
        break;
    }
    case kOrderChangeAttack: {
        const int firers = countStackFirers(unit, column, row);
        const int assaulters = countStackAssaulters(unit, column, row);
        const int orders = countStackAttackOrders(unit);
        f.assault = firers != 0 || assaulters != 0;
        f.group = orders > 1 || assaulters > 1;
        // Offered when units outside the stack already attack this hex or could assault it.
        f.all = countForceAttackersOf(unit, column, row) > orders ||
                (unitCanAssault && countForceAssaulters(unit, column, row) > assaulters);
        break;
    }
    case kOrderFire: {
        const int firers = countStackFirers(unit, column, row);
        f.assault = firers != 0;
        f.group = firers > 1;
        // Ranged fire borrows the assault menu, special attacks included. Since all and limited
        // stay false, only the unit and stack attacks can appear above them.
        kind = kOrderAssault;
        break;
    }
    case kOrderCancelAttack: {
        const int orders = countStackAttackOrders(unit);
        f.group = orders > 1;
        f.all = countForceAttackersOf(unit, column, row) > orders;
        break;
    }
    case kOrderMove:
        // With one mover or none there is nothing to choose, so the single unit is the answer.
        // Returning here leaves the cursor untouched.
        if (countStackMovers(unit) <= 1)
            return 0;
        f.group = true;
        break;
    default:
        break;
    }

    const platform::Cursor* gameCursor = platform::setCursor(platform::systemCursor(platform::SystemCursor::arrow));
    const std::shared_ptr<platform::Menu> menu = buildMenu(kind, f, special);
    const platform::WindowPoint screen = platform::clientToScreen(mainWindow, {cursorPos.x, cursorPos.y});

    int command = 0;
    // Only a caller that passes menuWanted can get a quick click; for others the menu opens at
    // once. The test must run before the menu, while the button may still be held.
    const bool quick = menuWanted != nullptr && isQuickClick();
    if (quick) {
        *menuWanted = 0;
        command = kCmdSingle;
    } else {
        command = platform::trackPopupMenu(*menu, mainWindow, screen);
    }
    // Shows the cursor from before the menu again, then waits until the mouse button is up before
    // going on.
    platform::setCursor(gameCursor);
    waitMouseRelease();
    if (!quick)
        redrawClassicMapButtons();
    // Choosing an item moves the mouse away from the hex, so it is put back at cursorPos.
    warpCursor(cursorPos.x, cursorPos.y);
    return commandToResult(command);
}

int chooseUnitOrderByMenu(int menuKind, int unitIndex, int column, int row, bool& keepSelection)
{
    // Starts at 1, so the selection is also kept when the answer came without a menu for a reason
    // other than a quick click.
    std::uint8_t menuWanted = 1;
    const int result = showOrderPopupMenu(unitAt(unitIndex), menuKind, column, row, &menuWanted);
    // After a quick click the order may move the selection on; a menu keeps it.
    keepSelection = menuWanted != 0;
    return result;
}
