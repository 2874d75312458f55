// Combat services the game model uses: relation of two units, eliminating a unit, and who plays
// a force.
//
// Incomplete: the support-scope relation (answer 1) and the news lists belong to the combat
// issue; here two units are related only through their formation.
#pragma once

#include "model/unit_record.h"

// 0 when both belong to the same formation or Advanced Rules are off; 2 when unrelated.
int unitRelation(const CUnitType* a, const CUnitType* b);
// In play, and the computer plays both forces or this one, or (includeActing) the programmed
// opponent is giving orders.
bool isComputerControlled(int force, bool includeActing);
