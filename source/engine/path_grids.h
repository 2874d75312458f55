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
// The totals are kept in 16 bits and compared as unsigned values (0..65535). The grids keep a
// hex's closed and reached marks beside its cell, in one 16-byte slot: a search reads the marks
// of every neighbour and then the totals of most of them, so one line read serves both.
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
        const unsigned mark = slots_[index].mark;
        return (mark >> 2) == stamp_ ? (mark & 3u) : 0u;
    }

    bool isClosed(int index) const { return hasMark(index, kClosed); }
    bool isReached(int index) const { return hasMark(index, kReached); }
    // Closed and no longer reached.
    void setClosed(int index) { slots_[index].mark = static_cast<std::uint16_t>((stamp_ << 2) | kClosed); }
    // Reached and not closed.
    void setReached(int index) { slots_[index].mark = static_cast<std::uint16_t>((stamp_ << 2) | kReached); }

    // Asks the processor to fetch the slots of the hex's six neighbours (a hex inside the grid's
    // edge) before the search reads them.
    void prefetchAround(int index) const
    {
        const Slot* slot = slots_.data() + index;
        for (int column = -1; column <= 1; ++column) {
            __builtin_prefetch(slot + column * kMapSize - 1);
            __builtin_prefetch(slot + column * kMapSize + 1);
        }
    }

    PathCell& cell(int index) { return slots_[index].cell; }
    const PathCell& cell(int index) const { return slots_[index].cell; }
    bool allocated() const { return !slots_.empty(); }

private:
    static constexpr unsigned kLastStamp = (1u << 14) - 1;

    // Stamp 0 is never a search's: the grids are allocated once a search has started.
    bool hasMark(int index, unsigned bit) const
    {
        const unsigned mark = stamp_ != 0 ? slots_[index].mark : 0;
        return (mark >> 2) == stamp_ && (mark & bit) != 0;
    }

    // A hex's marks and cell in one 16-byte slot: a search reads the marks of every neighbour and
    // the totals of most of them.
    struct alignas(16) Slot {
        std::uint16_t mark;  // search stamp << 2, bit 0 closed (expanded), bit 1 reached (open)
        PathCell cell;
    };
    std::vector<Slot> slots_;
    unsigned stamp_ = 0;
};
