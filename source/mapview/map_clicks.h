// Clicks on the map by program state and interaction mode: a left click selects, a right click
// gives an order (play) or runs the action of the interaction mode (deployment editor, move
// planning; the editor registers it, mapview/map_view_hooks.h).
#pragma once

#include "model/program_state.h"
#include "model/unit_record.h"

// A click on an on-map hex in play, the deployment editor or move planning. Always true: the
// click is consumed.
int handleHexClick(int column, int row, bool rightButton);
// Left click on a hex with units: selects (or rotates) an own stack, leafs through a spotted
// foreign one. False when the hex holds no unit on the map.
bool selectUnitAtHex(int column, int row);
// Valid, on the map, with equipment, and in play (unless the game is over) of the side to move.
bool isSelectableUnit(const CUnitType* unit);
// The side to move sees the hex and its stack holds at least two units with equipment.
bool hasSpottedStack(int column, int row);
// Move planning with every path shown: the next formation (after the selected one, wrapping)
// with live units whose current track passes the hex becomes selected.
void selectFormationWithObjectiveAt(int column, int row);
// One of the 99 entries of the formation's current track (of the side to move) is the hex.
bool formationHasObjectiveAt(int column, int row, int formation);
// The right click's Place Supply: asks the side's supply at the hex (0..250; 0 removes).
void promptSupplyPointAt(int column, int row);
// After a unit was selected with its orders: centres the map on it when its hex is not wholly in
// view (the deployment editor's mini-map follows); else the formation paths follow.
void followSelectedUnit(int previousSide, int previousFormation, int newFormation);
