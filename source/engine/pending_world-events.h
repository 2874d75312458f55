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
