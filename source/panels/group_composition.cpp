// The group composition grid of a hex and the reordering of a hex stack.
#include "panels/group_composition.h"

#include "model/unit_relations.h"
#include "engine/spotting.h"
#include "engine/unit_selection.h"
#include "graphics/bitmap_drawing.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_layout.h"
#include "graphics/standard_bitmaps.h"
#include "mapview/unit_counters.h"
#include "base/game_host.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_texts.h"
#include "panels/unit_panel_routing.h"
#include "platform/main_window.h"
#include "platform/messages.h"
#include "ui/base_dialog.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

// Shows the units of a hex as a grid of counters and lets the side to move change their order.
// hexStackUnits turns the linked chain of a hex into a vector, and positions in it drive the
// drawing, the hit tests and the swap alike. A drag keeps its start and latest position in the
// component; the left click event that ends it hands both to reorderHexStack, which rewrites the
// chain and the hex head before it selects the new top unit. Without a drag, a left click can
// select the unit under the pointer.
constexpr const char* kOwnHexHelp = "Left click to make this the current unit. Right click for options.";

void logStack(const char* what, int from, int to, bool logUnits, const std::vector<CUnitType*>& units)
{
    GameHost& host = gameHost();
    host.logLine("General  :", std::string(what).append(" ").append(std::to_string(from)).append("/").append(
                                   std::to_string(to)));
    if (!logUnits)
        return;
    for (const CUnitType* unit : units)
        host.logLine("General  :", std::string("swap ").append(unitName(unit)));
}

}  // namespace

GroupCellBox groupCellHitBox(int position)
{
    // Positions fill one row before the next begins: position kGroupColumns has remainder 0 and
    // quotient 1, so its box starts at left 4 and top kGroupCellHeight + 5.
    const int left = (position % kGroupColumns) * kGroupCellWidth + 4;
    const int top = (position / kGroupColumns) * kGroupCellHeight + 5;
    return {left, top, left + 31, top + 31};
}

GroupCellOrigin groupCellCounterOrigin(int position)
{
    // Lies two pixels above the hit box of the same position; changing one offset alone shifts
    // picture and click area apart.
    return {(position % kGroupColumns) * kGroupCellWidth + 4, (position / kGroupColumns) * kGroupCellHeight + 3};
}

std::vector<CUnitType*> hexStackUnits(int column, int row)
{
    std::vector<CUnitType*> units;
    if (!isOnMap(column, row))
        return units;
    // A chain A, B, C that links back to A yields A, B, C: the fourth insert fails, the loop is
    // reported and the walk stops. Without the set it would not end.
    std::unordered_set<const CUnitType*> seen;
    for (CUnitType* u = unitAt(hexUnitHead[hexIndex(column, row)]); isUnitInTable(u); u = getNextUnitInHex(u)) {
        if (!seen.insert(u).second) {
            reportCircularStack(u);
            break;
        }
        units.push_back(u);
    }
    return units;
}

void reorderHexStack(int column, int row, int from, int to, bool logUnits)
{
    if (from == -1 || to == -1)
        return;
    std::vector<CUnitType*> units = hexStackUnits(column, row);
    logStack("Before swap", from, to, logUnits, units);
    const int count = static_cast<int>(units.size());
    // Runs after the first log line, so a position outside the stack still leaves a trace there.
    // An empty stack fails here for every position, which keeps units.front() valid below.
    if (from < 0 || to < 0 || from >= count || to >= count)
        return;
    // With A, B, C, D, from 0 and to 2, the order becomes C, B, A, D; units between the two
    // positions keep their places.
    std::swap(units[static_cast<std::size_t>(from)], units[static_cast<std::size_t>(to)]);
    // The whole chain is relinked, so nothing past the ninth unit drops out of the hex, and a
    // chain that circled ends now.
    for (std::size_t i = 0; i < units.size(); ++i)
        setNextUnitInStack(units[i], i + 1 < units.size() ? units[i + 1] : nullUnit);
    // The head has to follow the relinking: entered at the old top, the chain would miss the units
    // that now stand above it.
    hexUnitHead[hexIndex(column, row)] = static_cast<std::int16_t>(getUnitIndex(units.front()));
    logStack("Before MakeCurrent", from, to, logUnits, units);
    selectUnit(units.front(), false, true);
    logStack("After swap", from, to, logUnits, units);
}

GroupCompositionComponent::GroupCompositionComponent(BaseDialog* owner, CUnitType* unit, bool known)
    : BaseComponent("groupComposition"), owner(owner), ownerUnit(unit), ownerKnows(known)
{
    setPreferredSize(kGroupCompositionWidth, kGroupCompositionHeight);
    // The callbacks capture this, so the component must stay alive and at the same address while
    // they can be called.
    onHoverTest = [this](int x, int y) { return hover(x, y); };
    onDrag = [this](int, int x, int y, bool*) { return drag(x, y); };
    onClick = [this](int button, int x, int y, bool*) { return click(button, x, y); };
}

