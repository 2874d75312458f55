// The short status word of a unit ("Defending", "Attack:12,34", "Turn: 5" ...), as the unit
// panels, lists and tooltips show it.
#pragma once

#include <string>

#include "model/unit_record.h"

// The text of the unit's status, at most 33 characters; empty for a unit that is not valid, a
// status above 30 and the two reserve-committed statuses 19 and 20. Air units and attack
// helicopters read their mission in place of the ground deployment.
std::string getUnitStatusText(const CUnitType* unit);
