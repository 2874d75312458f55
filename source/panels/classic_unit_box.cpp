// The classic unit box: drawing, help texts and clicks.
#include "panels/classic_unit_box.h"

#include "options/display_preferences.h"
#include "panels/panel_hooks.h"
#include "engine/disembarking.h"
#include "engine/spotting.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "graphics/map_geometry.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/boxes.h"
#include "mapview/hex_terrain.h"
#include "mapview/hover_status.h"
#include "mapview/input_helpers.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_text.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/unit_counters.h"
#include "graphics/view_metrics.h"
#include "graphics/window_state.h"
#include "model/attack_orders.h"
#include "model/equipment_queries.h"
#include "model/helicopter_lift.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_status_text.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/dialog_stack.h"

#include <algorithm>
#include <unordered_set>

// Draws the unit box, finds its help texts and carries out clicks in it, for a box object handed
// in or for classicUnitBox. Drawing has to come first: drawUnitBox stores the shown unit, the icon
// columns and, through drawStack, the stack origin, and the hit tests read those stored places.
// Hover and click turn a point into a counter of the stack or an icon column and row, then into a
// text or an action. The boarding and leaving tests are shared by the drawn switch, its help and
// its click, so the three agree.
ClassicUnitBox classicUnitBox;
CUnitType* displayedUnit = nullptr;