bool GroupCompositionComponent::hexIsOwn() const
{
    if (!isOnMap(hexColumn, hexRow))
        return false;
    // The top unit alone decides for the whole stack.
    return unitForce(unitAt(hexUnitHead[hexIndex(hexColumn, hexRow)])) == currentSide;
}

void GroupCompositionComponent::draw(int parentX, int parentY, int layer)
{
    if (layer != drawLayer || !visible || !isOnMap(hexColumn, hexRow))
        return;
    if (!hexSpottedState(hexColumn, hexRow, currentSide))
        return;
    const bool seen = isHexVisibleToSide(hexColumn, hexRow, currentSide);
    const std::vector<CUnitType*> units = hexStackUnits(hexColumn, hexRow);
    if (units.empty())
        return;
    // The grid is drawn from the component's own place, so the counters lie under their hit boxes.
    const int originX = parentX + left();
    const int originY = parentY + top();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const GroupCellOrigin cell = groupCellCounterOrigin(static_cast<int>(i));
        const int x = originX + cell.x;
        const int y = originY + cell.y;
        CUnitType* unit = units[i];
        // Units of another side take the visibility of the hex as their flag and get no relation
        // mark; own units are drawn with the flag set.
        if (unitForce(unit) != currentSide) {
            drawUnitCounter(unit, x, y, seen, false, 0, false, false);
            continue;
        }
        drawUnitCounter(unit, x, y, true, false, 0, false, false);
        // The result picks a strip 24 pixels high, so 0, 1 and 2 start at 0, 24 and 48, and a
        // relation of 5 is drawn as 2. The top unit is the reference, so a new top can change the
        // marks.
        const int relation = std::clamp(unitRelation(unit, units.front()), 0, 2);
        if (platform::DrawContext* dc = currentDrawContext())
            drawStandardBitmap(*dc, x + 33, y + 2, 14, 24, combatViewStuffBitmap, 0, relation * 24, false,
                               kSizeKindPlain);
    }
}

CUnitType* GroupCompositionComponent::unitAtCell(int x, int y) const
{
    const std::vector<CUnitType*> units = hexStackUnits(hexColumn, hexRow);
    for (std::size_t i = 0; i < units.size(); ++i)
        if (groupCellHitBox(static_cast<int>(i)).contains(x, y))
            return units[i];
    return nullptr;
}

int GroupCompositionComponent::unitAtPointer(int x, int y) const
{
    // A foreign hex gives -1, which reorderHexStack ignores, so its stack cannot be reordered from
    // here.
    if (!hexIsOwn())
        return -1;
    const int count = static_cast<int>(hexStackUnits(hexColumn, hexRow).size());
    for (int i = 0; i < count; ++i)
        if (groupCellHitBox(i).contains(x, y))
            return i;
    return -1;
}

bool GroupCompositionComponent::hover(int x, int y)
{
    CUnitType* unit = unitAtCell(x, y);
    if (unit == nullptr)
        return false;
    setToolTipStatus(isHexVisibleToSide(hexColumn, hexRow, currentSide) ? getUnitFullName(unit)
                                                                          : getUnitTypeText(unit));
    const bool own = hexIsOwn();
    if (own)
        setToolTipText(kOwnHexHelp);
    // Last: showing the unit may rebuild the owner's tree, this component with it.
    if (screenLayout.screenLayoutReady != 0)
        updateUnitPanels(unit);
    return true;
}

bool GroupCompositionComponent::drag(int x, int y)
{
    if (!hexIsOwn())
        return false;
    // Only the first drag event sets the start; later ones move just the target. Dragging from
    // cell 2 to cell 0 ends as from 2, to 0, and a last position outside the filled cells leaves
    // -1, so nothing is swapped.
    if (draggingCounter == 0) {
        draggingCounter = 1;
        dragFrom = unitAtPointer(x, y);
    }
    dragTo = unitAtPointer(x, y);
    return true;
}

bool GroupCompositionComponent::click(int button, int x, int y)
{
    // Held in a local because selecting or showing a unit may rebuild the tree this component
    // belongs to; after those calls only locals are used.
    BaseDialog* const ownerDialog = owner;
    if (button == 0 && draggingCounter != 0) {
        draggingCounter = 0;
        const int column = hexColumn;
        const int row = hexRow;
        reorderHexStack(column, row, dragFrom, dragTo, false);
        // The map shows the new top counter; the panel the new order.
        redrawAroundHex(column, row);
        refreshTopDialog();
        if (ownerDialog != nullptr && ownerDialog->visible && !ownerDialog->modal)
            ownerDialog->RefreshDialog(true);
        return true;
    }
    if (button == 0) {
        CUnitType* unit = unitAtCell(x, y);
        if (unit == nullptr || !hexIsOwn())
            return true;
        if (unitForce(unit) == unitForce(selectedUnit))
            selectUnit(unit, false, true);
        if (ownerDialog != nullptr) {
            ownerDialog->RefreshDialog(true);
            ownerDialog->presentDialog();
        }
        presentScreen(false, true);
        postToMainWindow(platform::WM_MOUSEMOVE);
        return true;
    }
    switchUnitPanelDisplay();
    return true;
}
