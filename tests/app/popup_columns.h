// The columns of a popup menu as a test sees them: items standing at one left edge make a column.
#pragma once

#include "platform/window_menus.h"

#include <map>
#include <vector>

// The number of items in each column, left to right.
inline std::vector<int> popupColumnCounts(const std::vector<platform::MenuItemRect>& items)
{
    std::map<int, int> byLeft;
    for (const platform::MenuItemRect& r : items)
        ++byLeft[r.x];
    std::vector<int> counts;
    for (const auto& [x, n] : byLeft)
        counts.push_back(n);
    return counts;
}
