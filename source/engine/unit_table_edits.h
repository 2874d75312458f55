// Inserting, removing and moving unit records and formation memberships in the force editor.
// A force's units lie in table order and many records name them by index (formation slots,
// PARENT, NEXT, hex heads, events); every operation here keeps all of them right and ends with
// the unit-to-formation index rebuilt and the editor redrawn.
#pragma once

#include <functional>

#include "files/new_scenario.h"  // resetForcesForNewScenario, which a new scenario starts with
#include "model/formation_record.h"
#include "model/unit_record.h"

// Rebuilds the unit-to-formation index of both forces from the formation slots.
void rebuildUnitFormationIndex();
// The formation index that lists the unit; 2000 for none or a pointer outside the table.
int formationOfUnit(const CUnitType* unit);
// True when one of the formation's slots names a unit with items on hand.
bool formationHasEquippedUnit(int force, int formation);
// The slot (0..31) that names the unit in its formation; 32 for a unit in no formation, which a
// caller asking here should not have, so the player is warned ("WARNING").
int getUnitlistSlot(const CUnitType* unit);
// Units of both forces on the map with items on hand get their full movement allowance, as
// movement left too, so the map shows current figures after an edit.
void refreshMovementAllowances();

// A copied record: "+" after its name, off the map, its own parent, not deployed, no stack link.
void markUnitCopy(CUnitType* unit);

// Removes the record from the table; the records behind it move down one place and the force's
// last record becomes an empty cadre. False for a pointer outside the table.
bool deleteUnit(CUnitType* unit);
// Copies the selected unit right behind itself and selects the copy. Refused when its formation
// already holds 32 units, when it is the force's last record, or (with a message) when the
// force's last record is in use.
bool copyUnit();
// Takes the unit into the unit clipboard and deletes it.
bool cutUnit(CUnitType* unit);
// Inserts the clipboard's record before the unit, in the unit's place in its formation, sets it
// on its hex when it has one, selects it and empties the clipboard. Refused (with a message) when
// the force's last record is in use.
bool insertUnitFromClipboard(CUnitType* unit);
bool unitClipboardFull();
const CUnitType& unitClipboard();
// Fills the clipboard, as reading a unit file does.
void setUnitClipboard(const CUnitType& record);
void clearUnitClipboard();

// The unit and every unit listed after it leave their formation.
void unassignUnit(CUnitType* unit);
// Puts the unassigned unit, and the unassigned units in play right after it, into the free slots
// of a formation: the formation of the record before it when that has room and `addToPrevious`
// says so (it is asked with that formation), else the force's first empty formation. False when
// nothing was assigned.
bool assignUnit(CUnitType* unit, const std::function<bool(const FormationRecord&)>& addToPrevious);
// Fills the formation's slots from its first free one with the unit and the records after it
// while they are in play and unassigned.
void fillFormationFrom(CUnitType* unit, int formation);

// The force editor starts on force 1's first record and first formation.
void resetOobEditorSelection();