namespace {

constexpr int kGuerrillaIcon = 111;
constexpr int kCurrentCapacity = 1;  // [initial, current, last] of the force's capacities

// A null label counts as empty, but the space before the number stays: value 12 with tail "%"
// gives "label 12%".
std::string labelled(const char* label, int value, const char* tail)
{
    return std::string(label != nullptr ? label : "").append(" ").append(std::to_string(value)).append(tail);
}

bool scenarioOver()
{
    return scenarioVariables.scenarioIsOver != 0;
}

bool ofSideToMove(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitForce(unit) == currentSide;
}

// A guerrilla counter of a hex the viewer does not see stays hidden in the stack.
bool hiddenGuerrilla(const CUnitType* unit)
{
    // A moving unit is never treated as hidden, whatever its icon.
    if (unitStatus(unit) == kStatusMoving)
        return false;
    // Placed means divided, eliminated, or holding at least one slot with a maximum other than 0.
    bool placed = unitStatus(unit) == kStatusDivided || unitStatus(unit) == kStatusEliminated;
    for (const EquipmentSlot& slot : unit->slots)
        placed = placed || slot.max != 0;
    // The mask keeps the low seven bits, so icons 111 and 239 both match. The sign test on the
    // secondary icon matters because a negative number could match after masking: -17 & 0x7F is
    // 111.
    const bool guerrilla = (unit->iconId & 0x7F) == kGuerrillaIcon ||
                           (unit->secondaryIconId >= 0 && (unit->secondaryIconId & 0x7F) == kGuerrillaIcon);
    return placed && guerrilla;
}

// Counters are always drawn in the box, whatever the map's unit option says.
class UnitIconsShown {
public:
    // The constructor saves the option and the destructor puts it back at the end of the scope, so
    // no way out of a drawing block can leave the map's setting changed.
    UnitIconsShown() : saved_(mapOptions.unitVisibility) { mapOptions.unitVisibility = 1; }
    ~UnitIconsShown() { mapOptions.unitVisibility = saved_; }
    // A copy would write the saved value back a second time when its own scope ends.
    UnitIconsShown(const UnitIconsShown&) = delete;
    UnitIconsShown& operator=(const UnitIconsShown&) = delete;

private:
    std::int32_t saved_;
};

void drawIcon(platform::DrawContext& dc, int x, int y, const UberBitmap& sheet, int sx, int sy)
{
    drawStandardBitmap(dc, x, y, 12, 12, sheet, sx, sy, false, kSizeKindPlain);
}

// Half the text width is taken from the middle of the box: x 100, width 200 and a text 50 wide
// start at 175. A text wider than the box sticks out on both sides.
void drawCentred(const std::string& text, const LayoutRect& box, int y)
{
    if (!text.empty())
        renderText(0, text, box.x + box.width / 2 - measureText(text, EditorEquipmentFont).width / 2, y,
                   EditorEquipmentFont);
}

// Reads the column and row places in the state, so drawUnitBox must have set them for this box
// before the call.
void drawDetails(ClassicUnitBox& state, platform::DrawContext& dc, CUnitType* unit)
{
    const LayoutRect& box = state.box;
    // The clamp keeps the source x within seven cells of 12 pixels, from 0 to 72.
    const int level = std::clamp(getUnitConditionLevel(unit), 0, 6);
    drawIcon(dc, state.leftColumnX, state.firstRowY, supplyStateBitmap, 12 * level, 17);
    const std::string rows[3] = {unitBoxAttackText(unit), unitBoxDefenseText(unit), unitBoxMovementText(unit)};
    // Row 0 has only the supply icon. Row r takes text r - 1 and the icon at source y 12 * (r -
    // 1), so row 3 reads at 24.
    for (int r = 1; r < kUnitBoxRows; ++r) {
        const int y = state.firstRowY + r * state.rowHeight;
        drawIcon(dc, state.leftColumnX, y, unitViewBitmap, 0, 12 * (r - 1));
        renderText(0, rows[r - 1], state.leftColumnX + 14, y + 2, UnitInfoMediumFont);
    }
    if (ofSideToMove(unit) && !scenarioOver()) {
        static constexpr int kBoard[kUnitBoxRows][2] = {{48, 0}, {36, 0}, {36, 12}, {36, 24}};
        for (int r = 0; r < kUnitBoxRows; ++r) {
            const int y = state.firstRowY + r * state.rowHeight;
            // The leaving picture appears only when boarding is impossible and leaving is
            // possible. A unit that can do neither still gets the row's boarding picture.
            if (!unitBoxMayBoard(unit, r) && unitBoxMayDisembark(unit, r))
                drawIcon(dc, state.rightColumnX, y, unitViewBitmap, 36, 36);
            else
                drawIcon(dc, state.rightColumnX, y, unitViewBitmap, kBoard[r][0], kBoard[r][1]);
        }
    }
    drawCentred(getUnitForceName(unit), box, box.y + 4);
    if (getUnitFormation(unit) != nullptr)
        drawCentred(unitFormationNameText(unit), box, box.y + 16);
    drawCentred(std::string(unitName(unit)), box, box.y + 28);
    // In a running game a unit of the side not to move shows its type here, not its status.
    const bool statusText = ofSideToMove(unit) || scenarioOver() || !isGameInPlay();
    drawCentred(statusText ? getUnitStatusText(unit) : getUnitTypeText(unit), box, box.y + box.height - 14);
}

void drawStack(ClassicUnitBox& state, CUnitType* unit)
{
    const std::vector<CUnitType*> list = unitBoxStackList(unit, false);
    const StackOrigin origin = unitBoxStackOrigin(state.box, static_cast<int>(list.size()));
    state.stackX = origin.x;
    state.stackY = origin.y;
    const bool seen = unitBoxStackSeen(unit);
    UnitIconsShown shown;
    int displayedAt = -1;
    // Going from the last entry to the first lays the stack's first counter over the later ones.
    // The displayed unit is held back and drawn after the loop, at its own offset but on top.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (list[static_cast<std::size_t>(i)] == unit) {
            displayedAt = i;
            continue;
        }
        drawUnitCounter(list[static_cast<std::size_t>(i)], origin.x + 4 * i, origin.y + 4 * i, seen, false, 0, false,
                        false);
    }
    // The index is still -1 when the list left the unit out, and then nothing is added.
    if (displayedAt >= 0)
        drawUnitCounter(unit, origin.x + 4 * displayedAt, origin.y + 4 * displayedAt, seen, false, 0, false, false);
}

}  // namespace

