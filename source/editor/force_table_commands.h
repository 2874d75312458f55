// The force editor's table commands that ask the designer before they change anything.
#pragma once

#include "model/unit_record.h"

// Puts the unassigned unit (and the unassigned units after it) into a formation; when the
// formation of the record before it has room the designer chooses between it and a new one
// ("Add or Create?").
bool assignUnitAsking(CUnitType* unit);
