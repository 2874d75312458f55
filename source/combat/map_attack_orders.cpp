// Attack orders given on the map.
#include "combat/map_attack_orders.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include "engine/assault_checks.h"
#include "engine/hex_entry.h"
#include "engine/move_placement.h"
#include "engine/move_preview.h"
#include "engine/overrun.h"
#include "engine/path_step_list.h"
#include "engine/unit_selection.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "model/core_hooks.h"
#include "combat/fire_targets.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

// Turns a click on the map and the answer of the order menu into unit orders. The host supplies an
// order code, decodeAttackOrderCode splits it into status, scope and emphasis, and the scope
// decides whether the unit, its stack or its force is visited. Ordinary attacks go through
// issueAttackOrders, cancelling and replacing through changeAttackOrders, and the strikes with
// codes 6 to 9 are written straight onto the selected unit. An overrun is tried before the menu is
// offered. Redrawing, and a possible move of the selection, follow once the orders stand.
bool movingSelectsNextUnit = false;

namespace {

constexpr int kCodeCancel = 4;
constexpr int kCodePlanner = 5;
constexpr int kMaxStackWalk = 9;

// Special strikes do not count here, so a unit with a bridge or nuclear strike can still receive
// an ordinary attack or another strike, while one with a full or limited attack is passed over.
bool underAttackOrders(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusAttack || status == kStatusLimitedAttack;
}

bool isSpecialAttackStatus(int status)
{
    return status == kStatusNuclearAttack || status == kStatusBridgeAttack || status == kStatusAirfieldAttack ||
           status == kStatusPortAttack;
}

void giveOrder(CUnitType* unit, int column, int row, const AttackOrderCode& order)
{
    setUnitAttackTarget(unit, column, row, order.status);
    // An emphasis of -1 comes from the codes below 10 and leaves the unit's own emphasis as it
    // was.
    if (order.emphasis >= 0)
        unit->emphasis = order.emphasis;
}

// The unit alone, or the units of its hex from the first one (at most 9); the walk stops at a
// missing unit or one without equipment.
template <typename Visit>
void forUnitOrStack(CUnitType* unit, bool wholeStack, Visit visit)
{
    if (!wholeStack) {
        if (isUnitInTable(unit) && unitHasEquipment(unit))
            visit(unit);
        return;
    }
    CUnitType* current = hexOccupant(makeHexStackRef(unit->column, unit->row));
    for (int i = 0; i < kMaxStackWalk && isUnitInTable(current) && unitHasEquipment(current); ++i) {
        // The next unit is fetched before the visit, because the visit may change the current one
        // and the walk must not depend on what becomes of it.
        CUnitType* next = getNextUnitInHex(current);
        visit(current);
        current = next;
    }
}

// After an order: the map around the unit's starting hex is redrawn and, unless the menu kept
// the selection, the first unit of that hex may become the selected unit.
void afterOrder(int startColumn, int startRow, bool keepSelection, bool selectionMayMove)
{
    GameHost& host = gameHost();
    host.redrawHex(startColumn, startRow);
    if (!keepSelection && selectionMayMove && movingSelectsNextUnit) {
        // The stack is looked up by the saved starting hex, not by the ordered unit's position,
        // which may have changed by now.
        CUnitType* first = hexOccupant(makeHexStackRef(startColumn, startRow));
        if (isUnitInTable(first) && unitHasEquipment(first))
            selectUnit(first);
    }
    host.redraw(RedrawRequest::Screen);
}

bool passesSpecialCheck(const CUnitType* unit, int code, int column, int row)
{
    switch (code) {
    case 6: return canFireOnHex(unit, column, row);
    case 7: return canAttackBridge(unit, column, row);
    case 8: return canAttackAirfield(unit, column, row);
    case 9: return canAttackPort(unit, column, row);
    default: return false;
    }
}

// Meant for codes 6 to 9: whatever is not 6, 7 or 8 comes out as a port attack. A further strike
// code needs a case here and in passesSpecialCheck, which refuses codes it does not know.
int specialStatusFor(int code)
{
    switch (code) {
    case 6: return kStatusNuclearAttack;
    case 7: return kStatusBridgeAttack;
    case 8: return kStatusAirfieldAttack;
    default: return kStatusPortAttack;
    }
}

}  // namespace

