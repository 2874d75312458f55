// The tooltip tests' common ground: the host's clock at a fixed start, text metrics that do not
// depend on the fonts, and the balloon's delays stopped again so that no timer outlives a test.
#pragma once

#include <string>

#include "base/game_host.h"
#include "model/game_timers.h"
#include "ui/custom_tooltip.h"

namespace zarvonne::test {

// Clears the host, sets its clock to 5000 ms and gives an environment with 8 pixels a character,
// 16-pixel lines and an 800 x 600 client area on an 800 x 600 screen; the rest stays empty.
inline TipEnvironment freshTipEnvironment()
{
    headlessHost().clear();
    headlessHost().ticks = 5000;
    TipEnvironment env;
    env.measureText = [](const std::string& text, int, double& width, double& height) {
        width = 8.0 * static_cast<double>(text.size());
        height = 16;
    };
    env.clientRect = [] { return TipRect{0, 0, 800, 600}; };
    env.screenSize = [] { return TipSize{800, 600}; };
    return env;
}

inline void stopTipTimers()
{
    stopSoftTimer(kTipShowTimer);
    stopSoftTimer(kTipHideTimer);
}

}  // namespace zarvonne::test
