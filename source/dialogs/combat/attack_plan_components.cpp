// The attack planner's terrain tiles, target, duration bar and support grid: their sizes, their
// drawing, and the hover, click and key functions they hand to the framework.
#include "dialogs/combat/attack_plan_components.h"

#include "options/player_options.h"
#include "combat/attack_plans.h"
#include "engine/assault_checks.h"
#include "model/unit_relations.h"
#include "engine/spotting.h"
#include "fonts/display_settings.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "mapview/hex_terrain.h"
#include "mapview/map_hexes.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/unit_counters.h"
#include "mapview/view_modes.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_stack_queries.h"
#include "model/program_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "text/game_text.h"
#include "ui/alert_dialog.h"
#include "ui/dialog_stack.h"
#include "ui/scaled_drawing.h"
#include "ui/stack_panels.h"
#include "ui/unit_components.h"

#include <algorithm>
#include <optional>

namespace {

// Turns an AttackPlan and the live unit states into pictures and back into orders. Each component
// keeps a raw pointer to a plan owned elsewhere, so the plan must outlive it. Drawing runs only on
// the component's own layer and scales through DrawOrigin, while hover and click points arrive in
// screen pixels and are first divided by the scale factor. Clicks on units pass through
// toggleAttackOrder(), the key changes the emphasis directly, and the change callback comes after
// the new state is in place. Nothing about the units is cached in the tiles, so drawing and hit
// tests fetch the same lists again.
constexpr int kLargeCounters = 0;
constexpr int kCounterSize = 31;
constexpr int kSupportCell = 31;

UberBitmap& combatMarks()
{
    // One sheet is shared by all callers and loaded on first use; as long as it has no image, the
    // next call tries again.
    static UberBitmap sheet{"combatviewstuff"};
    if (!sheet.hasImage())
        sheet.Make(sheet.baseName(), "");
    return sheet;
}

// The two red lines across a counter whose top-left corner is (x, y).
void crossOut(int x, int y)
{
    drawRedLine(x + 1, y + 1, x + 30, y + 30);
    drawRedLine(x + 1, y + 32, x + 30, y - 1);
}

// (sx, sy) is the mark's top-left corner in the sheet. Without a current draw context nothing is
// drawn.
void drawMark(int x, int y, int width, int height, int sx, int sy)
{
    if (platform::DrawContext* dc = currentDrawContext())
        drawStandardBitmap(*dc, x, y, width, height, combatMarks(), sx, sy, false, kSizeKindPlain);
}

// An own unit of a tile: crossed out when it cannot attack the target, framed when it is
// committed to it, and the mark of its cooperation with the plan's leading unit.
void drawOwnTileUnit(const AttackPlan& plan, CUnitType* unit, int x, int y)
{
    if (!canJoinPlannedAttack(unit, plan)) {
        drawUnitCounter(unit, x, y, true, false, kLargeCounters, false, false);
        crossOut(x, y);
    }
    // Drawn again over the cross as the planner always has.
    drawUnitCounter(unit, x, y, true, false, kLargeCounters, false, false);
    // An attack order alone is not enough: a unit ordered against another hex gets no frame here,
    // so both target coordinates must match the plan.
    const bool aimed = unit->targetColumn == plan.column && unit->targetRow == plan.row;
    // The 33-pixel frame starts one pixel up and left of the counter, which leaves a 31-pixel
    // square inside its border.
    if (aimed && (canExecuteAttackOrder(unit) || hasPendingAttackOrder(unit)))
        drawMark(x - 1, y - 1, 33, 33, 14, 0);
    // The marks lie below each other in the sheet, 24 pixels high, so relation 2 reads from row
    // 48. The clamp keeps the row on one of these three marks. The relation is measured against
    // the leading unit, so a change of leader can change the mark of every own unit.
    const int relation = std::clamp(unitRelation(unit, planLeadingUnit(plan)), 0, 2);
    drawMark(x + 33, y + 2, 14, 24, 0, relation * 24);
}

bool shiftHeld() { return platform::isKeyDown(platform::keyState(platform::VK_SHIFT)); }

// A point handed to a component in screen pixels, in the component's own pixels.
int unscaledPoint(int value, bool scaled)
{
    // A factor of zero or less would make the division meaningless, so the point is passed on
    // unchanged.
    if (!scaled || uiScaleFactor <= 0.0F)
        return value;
    // The cast drops the fraction: at a factor of 1.5, screen pixel 100 becomes component pixel
    // 66.
    return static_cast<int>(static_cast<float>(value) / uiScaleFactor);
}

void unscalePoint(int& px, int& py, bool scaled)
{
    px = unscaledPoint(px, scaled);
    py = unscaledPoint(py, scaled);
}

bool drawsOn(const BaseComponent& c, int layer) { return layer == c.drawLayer && c.visible; }

// A component's top-left corner on the surface; a scaled component's pictures are scaled about it
// until this goes or endScaling() is called.
class DrawOrigin {
public:
    DrawOrigin(const BaseComponent& c, int parentX, int parentY) : x(parentX + c.left()), y(parentY + c.top())
    {
        // Scaling lasts as long as this object, so callers need a named local; a temporary would
        // end the scaling before the first picture is drawn.
        if (c.scaled)
            scaling.emplace(x, y);
    }
    void endScaling() { scaling.reset(); }

