// The map editor on the largest map: 700 x 700 hexes, 20,000 units, every place name and 4,000
// formations, a few with objectives. Each operation stands beside the floor of the same bytes
// moved by the C library in the same run:
//   a point-draw click (undo snapshot, draw, contour, relabel)  beside a memcpy of the snapshot's bytes;
//   a fill on open land, a one-hex corridor spiral, a checkerboard  beside one sweep over the grid;
//   100 columns inserted on the left                            beside a memmove of the grid;
//   clear map (after a click's snapshot; after a whole-grid write) beside a memset of the grid;
//   the wide facing search of 1,000 units on an empty map        (reported alone);
//   the six-ring facing search of 1,000 units, enemy ground on a lattice 3 or 8 hexes apart or
//   nowhere                                                      (reported alone).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/map_editor_clicks.h"
#include "editor/map_margins.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_facing.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/map_extent.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "panels/terrain_palette.h"
#include "support/bench_screen.h"
#include "support/synthetic_map.h"

namespace {

constexpr std::size_t kGridBytes = sizeof(TerrainTile) * kHexCount;

void openEditorWorld()
{
    static bool open = false;
    if (!open) {
        openBenchScreen(1280, 800);
        open = true;
    }
    buildSyntheticMap();
    // Formations as a scenario holds them: blank tracks, every twentieth with ten objectives.
    for (int force = 0; force < 2; ++force)
        for (int i = 0; i < kFormationsPerForce; ++i) {
            resetFormation(force, i);
            if (i % 20 == 0)
                for (int n = 0; n < 10; ++n)
                    formationTable[force][i].objectives[0][n] = {(i + n * 31) % kMapSize, (i * 3 + n) % kMapSize, 10};
        }
    programState = kStateMapEditor;
    drawMode = kDrawPoint;
}

std::vector<unsigned char> gridCopy()
{
    const auto* first = reinterpret_cast<const unsigned char*>(terrainGrid);
    return {first, first + kGridBytes};
}

void restoreGrid(const std::vector<unsigned char>& bytes) { std::memcpy(terrainGrid, bytes.data(), kGridBytes); }

void BM_PointDrawClick(benchmark::State& state)
{
    openEditorWorld();
    currentTerrainItem = kFeatureForest;
    // The first snapshot copies every block; the clicks after it copy what was written since.
    saveUndoSnapshot();
    drawHexInMode(99, 99, kDrawPoint);
    int n = 0;
    for (auto _ : state) {
        saveUndoSnapshot();
        drawHexInMode(100 + n % 500, 100 + (n * 7) % 500, kDrawPoint);
        ++n;
    }
}
BENCHMARK(BM_PointDrawClick)->Unit(benchmark::kMillisecond);

void BM_SnapshotBytesMemcpyFloor(benchmark::State& state)
{
    std::vector<unsigned char> from(undoSnapshotBytes(), 1);
    std::vector<unsigned char> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(from.size()));
}
BENCHMARK(BM_SnapshotBytesMemcpyFloor)->Unit(benchmark::kMillisecond);

enum class FillMap { open, spiral, checkerboard };

// Open land; a spiral of forest walls that leaves a corridor one hex wide; or every other hex a
// wall, so the fill reaches one hex per sweep at most.
void buildFillMap(FillMap kind)
{
    setMapContentExtent({kMapSize, kMapSize});  // the whole grid cleared, whatever was drawn before
    resetMapGrid();
    setMapBounds(699, 699);
    if (kind == FillMap::checkerboard) {
        for (int c = 0; c < kMapSize; ++c)
            for (int r = 0; r < kMapSize; ++r)
                if ((c + r) % 2 == 1)
                    terrainGrid[hexIndex(c, r)].byteAt(kFeatureHills) = 0x40;
    } else if (kind == FillMap::spiral) {
        // Square rings two hexes apart, each opened by one gap on a turning side.
        for (int ring = 0; ring < kMapSize / 4; ++ring) {
            const int lo = ring * 2 + 1;
            const int hi = kMapSize - 2 - ring * 2;
            if (lo >= hi)
                break;
            for (int i = lo; i <= hi; ++i) {
                for (const auto& [c, r] : {std::pair{i, lo}, std::pair{i, hi}, std::pair{lo, i}, std::pair{hi, i}})
                    terrainGrid[hexIndex(c, r)].byteAt(kFeatureHills) = 0x40;
            }
            const int gap = (ring % 4 == 0) ? lo : hi;
            terrainGrid[hexIndex(gap, (lo + hi) / 2)].byteAt(kFeatureHills) = 0;
        }
    }
}

