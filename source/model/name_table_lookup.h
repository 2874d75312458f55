// Bounds-checked reading of a name table, for indexes that come from data rather than code.
#pragma once

#include <cstddef>
#include <string_view>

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

// The index of the first entry whose text equals `text` exactly (letter case counts); -1 when none.
template <std::size_t N>
int firstNameMatch(const TextRef (&table)[N], std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].get() != nullptr && text == table[i].get())
            return static_cast<int>(i);
    return -1;
}

// The event effect (74 names) and trigger (16 names) named `text`, or -1.
inline int findEventEffectByName(std::string_view text) { return firstNameMatch(eventEffectNames, text); }
inline int findEventTriggerByName(std::string_view text) { return firstNameMatch(eventTriggerNames, text); }
