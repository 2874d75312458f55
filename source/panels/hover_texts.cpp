// What the status line says about the thing under the mouse on the map screens, and the cursor:
// a scrolling edge, the turn gauge, the control panel, a hex with what a click there would do,
// or the information panel.
#include "panels/hover_texts.h"

#include "engine/assault_checks.h"
#include "engine/move_path.h"
#include "engine/move_preview.h"
#include "engine/spotting.h"
#include "mapview/interaction_modes.h"
#include "panels/panel_hooks.h"
#include "mapview/edge_scroll.h"
#include "mapview/input_helpers.h"
#include "graphics/map_geometry.h"
#include "mapview/map_layer_calls.h"
#include "mapview/map_markers.h"
#include "mapview/microview.h"
#include "mapview/microview_input.h"
#include "graphics/screen_layout.h"
#include "mapview/map_clicks.h"
#include "options/display_preferences.h"
#include "combat/fire_targets.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "panels/classic_turn_box.h"
#include "panels/control_panel.h"
#include "mapview/hex_description.h"
#include "panels/map_side_panel_services.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

#include <algorithm>

namespace {

// Chooses the two status texts and the cursor for whatever lies under the mouse. hoverStatusTexts
// tries the regions in a fixed order, scroll edge, gauge, panel column, map, information panel,
// and the first match decides. Over the map, mapHover writes the location line, lets the program
// state replace or extend it, and appends the hex description last; in play, playHints asks what
// the selected unit could do there. Hovering also has side effects: it can show or clear the
// planned path and change the unit in the unit panels.
constexpr int kFirstEditorTool = 5;
constexpr int kLastEditorTool = 13;
// The text table has no slot for this hint yet.
constexpr const char* kAttackOptionsHelp = " Right click for attack options.";

CUnitType* topUnitOf(int column, int row) { return hexOccupant(makeHexStackRef(column, row)); }

// Clockwise from north, in the order of the scroll directions: direction 2 is east. The table
// holds the addresses of the text variables, so each hover reads the text they point to at that
// moment.
const char* const* const kScrollTexts[8] = {&N_SCROLL_HELP, &NE_SCROLL_HELP, &E_SCROLL_HELP, &SE_SCROLL_HELP,
                                            &S_SCROLL_HELP, &SW_SCROLL_HELP, &W_SCROLL_HELP, &NW_SCROLL_HELP};

bool inRect(int left, int top, int right, int bottom)
{
    // All four bounds are included, which is why callers pass a last pixel, not a width.
    return cursorPos.x >= left && cursorPos.x <= right && cursorPos.y >= top && cursorPos.y <= bottom;
}

bool classicScreen() { return screenLayout.frameworkPanelsOn == 0; }
bool layoutReady() { return screenLayout.screenLayoutReady != 0; }

bool overGauge()
{
    // The gauge has room only when every panel row is shown; with fewer rows, or no diameter, its
    // area is treated like the rest of the screen.
    if (!classicScreen() || controlPanelRows.shown != controlPanelRows.maximum || turnGauge.diameter <= 0)
        return false;
    const ControlPanelGeometry g = controlPanelGeometry();
    return inRect(g.left, g.top + kPanelButtonPitch * controlPanelRows.shown - 4, g.left + kPanelWidth, g.bottom);
}

bool overPanelColumn()
{
    if (!classicScreen())
        return false;
    const int top = plaqueOrigin.y + 8;
    // The bottom is whichever comes first, the end of the layout area or the pixel just above the
    // status line, so the column does not claim points on the status line.
    return inRect(controlPanelLeft, top, controlPanelLeft + kPanelWidth, std::min(top + layoutArea.height - 48, statusLineRect.y) - 1);
}

bool overInformationPanel()
{
    // Covers 32 pixel rows, from y to y + 31.
    return inRect(statusLineRect.x, statusLineRect.y, statusLineRect.x + statusLineRect.width - 1, statusLineRect.y + 31);
}

CursorId deploymentCursorId(DeploymentCursor cursor)
{
    switch (cursor) {
    case DeploymentCursor::action: return CursorId::finger;
    case DeploymentCursor::placing: return CursorId::crosshair;
    default: return CursorId::arrow;
    }
}

std::string roundText(int column, int row) { return hexRoundsLabel(column, row); }

// "Location c,r (place): Round n: " or the cease-fire form.
std::string locationLine(int column, int row, bool ceaseFireForm)
{
    const std::string where = locationText(column, row);
    // The cease-fire form leaves out the rounds label that the normal form ends with.
    if (ceaseFireForm)
        return std::string("[").append(CEASE_FIRE_EFFECT_STRING).append("] ").append(LOCATION_STRING).append(" ")
            .append(where).append(": ");
    return std::string(LOCATION_STRING).append(" ").append(where).append(": ").append(roundText(column, row));
}

std::string objectiveLine(const char* label, int column, int row)
{
    return std::string(label).append(" ").append(std::to_string(column)).append(",").append(std::to_string(row))
        .append(": ").append(roundText(column, row));
}

// What a left click does with the editor's drawing tools 5 to 13.
const char* const* const kEditorToolTexts[] = {&POINT_DRAW_HELP,     &BLOB_DRAW_HELP,   &LINE_DRAW_HELP,
                                               &FILL_DRAW_HELP,      &ERASE_DRAW_HELP,  &PLACENAME_DRAW_HELP,
                                               &BORDER_DRAW_HELP,    &RIVER_DRAW_HELP,  &MAJOR_RIVER_DRAW_HELP};

const char* editorToolText(int tool)
{
    // Keeps the index within the nine entries: tool 5 reads entry 0 and tool 13 entry 8. Any other
    // tool gives an empty text, to which the caller still appends its right click hint.
    if (tool < kFirstEditorTool || tool > kLastEditorTool)
        return "";
    return *kEditorToolTexts[tool - kFirstEditorTool];
}

CursorId bombardCursor(const CUnitType* unit)
{
    return isAirGroundAttackUnit(unit) ? CursorId::airBombard : CursorId::bombard;
}

bool canBombardByAnyTest(const CUnitType* unit, int column, int row)
{
    // One passing test is enough, and the tests after it are then not run.
    return canFireOnHex(unit, column, row) || canBombardHex(unit, column, row) || canAttackBridge(unit, column, row) ||
           canAttackAirfield(unit, column, row) || canAttackPort(unit, column, row);
}

// The scroll edge under the last mouse position the window saw, within the map's margins.
int edgeDirectionAtCursor()
{
    // The limits are the last scroll positions that still fill the view: with a maximum column of
    // 99 and 20 visible columns the limit is 80, showing columns 80 to 99.
    return limitScrollDirection(mouseEdgeScrollDirection(cursorPos), mapMaxColumn - visibleHexColumns + 1,
                                mapMaxRow - visibleHexRows + 1);
}

// Used as a divisor, so a road cost of zero or less becomes 1.
int movementScale() { return scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1; }

struct PlayHint {
    bool orderHint = false;  // an assault, bombardment or movement hint (keeps the path preview)
};

// The hints of play for the hovered hex: selection, then what the selected unit's order or a
// right click would do.
PlayHint playHints(const MapHex& hex, bool executable, bool pending, std::string& line1, std::string& line2,
                   CursorId& cursor)
{
    PlayHint hint;
    const int column = hex.column;
    const int row = hex.row;
    // While battle results are shown, only hexes with a reported battle change the cursor, and no
    // selection or order hints appear.
    if (mapOptions.battleResults == 1) {
        if (isOnMap(column, row) && battleReportedAt(column, row))
            cursor = CursorId::finger;
        return hint;
    }
    if (isOnMap(column, row)) {
        if (isSelectableUnit(topUnitOf(column, row)))
            line1 = GAME_SELECT_UNIT_HELP;
        else if (hasSpottedStack(column, row))
            line1 = GAME_ROTATE_STACK_HELP;
        if (!line1.empty() && cursor == CursorId::arrow)
            cursor = CursorId::finger;
    }
    CUnitType* unit = selectedUnit;
    if (!isUnitInTable(unit))
        return hint;
    if (executable || pending) {
        const char* action = executable ? (advancedRulesAreOff() ? CANCEL_ASSAULT_STRING : kAttackOptionsHelp)
                                        : CANCEL_BOMBARDMENT_STRING;
        line1.append(action).append(" (").append(std::to_string(unit->targetColumn)).append(",")
            .append(std::to_string(unit->targetRow)).append(").");
        line2 = std::string(LOCATION_STRING).append(" ").append(locationText(column, row)).append(": ")
                    .append(roundText(column, row));
        // The order's own cursor appears only over its target; elsewhere the selection cursor
        // stays.
        if (column == unit->targetColumn && row == unit->targetRow)
            cursor = executable ? CursorId::assault : bombardCursor(unit);
        showMovePathPreview(unit->column, unit->row, column, row, 1);
        return hint;
    }
    if (!isOnMap(column, row))
        return hint;
    // The order of the tests sets the priority: a hex that can be both assaulted and bombarded
    // gets the assault hint, and movement is offered only when neither applies.
    if (canAssaultHex(unit, column, row, false)) {
        line2 = objectiveLine(OBJECTIVE_STRING, column, row)
                    .append(ATTACK_STRENGTH_STRING).append(" ")
                    .append(std::to_string(getUnitDisplayStrength(unit, 1))).append("+")
                    .append(std::to_string(getUnitDisplayStrength(unit, 0))).append(",");
        line1.append(ASSAULT_HEX_HELP);
        showMovePathPreview(unit->column, unit->row, column, row, 1);
        cursor = CursorId::assault;
        // Tells mapHover to keep the path preview just shown; without it the preview would be
        // cleared in the same call.
        hint.orderHint = true;
    } else if (canBombardByAnyTest(unit, column, row)) {
        line2 = objectiveLine(TARGET_STRING, column, row)
                    .append(ATTACK_STRENGTH_STRING).append(" ")
                    .append(std::to_string(getUnitDisplayStrength(unit, 6))).append(",");
        line1.append(BOMBARD_HEX_HELP);
        cursor = bombardCursor(unit);
        showMovePathPreview(unit->column, unit->row, column, row, 1);
        hint.orderHint = true;
    } else if (isActiveOnMap(unit) && checkUnitEntry(unit, column, row, false)) {
        // A negative sum is shown as a cost of zero.
        const int cost = std::max(0, sumPathCost(false));
        const int scale = movementScale();
        line1.append(MOVE_TO_HEX_HELP);
        // Divides by the road cost and rounds up: a cost of 7 at scale 3 gives (7 + 2) / 3 = 3.
        // The trailing comma leads into the hex description that mapHover appends.
        line2 = objectiveLine(DESTINATION_STRING, column, row)
                    .append(MOVE_COST_STRING).append(" ").append(std::to_string((cost + scale - 1) / scale)).append(",");
        showMovePathPreview(unit->column, unit->row, column, row, 0);
        cursor = CursorId::circles;
        hint.orderHint = true;
    } else if (isActiveOnMap(unit) && unit->column == column && unit->row == row && !advancedRulesAreOff()) {
        line1.append(CURRENT_UNIT_OPTIONS_HELP);
        cursor = CursorId::finger;
    }
    return hint;
}

// The map part: the location line, the state's line 1 and cursor, the hex description, and the
// unit the unit panels show.
void mapHover(std::string& line1, std::string& line2, CursorId& cursor)
{
    const MapHex hex = hexUnderCursor();
    const bool onMap = isOnMap(hex.column, hex.row);
    CUnitType* unit = selectedUnit;
    // At most one of the two flags is set, since pending requires that the order is not
    // executable. Both stay false when no valid unit is selected.
    const bool executable = isUnitInTable(unit) && canExecuteAttackOrder(unit);
    const bool pending = isUnitInTable(unit) && !executable && hasPendingAttackOrder(unit);
    cursor = CursorId::arrow;
    // Set before the switch as the default; playHints may overwrite it.
    line2 = locationLine(hex.column, hex.row, scenarioVariables.ceaseFire != 0);
    PlayHint hint;
    switch (programState) {
    case kStateMapEditor:
        line1 = std::string(editorToolText(panel_hook::mapEditorDrawTool())).append(RIGHT_CLICK_FOR_OPTIONS);
        cursor = CursorId::crosshair;
        break;
    case kStatePlay:
        line1.clear();
        hint = playHints(hex, executable, pending, line1, line2, cursor);
        break;
    case kStateDeploymentEditor:
    case kStateMovePlanning:
        if (onMap) {
            DeploymentCursor shape = DeploymentCursor::normal;
            line1 = panel_hook::describeHexForDeployment(hex.column, hex.row, shape);
            cursor = deploymentCursorId(shape);
        }
        break;
    default: break;
    }
    if (onMap)
        line2.append(hexDescription(hex.column, hex.row)).append(".");
    // Clears a preview left from an earlier hex, unless an order exists or this hex has an order
    // hint.
    if (!executable && !pending && !hint.orderHint)
        clearPlannedPath();
    if (programState == kStateMapEditor || !layoutReady())
        return;
    // Beyond the map's edge the panels keep the selected unit.
    CUnitType* shown = selectedUnit;
    // An occupant replaces the selected unit only when the side to move has spotted the hex, so
    // the panels do not give away unseen units.
    if (onMap && hexSpottedState(hex.column, hex.row, currentSide)) {
        CUnitType* occupant = topUnitOf(hex.column, hex.row);
        if (isUnitInTable(occupant))
            shown = occupant;
    }
    updateUnitPanels(shown);
}

// The control panel column: the panel's (or the palette's) texts, the mini-map's last.
void panelHover(std::string& line1, std::string& line2, CursorId& cursor, const platform::Cursor*& shape)
{
    cursor = CursorId::finger;
    line1.clear();
    // A default that stays in place when none of the sources below supplies a text.
    line2 = CONTROL_PANEL_HELP;
    std::string first;
    std::string second;
    switch (programState) {
    case kStatePlay:
    case kStateMovePlanning:
        // These two states refresh the turn information first and then share the control panel
        // texts with the deployment editor.
        if (layoutReady())
            refreshTurnInfo();
        [[fallthrough]];
    case kStateDeploymentEditor:
        controlPanelHoverTexts(first, second, shape);
        break;
    case kStateMapEditor:
        panel_hook::mapEditorPaletteHoverTexts(first, second);
        break;
    default: {
        std::string status;
        std::string detail;
        // The mini-map's status goes to the second line and its detail to the first. It is asked
        // only once the layout is ready.
        if (layoutReady() && microviewHoverText(classicMicroview, cursorPos, status, detail, shape)) {
            second = status;
            first = detail;
        }
        break;
    }
    }
    // Where the panel has nothing to say the column names itself.
    if (!first.empty() || !second.empty()) {
        line1 = first;
        line2 = second;
    }
}

}  // namespace

