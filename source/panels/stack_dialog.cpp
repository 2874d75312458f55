// The group composition dialog of one hex.
#include "panels/stack_dialog.h"

#include "model/unit_relations.h"
#include "engine/spotting.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/main_window_messages.h"
#include "graphics/map_geometry.h"
#include "mapview/map_option_commands.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "mapview/unit_counters.h"
#include "panels/unit_view_panels.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/group_composition.h"
#include "panels/hex_stack_dialog.h"
#include "panels/map_panel_manager.h"
#include "panels/map_side_panel_services.h"
#include "panels/panel_lookup.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>

namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kKeyC = 67;
constexpr int kExitButtonId = -27;
constexpr int kStrengthIconsImage = 1207;
constexpr int kMovementIconsImage = 1206;
constexpr int kUnitViewPanelId = 38;
constexpr int kStackPanelId = 37;
constexpr int kHugeCounters = 5;
constexpr const char* kOwnHexHelp = "Left click to make this the current unit. Right click for options.";

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, -1, -1, 0, name));
}

// The unit under a point of the drawing area, whoever owns the hex; null when none.
CUnitType* unitAtCell(int column, int row, int x, int y)
{
    // The list index doubles as the cell index here and in drawStack, so both must walk
    // shownStackUnits in the same order or the mouse would pick a different unit than the one
    // drawn.
    const std::vector<CUnitType*> units = shownStackUnits(column, row);
    for (std::size_t i = 0; i < units.size(); ++i)
        if (stackCellHitBox(static_cast<int>(i)).contains(x, y))
            return units[i];
    return nullptr;
}

void refreshShownPanel(int dialogId)
{
    // Does nothing when the panel is absent, modal or hidden.
    if (auto panel = findPanelById(dialogId); panel != nullptr && panel->visible)
        panel->RefreshDialog(true);
}

}  // namespace

// All three conditions must hold: in play with view mode 1, icon kinds 1, 2, 3 and 5 get the
// button, while kind 4 does not, and view modes 2 and 3 refuse it for every kind.
bool stackDialogOffersIconButton(int state, int viewMode, int iconKind)
{
    const bool state2d = state == kStatePlay || state == kStateDeploymentEditor || state == kStateReplay ||
                         state == kStateMovePlanning;
    const bool view2d = viewMode != 2 && viewMode != 3;
    const bool kind = (iconKind >= 1 && iconKind <= 3) || iconKind == 5;
    return state2d && view2d && kind;
}

// The dialog stays bound to this hex for its whole life. Drawing, hovering, dragging and clicking
// each ask again for the hex's units, so no unit pointer is kept between events and a changed
// stack shows at the next drawing.
StackDialogNew::StackDialogNew(int column, int row)
    : BaseDialog({.refreshPanelsOnClose = true, .anchorAtSelectedUnit = true}), hexColumn(column), hexRow(row)
{
    showCloseBox = false;
}

void StackDialogNew::buildPanels()
{
    // A second call keeps the existing tree, and with it the drawArea pointer and the handlers set
    // below.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, dialogName(kDialogId).data());

    StaticStackPanel* top = addPanel(*root, true, 0, "topPanel");
    top->setPreferredSize(kSizeFromContent, kSizeStretch);
    StaticStackPanel* titleColumn = addPanel(*top, false, 7, "topPanel");
    titleColumn->setPreferredSize(kSizeFromContent, kSizeStretch);
    auto* title = titleColumn->addChildPanel(new TitleComponent(2, TitleFont, "Title", STACK_TITLE_STRING));
    title->updateTextSize(-1, 1, -1, -1);
    titleColumn->addChildPanel(new TopFixedDividerComponent());

    StaticStackPanel* middle = addPanel(*root, true, 0, nullptr);
    auto* area = middle->addChildPanel(new CustomDrawComponent());
    area->setLayout(-1, 0, -1, -1, 300, 200);
    // The four handlers capture a bare this, so the draw area must not outlive the dialog. They
    // only pass the event on to the member functions.
    area->drawFunction = [this](CustomDrawComponent* c, int x, int y) { drawStack(*c, x, y); };
    area->onHoverTest = [this](int x, int y) { return hover(x, y); };
    area->onDrag = [this](int, int x, int y, bool*) { return drag(x, y); };
    area->onClick = [this](int button, int x, int y, bool*) { return click(button, x, y); };
    drawArea = area;

    root->addChildPanel(new BottomFixedDividerComponent(1));
    buildButtonRow(*addPanel(*root, true, 0, nullptr));
}

// Runs at the first build and again after each click on the icon button, since the new icon kind
// may need another picture or no button at all.
void StackDialogNew::buildButtonRow(BaseStackPanel& row)
{
    // Focus is released before the children are removed, so that input is not left with a button
    // that is about to go.
    releaseInputFocus();
    row.children.clear();
    const int kind = mapOptions.unitIconKind;
    if (stackDialogOffersIconButton(programState, mapViewMode(), kind)) {
        // Kind 5 gets the movement picture and help; of the offered kinds, 1 to 3 get the strength
        // ones.
        const bool strengths = kind != 5;
        auto* icons =
            row.addChildPanel(new StandardLargeButtonComponent(strengths ? kStrengthIconsImage : kMovementIconsImage, false));
        icons->setToolTipText(UNIT_ICON_MODE_HELP);
        icons->setToolTipStatus(strengths ? UNIT_ICONS_STRENGTH_HELP : UNIT_ICONS_MOVEMENT_HELP);
        BaseStackPanel* rowPanel = &row;
        icons->clickAction = [this, rowPanel](int, bool* playSound) {
            cycleUnitIconMode();
            buildButtonRow(*rowPanel);
            RefreshDialog();
            // Marks the screen dirty and posts the present message, so the copy to the window
            // waits for the message loop instead of happening inside the click.
            screenDirty = 1;
            platform::postMessage(mainWindow, kMsgPresent);
            *playSound = true;
            return true;
        };
    }
    auto* exit = row.addChildPanel(new StandardLargeButtonComponent(0, false));
    exit->setLayout(kExitButtonId, 7, -1, -1, 50, 50);
    // Escape, Enter and C all act as the exit button, which matters because the constructor turns
    // the close box off.
    for (int key : {kEscape, kEnter, kKeyC})
        exit->addHotKey(key);
    exit->setToolTipText(STANDARD_DONE_HELP);
    exit->setToolTipStatus(EXIT_INFO);
    exit->clickAction = [](int, bool*) {
        closeDialog(nullptr, 0, 0);
        return true;
    };
}