int unitBoxViewingSide()
{
    // 1 - currentSide swaps 0 and 1: with the computer playing side 1, side 1 to move and no
    // takeover, the result is 0.
    if (isGameInPlay() && computerSides == currentSide && computerTakeover == 0)
        return 1 - currentSide;
    return currentSide;
}

bool unitBoxShowsDetails(const CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return false;
    // Sight is judged for unitBoxViewingSide(), ownership against viewingSide(). Any one of the
    // three tests is enough.
    return isHexVisibleToSide(unit->column, unit->row, unitBoxViewingSide()) || computerSides == 3 ||
           unitForce(unit) == viewingSide();
}

bool unitBoxStackSeen(const CUnitType* unit)
{
    if (!isGameInPlay() || scenarioOver() || computerSides == 3 || advancedRulesAreOff() ||
        gameOptions.option[kOptionFogOfWar] == 0)
        return true;
    // A unit outside the table or off the map has no hex whose visibility could be tested, so it
    // counts as seen.
    if (!isUnitInTable(unit) || !isOnMap(unit->column, unit->row))
        return true;
    return isHexVisibleToSide(unit->column, unit->row, viewingSide());
}

std::vector<CUnitType*> unitBoxStackList(CUnitType* unit, bool forHitTest)
{
    std::vector<CUnitType*> list;
    if (!isUnitInTable(unit))
        return list;
    const bool seen = forHitTest || unitBoxStackSeen(unit);
    const bool lifted = !forHitTest && unitStatus(unit) == kStatusHelicopterLifted;
    // Remembers the units already passed, so links that run in a circle end the walk.
    std::unordered_set<const CUnitType*> walked;
    // The limit of nine counts units put in the list; skipped guerrillas do not use up a place.
    for (CUnitType* u = findStackHead(unit); list.size() < 9; u = getNextUnitInHex(u)) {
        // Such a unit ends the whole walk, so units linked behind it are not listed either.
        if (!isUnitInTable(u) || !unitHasEquipment(u) || !walked.insert(u).second)
            break;
        if (!seen && hiddenGuerrilla(u))
            continue;
        list.push_back(u);
        if (lifted)
            break;
    }
    return list;
}

StackOrigin unitBoxStackOrigin(const LayoutRect& box, int count)
{
    // Each further counter moves the origin 4 left and 2 up, which keeps the last counter's x
    // fixed and the cascade centred in height. In a box at 0, 0 of 200 by 131, one counter stands
    // at 145, 59; three start at 137, 55 and end at 145, 63.
    return {box.x + box.width - 4 * count - 51, box.y + 9 + (box.height - 31) / 2 + (4 - 4 * count) / 2};
}

std::string unitBoxAttackText(const CUnitType* unit)
{
    const int range = unitFireRange(unit);
    const int attack = getUnitDisplayStrength(unit, 1);
    if (range >= 1)
        return std::to_string(attack).append(" R:").append(std::to_string(range));
    return std::to_string(attack).append("+").append(std::to_string(getUnitDisplayStrength(unit, 0)));
}

std::string unitBoxDefenseText(const CUnitType* unit)
{
    return std::to_string(getUnitDisplayStrength(unit, 4));
}

std::string unitBoxMovementText(const CUnitType* unit)
{
    return std::to_string(shownMovementLeft(unit)).append(OF_STRING).append(std::to_string(shownMovementAllowance(unit)));
}

// Any row other than 0, 1 or 2 means ships; unitBoxIconColumnAt hands out rows 0 to 3.
bool unitBoxMayBoard(const CUnitType* unit, int row)
{
    switch (row) {
    case 0: return canBoardHelicopters(unit);
    case 1: return canBoardTrain(unit);
    case 2: return canBoardAircraft(unit);
    default: return canBoardShips(unit);
    }
}

bool unitBoxMayDisembark(const CUnitType* unit, int row)
{
    // This general test comes first; after it the row must still match the transport the unit is
    // on.
    if (!canDisembark(unit))
        return false;
    switch (row) {
    case 0: return isAirmobileLifted(unit);
    case 1: return isOnTrain(unit);
    case 2: return isAirTransported(unit);
    default: return isShipEmbarked(unit);
    }
}

