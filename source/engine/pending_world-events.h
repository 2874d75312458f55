// Operations that the events, reinforcements and ownership rules call and that other parts of the
// program provide; minimal versions until those parts land.
#pragma once

#include <string_view>

#include "model/unit_record.h"

// stand-in until the game information dialogs land
// Adds a theater option with its text and event to the force's list; a full list takes no more.
void addTheaterOption(int force, std::string_view text, int event);
// stand-in until the game information dialogs land
// Removes the force's theater options with this text.
void removeTheaterOption(int force, std::string_view text);
// stand-in until the game information dialogs land
// Removes the options whose event no longer exists (no trigger or no effect).
void tidyTheaterOptions();

// stand-in until the map input lands
// A ground unit on the map, with equipment, active on the map and not embarked by sea.
bool canSpreadControl(const CUnitType* unit);
// stand-in until the map input lands
// The unit may be placed in the hex: a playable hex, a unit in play, no enemy on top, fewer than
// 9 units stacked.
bool hexAcceptsUnit(int column, int row, const CUnitType* unit);

// stand-in until path-core lands
// The two hexes are joined by land; here: both lie on the map.
bool isLandReachable(int column, int row, int column2, int row2);

// stand-in until the data model's reconstitution check lands
// Whether the unit qualifies for reconstitution and a return hex is found; here no unit does.
bool checkUnitReconstitution(CUnitType* unit, int turnsAway, bool outnumbering);
