// The classic screen on the sample scenario at 1920 x 1080: the hover texts and the status-line
// update of one mouse move over the map with a selected unit (its path preview included) and in
// the deployment editor, beside a memcpy of the status strip's pixels; a whole drawing of the
// control panel beside a memcpy of the panel column (goal: under 20x each).
#include "engine/spotting.h"
#include "engine/undo_snapshot.h"
#include "engine/unit_selection.h"
#include "files/scenario_loading.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "panels/control_panel.h"
#include "panels/hover_texts.h"
#include "panels/status_line.h"
#include "support/bench_screen.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct ClassicWorld {
    ClassicWorld()
    {
        openBenchScreen(kWidth, kHeight);
#ifdef ZARVONNE_SCENARIOS_DIR
        loaded = loadScenarioFile(std::string(ZARVONNE_SCENARIOS_DIR) + "/Verrin Crossing.sce", kLoadOpenScenario);
#endif
        programState = kStatePlay;
        spotSide(currentSide, true);
        computePanelLayout();
        for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce && unit == nullptr; ++i)
            if (isActiveOnMap(unitAt(i)))
                unit = unitAt(i);
        if (unit != nullptr) {
            centerMapOn(unit->column, unit->row);
            selectUnit(unit);
        }
    }
    // The mouse over the middle of the hex beside the unit's (one column further each other move).
    void pointNextTo(int step) const
    {
        const LayoutPoint box = hexToScreen(unit->column + 1 + (step & 1), unit->row);
        cursorPos = LayoutPoint{box.x - mapBufferRect.x + mapAreaRect.x + hexBoxWidth() / 2,
                                box.y - mapBufferRect.y + mapAreaRect.y + hexBoxHeight() / 2};
    }
    bool loaded = false;
    CUnitType* unit = nullptr;
};

ClassicWorld& world()
{
    static ClassicWorld w;
    return w;
}

void hoverMoves(benchmark::State& state, int programStateToUse)
{
    ClassicWorld& w = world();
    if (w.unit == nullptr) {
        state.SkipWithError("the sample scenario has no unit of the side to move on the map");
        return;
    }
    programState = programStateToUse;
    int step = 0;
    std::string line1;
    std::string line2;
    for (auto _ : state) {
        w.pointNextTo(step++);
        benchmark::DoNotOptimize(hoverStatusTexts(line1, line2));
        setStatusLines(line1, line2);
    }
    programState = kStatePlay;
}

// Writes each byte with the value it holds: the page watch sees a write, the game sees nothing.
void rewrite(void* begin, std::size_t bytes)
{
    volatile unsigned char* at = static_cast<unsigned char*>(begin);
    for (std::size_t i = 0; i < bytes; ++i)
        at[i] = at[i];
}

void BM_StatusStripMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kWidth - 16, 32);
}
BENCHMARK(BM_StatusStripMemcpy);

void BM_HoverMoveWithSelectedUnit(benchmark::State& state)
{
    hoverMoves(state, kStatePlay);
}
BENCHMARK(BM_HoverMoveWithSelectedUnit);

void BM_HoverMoveInDeploymentEditor(benchmark::State& state)
{
    // As after a placement in the editor: the click took an undo snapshot, then wrote the unit's
    // record and its hex's head (here with the values they hold, so the screen stays the same).
    // Those pages stay written until the next click.
    ClassicWorld& w = world();
    if (w.unit != nullptr) {
        saveUndoSnapshot();
        rewrite(w.unit, sizeof *w.unit);
        rewrite(&hexUnitHead[hexIndex(w.unit->column, w.unit->row)], sizeof(std::int16_t));
    }
    hoverMoves(state, kStateDeploymentEditor);
}
BENCHMARK(BM_HoverMoveInDeploymentEditor);

void BM_PanelColumnMemcpy(benchmark::State& state)
{
    copyFramesFor(state, kPanelWidth, kHeight - 48);
}
BENCHMARK(BM_PanelColumnMemcpy);

void BM_DrawControlPanel(benchmark::State& state)
{
    world();
    for (auto _ : state)
        drawClassicControlPanel();
    state.counters["rows"] = controlPanelRows.shown;
}
BENCHMARK(BM_DrawControlPanel);

}  // namespace
