// The combat dialogs the main window opens from the map.
#pragma once

// Pushes the battle report dialog for the current battle report (the hex last pressed).
void pushCombatReportDialog();
