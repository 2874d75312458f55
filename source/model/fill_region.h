// The editor's fill flood: the region of the map joined to a start hex through hexes whose barrier
// byte holds none of a mask's bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/hex_map.h"

// Calls visit(index) once for each hex of the region, in the order the flood reaches it, and
// leaves seen[index] (one byte per hex of the grid) 1 for those hexes and 0 or 2 for the others.
// The start hex belongs to the region whatever it holds. The barrier bytes are read once, in the
// order the grid lies in memory, before the flood starts: the flood itself runs on `seen` alone,
// and a visit may rewrite its hex. Only hexes of the map take part.
template <typename Visit>
void walkFillRegion(int column, int row, int barrierByte, std::uint8_t barrierMask, std::vector<std::uint8_t>& seen,
                    Visit visit)
{
    constexpr std::uint8_t kOpen = 0;
    constexpr std::uint8_t kReached = 1;
    constexpr std::uint8_t kBarrier = 2;
    seen.assign(kHexCount, kOpen);
    if (barrierByte < 0 || barrierByte > 47 || !isOnMap(column, row))
        return;
    const int lastColumn = std::min(mapMaxColumn, kLargestMapIndex);
    const int lastRow = std::min(mapMaxRow, kLargestMapIndex);
    std::uint8_t* const state = seen.data();
    for (int c = 0; c <= lastColumn; ++c) {
        const int base = hexIndex(c, 0);
        for (int r = 0; r <= lastRow; ++r)
            state[base + r] = (terrainGrid[base + r].byteAt(barrierByte) & barrierMask) != 0 ? kBarrier : kOpen;
    }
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
        for (int r = first; r <= last; ++r)
            visit(base + r);
        runs.push_back({c, first, last});
    };
    // The open run through (c, r), grown both ways and visited; its last row.
    const auto growRun = [&](int c, int r) {
        const int base = hexIndex(c, 0);
        int first = r;
        int last = r;
        while (first > 0 && open(base + first - 1))
            --first;
        while (last < lastRow && open(base + last + 1))
            ++last;
        visitRun(c, first, last);
        return last;
    };
    // The rows lo..hi of a column: every open hex there starts a run.
    const auto findRuns = [&](int c, int lo, int hi) {
        if (c < 0 || c > lastColumn)
            return;
        const int base = hexIndex(c, 0);
        for (int r = std::max(lo, 0); r <= std::min(hi, lastRow); ++r)
            if (open(base + r))
                r = growRun(c, r);
    };
    // The start hex's neighbours in its own column are looked for like those of any run.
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
}