void drawUnitBox(ClassicUnitBox& state, CUnitType* unit, bool present)
{
    // Set before the context test, so the displayed unit changes even when there is nothing to
    // draw on.
    displayedUnit = unit;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return;
    const LayoutRect& box = state.box;
    drawFramedBackground(*dc, box.x, box.y, box.width, box.height, innerPlaqueBitmap, FrameStyle::B);
    // The first icon row keeps its place in the box wherever the layout puts the box.
    state.leftColumnX = box.x + 8;
    // Set on every drawing, even for an empty box, while the stack origin changes only when
    // drawStack runs.
    state.rightColumnX = box.x + box.width - 20;
    state.firstRowY = box.y + 28;
    if (isUnitInTable(unit) && unitHasEquipment(unit)) {
        const bool onMap = isOnMap(unit->column, unit->row);
        if (!isView3d(currentViewMode) && onMap) {
            UnitIconsShown shown;
            drawMacroTerrainBase(*dc, unit->column, unit->row, box.x + 4, box.y + 4);
            const int counterX = box.x + box.width / 2 - 15;
            const int counterY = box.y + box.height / 2 - 10 - 15;
            drawUnitCounter(unit, counterX, counterY, true, false, 0, false, false);
            // The cover goes over the counter. Aircraft and attack helicopters are then drawn a
            // second time so that they lie above it.
            drawMacroTerrainCover(*dc, unit->column, unit->row, box.x + 4, box.y + 4);
            if (isAirUnit(unit) || isAttackHelicopterUnit(unit))
                drawUnitCounter(unit, counterX, counterY, true, false, 0, false, false);
        }
        if (unitBoxShowsDetails(unit)) {
            drawDetails(state, *dc, unit);
        } else {
            drawCentred(getUnitForceName(unit), box, box.y + 6);
            drawCentred(getUnitTypeText(unit), box, box.y + box.height - 14);
        }
        drawStack(state, unit);
    }
    if (present)
        presentRect(box.x, box.y, box.width, box.height, false);
}

void drawClassicUnitBox(CUnitType* unit, bool present)
{
    // The rectangle is copied at each drawing, so a changed layout reaches the hit tests with the
    // next drawing.
    classicUnitBox.box = unitBoxRect.rect;
    drawUnitBox(classicUnitBox, unit, present);
}

CUnitType* unitAtStackPoint(const ClassicUnitBox& box, int x, int y)
{
    const std::vector<CUnitType*> list = unitBoxStackList(displayedUnit, true);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int left = box.stackX + 4 * static_cast<int>(i);
        const int top = box.stackY + 4 * static_cast<int>(i);
        // Counters are 31 pixels square here and overlap, and the first hit in list order wins.
        // With the origin at 100, 50, point 102, 52 gives entry 0 and point 132, 82 gives entry 1.
        if (x >= left && x <= left + 30 && y >= top && y <= top + 30)
            return list[i];
    }
    // Callers cannot tell a miss from a hit on the selected unit; both return it.
    return selectedUnit;
}

CUnitType* unitAtStackPoint()
{
    const ClientPoint p = mousePosition();
    return unitAtStackPoint(classicUnitBox, p.x, p.y);
}

std::string unitIdentityText(const char* label, const std::string& name)
{
    return std::string(label != nullptr ? label : "").append(" : ").append(name).append(".");
}

int unitBoxIconColumnAt(const ClassicUnitBox& box, int x, int y, int& row)
{
    // The height test also guards the division below. The row is left unwritten on this way out,
    // so callers start it at 0.
    if (y < box.firstRowY || y >= box.firstRowY + kUnitBoxRows * box.rowHeight || box.rowHeight <= 0)
        return -1;
    // With the first row at 28 and a height of 16, y 60 gives row 2, and y 92 is already outside.
    row = (y - box.firstRowY) / box.rowHeight;
    if (x >= box.leftColumnX && x < box.leftColumnX + box.columnWidth)
        return 0;
    if (x >= box.rightColumnX && x < box.rightColumnX + box.columnWidth)
        return 1;
    return -1;
}

