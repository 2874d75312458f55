// Incomplete: the map-side panels arrive with their own work; until then the status-line panel
// is the only one.
#include "panels/map_side_panel_services.h"

#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "panels/status_line.h"

void createStatusLinePanel() { openStatusLinePanel(); }
void flagMapSidePanelsForRedraw() { noteStandInCall("flagMapSidePanelsForRedraw"); }
void placeMapSidePanels() { noteStandInCall("placeMapSidePanels"); }
void reopenMapSidePanelsIfIncomplete()
{
    noteStandInCall("reopenMapSidePanelsIfIncomplete");
    // The status line over the map goes with the map-only layout.
    openStatusLinePanel();
    if (screenLayout.frameworkPanelsOn != 0)
        showStatusLinePanel();
}
void showEntryScreenPanel() { noteStandInCall("showEntryScreenPanel"); }
void closeMapSidePanels()
{
    noteStandInCall("closeMapSidePanels");
    closeStatusLinePanel();
}
void hideMapSidePanels() { noteStandInCall("hideMapSidePanels"); }
void refreshMapSidePanels(bool) { noteStandInCall("refreshMapSidePanels"); }
void resetMapSidePanels(bool) { noteStandInCall("resetMapSidePanels"); }
void showStatusLinePanel()
{
    const std::shared_ptr<MapPanelStatusLine> panel = statusLinePanel();
    if (panel == nullptr || panel->visible)
        return;
    panel->visible = true;
    panel->dirty = true;
    panel->RefreshDialog();
}
void refreshWarfarePanel() { noteStandInCall("refreshWarfarePanel"); }
