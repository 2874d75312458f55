// The ten map-side panels as one set: slots, open and close orders, the standard set, the layout
// switches and the re-placement after a resize.
#include "panels/map_panel_manager.h"

#include "panels/unit_view_panels.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "panels/button_bar.h"
#include "panels/elements_panels.h"
#include "panels/microview_panels.h"
#include "panels/status_line.h"
#include "panels/unit_stack_panel.h"
#include "panels/unit_view_panel.h"
#include "panels/warfare_panels.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/stack_panels.h"

#include <algorithm>

namespace {

// Panels still held at exit end while the dialog stack they take themselves off still exists:
// the stack is made first, so it goes last.
MapPanelSlots& slotsEndingBeforeTheStack()
{
    dialogStack();
    static MapPanelSlots slots;
    return slots;
}

}  // namespace

MapPanelSlots& mapPanelSlots = slotsEndingBeforeTheStack();
int groupCompositionMode = 0;

namespace {

// The map-side panels never move the pointer: no button carries this picture.
constexpr int kPanelPointerTarget = 2012;
// The warfare panel joins the standard set only on client areas at least this high.
constexpr int kWarfarePanelMinHeight = 768;

// Each flag change skips an empty slot: the set may be incomplete when a caller gets here.
void setShown(const std::shared_ptr<BaseDialog>& panel, bool shown)
{
    if (panel != nullptr)
        panel->visible = shown;
}

void markDirty(const std::shared_ptr<BaseDialog>& panel)
{
    if (panel != nullptr)
        panel->dirty = true;
}

// The eight panels of the map-only layout that the classic layout and the editors hide.
void hideLayoutPanels()
{
    setShown(mapPanelSlots.statusLine, false);
    setShown(mapPanelSlots.unitViewNew, false);
    setShown(mapPanelSlots.stackPanel, false);
    setShown(mapPanelSlots.unitInfo, false);
    setShown(mapPanelSlots.buttons, false);
    setShown(mapPanelSlots.microview, false);
    setShown(mapPanelSlots.warfare, false);
    setShown(mapPanelSlots.oldUnitView, false);
}

}  // namespace

MapHex microviewStartHex()
{
    int slot = 0;
    if (isUnitInTable(selectedUnit) && isOnMap(selectedUnit->column, selectedUnit->row) &&
        firstEquipmentSlot(selectedUnit, false, slot))
        return MapHex{selectedUnit->column, selectedUnit->row};
    return mapViewCenterHex();
}

DialogSettings mapPanelSettings(int placementMode)
{
    DialogSettings s;
    s.restorePointerOnClose = false;
    s.modal = true;
    s.pointerTargetId = kPanelPointerTarget;
    s.placementMode = placementMode;
    s.draggable = true;
    return s;
}

bool mapPanelOnStack(std::shared_ptr<BaseDialog> panel)
{
    if (panel == nullptr)
        return false;
    const auto& stack = dialogStack();
    return std::find(stack.begin(), stack.end(), panel) != stack.end();
}

void closeMapPanelDialog(const std::shared_ptr<BaseDialog>& panel)
{
    // A panel already off the stack (every dialog closed before) has nothing left to close.
    if (mapPanelOnStack(panel))
        closeDialog(panel, 0, 0);
}

void makeMapPanelRoot(BaseDialog& panel, int frameStyle)
{
    panel.root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, frameStyle,
                                                    dialogName(panel.dialogId()).data());
    panel.root->paddingLeft -= 15;
    panel.root->paddingTop -= 15;
    panel.root->paddingRight -= 15;
    panel.root->paddingBottom -= 15;
}

void buildEmptyPanelRoot(BaseDialog& panel, int width, int height)
{
    if (panel.root != nullptr)
        return;
    makeMapPanelRoot(panel, 5);
    panel.root->addChildPanel(new BaseComponent("emptyPanel"))->setPreferredSize(width, height);
}

// ---- The panels this set opens itself ----

void openMainElementsPanel()
{
    openMapPanel<MapPanelButtonsElementsMain>(mapPanelSlots.elementsMain,
                                              [] { return std::make_shared<MapPanelButtonsElementsMain>(); });
}

void openElementsPanel()
{
    openMapPanel<MapPanelButtonsElements>(mapPanelSlots.elements,
                                          [] { return std::make_shared<MapPanelButtonsElements>(); });
}

void openWarfarePanel()
{
    openMapPanel<MapPanelWarfare>(mapPanelSlots.warfare, [] { return std::make_shared<MapPanelWarfare>(); });
}

void openMapStackPanel()
{
    openMapPanel<MapPanelStackPanel>(
        mapPanelSlots.stackPanel, [] { return std::make_shared<MapPanelStackPanel>(); },
        [](MapPanelStackPanel& panel) { panel.showUnit(selectedUnit); });
}

void openMicroviewPanel()
{
    openMapPanel<MapPanelMicroview>(mapPanelSlots.microview, [] {
        const MapHex start = microviewStartHex();
        return std::make_shared<MapPanelMicroview>(start.column, start.row, true);
    });
}

void closeMainElementsPanel() { closeMapPanel(mapPanelSlots.elementsMain); }
void closeElementsPanel() { closeMapPanel(mapPanelSlots.elements); }
void closeWarfarePanel() { closeMapPanel(mapPanelSlots.warfare); }
void closeMapStackPanel() { closeMapPanel(mapPanelSlots.stackPanel); }
void closeMicroviewPanel() { closeMapPanel(mapPanelSlots.microview); }

// ---- The set ----