void StackDialogNew::drawStack(const CustomDrawComponent& area, int originX, int originY) const
{
    // Leaves the area without counters when the hex is off the map or not spotted by the side to
    // move.
    if (!isOnMap(hexColumn, hexRow) || !hexSpottedState(hexColumn, hexRow, currentSide))
        return;
    // Cell origins are relative to the draw area, so its position in the dialog and its own offset
    // are added once here.
    const int x0 = originX + area.x + area.offsetX;
    const int y0 = originY + area.y + area.offsetY;
    // Units of the other side show their details only where the side to move sees the hex.
    const bool seen = isHexVisibleToSide(hexColumn, hexRow, currentSide);
    const std::vector<CUnitType*> units = shownStackUnits(hexColumn, hexRow);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const StackCellOrigin cell = stackCellCounterOrigin(static_cast<int>(i));
        const int x = x0 + cell.x;
        const int y = y0 + cell.y;
        CUnitType* unit = units[i];
        // Units of another force are drawn with the hex's visibility passed along and then
        // skipped, so they never get a cooperation mark.
        if (unitForce(unit) != currentSide) {
            drawUnitCounter(unit, x, y, seen, false, kHugeCounters, false, false);
            continue;
        }
        drawUnitCounter(unit, x, y, true, false, kHugeCounters, false, false);
        // The relation is measured against the first unit of the stack and clamped to 0 to 2,
        // because it selects one of three 48-pixel rows in the marks picture: relation 1 reads
        // from row offset 48, and a value of 4 becomes 2 and reads from 96.
        const int relation = std::clamp(unitRelation(unit, units.front()), 0, 2);
        UberBitmap& marks = largeCooperationMarks();
        // The marks picture is loaded the first time it is needed.
        if (!marks.hasImage())
            marks.Make(marks.baseName(), "");
        // The mark hangs off the counter's origin: for a counter at (100, 50) it is drawn at (149,
        // 40), 28 wide and 48 high.
        if (platform::DrawContext* dc = currentDrawContext())
            drawStandardBitmap(*dc, x + 49, y - 10, 28, 48, marks, 0, 48 * relation, false, kSizeKindPlain);
    }
}

bool StackDialogNew::hover(int x, int y)
{
    CUnitType* unit = unitAtCell(hexColumn, hexRow, x, y);
    if (unit == nullptr || drawArea == nullptr)
        return false;
    // An unseen hex gives away only the unit type, never the full name.
    drawArea->setToolTipStatus(isHexVisibleToSide(hexColumn, hexRow, currentSide) ? getUnitFullName(unit)
                                                                                    : getUnitTypeText(unit));
    if (stackHexIsOwn(hexColumn, hexRow))
        drawArea->setToolTipText(kOwnHexHelp);
    // The side panels follow the mouse, but only once the screen layout has been set up.
    if (screenLayout.screenLayoutReady != 0)
        updateUnitPanels(unit);
    return true;
}

// Takes each movement of a drag. The first call fixes dragFrom and later ones move only dragTo: a
// drag from position 0 across 1 to 2 ends with 0 and 2, which click then hands to reorderHexStack.
bool StackDialogNew::drag(int x, int y)
{
    if (!stackHexIsOwn(hexColumn, hexRow))
        return false;
    const int position = stackPositionAt(hexColumn, hexRow, x, y);
    if (draggingCounter == 0) {
        draggingCounter = 1;
        dragFrom = position;
    }
    dragTo = position;
    return true;
}

bool StackDialogNew::click(int button, int x, int y)
{
    auto keep = shared_from_this();  // a refresh below may run any message
    if (button == 0 && draggingCounter != 0) {
        // The drag is ended before the reorder and refresh, so a message handled during them does
        // not find it still running.
        draggingCounter = 0;
        reorderHexStack(hexColumn, hexRow, dragFrom, dragTo, true);
        refreshTopDialog();
        return true;
    }
    if (button == 0) {
        CUnitType* unit = unitAtCell(hexColumn, hexRow, x, y);
        // A left click beside the counters or on a hex that is not the side's own still counts as
        // handled, but changes nothing.
        if (unit == nullptr || !stackHexIsOwn(hexColumn, hexRow))
            return true;
        // The current unit changes only within the same force; the redraw below happens either
        // way.
        if (unitForce(unit) == unitForce(selectedUnit))
            selectUnit(unit, false, true);
        RefreshDialog();
        presentDialog();
        presentScreen(false, true);
        updateDialogHover();
        return true;
    }
    // Any button other than 0 arrives here and switches the unit view panel, wherever the mouse is
    // in the area. The map is redrawn first, then the two side panels that may be showing.
    toggleUnitViewPanel();
    redrawMap();
    refreshShownPanel(kUnitViewPanelId);
    refreshShownPanel(kStackPanelId);
    return true;
}
