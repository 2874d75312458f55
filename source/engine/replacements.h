// Replacements: the pools of equipment each force receives per turn, shared out among the units
// that asked for it by a percentage per equipment type and each unit's priority; the editor's
// default pool levels; and the rebuilding of destroyed units from the pools.
#pragma once

#include "files/new_scenario.h"  // resetReplacementPools, which a new scenario starts with
#include "model/unit_record.h"

// The force's side-start replacements (nothing at turn 0): pools grow by their rate, requests are
// gathered, each type is shared out by the share of the request its pool can meet.
void checkReplacements(int force);
// The editor commands "Default 1% / 2% Force Replacements": after the user agrees, every pool of
// both forces gets a rate of `percent` of the force's equipment. Refused in play by e-mail.
// True when the user agreed and the pools were set.
bool setDefaultReplacementLevel(int percent);
// Every pool's inventory becomes the count of that type in the force's valid units.
void computeForceInventories();
// A type inside the table without the "Invalid" flag.
bool isUsableEquipmentType(int type);
// The slot does not take part in replacements: the unit is marked to leave out its static
// equipment and its motorized transport.
bool isSlotLeftOutOfReplacements(const CUnitType* unit, int slot);
