// The " REPORTS " group of the button bar: the briefings and reports, the unit panel's display
// mode, and move planning with its formation tracks.
#pragma once

#include "panels/button_bar.h"

// Builds the button of `entry` when it is one of this group's; false for another group's button.
bool buildReportsGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry);
