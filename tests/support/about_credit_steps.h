// The about box's credits stepped on, each quick step (the scrolled area laid over the kept
// picture) compared with the same frame drawn whole.
#pragma once

#include "dialogs/information/about_dialog.h"
#include "platform/surface.h"

namespace zarvonne::test {

struct CreditSteps {
    int differingPixels = 0;  // over all steps, quick frame against whole frame
    int movedSteps = 0;       // steps after the first whose whole frame differs from the one before
};

inline CreditSteps stepCreditsAgainstWholeFrames(AboutDialog& about, int steps)
{
    CreditSteps result;
    platform::Surface previous;
    for (int k = 0; k < steps; ++k) {
        const int frame = about.frameCounter;
        about.drawFrame();
        const platform::Surface quick = about.bitmap()->clone();
        about.frameCounter = frame;
        about.RefreshDialog();
        ++about.frameCounter;
        const platform::Surface& whole = *about.bitmap();
        if (quick.size() != whole.size()) {
            result.differingPixels += whole.width() * whole.height();
            continue;
        }
        bool moved = false;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                result.differingPixels += quick.row(y)[x] != whole.row(y)[x] ? 1 : 0;
                moved = moved || (k > 0 && previous.row(y)[x] != whole.row(y)[x]);
            }
        result.movedSteps += moved ? 1 : 0;
        previous = whole.clone();
    }
    return result;
}

}  // namespace zarvonne::test