bool unitBoxContains(const ClassicUnitBox& box, int x, int y)
{
    return x >= box.box.x && x < box.box.x + box.box.width && y >= box.box.y && y < box.box.y + box.box.height;
}

bool unitBoxTransportAction(CUnitType* unit, int row)
{
    // Boarding is tried before leaving, the order the help text follows too. True means that one
    // of the calls was made, not that its outcome was checked.
    if (unitBoxMayBoard(unit, row)) {
        switch (row) {
        case 0: boardHelicopters(unit); break;
        case 1: boardTrain(unit); break;
        case 2: boardAircraft(unit); break;
        default: boardShips(unit); break;
        }
        return true;
    }
    if (unitBoxMayDisembark(unit, row)) {
        disembarkUnit(unit, true);
        return true;
    }
    return false;
}

std::string unitBoxTransportText(const CUnitType* unit, int row)
{
    if (!unitBoxMayBoard(unit, row) && unitBoxMayDisembark(unit, row))
        return UNIT_CAN_DEBARK_HELP;
    // Any force other than 1 uses entry 0, which keeps the capacity index within 0 and 1.
    const int force = unitForce(unit) == 1 ? 1 : 0;
    const int railSea = sumEquipmentValue(unit, kTransportRailSea);
    // Rail and sea share this figure; the helicopter and air rows replace it with their own.
    int need = railSea;
    int available = 0;
    const char* prefix = nullptr;
    switch (row) {
    case 0:
        prefix = UNIT_CAN_BOARD_HELICOPTERS_HELP;
        need = sumEquipmentValue(unit, kTransportHelicopter);
        // Helicopters are not read from a capacity of the force but searched for around the unit's
        // hex, with the need passed along.
        available = scanRadiusForStrength(unit->column, unit->row, force, need);
        break;
    case 1:
        prefix = UNIT_CAN_BOARD_TRAIN_HELP;
        available = forceVariables.globalRailcap[force][kCurrentCapacity];
        break;
    case 2:
        prefix = UNIT_CAN_BOARD_AIRCRAFT_HELP;
        need = sumEquipmentValue(unit, kTransportAir);
        available = forceVariables.globalAircap[force][kCurrentCapacity];
        break;
    default:
        prefix = UNIT_CAN_BOARD_SHIP_HELP;
        available = forceVariables.globalSeacap[force][kCurrentCapacity];
        break;
    }
    return std::string(prefix).append(std::to_string(need)).append("/").append(std::to_string(available)).append(".");
}

namespace {

std::string leftColumnText(const CUnitType* unit, int row)
{
    switch (row) {
    case 0: {
        const int readiness = isValidUnit(unit) ? unit->readiness : 0;
        // Whole-number average: readiness 70 and supply 45 give 57%.
        return labelled("Combined supply and readiness:", (readiness + unit->supply) / 2, "%");
    }
    case 1: return labelled(UNIT_DISPLAY_ATTACK_HELP, getUnitDisplayStrength(unit, 1), ".");
    case 2: return labelled(UNIT_DISPLAY_DEFEND_HELP, getUnitDisplayStrength(unit, 4), ".");
    default: {
        // Keeps the class within the sixteen entries, 0 to 15, that may be looked up in the name
        // table.
        const int movementClass = std::clamp(getUnitMovementClass(unit, false), 0, 15);
        const char* name = movementClassNames[movementClass].get();
        return labelled(UNIT_DISPLAY_MOVE_HELP, shownMovementAllowance(unit), "")
            .append(" (")
            .append(name != nullptr ? name : "")
            .append(").");
    }
    }
}

}  // namespace

