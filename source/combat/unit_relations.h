// Combat services the game model uses: relation of two units, eliminating a unit, and who plays
// a force.
#pragma once

#include "model/unit_record.h"

// Command relation: 0 full (same formation, or by support scope), 1 limited, 2 none (other
// forces, a unit outside the table or without equipment). 0 while Advanced Rules are off.
int unitRelation(const CUnitType* a, const CUnitType* b);
// Posts "<name> evaporates." (unless quiet), sets the status to eliminated and clears the held
// out of play bit. Without `evenWithoutEquipment`, a unit without equipment is left alone.
void evaporateUnit(CUnitType* unit, bool quiet, bool evenWithoutEquipment);
// In play, and the computer plays both forces or this one, or (includeActing) the programmed
// opponent is giving orders.
bool isComputerControlled(int force, bool includeActing);