    // Both stay valid after endScaling(), so a caller can go on placing unscaled parts from the
    // same corner.
    const int x;
    const int y;

private:
    std::optional<ScaledTransform> scaling;
};

void notifyChanged(const PlanChangedFunction& changed)
{
    // The callback may be empty, and calling an empty std::function throws.
    if (changed)
        changed();
}

// A click on an own unit: an attacker leaves the attack, another unit joins it when it can. False
// when the unit can do neither.
bool toggleAttackOrder(AttackPlan& plan, CUnitType* unit, int button)
{
    // Leaving is tested first, because a unit already attacking may also pass the join test; this
    // order lets a second left click undo the first. True means one of the two paths ran, not that
    // the order changed, since a right click can end in a menu answer that leaves the unit alone.
    if (attacksPlanTarget(unit, plan))
        leavePlannedAttack(plan, unit, button);
    else if (canJoinPlannedAttack(unit, plan))
        joinPlannedAttack(plan, unit, plan.column, plan.row, button);
    else
        return false;
    return true;
}

}  // namespace

// ---- MacroTerrainComponent ----

MacroTerrainComponent::MacroTerrainComponent(int column, int row, const char* componentName)
    : BaseComponent(componentName), hexColumn(column), hexRow(row)
{
    scaled = true;
    setPreferredSize(kTerrainPictureWidth, kTerrainPictureHeight);
}

bool MacroTerrainComponent::drawTerrain(int px, int py, int hexOffsetX, int hexOffsetY) const
{
    if (!isOnMap(hexColumn, hexRow))
        return false;
    // Reports false even though the map hex is drawn: the result tells callers whether the terrain
    // picture was used, not whether the tile has content.
    if (!shellFileOptions.macroTerrain) {
        // The map's own hex picture at the one view that fits the tile, whatever view the map shows.
        drawAtFixedView(kPlannerTileViewMode,
                        [&] { drawMapHexes(hexColumn, hexRow, px + hexOffsetX, py + hexOffsetY, true, true); });
        return false;
    }
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return false;
    // The cover is drawn only when the base call returns false. Both start 4 pixels inside the
    // tile.
    if (!drawMacroTerrainBase(*dc, hexColumn, hexRow, px + 4, py + 4))
        drawMacroTerrainCover(*dc, hexColumn, hexRow, px + 4, py + 4);
    return true;
}

void MacroTerrainComponent::draw(int parentX, int parentY, int layer)
{
    // With the terrain pictures off this plain tile stays empty, so the zero hex offsets passed
    // below have no effect.
    if (!drawsOn(*this, layer) || !isOnMap(hexColumn, hexRow) || !shellFileOptions.macroTerrain)
        return;
    const DrawOrigin origin(*this, parentX, parentY);
    drawTerrain(origin.x, origin.y, 0, 0);
}

bool MacroTerrainComponent::hoverLocation()
{
    setToolTipText("");
    setToolTipStatus(locationTooltip());
    return false;
}

// ---- MacroTerrainWithUnit ----

MacroTerrainWithUnit::MacroTerrainWithUnit(AttackPlan& attackPlan, int column, int row, const char* componentName,
                                           PlanChangedFunction changedFunction)
    : MacroTerrainComponent(column, row, componentName), plan(&attackPlan), changed(std::move(changedFunction))
{
    // The handlers capture this, so a copied component would still call into the original object.
    onHoverTest = [this](int px, int py) { return hoverTest(px, py); };
    onClick = [this](int button, int px, int py, bool*) { return click(button, px, py); };
}

