// Per force and hex, the stack figures step prices read, kept for one epoch of the movement state.
#include "engine/force_hex_grids.h"

#include <algorithm>

#include "model/hex_map.h"

void ForceHexGrids::begin(std::uint64_t epoch)
{
    if (cells_.empty())
        cells_.assign(static_cast<std::size_t>(kHexCount) * 2, HexStackFigures{});
    epoch_ = epoch;
    if (++stamp_ == 0) {
        std::fill(cells_.begin(), cells_.end(), HexStackFigures{});
        stamp_ = 1;
    }
}
