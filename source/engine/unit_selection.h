// The selection the turn sequence makes for a new phase: a force's first formation and unit, the
// selected unit on top of its stack, and the cycle of units the player steps through.
#pragma once

#include "model/formation_record.h"
#include "model/play_state.h"  // the bare selectUnit beside the player's
#include "model/unit_record.h"

// The force's first formation (table order) with a live unit; null when none.
FormationRecord* firstLiveFormation(int force);
// The first live unit on the map of the formation, else the null unit.
CUnitType* firstLiveUnitOnMap(const FormationRecord* formation);
// Links the force's units on the map with equipment into the selection cycle, in table order; a
// unit the player set aside keeps that mark.
void rebuildUnitCycle(int force);
// The player's selection of a unit with equipment: a guerrilla left behind takes its hex, a unit
// in helicopter transport left behind lands (with landLifted), the side to move becomes the
// unit's, the unit goes on top of its stack and into the panels; withOrders shows its attack
// path and lets the map follow it in play.
void selectUnit(CUnitType* unit, bool withOrders, bool landLifted);
// Builds a ring of the force's unlinked units with equipment through their cycle links, in
// formation order; closes it and answers the last unit linked (20000 when none).
int linkUnitCycle(int force);
// When no unit of the selected unit's force follows it in formation order (none is left on the
// map): "End Scenario" and the game ends. True when it ended.
bool checkSideEliminated();
// Move planning: plan toggles play and move planning; else the planned moves are carried out
// (for every formation with -1, else for that one).
void planOrExecuteMoves(bool plan, int formation);
// After a unit of the side to move was lost: selects the side's first unit on the map (formation
// order); when the side has none left, tells the player ("End Scenario") and ends the game.
void selectNextUnitOrEndGame();
