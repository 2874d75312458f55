// One scroll step of the inventory and replacements list over 5,000 equipment types (the 15
// visible rows rebuilt, laid out, drawn and presented as the dialog's refresh does) beside a memcpy of the list dialog's picture
// in the same run (goal: within about 20 times).
#include "dialogs/information/replacements_dialog.h"
#include "fonts/font_table.h"
#include "equipment/equipment_record.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "platform/message_queue.h"
#include "ui/dialog_stack.h"

#include "support/bench_screen.h"
#include "support/frame_floor.h"
#include "support/play_world.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTypes = 5000;

// Force 0's units on the map hold one slot of every equipment type between them.
struct InventoryScreen {
    InventoryScreen()
    {
        openDialogBenchScreen(kWidth, kHeight);
        resetPlayWorld();
        currentSide = 0;
        for (int type = 0; type < kTypes; ++type)
            setEquipmentFlag(equipmentTable[type], EquipmentFlag::Invalid, false);
        const int units = (kTypes + kSlotsPerUnit - 1) / kSlotsPerUnit;
        for (int i = 0; i < units; ++i) {
            CUnitType* unit = unitAt(i);
            resetUnitRecord(unit, true);
            for (int s = 0; s < kSlotsPerUnit; ++s) {
                const int type = i * kSlotsPerUnit + s;
                unit->slots[s] = type < kTypes ? EquipmentSlot{type, 10, 10, 0} : EquipmentSlot{};
            }
            unit->column = i % 100;
            unit->row = i / 100;
            replaceUnitStatus(unit, kStatusDefending);
        }
        pushDialog(std::make_shared<ReplacementsDialog>(false, kNoPointerTarget));
        dialog = std::dynamic_pointer_cast<ReplacementsDialog>(dialogStack().back());
    }
    ~InventoryScreen()
    {
        dialog.reset();
        closeAllDialogs();
        platform::clearMessageQueue();
        releaseFonts();
    }
    std::shared_ptr<ReplacementsDialog> dialog;
};

int listWidth = 0;
int listHeight = 0;

void BM_InventoryScrollStep(benchmark::State& state)
{
    InventoryScreen screen;
    ReplacementsStackPanel* list = screen.dialog ? screen.dialog->list : nullptr;
    if (list == nullptr || list->rowCount() < kTypes) {
        state.SkipWithError("the inventory does not list every type");
        return;
    }
    BaseDialog& dialog = *screen.dialog;
    int direction = 1;
    for (auto _ : state) {
        if (list->firstRow >= list->maxFirstRow() || list->firstRow <= 0)
            direction = list->firstRow <= 0 ? 1 : -1;
        // What a click on the scroll arrow runs: the rows rebuilt, the dialog drawn and presented.
        list->scrollBy(direction);
        dialog.RefreshDialog();
        showPostedFrame();
        benchmark::ClobberMemory();
    }
    listWidth = dialog.width;
    listHeight = dialog.height;
    state.counters["dialogPixels"] = static_cast<double>(dialog.width) * dialog.height;
}

void BM_MemcpyOfTheInventoryPicture(benchmark::State& state)
{
    copyFramesFor(state, listWidth > 0 ? listWidth : 640, listHeight > 0 ? listHeight : 520);
}

}  // namespace

BENCHMARK(BM_InventoryScrollStep);
BENCHMARK(BM_MemcpyOfTheInventoryPicture);
