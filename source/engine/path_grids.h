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
// | totalSearch     | sum of the search costs from the start (the search's g value)  |
// | totalCost       | sum of the costs                                               |
// | totalEffective  | sum of the effective costs; what the cost limit bounds         |
// | stepCostIn      | cost of the step that entered the hex                          |
// | stepEffectiveIn | effective cost of the step that entered the hex                |
// | parentColumn    | hex the route came from; -1 for none                           |
// | parentRow       |                                                                |
//
// The totals are kept in 16 bits and compared as unsigned values (0..65535). The closed and
// reached marks live in a grid of their own: a search reads them for every neighbour, and
// 980,000 bytes of marks stay in the cache where the whole cells would not.
struct PathCell {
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
// new stamp instead of clearing 490,000 marks, so older marks read as clear (the marks are
// cleared for real once every 16,383 searches, when the stamps wrap). The totals and parents
// are written before they are read and are never cleared.
class PathGrids {
public:
    // Starts a new search: every hex reads as neither closed nor reached. Allocates the grids on
    // first use.
    void clearMarks();

    // The marks of the hex in one read: kClosed, kReached or 0. Only during a search (the grids
    // allocated and a stamp taken).
    static constexpr unsigned kClosed = 1;
    static constexpr unsigned kReached = 2;
    unsigned marksInSearch(int index) const
    {
        const unsigned mark = marks_[index];
        return (mark >> 2) == stamp_ ? (mark & 3u) : 0u;
    }

    bool isClosed(int index) const { return hasMark(index, kClosed); }
    bool isReached(int index) const { return hasMark(index, kReached); }
    // Closed and no longer reached.
    void setClosed(int index) { marks_[index] = static_cast<std::uint16_t>((stamp_ << 2) | kClosed); }
    // Reached and not closed.
    void setReached(int index) { marks_[index] = static_cast<std::uint16_t>((stamp_ << 2) | kReached); }

    PathCell& cell(int index) { return cells_[index]; }
    const PathCell& cell(int index) const { return cells_[index]; }
    bool allocated() const { return !cells_.empty(); }

private:
    static constexpr unsigned kLastStamp = (1u << 14) - 1;

    // Stamp 0 is never a search's: the grids are allocated once a search has started.
    bool hasMark(int index, unsigned bit) const
    {
        const unsigned mark = stamp_ != 0 ? marks_[index] : 0;
        return (mark >> 2) == stamp_ && (mark & bit) != 0;
    }

    std::vector<std::uint16_t> marks_;  // search stamp << 2, bit 0 closed (expanded), bit 1 reached (open)
    std::vector<PathCell> cells_;
    unsigned stamp_ = 0;
};