// From 10 up the tens carry the emphasis and the units digit the scope and kind. Code 24 has digit
// 4, so 3 is taken off both: a limited attack with scope 1 and emphasis 21 / 10 - 1 = 1. Negative
// codes, code 3, and a units digit of 6 or more from 10 up come back with valid false.
AttackOrderCode decodeAttackOrderCode(int code)
{
    AttackOrderCode order;
    if (code < 0)
        return order;
    if (code < 10) {
        order.plain = code;
        order.valid = code != 3;
        order.scope = code <= 2 ? code : 0;
        return order;
    }
    int digit = code % 10;
    if (digit >= 6)
        return order;  // no menu gives these
    if (digit >= 3) {
        code -= 3;
        digit -= 3;
        order.status = kStatusLimitedAttack;
    }
    order.valid = true;
    order.scope = digit;
    // Codes beyond the menu's (40 and above) ask no more than to ignore losses.
    order.emphasis = std::clamp(code / 10 - 1, 0, 2);
    return order;
}

// The lower 16 bits take the new status and the upper 16 the one before it. Going from status 5 to
// 27 stores 0x0005001B; a further change to 28 stores 0x0005001C and still keeps the 5. Shifting
// again in that case would save a strike as the previous status.
void setSpecialAttackStatus(CUnitType* unit, int status)
{
    if (!isUnitInTable(unit))
        return;
    const int current = unitStatus(unit);
    if (current == status)
        return;
    if (isSpecialAttackStatus(current))
        unit->status = (unit->status & 0xFFFF0000u) | static_cast<std::uint32_t>(status);
    else
        unit->status = (static_cast<std::uint32_t>(current) << 16) | static_cast<std::uint32_t>(status);
}

void issueAttackOrders(CUnitType* unit, int column, int row, int code)
{
    if (!isUnitInTable(unit))
        return;
    const AttackOrderCode order = decodeAttackOrderCode(code);
    if (!order.valid || order.plain == kCodeCancel)
        return;
    const bool ordersUnits = order.plain < 0 || order.plain <= 2;
    // This pass takes the units that can assault the hex. Control then runs on to the walk below,
    // where the clicked unit can also qualify by fire alone.
    if (ordersUnits && order.scope == 2) {
        forEachForceUnitOnMap(unitForce(unit), [&](CUnitType* other) {
            if (!underAttackOrders(other) && canAssaultHex(other, column, row, true))
                giveOrder(other, column, row, order);
        });
    }
    if (order.plain == kCodePlanner) {
        gameHost().openAttackPlanner(column, row);
        return;
    }
    // Plain codes 6 to 9 end here without effect; orderSelectedUnitOnHex deals with them before it
    // would call this method.
    if (!ordersUnits)
        return;
    // Under the simplified rules an order for one unit goes to its whole stack.
    forUnitOrStack(unit, order.scope == 1 || advancedRulesAreOff(), [&](CUnitType* u) {
        if (underAttackOrders(u))
            return;
        if (canAssaultHex(u, column, row, true) || canFireOnHex(u, column, row))
            giveOrder(u, column, row, order);
    });
}

// Codes from 10 up replace the order, 2 cancels the force's orders on this hex, 5 opens the
// planner, and the rest cancel for the unit or its stack. Code 4 would cancel as well, so a caller
// has to return on it first, as changeSelectedUnitOrders does.
void changeAttackOrders(CUnitType* unit, int column, int row, int code)
{
    if (!isUnitInTable(unit))
        return;
    if (code >= 10) {
        // The old attack has to go first, since issueAttackOrders passes over units under attack
        // orders. Just this unit is released: with a wider scope, others already attacking keep
        // the order they have.
        if (hasAttackOrder(unit))
            abortUnitAttack(unit, true);
        issueAttackOrders(unit, column, row, code);
        return;
    }
    if (code == 2) {
        forEachForceUnitOnMap(unitForce(unit), [&](CUnitType* other) {
            // column and row are copies, so the comparison holds for the rest of the force even if
            // an abort changes the target of the unit they were read from.
            if (hasAttackOrder(other) && other->targetColumn == column && other->targetRow == row)
                abortUnitAttack(other, true);
        });
        return;
    }
    if (code == kCodePlanner) {
        gameHost().openAttackPlanner(column, row);
        return;
    }
    forUnitOrStack(unit, code == 1 || advancedRulesAreOff(), [&](CUnitType* u) {
        const bool stillPossible = scenarioVariables.scenarioIsOver == 0 && hasAttackOrder(u) &&
                                   canAssaultHex(u, u->targetColumn, u->targetRow, false);
        if (stillPossible || hasPendingAttackOrder(u))
            abortUnitAttack(u, true);
    });
}