void BM_Fill(benchmark::State& state)
{
    static bool screen = false;
    if (!screen) {
        openEditorWorld();
        screen = true;
    }
    const auto kind = static_cast<FillMap>(state.range(0));
    buildFillMap(kind);
    programState = kStateMapEditor;
    const std::vector<unsigned char> before = gridCopy();
    currentTerrainItem = kFeatureHills;
    for (auto _ : state) {
        drawHexInMode(0, 0, kDrawFill);
        state.PauseTiming();
        restoreGrid(before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Fill)->Arg(static_cast<int>(FillMap::open))->Arg(static_cast<int>(FillMap::spiral))
    ->Arg(static_cast<int>(FillMap::checkerboard))->Unit(benchmark::kMillisecond)->Iterations(20);

// The grid put back between sweeps as the fill's is between fills, so that both meet it in the
// same place in the caches: a sweep repeated over a grid nothing else touches reads it from the
// last-level cache while the machine is quiet, which no fill ever does.
void BM_GridSweepFloor(benchmark::State& state)
{
    buildFillMap(FillMap::open);
    const std::vector<unsigned char> before = gridCopy();
    for (auto _ : state) {
        unsigned sum = 0;
        for (int i = 0; i < kHexCount; ++i)
            sum += terrainGrid[i].byteAt(kFeatureHills);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        restoreGrid(before);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridSweepFloor)->Unit(benchmark::kMillisecond);

// `afterClickSnapshot` 0: the formation table written since the last snapshot, so every track is
// read; 1: as in the editor, where the click before the command took a snapshot and the shift
// reads only the tracks the snapshot found holding points.
void BM_InsertHundredColumnsOnTheLeft(benchmark::State& state)
{
    openEditorWorld();
    setMapBounds(599, 699);
    const bool afterClickSnapshot = state.range(0) != 0;
    const std::vector<unsigned char> before = gridCopy();
    if (afterClickSnapshot)
        saveUndoSnapshot();
    for (auto _ : state) {
        shiftMap(100, 0);
        state.PauseTiming();
        restoreGrid(before);
        setMapBounds(599, 699);
        if (afterClickSnapshot)
            saveUndoSnapshot();
        else
            announceWholeTableWrite(formationTable, sizeof formationTable);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertHundredColumnsOnTheLeft)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GridMemmoveFloor(benchmark::State& state)
{
    std::vector<unsigned char> grid(kGridBytes, 3);
    const std::size_t shift = sizeof(TerrainTile) * 100 * kMapSize;
    for (auto _ : state) {
        std::memmove(grid.data() + shift, grid.data(), grid.size() - shift);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridMemmoveFloor)->Unit(benchmark::kMillisecond);

// `afterWholeGridWrite` 0: as in the editor, where the click before the clear took its own
// snapshot, so the clear's snapshot copies only what changed since; 1: every page of the grid was
// written since the last snapshot, so the clear's snapshot copies the whole grid first.
void BM_ClearMap(benchmark::State& state)
{
    openEditorWorld();
    const bool afterWholeGridWrite = state.range(0) != 0;
    const std::vector<unsigned char> before = gridCopy();
    saveUndoSnapshot();
    for (auto _ : state) {
        clearMap();
        state.PauseTiming();
        restoreGrid(before);
        setMapBounds(699, 699);
        setMapContentExtent({kMapSize, kMapSize});
        if (!afterWholeGridWrite)
            saveUndoSnapshot();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClearMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GridMemsetFloor(benchmark::State& state)
{
    std::vector<unsigned char> grid(kGridBytes, 3);
    for (auto _ : state) {
        std::memset(grid.data(), 0, grid.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridMemsetFloor)->Unit(benchmark::kMillisecond);

void BM_SetUnitFacingWide1000(benchmark::State& state)
{
    openEditorWorld();
    resetMapGrid();
    setMapBounds(699, 699);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            setUnitFacing(unitAt(i * 10), kFacingChosenAnew, true);
}
BENCHMARK(BM_SetUnitFacingWide1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument: the lattice spacing of the enemy's hexes, 0 for none.
void BM_SetUnitFacingNear1000(benchmark::State& state)
{
    openEditorWorld();
    resetMapGrid();
    setMapBounds(699, 699);
    const int spacing = static_cast<int>(state.range(0));
    if (spacing > 0)
        for (int column = 0; column < kMapSize; column += spacing)
            for (int row = 0; row < kMapSize; row += spacing)
                terrainGrid[hexIndex(column, row)].ownerAndWeather |= kHexOwnerForce2;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            setUnitFacing(unitAt(i * 10), kFacingChosenAnew);
}
BENCHMARK(BM_SetUnitFacingNear1000)->Arg(3)->Arg(8)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
