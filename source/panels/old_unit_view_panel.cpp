// The older unit panel.
#include "panels/old_unit_view_panel.h"

#include "panels/panel_hooks.h"
#include "engine/unit_selection.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "panels/map_panel_manager.h"
#include "text/game_text.h"
#include "ui/decorations.h"
#include "ui/stack_panels.h"

namespace {

// Texts of the status and tooltip lines hold at most this many characters.
constexpr std::size_t kHoverTextLength = 131;

bool withEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && unitHasEquipment(unit);
}

// Another unit than the selected one, of its force.
bool groupedWithSelected(const CUnitType* unit)
{
    return unit != selectedUnit && isUnitInTable(unit) && isUnitInTable(selectedUnit) &&
           unitForce(unit) == unitForce(selectedUnit);
}

std::string cut(std::string text)
{
    if (text.size() > kHoverTextLength)
        text.resize(kHoverTextLength);
    return text;
}

}  // namespace

OldMapPanelUnitView::OldMapPanelUnitView() : BaseDialog(mapPanelSettings(2))
{
    modal = false;
    showCloseBox = false;
    unitBox.columnWidth = 36;
    unitBox.rowHeight = 16;
}

// Only records the unit and marks the panel; drawing is left to refreshIfShown or a later refresh.
// Setting the same unit again does not mark it, so a change within that unit needs its own
// refresh.
void OldMapPanelUnitView::setUnit(CUnitType* unit)
{
    if (unit == shownUnit)
        return;
    shownUnit = unit;
    dirty = true;
}

void OldMapPanelUnitView::refreshIfShown()
{
    if (visible)
        RefreshDialog(true);
}

void OldMapPanelUnitView::buildPanels()
{
    if (root != nullptr)
        return;
    makeMapPanelRoot(*this, 4);
    auto* column = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 2, nullptr));
    auto* row = column->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, nullptr));
    drawArea = row->addChildPanel(new CustomDrawComponent());
    drawArea->setLayout(-1, 0, -1, -1, kBoxWidth, kBoxHeight);
    drawArea->drawFunction = [this](CustomDrawComponent* area, int x, int y) { drawBox(*area, x, y); };
    drawArea->onHoverTest = [this](int x, int y) { return hover(x, y); };
    drawArea->onClick = [this](int button, int x, int y, bool*) { return click(button, x, y); };
}

// Remembers where the area was drawn. hover() and click() add these values to their relative
// points, so they depend on a visible draw having happened before.
void OldMapPanelUnitView::drawBox(const CustomDrawComponent& area, int originX, int originY)
{
    if (!visible)
        return;
    areaX_ = originX + area.x + area.offsetX;
    areaY_ = originY + area.y + area.offsetY;
    unitBox.box = LayoutRect{areaX_, areaY_, kBoxWidth, kBoxHeight};
    // A shown unit that has left the table or has no equipment gives way to the selected unit.
    drawUnitBox(unitBox, withEquipment(shownUnit) ? shownUnit : selectedUnit, false);
}

bool OldMapPanelUnitView::hover(int x, int y)
{
    const int px = areaX_ + x;
    const int py = areaY_ + y;
    std::string title;
    std::string text;
    bool handled = false;
    CUnitType* under = unitBoxContains(unitBox, px, py) ? unitAtStackPoint(unitBox, px, py) : nullptr;
    if (under != nullptr && groupedWithSelected(under)) {
        title = unitIdentityText(STACKED_UNIT_STRING, getUnitFullName(under));
        text = STACK_DISPLAY_HELP;
        handled = true;
        // The grouped unit under the mouse is shown in the box.
        if (withEquipment(under) && under != displayedUnit) {
            // The test above compares with displayedUnit, setUnit with shownUnit. When `under` is
            // already the shown unit, setUnit does nothing, and the panel is drawn again only if
            // it was dirty before.
            setUnit(under);
            if (dirty)
                refreshIfShown();
            presentScreen(false, false);
        }
    } else {
        handled = unitBoxHoverTexts(unitBox, px, py, text, title);
    }
    // Cut before the comparison: the stored texts are cut too, so an uncut text of 140 characters
    // would never equal its stored 131 and would renew the tooltip at each move.
    title = cut(title);
    text = cut(text);
    if (title == lastTitle && text == lastText)
        return handled;
    lastTitle = title;
    lastText = text;
    if (root != nullptr)
        root->setDefaultToolTips(lastTitle, lastText);
    return handled;
}

// Tries the targets in a fixed order: a counter of the stack picture, the unit dialog's icon
// column, the transport column, and last the box as a whole, where the button decides.
bool OldMapPanelUnitView::click(int button, int x, int y)
{
    const int px = areaX_ + x;
    const int py = areaY_ + y;
    if (!unitBoxContains(unitBox, px, py))
        return true;
    // The click acts on the selected unit even while hovering has put another unit of the stack in
    // the box.
    CUnitType* unit = selectedUnit;
    // A counter of the stack picture of the selected unit's force is selected; a counter of the
    // other force changes nothing and the click goes on as a click on the box.
    CUnitType* under = unitAtStackPoint(unitBox, px, py);
    if (groupedWithSelected(under)) {
        selectUnit(under, true, true);
        setUnit(under);
        refreshIfShown();
        copyScreenToWindow(false);
        return true;
    }
    int row = 0;
    const int column = unitBoxIconColumnAt(unitBox, px, py, row);
    // Column 0 opens the unit dialog with either button and under any rules; the rules test
    // further down does not apply to it.
    if (column == 0) {
        panel_hook::openUnitDialog(unit);
        return true;
    }
    // The transport call stands last because it carries out the action: a unit outside the table
    // or of the side not to move never reaches it. When it returns false, the click goes on as one
    // on the box.
    if (column == 1 && isUnitInTable(unit) && unitForce(unit) == currentSide && unitBoxTransportAction(unit, row)) {
        setUnit(selectedUnit);
        refreshIfShown();
        redrawMap();
        copyScreenToWindow(false);
        return true;
    }
    // Button 0 centres the map on the unit. Another button opens the unit dialog in play with the
    // advanced rules on, or outside play with them off; in the remaining two cases the box returns
    // to the selected unit, for example after hovering had changed it.
    if (button == 0) {
        if (isUnitInTable(unit))
            centerMapOnHex(unit->column, unit->row);
        redrawMap();
    } else if (isGameInPlay() ? !advancedRulesAreOff() : advancedRulesAreOff()) {
        // Simple rules in play open no unit dialog, as on the other unit panels.
        panel_hook::openUnitDialog(unit);
    } else {
        setUnit(unit);
        refreshIfShown();
    }
    return true;
}