const platform::Cursor* hoverStatusTexts(std::string& first, std::string& second)
{
    first.clear();
    second.clear();
    const platform::Cursor* shape = nullptr;
    CursorId cursor = CursorId::arrow;
    const bool inMap = cursorInMapArea();
    // Done before the regions are tested, because several of them return early and would leave the
    // path of the last hovered hex on the map.
    if (!inMap)
        clearPlannedPath();
    // Comes first, so at a scrolling edge the scroll hint wins over whatever lies beneath. A
    // direction outside 0 to 7 means no scrolling and falls through.
    if (const int direction = edgeDirectionAtCursor(); direction >= 0 && direction < 8) {
        first = kScrollTexts[direction][0];
        // Relies on the eight scroll cursors following north in the same clockwise order as
        // kScrollTexts; direction 2 gives north + 2.
        return gameCursor(static_cast<CursorId>(static_cast<int>(CursorId::north) + direction));
    }
    // Tested before the panel column, so the gauge wins where both areas cover the pointer.
    if (overGauge()) {
        if (layoutReady())
            refreshTurnInfo();
        first = formatGameText(LAUREL_PROMPT_STRING, turnTenthsUsed());
        second = formatGameText(LAUREL_INFO_STRING, plannedTenthsOfSide());
        return gameCursor(cursor);
    }
    if (overPanelColumn()) {
        panelHover(first, second, cursor, shape);
        // A cursor supplied by the panel texts takes precedence over the finger that panelHover
        // sets.
        return shape != nullptr ? shape : gameCursor(cursor);
    }
    if (inMap) {
        mapHover(first, second, cursor);
        return gameCursor(cursor);
    }
    // Reached only outside the map area; the first text stays empty here.
    if (overInformationPanel()) {
        second = INFO_PANEL_HELP;
        if (layoutReady())
            refreshTurnInfo();
    }
    return gameCursor(cursor);
}
