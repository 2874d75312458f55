// The unit dialog put back in its own place after an action, as every step and transport button
// does (a new dialog built, laid out, drawn into its picture and presented), beside a memcpy of
// that dialog's picture in the same run; opened in the map editor over a full equipment table
// beside measuring the same names alone; and a fold click on the list of every type beside a
// stable partition of as many integers.
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "dialogs/units/unit_equipment_list.h"
#include "equipment/equipment_record.h"
#include "ui/text_components.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/presentation.h"
#include "model/hex_map.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/message_queue.h"
#include "platform/timers.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"

#include "support/bench_screen.h"
#include "support/frame_floor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct UnitDialogScreen {
    UnitDialogScreen()
    {
        openDialogBenchScreen(kWidth, kHeight);
        unit = unitAt(0);
        std::memset(unit, 0, sizeof *unit);
        setUnitName(unit, "1st Rifle Bn");
        unit->slots[0] = EquipmentSlot{1, 10, 10, 0};
        unit->slots[1] = EquipmentSlot{2, 4, 4, 1};
        // Off the map: without a map the dialog has no hex to keep clear of, which would scroll
        // and redraw the map on every show.
        unit->column = kOffMap;
        unit->row = kOffMap;
        unit->next = kNoUnit;
        replaceUnitStatus(unit, kStatusDefending);
        selectedUnit = unit;
        pushDialog(std::make_shared<UnitDialogNew>(unit, false, kNoPointerTarget));
    }
    ~UnitDialogScreen()
    {
        closeAllDialogs();
        platform::clearMessageQueue();
        releaseFonts();
    }
    CUnitType* unit = nullptr;
};

int reopenedWidth = 0;
int reopenedHeight = 0;

void BM_UnitDialogReopenedAfterAnAction(benchmark::State& state)
{
    UnitDialogScreen screen;
    for (auto _ : state) {
        screen.unit->emphasis = nextEmphasis(screen.unit->emphasis);
        reopenUnitDialog(kNoPointerTarget);
        const BaseDialog& dialog = *dialogStack().back();
        presentRect(dialog.screenX, dialog.screenY, dialog.width, dialog.height, false);
        showPostedFrame();
        benchmark::ClobberMemory();
    }
    const BaseDialog& dialog = *dialogStack().back();
    reopenedWidth = dialog.width;
    reopenedHeight = dialog.height;
    state.counters["dialogPixels"] = static_cast<double>(dialog.width) * dialog.height;
}

void BM_MemcpyOfTheUnitDialogPicture(benchmark::State& state)
{
    // The size the reopened dialog had (measured first in the same run).
    copyFramesFor(state, reopenedWidth > 0 ? reopenedWidth : 700, reopenedHeight > 0 ? reopenedHeight : 560);
}

// Every record named, a heading every 50 records.
void fillEquipmentTable()
{
    for (int i = 0; i < kEquipmentTableSize; ++i) {
        EquipmentRecord& r = equipmentTable[i];
        std::snprintf(r.NAME, sizeof r.NAME, "Type %d", i);
        setEquipmentFlag(r, EquipmentFlag::Invalid, i % 50 == 0);
    }
}

void BM_UnitDialogOpenedInTheMapEditor(benchmark::State& state)
{
    fillEquipmentTable();
    UnitDialogScreen screen;
    closeAllDialogs();
    programState = kStateMapEditor;
    // Each step as the program takes it: the dialog opened, its "expand all" button clicked (the
    // refresh presents the dialog's rectangle itself), then closed, the loop showing the frame each
    // step posted.
    for (auto _ : state) {
        pushDialog(std::make_shared<UnitDialogNew>(screen.unit, false, kNoPointerTarget));
        showPostedFrame();
        BaseDialog& dialog = *dialogStack().back();
        static_cast<UnitDialogNew&>(dialog).availableList->expandAllCategories();
        showPostedFrame();
        closeAllDialogs();
        showPostedFrame();
        benchmark::ClobberMemory();
    }
    programState = kStatePlay;
}

void BM_MeasuringTheEquipmentNames(benchmark::State& state)
{
    fillEquipmentTable();
    UnitDialogScreen screen;
    for (auto _ : state) {
        int widest = 0;
        for (const EquipmentRecord& r : equipmentTable)
            widest = std::max(widest, dialogTextExtent(EquipmentDialogMediumFont, r.NAME).width);
        benchmark::DoNotOptimize(widest);
    }
}

void BM_FoldClickOnTheAvailableList(benchmark::State& state)
{
    fillEquipmentTable();
    UnitDialogScreen screen;
    closeAllDialogs();  // the list alone, with no dialog to refresh
    EquipmentAvailableStackPanel list(nullptr);
    for (auto _ : state) {
        list.toggleCategory(1);
        benchmark::ClobberMemory();
    }
}

void BM_StablePartitionOf5001Integers(benchmark::State& state)
{
    std::vector<int> values(kEquipmentTableSize);
    std::iota(values.begin(), values.end(), 0);
    int parity = 0;
    for (auto _ : state) {
        parity ^= 1;
        std::stable_partition(values.begin(), values.end(), [parity](int v) { return (v & 1) == parity; });
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_UnitDialogReopenedAfterAnAction);
BENCHMARK(BM_MemcpyOfTheUnitDialogPicture);
BENCHMARK(BM_UnitDialogOpenedInTheMapEditor);
BENCHMARK(BM_MeasuringTheEquipmentNames);
BENCHMARK(BM_FoldClickOnTheAvailableList);
BENCHMARK(BM_StablePartitionOf5001Integers);
