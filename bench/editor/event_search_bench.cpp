// One keystroke in the event editor's search box with all 10,000 events defined: the search
// filter over every event, the stable re-sort of the whole list, and the three rows built again
// and laid out, as the box's change does it; then the same typed into the box with the drawing
// after it. Beside them, in the same run, the floor: std::stable_sort of 10,000 pointers by a
// precomputed integer key. The keystrokes alternate so that every sort reorders the list.
#include "dialogs/events/event_editor.h"

#include "model/scenario_state.h"
#include "ui/input_component.h"
#include "support/bench_screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

void defineEveryEvent()
{
    std::mt19937 random(7);
    for (int i = 0; i < kEventCount; ++i) {
        EventRecord& e = eventTable[i];
        clearEventRecord(e);
        e.trigger = 1 + static_cast<int>(random() % 15);
        e.effect = 1 + static_cast<int>(random() % 73);
        e.turn = static_cast<int>(random() % 200);
        e.contingency = static_cast<int>(random() % kEventCount);
        e.value = static_cast<int>(random() % kEventCount);
        std::snprintf(e.news, sizeof e.news, "%s column %d reaches the river", i % 3 == 0 ? "Armoured" : "Rifle", i);
    }
}

EventsDialogNew& openEditorOverEveryEvent()
{
    static bool open = false;
    if (!open) {
        openDialogBenchScreen(1280, 800);
        open = true;
    }
    closeAllDialogs();
    defineEveryEvent();
    auto dialog = std::make_shared<EventsDialogNew>();
    pushDialog(dialog);
    dialog->sortByTrigger(false);
    return *dialog;
}

// What the box's change does: filter, stable re-sort, the three rows rebuilt and laid out.
void BM_EventSearchKeystroke(benchmark::State& state)
{
    EventsDialogNew& dialog = openEditorOverEveryEvent();
    int n = 0;
    for (auto _ : state) {
        dialog.setSearchText(n++ % 2 == 0 ? "armoured" : "river", true);
        benchmark::DoNotOptimize(eventOrder.data());
    }
    closeAllDialogs();
}
BENCHMARK(BM_EventSearchKeystroke)->Unit(benchmark::kMicrosecond);

// The same keystroke typed into the box as the player types it, the dialog drawn again after it
// (reported for the whole cost; the drawing is the framework's).
void BM_EventSearchKeystrokeDrawn(benchmark::State& state)
{
    EventsDialogNew& dialog = openEditorOverEveryEvent();
    dialog.searchInput->processChar('r');
    int n = 0;
    for (auto _ : state) {
        dialog.searchInput->processChar(n++ % 2 == 0 ? 'i' : 8);
        benchmark::DoNotOptimize(eventOrder.data());
    }
    closeAllDialogs();
}
BENCHMARK(BM_EventSearchKeystrokeDrawn)->Unit(benchmark::kMicrosecond);

void BM_StableSortFloor(benchmark::State& state)
{
    std::mt19937 random(7);
    std::vector<int> keys(kEventCount);
    for (int& k : keys)
        k = static_cast<int>(random() % 4000);
    std::vector<const int*> pointers(kEventCount);
    for (auto _ : state) {
        for (int i = 0; i < kEventCount; ++i)
            pointers[static_cast<std::size_t>(i)] = &keys[static_cast<std::size_t>(i)];
        std::stable_sort(pointers.begin(), pointers.end(), [](const int* a, const int* b) { return *a < *b; });
        benchmark::DoNotOptimize(pointers.data());
    }
}
BENCHMARK(BM_StableSortFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
