// The unit dialog put back in its own place after an action, as every step and transport button
// does (a new dialog built, laid out, drawn into its picture and presented), beside a memcpy of
// that dialog's picture in the same run.
#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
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

#include <cstring>
#include <memory>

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
        platform::clearMessageQueue();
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

}  // namespace

BENCHMARK(BM_UnitDialogReopenedAfterAnAction);
BENCHMARK(BM_MemcpyOfTheUnitDialogPicture);