void MacroTerrainWithUnit::draw(int parentX, int parentY, int layer)
{
    if (!drawsOn(*this, layer) || !isOnMap(hexColumn, hexRow))
        return;
    const DrawOrigin origin(*this, parentX, parentY);
    const int px = origin.x;
    const int py = origin.y;
    drawTerrain(px, py, 26, 12);
    // The terrain is drawn before this test, so an unspotted hex still shows its ground but none
    // of its units.
    if (!hexSpottedState(hexColumn, hexRow, currentSide))
        return;
    const bool seen = isHexVisibleToSide(hexColumn, hexRow, currentSide);
    const std::vector<CUnitType*> units = attackTileUnits(hexColumn, hexRow);
    for (int k = 0; k < static_cast<int>(units.size()); ++k) {
        // The index k ties a unit to its boxes. ownUnitAt() and hoverTest() walk the same list
        // with the same index, so a change of order or filter here must be made there too, or
        // clicks would reach the wrong unit.
        const PlanBox box = attackTileCounterBox(k);
        CUnitType* unit = units[k];
        if (unitForce(unit) == currentSide)
            drawOwnTileUnit(*plan, unit, px + box.left, py + box.top);
        else
            drawUnitCounter(unit, px + box.left, py + box.top, seen, false, kLargeCounters, false, false);
    }
}

CUnitType* MacroTerrainWithUnit::ownUnitAt(int px, int py) const
{
    const std::vector<CUnitType*> units = attackTileUnits(hexColumn, hexRow);
    for (int k = 0; k < static_cast<int>(units.size()); ++k)
        if (unitForce(units[k]) == currentSide && attackTileCounterBox(k).contains(px, py))
            return units[k];
    return nullptr;
}

bool MacroTerrainWithUnit::hoverTest(int px, int py)
{
    unscalePoint(px, py, scaled);
    const std::vector<CUnitType*> units = attackTileUnits(hexColumn, hexRow);
    for (int k = 0; k < static_cast<int>(units.size()); ++k) {
        // Markers are tested in a pass of their own before any counter, so a marker wins where
        // boxes overlap. Only own units are tested because draw() gives marks to no others.
        if (unitForce(units[k]) == currentSide && attackTileMarkerBox(k).contains(px, py)) {
            setToolTipStatus(cooperationStatusText(*plan, units[k]));
            // The help of a counter hovered before does not apply to its mark.
            setToolTipText("");
            return true;
        }
    }
    // Keeps the hover text from giving away units in a hex whose stack draw() does not show.
    if (!units.empty() && hexSpottedState(hexColumn, hexRow, currentSide)) {
        for (int k = 0; k < static_cast<int>(units.size()); ++k) {
            if (!attackTileCounterBox(k).contains(px, py))
                continue;
            CUnitType* unit = units[k];
            if (unitForce(unit) == currentSide) {
                setToolTipStatus(tileUnitStatusText(*plan, unit));
                setToolTipText(attackUnitHelpText(*plan, unit));
            } else {
                setToolTipText("");
                // A spotted hex that is not visible gives only the unit's type; the full name
                // needs visibility.
                if (isHexVisibleToSide(hexColumn, hexRow, currentSide))
                    setToolTipStatus(printfText("%s %s.", getUnitFullName(unit).c_str(), IS_AN_ENEMY_UNIT));
                else
                    setToolTipStatus(printfText("%s.", getUnitTypeText(unit).c_str()));
            }
            return true;
        }
    }
    return hoverLocation();
}

bool MacroTerrainWithUnit::click(int button, int px, int py)
{
    CUnitType* unit = ownUnitAt(unscaledPoint(px, scaled), unscaledPoint(py, scaled));
    // A click beside the own units counts as handled, but nothing changed, so the callback is not
    // run.
    if (unit == nullptr)
        return true;
    if (!toggleAttackOrder(*plan, unit, button))
        showAlert(CANT_ATTACK_TITLE, printfText("%s|%s.", unitNameText(unit).c_str(), CANT_ATTACK), CONTINUE_STRING);
    // Also runs after the refusal alert, not just after a changed order.
    notifyChanged(changed);
    return true;
}

