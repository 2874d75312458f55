// Shared start of the dialog benchmarks: the bench screen with its window's messages handed to the
// dialogs first, the fonts loaded and the test clock running.
#pragma once

#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "platform/timers.h"
#include "ui/dialog_services.h"

#include "support/bench_screen.h"

inline void openDialogBenchScreen(int width, int height)
{
    openBenchScreen(width, height, [](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
        if (filterDialogMessage(w, m, wp, lp))
            return std::intptr_t{0};
        return platform::defWindowProc(w, m, wp, lp);
    });
    setFontsIniFolder({});
    loadFontSettings();
    platform::setTestClock(true);
}
