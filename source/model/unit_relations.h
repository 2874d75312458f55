// Combat services the game model uses: relation of two units, eliminating a unit, and who plays
// a force.
#pragma once

#include "model/unit_record.h"

// Command relation: 0 full (same formation, or by support scope), 1 limited, 2 none (other
// forces, a unit outside the table or without equipment). 0 while Advanced Rules are off.
int unitRelation(const CUnitType* a, const CUnitType* b);
// In play, and the computer plays both forces or this one, or (includeActing) the programmed
// opponent is giving orders.
bool isComputerControlled(int force, bool includeActing);
