// The per-hex grids of one path object: search marks, route totals and parents.
#include "engine/path_grids.h"

#include <algorithm>

void PathGrids::clearMarks()
{
    if (slots_.empty())
        slots_.assign(kHexCount, Slot{});
    if (stamp_ == kLastStamp) {
        for (Slot& slot : slots_)
            slot.mark = 0;
        stamp_ = 0;
    }
    ++stamp_;
}
