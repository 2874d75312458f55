// Showing a unit in the unit panels of both layouts.
#pragma once

// As refreshSelectedUnitPanels, but the classic unit box is drawn without presenting (while the
// control panel is drawn).
void refreshUnitPanelsForPanel();
