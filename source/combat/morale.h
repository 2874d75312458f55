// What becomes of a unit after fire: evaporation, holding, retreat, rout or break, and the
// morale check behind it.
#pragma once

#include "model/unit_record.h"

// Decides the unit's fate after the losses of one fire and ends with its readiness loss.
void resolveUnitCombatOutcome(CUnitType* unit, int fireKind, bool exemptA, int column, int row, int statusBefore,
                              bool notFlanked, int attritionPercent, int itemsBefore, int authorizedItems,
                              int weightedLosses, int itemsLeft, bool exemptB);
// True when the check fails.
bool moraleCheck(int ouch, int threshold, bool exemptA, CUnitType* unit, int column, int row, int fireKind,
                 bool exemptB);
// The ouch base value of the losses: scale x weighted losses / items before.
int ouchBase(int weightedLosses, int itemsBefore);
