// What the attack planner's components know of units: where a unit stands in a tile or in the
// support grid, the hover texts, and the attack orders a click gives or cancels.
#include "dialogs/combat/attack_plan_components.h"

#include "combat/attack_plans.h"
#include "combat/map_attack_orders.h"
#include "engine/assault_checks.h"
#include "model/unit_relations.h"
#include "mapview/order_popup_menu.h"
#include "engine/attack_order_commands.h"
#include "model/attack_orders.h"
#include "combat/fire_targets.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "mapview/hex_description.h"
#include "text/game_text.h"

#include <cstdlib>

namespace {

// The index is a unit's place in the tile's list and the value is a cell of a 3 by 3 grid counted
// row by row. The middle cell, 4, comes last, so it is used only once the eight cells around it
// are taken.
constexpr int kTileCellOrder[kTileUnits] = {0, 1, 2, 3, 5, 6, 7, 8, 4};
constexpr int kTileCellWidth = 48;
constexpr int kTileCellHeight = 33;
constexpr int kSupportCell = 31;

constexpr const char* kLimitedAttackText = "will make a limited attack";
constexpr const char* kCooperationTexts[3] = {
    "can cooperate freely in the attack",
    "is capable of limited cooperation in the attack",
    "can cooperate poorly in the attack",
};

// The validity test stands first, so the map and equipment tests are not reached for an invalid
// unit.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

bool aimsAtPlan(const CUnitType* unit, const AttackPlan& plan)
{
    return unit->targetColumn == plan.column && unit->targetRow == plan.row;
}

std::string unitSentence(const CUnitType* unit, const char* words)
{
    return printfText("%s %s.", getUnitFullName(unit).c_str(), words);
}

// The words both hover texts share for a unit under orders; empty when it has none.
std::string orderSentence(const AttackPlan& plan, const CUnitType* unit, bool otherTargets)
{
    const int status = unitStatus(unit);
    if (status != kStatusAttack && status != kStatusLimitedAttack)
        return {};
    const char* words = status == kStatusAttack ? IS_ATTACKING : kLimitedAttackText;
    if (aimsAtPlan(unit, plan))
        return unitSentence(unit, words);
    // The support grid passes false, so a unit sent against another hex falls through to its
    // support wording. A tile passes true and names the other hex instead.
    if (!otherTargets)
        return {};
    return printfText("%s %s %d,%d.", getUnitFullName(unit).c_str(), IS_ATTACKING_OTHER, unit->targetColumn,
                      unit->targetRow);
}

}  // namespace

int attackTileCell(int k) { return k >= 0 && k < kTileUnits ? kTileCellOrder[k] : -1; }

// The cell gives the corner and fixed offsets place the counter in it. For k = 8 the cell is 4, so
// left is 48, top is 33 and the box is {56, 40, 87, 71}. A k outside the list gives a box whose
// right and bottom lie before its left and top, which means there is nothing to place.
PlanBox attackTileCounterBox(int k)
{
    const int cell = attackTileCell(k);
    if (cell < 0)
        return {0, 0, -1, -1};
    const int left = (cell % 3) * kTileCellWidth;
    const int top = (cell / 3) * kTileCellHeight;
    return {left + 8, top + 7, left + 39, top + 38};
}

// Uses the same cell as the counter, shifted to its right edge: k = 4 is cell 5, with its corner
// at 96, 33, so the marker box is {137, 42, 151, 66}.
PlanBox attackTileMarkerBox(int k)
{
    const int cell = attackTileCell(k);
    if (cell < 0)
        return {0, 0, -1, -1};
    const int left = (cell % 3) * kTileCellWidth;
    const int top = (cell / 3) * kTileCellHeight;
    return {left + 41, top + 9, left + 55, top + 33};
}

// The support grid fills row by row without a reordering table: entry 4 has its corner at 31, 31
// and its box is {35, 35, 66, 66}.
PlanBox supportEntryBox(int i)
{
    if (i < 0 || i >= kSupportEntries)
        return {0, 0, -1, -1};
    const int left = (i % 3) * kSupportCell;
    const int top = (i / 3) * kSupportCell;
    return {left + 4, top + 4, left + 35, top + 35};
}

PlanBox defenderBox(int width, int height)
{
    const int left = (width - 23) / 2;
    const int top = (height - 23) / 2;
    return {left, top, left + 31, top + 31};
}

// Walks the stack from the hex's head unit and keeps its order. A unit that is skipped leaves no
// gap, so those after it move up a place. An off-map hex or one without a valid head gives an
// empty list.
std::vector<CUnitType*> attackTileUnits(int column, int row)
{
    std::vector<CUnitType*> units;
    if (!isOnMap(column, row))
        return units;
    CUnitType* head = unitAt(hexUnitHead[hexIndex(column, row)]);
    if (!isValidUnit(head))
        return units;
    forEachStackedUnitFrom(head, [&units](CUnitType* unit) {
        if (onMapWithEquipment(unit))
            units.push_back(unit);
    });
    return units;
}

