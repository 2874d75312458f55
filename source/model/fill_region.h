// The editor's fill flood: the region of the map joined to a start hex through hexes whose barrier
// byte holds none of a mask's bits.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <cstdint>
#include <vector>

#include "model/hex_map.h"

namespace fill_region_detail {

static_assert(std::endian::native == std::endian::little, "the first open byte of a word is its lowest");

// How many of the n bytes from p are 0 (open) before the first that is not; n when all are.
// A run of a column is found eight bytes at a time.
inline int openBytesFrom(const std::uint8_t* p, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word != 0)
            return i + std::countr_zero(word) / 8;
    }
    while (i < n && p[i] == 0)
        ++i;
    return i;
}

// How many of the n bytes from p are not 0 before the first that is; n when none is. Short
// ranges (the rows beside a run of one hex) are read byte by byte.
inline int closedBytesFrom(const std::uint8_t* p, int n)
{
    if (n <= 16) {
        int i = 0;
        while (i < n && p[i] != 0)
            ++i;
        return i;
    }
    const void* open = std::memchr(p, 0, static_cast<std::size_t>(n));
    return open == nullptr ? n : static_cast<int>(static_cast<const std::uint8_t*>(open) - p);
}

}  // namespace fill_region_detail

// Calls visit(index) once for each hex of the region, in the order the flood reaches it (or
// visit(column, first row, last row) once for each run of a column, hex by hex in that order), and
// leaves seen[index] (one byte per hex of the grid) 1 for those hexes and 0 or 2 for the others.
// The start hex belongs to the region whatever it holds. Only hexes of the map take part.
//
// A column's barrier bytes are read when the flood first reaches the column, and readColumn(c) is
// called right then, while the column is in the cache, before any hex of it is visited. Columns
// the flood never reaches (those beyond the map too) get their readColumn(c) after the flood, so
// it is called once for every column of the grid. Every hex's work mark is cleared just before its
// column's readColumn(c). A visit may rewrite its own hex: its column's barrier bytes have been
// read already, and the flood goes on from `seen` alone.
template <typename Visit, typename ReadColumn>
void walkFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask, std::vector<std::uint8_t>& seen,
                    Visit visit, ReadColumn readColumn)
{
    constexpr std::uint8_t kOpen = 0;
    constexpr std::uint8_t kReached = 1;
    constexpr std::uint8_t kBarrier = 2;
    seen.assign(kHexCount, kOpen);
    static std::vector<std::uint8_t> columnRead;
    columnRead.assign(kMapSize, 0);
    const auto clearMarks = [](int base, int from) {
        for (int r = from; r < kMapSize; ++r)
            if (terrainGrid[base + r].workMark != 0)
                terrainGrid[base + r].workMark = 0;
    };
    const auto readRestAfterwards = [&] {
        for (int c = 0; c < kMapSize; ++c)
            if (columnRead[static_cast<std::size_t>(c)] == 0) {
                clearMarks(hexIndex(c, 0), 0);
                readColumn(c);
            }
    };
    if (barrierByte < 0 || barrierByte > 47 || !isOnMap(column, row)) {
        readRestAfterwards();
        return;
    }
    const int lastColumn = std::min(mapMaxColumn, kLargestMapIndex);
    const int lastRow = std::min(mapMaxRow, kLargestMapIndex);
    std::uint8_t* const state = seen.data();
    // Only for a column of the map.
    const auto readBarriers = [&](int c) {
        if (columnRead[static_cast<std::size_t>(c)] != 0)
            return;
        columnRead[static_cast<std::size_t>(c)] = 1;
        const int base = hexIndex(c, 0);
        // The marks go in the same pass: the loop waits on the memory, not on the work.
        for (int r = 0; r <= lastRow; ++r) {
            TerrainTile& hex = terrainGrid[base + r];
            state[base + r] = (hex.byteAt(barrierByte) & barrierMask) != 0 ? kBarrier : kOpen;
            if (hex.workMark != 0)
                hex.workMark = 0;
        }
        clearMarks(base, lastRow + 1);
        readColumn(c);
    };
    const auto open = [state](int i) { return state[i] == kOpen; };
    // Runs of a column: a run is visited whole when it is found, and its neighbours in the
    // columns either side are looked for once.
    struct Run {
        int column;
        int first;
        int last;
    };
    static std::vector<Run> runs;
    runs.clear();
    const auto visitRun = [&](int c, int first, int last) {
        const int base = hexIndex(c, 0);
        for (int r = first; r <= last; ++r)
            state[base + r] = kReached;
        if constexpr (std::is_invocable_v<Visit, int, int, int>) {
            visit(c, first, last);
        } else {
            for (int r = first; r <= last; ++r)
                visit(base + r);
        }
        runs.push_back({c, first, last});
    };
    // The open run through (c, r), grown both ways and visited; its last row.
    const auto growRun = [&](int c, int r) {
        const int base = hexIndex(c, 0);
        int first = r;
        int last = r;
        while (first > 0 && open(base + first - 1))
            --first;
        last += fill_region_detail::openBytesFrom(state + base + last + 1, lastRow - last);
        visitRun(c, first, last);
        return last;
    };
    // The rows lo..hi of a column: every open hex there starts a run.
    const auto findRuns = [&](int c, int lo, int hi) {
        if (c < 0 || c > lastColumn)
            return;
        readBarriers(c);
        const int base = hexIndex(c, 0);
        const int end = std::min(hi, lastRow) + 1;
        for (int r = std::max(lo, 0); r < end; ++r) {
            r += fill_region_detail::closedBytesFrom(state + base + r, end - r);
            if (r < end)
                r = growRun(c, r);
        }
    };
    // The start hex's neighbours in its own column are looked for like those of any run.
    readBarriers(column);
    if (open(hexIndex(column, row))) {
        growRun(column, row);
    } else {
        visitRun(column, row, row);
        findRuns(column, row - 1, row - 1);
        findRuns(column, row + 1, row + 1);
    }
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        // A hex of an odd column touches rows r - 1 and r of the columns either side, of an even
        // column r and r + 1.
        const int shift = (run.column & 1) != 0 ? -1 : 0;
        findRuns(run.column - 1, run.first + shift, run.last + shift + 1);
        findRuns(run.column + 1, run.first + shift, run.last + shift + 1);
    }
    readRestAfterwards();
}

template <typename Visit>
void walkFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask, std::vector<std::uint8_t>& seen,
                    Visit visit)
{
    walkFillRegion(column, row, barrierByte, barrierMask, seen, visit, [](int) {});
}
