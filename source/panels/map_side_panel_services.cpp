// The map-side panels at the shell's events.
#include "panels/map_side_panel_services.h"

#include "panels/unit_view_panels.h"
#include "model/program_state.h"
#include "model/stand_in_calls.h"
#include "panels/map_panel_manager.h"
#include "panels/status_line.h"
#include "panels/warfare_panels.h"

namespace {

void markShownDirty(BaseDialog* panel)
{
    if (panel != nullptr && panel->visible)
        panel->dirty = true;
}

}  // namespace

// Opening alone leaves the panel hidden; the refresh after it makes the standard set visible and
// places it.
void createStatusLinePanel()
{
    openStatusLinePanel();
    refreshMapPanels(true);
}

void flagMapSidePanelsForRedraw()
{
    markShownDirty(mapPanelSlots.oldUnitView.get());
    markShownDirty(mapPanelSlots.unitViewNew.get());
}

// The slots must be emptied before opening, because openMapPanel returns early for a panel still
// on the stack. The new panels start hidden, so the caller has to show the ones it wants.
void reopenMapSidePanelsIfIncomplete()
{
    if (!mapPanelsIncomplete())
        return;
    closeMapPanels();
    openMapPanels();
}

void showEntryScreenPanel()
{
    // The reset comes first because it hides the status line too; showStatusLinePanel then finds
    // it hidden and draws it again.
    resetMapPanels(true);
    showStatusLinePanel();
}

void showStatusLinePanel()
{
    const std::shared_ptr<MapPanelStatusLine> panel = statusLinePanel();
    if (panel == nullptr || panel->visible)
        return;
    panel->visible = true;
    panel->dirty = true;
    panel->RefreshDialog();
}
void refreshWarfarePanel()
{
    const std::shared_ptr<MapPanelWarfare>& panel = mapPanelSlots.warfare;
    if (panel == nullptr || !panel->visible)
        return;
    panel->buildPanels();
    panel->dirty = true;
    panel->RefreshDialog();
}

void fitMapPanelsToLayout()
{
    switch (programState) {
    case kStatePlay:
    case kStateMovePlanning:
        // With the ten in place nothing is touched here. After a reopening the refresh is needed,
        // since the new panels are all hidden.
        if (mapPanelsIncomplete()) {
            reopenMapSidePanelsIfIncomplete();
            refreshMapPanels(true);
        }
        break;
    case kStateReplay:
        reopenMapSidePanelsIfIncomplete();
        resetMapPanels(true);
        showStatusLinePanel();
        break;
    default: break;
    }
}
