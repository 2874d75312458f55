// A selection change with every unit panel over the map visible (each rebuilt, drawn and presented),
// beside a copy of those panels' pictures, the floor (goal: under 30 times it); and the same-unit
// return of the stack panel, which hover calls on every mouse move, and the unit view given the
// progress mode it already has, as every combat step does, each beside an empty loop.
#include "panels/unit_view_panels.h"
#include "model/hex_stacks.h"
#include "model/unit_table.h"
#include "panels/unit_panel_routing.h"
#include "panels/unit_stack_panel.h"
#include "platform/surface.h"
#include "support/bench_screen.h"
#include "support/play_world.h"
#include "ui/dialog_stack.h"
#include "ui/dialog_services.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct PanelWorld {
    PanelWorld()
    {
        openBenchScreen(1024, 768);
        resetPlayWorld();
        for (int i = 0; i < 2; ++i) {
            CUnitType* unit = &unitTable[i];
            resetUnitRecord(unit, true);
            unit->slots[0] = EquipmentSlot{1, 10, 10, 0};
            unit->status = kStatusDefending;
            unit->column = 5;
            unit->row = 5;
            unit->next = i == 0 ? 1 : kNoUnit;
            units.push_back(unit);
        }
        hexUnitHead[hexIndex(5, 5)] = 0;
        selectedUnit = units[0];
        stackPanel = open<MapPanelStackPanel>();
        unitView = open<MapPanelUnitViewNew>();
        open<OldMapPanelUnitView>();
        open<MapPanelUnitInfo>();
    }
    ~PanelWorld() { closeAllDialogs(); }

    template <typename Panel>
    std::shared_ptr<Panel> open()
    {
        auto panel = std::make_shared<Panel>();
        showPanelDialog(panel);
        return panel;
    }

    std::vector<CUnitType*> units;
    std::shared_ptr<MapPanelStackPanel> stackPanel;
    std::shared_ptr<MapPanelUnitViewNew> unitView;
};

void BM_SelectionChange_AllUnitPanels(benchmark::State& state)
{
    PanelWorld world;
    int next = 0;
    for (auto _ : state) {
        next = 1 - next;
        updateUnitPanels(world.units[static_cast<std::size_t>(next)]);
        showPostedFrame();
        benchmark::ClobberMemory();
    }
}

void BM_Floor_CopyOfThePanelPictures(benchmark::State& state)
{
    PanelWorld world;
    std::vector<std::vector<unsigned char>> copies;
    for (const auto& dialog : dialogStack())
        if (const platform::Surface* picture = dialog->bitmap())
            copies.emplace_back(static_cast<std::size_t>(picture->height()) * picture->bytesPerLine());
    for (auto _ : state) {
        std::size_t i = 0;
        for (const auto& dialog : dialogStack())
            if (const platform::Surface* picture = dialog->bitmap()) {
                const auto line = static_cast<std::size_t>(picture->bytesPerLine());
                for (int y = 0; y < picture->height(); ++y)
                    std::memcpy(copies[i].data() + line * static_cast<std::size_t>(y), picture->row(y), line);
                ++i;
            }
        benchmark::ClobberMemory();
    }
}

void BM_SameUnit_EarlyReturn(benchmark::State& state)
{
    PanelWorld world;
    world.stackPanel->showUnit(world.units[0]);
    for (auto _ : state) {
        world.stackPanel->showUnit(world.units[0]);
        benchmark::ClobberMemory();
    }
}

// Empty bars asked to clear again: nothing to draw, nothing to present.
void BM_UnchangedProgressMode(benchmark::State& state)
{
    PanelWorld world;
    world.unitView->setUnit(world.units[0]);
    world.unitView->setProgressMode(0);
    for (auto _ : state) {
        world.unitView->setProgressMode(0);
        benchmark::ClobberMemory();
    }
}

void BM_EmptyLoop(benchmark::State& state)
{
    PanelWorld world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.units[0]);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_SelectionChange_AllUnitPanels);
BENCHMARK(BM_Floor_CopyOfThePanelPictures);
BENCHMARK(BM_SameUnit_EarlyReturn);
BENCHMARK(BM_UnchangedProgressMode);
BENCHMARK(BM_EmptyLoop);
