// The main window's title, the display resolution and the busy ticker.
#include "app/window_title.h"

#include "app/player_options.h"
#include "app/text_log.h"
#include "graphics/screen_buffers.h"
#include "platform/main_window.h"

namespace {

bool resolutionReady = false;
int wantedWidth = 0;
int wantedHeight = 0;

constexpr int kStartCategory = 2;
constexpr int kGeneralCategory = 1;

}  // namespace

bool resolutionChangeReady()
{
    return resolutionReady;
}

void prepareResolutionChange()
{
    if (!shellFileOptions.changeScreenResolution)
        return;
    logCategoryLine(kStartCategory, "Found Change Resolution");
    resolutionReady = false;
    const platform::SystemMetrics metrics = platform::systemMetrics();
    if (metrics.screenWidth <= 0 || metrics.screenHeight <= 0)
        return;
    wantedWidth = shellFileOptions.screenX;
    wantedHeight = shellFileOptions.screenY;
    logCategoryLine(kStartCategory, "Change Resolution");
    resolutionReady = true;
}

void applyResolution()
{
    if (!resolutionReady || !platform::isWindow(mainWindow))
        return;
    const platform::SystemMetrics metrics = platform::systemMetrics();
    const bool alreadyThere = metrics.screenWidth == wantedWidth && metrics.screenHeight == wantedHeight;
    if (platform::isMaximized(mainWindow)) {
        logCategoryLine(kStartCategory, "Change Resolution Maximized");
        if (alreadyThere)
            return;
        logCategoryLine(kStartCategory, "Change Resolution needs to be changed");
        logCategoryLine(kStartCategory, platform::changeDisplayMode(wantedWidth, wantedHeight)
                                            ? "Change Resolution Changed 1"
                                            : "Change Resolution Failed 1");
        return;
    }
    if (alreadyThere) {
        logCategoryLine(kGeneralCategory, "Change Resolution Failed 3");
        return;
    }
    logCategoryLine(kGeneralCategory, platform::changeDisplayMode(wantedWidth, wantedHeight)
                                          ? "Change Resolution Changed 2"
                                          : "Change Resolution Failed 2");
}
