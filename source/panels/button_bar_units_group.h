// The " UNITS " group of the button bar: stepping through units and formations, the unit,
// formation and order-of-battle dialogs, planned combats and combat results, the unit display and
// help.
#pragma once

#include <string>

#include "graphics/map_geometry.h"
#include "panels/button_bar.h"

// Builds the button of `entry` when it is one of this group's; false for another group's button.
// A state the button has no picture for builds nothing (true all the same).
bool buildUnitsGroupButton(MapPanelButtons& bar, StaticStackPanel& column, const ButtonBarEntry& entry);

// The name of a counter value kind: 0..21 for single units, 100..120 for stacks; anything else
// names the stack's defending terrain.
std::string strengthKindName(int kind);

// The hex the planned combats list opens on: the selected unit's target while it holds an attack
// order, else (-1, -1).
MapHex plannedCombatsHex();
