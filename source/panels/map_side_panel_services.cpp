// Incomplete: the map-side panels arrive with their own work; until then there are none.
#include "panels/map_side_panel_services.h"

#include "model/stand_in_calls.h"

void createStatusLinePanel() { noteStandInCall("createStatusLinePanel"); }
void flagMapSidePanelsForRedraw() { noteStandInCall("flagMapSidePanelsForRedraw"); }
void placeMapSidePanels() { noteStandInCall("placeMapSidePanels"); }
void reopenMapSidePanelsIfIncomplete() { noteStandInCall("reopenMapSidePanelsIfIncomplete"); }
void showEntryScreenPanel() { noteStandInCall("showEntryScreenPanel"); }
void closeMapSidePanels() { noteStandInCall("closeMapSidePanels"); }
void hideMapSidePanels() { noteStandInCall("hideMapSidePanels"); }
void refreshMapSidePanels(bool) { noteStandInCall("refreshMapSidePanels"); }
void resetMapSidePanels(bool) { noteStandInCall("resetMapSidePanels"); }
void showStatusLinePanel() { noteStandInCall("showStatusLinePanel"); }
void refreshWarfarePanel() { noteStandInCall("refreshWarfarePanel"); }
void refreshSelectedUnitPanels() { noteStandInCall("refreshSelectedUnitPanels"); }
void updateUnitPanels(CUnitType*) { noteStandInCall("updateUnitPanels"); }
