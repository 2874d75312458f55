// The " MAP " group of the button bar: the map display options, raising headquarters units, the
// Y-zoom and the map view size.
#pragma once

#include "panels/button_bar.h"

// Which battle markers the battle-marker button shows and which its next click brings: 0 none,
// 1 planned battles, 2 battle results, 3 time stamps, 4 all three.
extern int battleMarkerMode;
// Whether the reveal-HQ button last raised the headquarters units.
extern bool hqUnitsRevealed;

// battleMarkerMode from the three marker options when they form one of its five combinations;
// any other combination leaves it as it was.
void updateBattleMarkerMode();

// The view modes the map view size buttons switch to from `mode`; -1 where a button does nothing.
struct MapViewSizeStep {
    int smaller;
    int larger;
};
MapViewSizeStep mapViewSizeStep(int mode);

// Builds the button of `entry` when it is one of this group's; false for another group's button.
bool buildMapGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry);
