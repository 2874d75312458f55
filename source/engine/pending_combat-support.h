// Movement and force-value operations that the combat support rules call.
#pragma once

#include "engine/hex_entry.h"
#include "engine/move_placement.h"
#include "engine/move_preview.h"
#include "engine/side_start_units.h"
#include "model/unit_record.h"

// stand-in until move-exec lands
// The hex a beaten unit could break out to by an overrun; false when there is none.
bool findEscapeHex(CUnitType* unit, int& column, int& row);