bool unitBoxHoverTexts(const ClassicUnitBox& box, int x, int y, std::string& line1, std::string& line2)
{
    CUnitType* unit = selectedUnit;
    line2 = unitIdentityText(CURRENT_UNIT_STRING, getUnitFullName(unit));
    int row = 0;
    const int column = unitBoxIconColumnAt(box, x, y, row);
    if (column == 0) {
        line1 = leftColumnText(unit, row);
        return true;
    }
    // The switch text belongs to the unit under the pointer, while line2 names the selected unit.
    // A unit not of the side to move falls through to the general help and false.
    if (column == 1) {
        CUnitType* under = unitAtStackPoint(box, x, y);
        if (ofSideToMove(under)) {
            line1 = unitBoxTransportText(under, row);
            return true;
        }
    }
    line1 = isGameInPlay() && advancedRulesAreOff() ? SIMPLE_UNIT_DISPLAY_HELP : UNIT_DISPLAY_HELP;
    return false;
}

bool unitBoxHoverTexts(std::string& line1, std::string& line2)
{
    // The hover texts describe where the window procedure last saw the pointer.
    return unitBoxHoverTexts(classicUnitBox, cursorPos.x, cursorPos.y, line1, line2);
}

bool stackHoverTexts(ClassicUnitBox& box, int x, int y, std::string& line1, std::string& line2)
{
    if (!unitBoxContains(box, x, y))
        return false;
    CUnitType* unit = unitAtStackPoint(box, x, y);
    // Drawing updates displayedUnit, so resting on the same counter does not draw again. A point
    // in the box but off the counters yields the selected unit and turns the box back to it.
    if (unit != displayedUnit)
        drawUnitBox(box, unitHasEquipment(unit) ? unit : selectedUnit, true);
    // The box may already have switched to the other unit at this point; false only means that the
    // stack texts do not apply.
    if (unit == selectedUnit || !isUnitInTable(unit) || unitForce(unit) != unitForce(selectedUnit))
        return false;
    line1 = STACK_DISPLAY_HELP;
    line2 = unitIdentityText(STACKED_UNIT_STRING, getUnitFullName(unit));
    return true;
}

bool stackHoverTexts(std::string& line1, std::string& line2)
{
    return stackHoverTexts(classicUnitBox, cursorPos.x, cursorPos.y, line1, line2);
}

void classicUnitBoxHoverTexts(std::string& line1, std::string& line2)
{
    if (!stackHoverTexts(line1, line2))
        unitBoxHoverTexts(line1, line2);
}

bool unitBoxClick(ClassicUnitBox& box, int x, int y, int button)
{
    if (!unitBoxContains(box, x, y))
        return false;
    CUnitType* under = unitAtStackPoint(box, x, y);
    // Picking another unit of the stack uses up the click, so the icon columns beneath are not
    // tried.
    if (under != selectedUnit && isUnitInTable(under) && unitForce(under) == unitForce(selectedUnit)) {
        selectUnit(under, true, true);
        // An offset of 27 lies within the first counter's 30 pixels, so the pointer ends up over
        // that counter.
        warpCursor(box.stackX + 27, box.stackY + 27);
        return true;
    }
    int row = 0;
    const int column = unitBoxIconColumnAt(box, x, y, row);
    CUnitType* unit = selectedUnit;
    if (column == 0) {
        panel_hook::openUnitDialog(unit);
        return true;
    }
    if (column == 1 && ofSideToMove(unit)) {
        // When neither boarding nor leaving is possible, the click goes on to the plain left or
        // right button action below.
        if (unitBoxTransportAction(unit, row)) {
            drawUnitBox(box, unit, true);
            redrawAroundHex(unit->column, unit->row);
            refreshHoverStatus(nullptr, true);
            return true;
        }
    }
    // Left centres the map on the unit. Right opens its dialog, except in play with the advanced
    // rules off.
    if (button == 0) {
        if (isUnitInTable(unit))
            centerMapOnHex(unit->column, unit->row);
    } else if (!isGameInPlay() || !advancedRulesAreOff()) {
        panel_hook::openUnitDialog(unit);
    }
    return true;
}

bool unitBoxClick()
{
    const ClientPoint p = mousePosition();
    return unitBoxClick(classicUnitBox, p.x, p.y, lastClickButton == 0 ? 0 : 1);
}