bool MacroTerrainWithUnit::stepEmphasis(bool shift, int px, int py)
{
    const std::vector<CUnitType*> units = attackTileUnits(hexColumn, hexRow);
    if (units.empty())
        return false;
    if (shift) {
        if (unitForce(units.front()) != currentSide)
            return false;
        // The next value is worked out once from the first unit and copied to all, so units with
        // different settings end up equal instead of each moving one step.
        const int emphasis = nextEmphasis(units.front()->emphasis);
        for (CUnitType* unit : units)
            unit->emphasis = emphasis;
    } else {
        CUnitType* unit = ownUnitAt(unscaledPoint(px, scaled), unscaledPoint(py, scaled));
        if (unit == nullptr)
            return false;
        unit->emphasis = nextEmphasis(unit->emphasis);
    }
    notifyChanged(changed);
    return true;
}

bool MacroTerrainWithUnit::handleHotKey(const ComponentPtr& self, int key)
{
    // Only the hovered tile takes the key; the others return false so that it can be offered
    // elsewhere.
    if (key != kEmphasisKey || rememberedComponents().hovered.lock() != self)
        return false;
    const ClientPoint p = mousePosition();
    int originX = 0;
    int originY = 0;
    // The mouse position is relative to the window, so the origin of the enclosing dialog is
    // needed. If no ancestor is a DialogStackPanel, the origin stays at zero.
    for (const BaseStackPanel* panel = parent; panel != nullptr; panel = panel->parent) {
        if (const auto* root = dynamic_cast<const DialogStackPanel*>(panel)) {
            originX = root->originX;
            originY = root->originY;
            break;
        }
    }
    // With the mouse at 400, a dialog origin of 100 and x at 50, the tile gets 250. This is still
    // in screen pixels, because stepEmphasis() does the unscaling itself.
    stepEmphasis(shiftHeld(), p.x - originX - x, p.y - originY - y);
    return true;
}

// ---- ObjectiveComponent ----

ObjectiveComponent::ObjectiveComponent(AttackPlan& attackPlan, const char* componentName,
                                       PlanChangedFunction changedFunction)
    : MacroTerrainComponent(attackPlan.column, attackPlan.row, componentName),
      plan(&attackPlan),
      changed(std::move(changedFunction))
{
    // Stays the null unit for a target off the map, where the hex index must not be used to look
    // up a stack.
    CUnitType* head = nullUnit;
    if (isOnMap(hexColumn, hexRow))
        head = unitAt(hexUnitHead[hexIndex(hexColumn, hexRow)]);
    // The head unit and the visibility for the stack's look are read once, at construction,
    // whereas hoverTest() asks for the visibility again each time.
    defenders = std::make_shared<UnitStackComponent>(
        head, UnitStackLook{.showAll = isHexVisibleToSide(hexColumn, hexRow, currentSide)});
    if (isValidUnit(head) && unitHasEquipment(head))
        hoverCursor = CursorId::finger;
    onHoverTest = [this](int px, int py) { return hoverTest(px, py); };
    onClick = [this](int, int, int, bool*) { return click(); };
}

void ObjectiveComponent::draw(int parentX, int parentY, int layer)
{
    if (!drawsOn(*this, layer) || !isOnMap(hexColumn, hexRow))
        return;
    DrawOrigin origin(*this, parentX, parentY);
    if (drawTerrain(origin.x, origin.y, 4, 12))
        return;
    // The defenders scale themselves.
    origin.endScaling();
    defenders->x = kStackX;
    defenders->y = kStackY;
    defenders->draw(origin.x, origin.y, layer);
}

bool ObjectiveComponent::hoverTest(int px, int py)
{
    unscalePoint(px, py, scaled);
    // The stack is tested in its own coordinates, using the same two constants that place it in
    // draw().
    if (defenders->hoverTest(px - kStackX, py - kStackY))
        return true;
    CUnitType* head = defenders->stackUnit;
    if (defenderBox(kTerrainPictureWidth, kTerrainPictureHeight).contains(px, py) && isValidUnit(head)) {
        const bool seen = isHexVisibleToSide(hexColumn, hexRow, currentSide);
        const std::string who = seen ? getUnitFullName(head) : getUnitTypeText(head);
        setToolTipStatus(printfText("%s %s.", who.c_str(), IS_DEFENDING));
        // The help appears under the same condition that lets click() rotate the stack: a second
        // unit in the hex.
        setToolTipText(isValidUnit(getNextUnitInHex(head)) ? "Click to cycle through defending units." : "");
        return true;
    }
    return hoverLocation();
}

bool ObjectiveComponent::click()
{
    CUnitType* head = defenders->stackUnit;
    // A lone defender has nothing to rotate with, so the callback is skipped too.
    if (isValidUnit(head) && isValidUnit(getNextUnitInHex(head))) {
        rotateHexStack(hexColumn, hexRow, false);
        notifyChanged(changed);
    }
    return true;
}