void orderSelectedUnitOnHex(int column, int row)
{
    CUnitType* unit = selectedUnit;
    if (!isUnitInTable(unit))
        return;
    const int startColumn = unit->column;
    const int startRow = unit->row;
    bool keep = false;
    const int code = gameHost().chooseUnitOrder(2, getUnitIndex(unit), column, row, keep);
    if (code == kCodeCancel)
        return;
    if (code >= 6 && code <= 9) {
        if (passesSpecialCheck(unit, code, column, row) && !underAttackOrders(unit)) {
            unit->targetColumn = column;
            unit->targetRow = row;
            setSpecialAttackStatus(unit, specialStatusFor(code));
            notifyUnitChanged(getUnitIndex(unit));
        }
    } else {
        issueAttackOrders(unit, column, row, code);
    }
    afterOrder(startColumn, startRow, keep, true);
}

// The used share of the allowance on a scale of ten rounds, plus 0.09. With 6 of 24 points left,
// 10 - 2.5 + 0.09 gives 7.59.
float overrunRounds(int movementLeft, int fullMovement)
{
    if (fullMovement == 0)
        return 0.0f;
    return 10.0f - 10.0f * static_cast<float>(movementLeft) / static_cast<float>(fullMovement) + 0.09f;
}

void tryOverrun(CUnitType* unit, int column, int row)
{
    if (!isUnitInTable(unit))
        return;
    GameHost& host = gameHost();
    const int startColumn = unit->column;
    const int startRow = unit->row;
    if (resolveOverrun(unit, column, row, 0)) {
        // The sea status is tested before setUnitStatus below replaces it. For air units and
        // attack helicopters the same status is a mission, so they are left out.
        if (unitStatus(unit) == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit))
            setUnitMovingStatus(unit, 75);
        setUnitStatus(unit, kStatusAdvanced);
        if (isAirUnit(unit) || isHelicopterUnit(unit))
            notifyUnitChanged(getUnitIndex(unit));
        resolveHexEntry(unit, column, row, kEntryAfterOverrun, true, false, 0, 0, -1);  // the overrun entry
        // Logged after the hex entry, so the rounds come from the movement the unit has left once
        // that is done.
        logBattleRoundEnd(column, row, overrunRounds(unit->movementLeft, unit->fullMovement));
        // Advanced serves just for the entry; a different status that the entry left behind is
        // kept.
        if (unitStatus(unit) == kStatusAdvanced)
            setUnitStatus(unit, kStatusMobile);
        host.redrawHex(column, row);
        char line[256];
        std::snprintf(line, sizeof line, "%s Turn %d Overrun at %s", prefixedName(forceName(currentSide)).c_str(),
                      scenarioCalendar.currentTurn + 1, locationText(column, row).c_str());
        hook::sitrepLog(line);
        return;
    }
    bool keep = false;
    const int code = host.chooseUnitOrder(0, getUnitIndex(unit), column, row, keep);
    if (code == kCodeCancel)
        return;
    issueAttackOrders(unit, column, row, code);
    // A unit at sea does not pass the selection on, whatever the player option says.
    afterOrder(startColumn, startRow, keep, unitStatus(unit) != kStatusAtSea);
}

void changeSelectedUnitOrders()
{
    CUnitType* unit = selectedUnit;
    if (!isUnitInTable(unit))
        return;
    GameHost& host = gameHost();
    bool keep = false;
    const int menuKind = canExecuteAttackOrder(unit) ? 1 : 3;
    const int code = host.chooseUnitOrder(menuKind, getUnitIndex(unit), unit->targetColumn, unit->targetRow, keep);
    if (code == kCodeCancel)
        return;
    // A cancelled menu has returned by now and leaves the planned path as it was.
    clearPlannedPath();
    endPathStepListAt(1);
    changeAttackOrders(unit, unit->targetColumn, unit->targetRow, code);
    host.redraw(RedrawRequest::Screen);
    host.redraw(RedrawRequest::UnitPanels);
    // The planned share the bars showed no longer holds.
    host.redrawUnitPanels(4);
}
