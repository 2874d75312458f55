// The per-hex grids of one path object: search marks, route totals and parents.
#include "engine/path_grids.h"

void PathGrids::clearMarks()
{
    if (cells_.empty())
        cells_.assign(kHexCount, PathCell{});
    if (stamp_ == kLastStamp) {
        // After a billion searches the stamps wrap: clear the marks once for real.
        for (PathCell& c : cells_)
            c.mark = 0;
        stamp_ = 0;
    }
    ++stamp_;
}