// The sign of an entry plays no part in finding the unit: 12 and -12 name the same one. Callers
// must expect a null pointer for an empty entry, or when the unit is no longer on the map with
// equipment.
CUnitType* supportEntryUnit(const AttackPlan& plan, int i)
{
    if (i < 0 || i >= kSupportEntries || plan.others[i] == kPlanNoOther)
        return nullptr;
    // A file may hold any number here: only indexes of the table name a unit.
    const int index = std::abs(plan.others[i]);
    if (index >= kUnitCount)
        return nullptr;
    CUnitType* unit = unitAt(index);
    return onMapWithEquipment(unit) ? unit : nullptr;
}

CUnitType* planLeadingUnit(const AttackPlan& plan)
{
    if (plan.tag < 0 || plan.tag >= kUnitCount)
        return nullUnit;
    return unitAt(plan.tag);
}

// A unit outside the table leaves the previous leader in place.
void setPlanLeadingUnit(AttackPlan& plan, const CUnitType* unit)
{
    if (isUnitInTable(unit))
        plan.tag = getUnitIndex(unit);
}

bool canJoinPlannedAttack(CUnitType* unit, const AttackPlan& plan)
{
    return canAssaultHex(unit, plan.column, plan.row, false) || canFireOnHex(unit, plan.column, plan.row);
}

bool attacksPlanTarget(const CUnitType* unit, const AttackPlan& plan)
{
    return hasAttackOrder(unit) && aimsAtPlan(unit, plan);
}

// Button 0 makes the unit the plan's leader and orders the attack at once. Another button opens
// the order menu, and the chosen answer issues the orders while the plan's leader stays as it was.
void joinPlannedAttack(AttackPlan& plan, CUnitType* unit, int column, int row, int button)
{
    if (!isValidUnit(unit))
        return;
    if (button != 0) {
        const int answer = showOrderPopupMenu(unit, kOrderPlainAssault, column, row, nullptr);
        if (answer != kOrderResultNothing)
            issueAttackOrders(unit, column, row, answer);
        return;
    }
    setPlanLeadingUnit(plan, unit);
    setUnitAttackTarget(unit, column, row, kStatusAttack);
}

// Mirrors joinPlannedAttack: button 0 also makes the unit the leader before its attack is aborted,
// so the plan keeps naming the unit last clicked.
void leavePlannedAttack(AttackPlan& plan, CUnitType* unit, int button)
{
    if (!isValidUnit(unit))
        return;
    if (button != 0) {
        const int answer = showOrderPopupMenu(unit, kOrderChangeAttack, plan.column, plan.row, nullptr);
        if (answer != kOrderResultNothing)
            changeAttackOrders(unit, plan.column, plan.row, answer);
        return;
    }
    setPlanLeadingUnit(plan, unit);
    abortUnitAttack(unit, true);
}

// An existing order takes precedence over the question whether the unit could attack, which is
// asked only when orderSentence has nothing to say.
std::string tileUnitStatusText(const AttackPlan& plan, CUnitType* unit)
{
    std::string text = orderSentence(plan, unit, true);
    if (!text.empty())
        return text;
    return unitSentence(unit, canJoinPlannedAttack(unit, plan) ? IS_READY_FOR_ORDERS : CANT_ATTACK);
}

std::string supportUnitStatusText(const AttackPlan& plan, CUnitType* unit)
{
    std::string text = orderSentence(plan, unit, false);
    if (!text.empty())
        return text;
    return unitSentence(unit, canSupportAttackOn(unit, plan.column, plan.row) ? IS_SUPPORTING : IS_AVAILABLE);
}

// The order is tested first, so a unit already attacking this hex is offered removal even if it
// could join again. A unit that can do neither gets an empty text.
std::string attackUnitHelpText(const AttackPlan& plan, CUnitType* unit)
{
    if (attacksPlanTarget(unit, plan))
        return CLICK_TO_REMOVE;
    return canJoinPlannedAttack(unit, plan) ? CLICK_TO_ATTACK : "";
}

std::string cooperationStatusText(const AttackPlan& plan, const CUnitType* unit)
{
    const int relation = unitRelation(unit, planLeadingUnit(plan));
    // Relation 0 picks the first text and 1 the second; every other value, negative ones included,
    // picks the third.
    return unitSentence(unit, kCooperationTexts[relation == 0 ? 0 : relation == 1 ? 1 : 2]);
}

std::string planLocationText(int column, int row)
{
    if (!isOnMap(column, row))
        return {};
    char text[kTextSize] = {};
    appendText(text, printfText("%s %s: ", LOCATION_STRING, locationText(column, row).c_str()));
    appendText(text, hexDescription(column, row));
    appendText(text, ".");
    return text;
}

