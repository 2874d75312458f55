// Benchmarks build their worlds straight into the tables: a unit set on a hex goes on top of the
// hex's stack, as the game's own placement leaves it.
#pragma once

#include <cstdint>

#include "model/hex_map.h"
#include "model/unit_table.h"

inline void pushUnitOntoHex(CUnitType* unit, int column, int row)
{
    unit->column = static_cast<std::int16_t>(column);
    unit->row = static_cast<std::int16_t>(row);
    std::int16_t& head = hexUnitHead[hexIndex(column, row)];
    unit->next = head;
    head = static_cast<std::int16_t>(getUnitIndex(unit));
}