// ---- DurationBar ----

DurationBar::DurationBar(const AttackPlan& attackPlan) : BaseComponent("DurationBar"), plan(&attackPlan)
{
    scaled = true;
    setPreferredSize(kDurationBarWidth, kDurationBarHeight);
}

void DurationBar::draw(int parentX, int parentY, int layer)
{
    if (!drawsOn(*this, layer))
        return;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const DrawOrigin origin(*this, parentX, parentY);
    const int px = origin.x;
    const int py = origin.y;
    // At most ten cells fit: each takes 12 pixels and a gap of 1, and ten of them fill the bar's
    // 130 pixels.
    const int rounds = std::clamp(plan->startRound(), 1, 10);
    const int committed = makeHexRef(plan->column, plan->row).roundsUsed();
    // Centres the row: four rounds take 52 pixels, so the first cell starts 39 pixels in.
    const int first = px + (kDurationBarWidth - 13 * rounds) / 2;
    if (!unitViewNewBitmap.hasImage())
        unitViewNewBitmap.Make(unitViewNewBitmap.baseName(), "");
    // Cells below the hex's used rounds take the picture at row 54, the rest the one at row 14.
    // With four rounds and two used, cells 0 and 1 differ from 2 and 3; if more rounds are used
    // than shown, all cells look used.
    for (int i = 0; i < rounds; ++i)
        drawStandardBitmap(*dc, first + 13 * i, py, 12, 12, unitViewNewBitmap, 214, i < committed ? 54 : 14, false,
                           kSizeKindPlain);
}

// ---- SupportComponent ----

SupportComponent::SupportComponent(AttackPlan& attackPlan, const char* componentName,
                                   PlanChangedFunction changedFunction)
    : BaseComponent(componentName), plan(&attackPlan), changed(std::move(changedFunction))
{
    scaled = true;
    setPreferredSize(kSupportGridWidth, kSupportGridHeight);
    onHoverTest = [this](int px, int py) { return hoverTest(px, py); };
    onClick = [this](int button, int px, int py, bool*) { return click(button, px, py); };
}

void SupportComponent::draw(int parentX, int parentY, int layer)
{
    if (!drawsOn(*this, layer))
        return;
    const DrawOrigin origin(*this, parentX, parentY);
    const int px = origin.x;
    const int py = origin.y;
    for (int i = 0; i < kSupportEntries; ++i) {
        CUnitType* unit = supportEntryUnit(*plan, i);
        // An empty entry keeps its cell, so the units after it do not move up and positions still
        // match supportEntryBox().
        if (unit == nullptr)
            continue;
        // Entry 26, the last, falls in column 2 of row 8, at offset (66, 252).
        const int cx = px + 4 + kSupportCell * (i % 3);
        const int cy = py + 4 + kSupportCell * (i / 3);
        drawUnitCounter(unit, cx, cy, true, false, kLargeCounters, false, false);
        // A negative entry is one held back from the attack; its unit is still shown, under a
        // cross.
        if (plan->others[i] < 0)
            crossOut(cx, cy);
    }
}

bool SupportComponent::hoverTest(int px, int py)
{
    unscalePoint(px, py, scaled);
    for (int i = 0; i < kSupportEntries; ++i) {
        CUnitType* unit = supportEntryUnit(*plan, i);
        // The first match wins, so on a shared edge the text describes the entry with the lower
        // index.
        if (unit == nullptr || !supportEntryBox(i).contains(px, py))
            continue;
        setToolTipStatus(supportUnitStatusText(*plan, unit));
        setToolTipText(attackUnitHelpText(*plan, unit));
        return true;
    }
    return false;
}

bool SupportComponent::click(int button, int px, int py)
{
    unscalePoint(px, py, scaled);
    // Neighbouring boxes share their edge pixel: a click there acts on both entries.
    for (int i = 0; i < kSupportEntries; ++i) {
        CUnitType* unit = supportEntryUnit(*plan, i);
        // The result is ignored: unlike on a terrain tile, a unit that can neither join nor leave
        // brings up no alert.
        if (unit != nullptr && supportEntryBox(i).contains(px, py))
            toggleAttackOrder(*plan, unit, button);
    }
    // Runs even when the click hit no entry.
    notifyChanged(changed);
    return true;
}
