// The per-hex grids of one path object: search marks, route totals and parents.
#include "engine/path_grids.h"

#include <algorithm>

void PathGrids::clearMarks()
{
    if (cells_.empty()) {
        cells_.assign(kHexCount, PathCell{});
        marks_.assign(kHexCount, 0);
    }
    if (stamp_ == kLastStamp) {
        std::fill(marks_.begin(), marks_.end(), std::uint16_t{0});
        stamp_ = 0;
    }
    ++stamp_;
}