void openMapPanels()
{
    // The order is the order on the dialog stack, and so each panel's place in its corner.
    openUnitViewPanel();
    openMapStackPanel();
    openWarfarePanel();
    openButtonsPanel();
    openMicroviewPanel();
    openStatusLinePanel();
    openMainElementsPanel();
    openElementsPanel();
    openOldUnitViewPanel();
    openUnitInfoPanel();
}

void closeMapPanels()
{
    closeUnitInfoPanel();
    closeOldUnitViewPanel();
    closeElementsPanel();
    closeMainElementsPanel();
    closeStatusLinePanel();
    closeMicroviewPanel();
    closeButtonsPanel();
    closeWarfarePanel();
    closeMapStackPanel();
    closeUnitViewPanel();
}

void refreshMapPanels(bool includeMainElements)
{
    MapPanelSlots& s = mapPanelSlots;
    if (includeMainElements)
        setShown(s.elementsMain, true);
    setShown(s.statusLine, true);
    setShown(s.oldUnitView, false);
    setShown(s.unitInfo, false);
    setShown(s.buttons, true);
    setShown(s.microview, true);
    // On a low client area the air war table would push the button bar off the map: it keeps
    // whatever its own switch made of it.
    if (screenSize.height >= kWarfarePanelMinHeight)
        setShown(s.warfare, true);
    if (groupCompositionMode != 0)
        setShown(s.stackPanel, true);
    else
        setShown(s.unitViewNew, true);
    // A panel the player dragged away goes back to its corner: placement reads no remembered place.
    for (const auto& dialog : std::vector<std::shared_ptr<BaseDialog>>(dialogStack()))
        if (dialog != nullptr && !dialog->modal)
            dialog->placeAsPanel();
    markDirty(s.statusLine);
    markDirty(s.buttons);
    markDirty(s.microview);
    markDirty(s.warfare);
    markDirty(s.unitViewNew);
    rebuildPanelSwitches();
}

void resetMapPanels(bool includeElements)
{
    if (includeElements) {
        setShown(mapPanelSlots.elements, false);
        setShown(mapPanelSlots.elementsMain, false);
    }
    hideLayoutPanels();
}

void forgetKeptCombatBars()
{
    savedUnitViewBars = SavedCombatBars{};
    savedStackPanelPips = SavedCombatBars{};
    // A panel built already keeps its bars through its rebuilds: they start empty as well.
    if (const auto& view = mapPanelSlots.unitViewNew)
        for (ProgressComponent* bar : {view->turnBar, view->combatBar})
            if (bar != nullptr)
                emptyBar(*bar);
    if (const auto& stack = mapPanelSlots.stackPanel)
        for (ProgressComponent* bar : {stack->turnPips, stack->roundPips})
            if (bar != nullptr)
                emptyBar(*bar);
}

bool mapPanelsIncomplete() { return dialogCount() != kMapPanelCount; }

void relayoutPanelsAfterResize()
{
    const std::vector<std::shared_ptr<BaseDialog>> dialogs = dialogStack();
    for (const auto& dialog : dialogs)
        if (dialog != nullptr)
            dialog->deleteBitmaps();
    // The status line's width follows the client area.
    if (const std::shared_ptr<MapPanelStatusLine>& line = mapPanelSlots.statusLine;
        line != nullptr && line->root != nullptr) {
        line->buildPanels();
        line->root->layoutTree();
    }
    for (const auto& dialog : dialogs)
        if (dialog != nullptr && dialog->root != nullptr)
            dialog->placeAsPanel();
    for (const auto& dialog : dialogs)
        if (dialog != nullptr)
            dialog->saveBackground();
    for (const auto& dialog : dialogs)
        if (dialog != nullptr)
            dialog->RefreshDialog(true);
}

// ---- The switches ----

bool toggleMapPanel(const std::shared_ptr<BaseDialog>& panel)
{
    if (panel != nullptr)
        panel->toggleVisible();
    rebuildPanelSwitches();
    redrawScreen();
    refreshNonModalDialogs(true);
    presentScreen(true, false);
    copyScreenToWindow(true, true);
    return true;
}

bool switchToClassicLayout()
{
    if (isGameInPlay()) {
        computePanelLayout();
        hideLayoutPanels();
        rebuildPanelSwitches();
    }
    redrawScreen();
    return true;
}

bool switchToFrameworkLayout()
{
    if (isGameInPlay()) {
        computeMapOnlyLayout();
        refreshMapPanels(false);
        rebuildPanelSwitches();
    }
    redrawScreen();
    return true;
}

void toggleUnitViewPanel()
{
    groupCompositionMode = groupCompositionMode == 0 ? 1 : 0;
    const std::shared_ptr<BaseDialog> shown =
        groupCompositionMode != 0 ? std::shared_ptr<BaseDialog>(mapPanelSlots.stackPanel) : mapPanelSlots.unitViewNew;
    const std::shared_ptr<BaseDialog> hidden =
        groupCompositionMode != 0 ? std::shared_ptr<BaseDialog>(mapPanelSlots.unitViewNew) : mapPanelSlots.stackPanel;
    if (hidden != nullptr)
        hidden->visible = false;
    if (shown != nullptr) {
        shown->visible = true;
        shown->dirty = true;
    }
    // The panel coming up shows the unit the other one was showing.
    const auto& view = mapPanelSlots.unitViewNew;
    const auto& stack = mapPanelSlots.stackPanel;
    if (groupCompositionMode != 0 && stack != nullptr && view != nullptr && view->shownUnit != nullptr)
        stack->showUnit(view->shownUnit);
    else if (groupCompositionMode == 0 && view != nullptr && stack != nullptr && stack->shownUnit != nullptr)
        view->setUnit(stack->shownUnit);
    redrawScreen();
    refreshNonModalDialogs(false);
    presentScreen(true, false);
}
