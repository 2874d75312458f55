// The per-hex grids of one path object: search marks, route totals and parents over the whole
// 700 x 700 map.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hex_map.h"

// One hex of a path object's grids.
//
// | field           | meaning                                                        |
// |-----------------|----------------------------------------------------------------|
// | mark            | search stamp << 2, bit 0 closed (expanded), bit 1 reached (open) |
// | totalSearch     | sum of the search costs from the start (the search's g value)  |
// | totalCost       | sum of the costs                                               |
// | totalEffective  | sum of the effective costs; what the cost limit bounds         |
// | stepCostIn      | cost of the step that entered the hex                          |
// | stepEffectiveIn | effective cost of the step that entered the hex                |
// | parentColumn    | hex the route came from; -1 for none                           |
// | parentRow       |                                                                |
//
// The totals are kept in 16 bits and compared as unsigned values (0..65535).
struct PathCell {
    std::uint32_t mark;
    std::int16_t totalSearch;
    std::int16_t totalCost;
    std::int16_t totalEffective;
    std::int16_t stepCostIn;
    std::int16_t stepEffectiveIn;
    std::int16_t parentColumn;
    std::int16_t parentRow;
};

// True for a column and row inside the 700 x 700 grid (the grids cover it whatever the map size).
inline bool isInPathGrid(int column, int row)
{
    return column >= 0 && row >= 0 && column < kMapSize && row < kMapSize;
}

// The closed and reached marks belong to the current search only: starting a search moves to a
// new stamp instead of clearing 490,000 flags, so older marks read as clear. The totals and
// parents are written before they are read and are never cleared.
class PathGrids {
public:
    // Starts a new search: every hex reads as neither closed nor reached. Allocates the grids on
    // first use.
    void clearMarks();

    bool isClosed(int index) const { return hasMark(index, kClosed); }
    bool isReached(int index) const { return hasMark(index, kReached); }
    // Closed and no longer reached.
    void setClosed(int index) { cells_[index].mark = (stamp_ << 2) | kClosed; }
    // Reached and not closed.
    void setReached(int index) { cells_[index].mark = (stamp_ << 2) | kReached; }

    PathCell& cell(int index) { return cells_[index]; }
    const PathCell& cell(int index) const { return cells_[index]; }
    bool allocated() const { return !cells_.empty(); }

private:
    static constexpr std::uint32_t kClosed = 1;
    static constexpr std::uint32_t kReached = 2;
    static constexpr std::uint32_t kLastStamp = (1u << 30) - 1;

    // Stamp 0 is never a search's: the grids are allocated once a search has started.
    bool hasMark(int index, std::uint32_t bit) const
    {
        return stamp_ != 0 && (cells_[index].mark >> 2) == stamp_ && (cells_[index].mark & bit) != 0;
    }

    std::vector<PathCell> cells_;
    std::uint32_t stamp_ = 0;
};
