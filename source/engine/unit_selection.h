// The selection the turn sequence makes for a new phase: a force's first formation and unit, the
// selected unit on top of its stack, and the cycle of units the player steps through.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// The force's first formation (table order) with a live unit; null when none.
FormationRecord* firstLiveFormation(int force);
// The first live unit on the map of the formation, else the null unit.
CUnitType* firstLiveUnitOnMap(const FormationRecord* formation);
// Moves the unit to the head of its hex's stack.
void bringUnitToStackTop(CUnitType* unit);
// Links the force's units on the map with equipment into the selection cycle, in table order; a
// unit the player set aside keeps that mark.
void rebuildUnitCycle(int force);
// Selects the unit (the null unit for none) and its formation.
void selectUnit(CUnitType* unit);
// After a unit of the side to move was lost: selects the side's first unit on the map (formation
// order); when the side has none left, tells the player ("End Scenario") and ends the game.
void selectNextUnitOrEndGame();
