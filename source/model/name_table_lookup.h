// Bounds-checked reading of a name table, for indexes that come from data rather than code.
#pragma once

#include <cstddef>

#include "model/name_tables.h"

// The current text of entry `index`; "" for an index outside the table and for an entry that
// names nothing, so a code read from a file or a setting can never reach past a table.
template <std::size_t N>
const char* nameOrEmpty(const TextRef (&table)[N], int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return "";
    const char* text = table[index].get();
    return text != nullptr ? text : "";
}
