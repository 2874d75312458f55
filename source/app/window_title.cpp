// The main window's title, the display resolution and the busy ticker.
#include "app/window_title.h"

#include "app/player_options.h"
#include "app/shell_files.h"
#include "app/text_log.h"
#include "engine/calendar_dates.h"
#include "engine/engine_state.h"
#include "files/scenario_file.h"
#include "graphics/graphics_release.h"
#include "graphics/screen_buffers.h"
#include "model/scenario_state.h"
#include "model/text_helpers.h"
#include "platform/main_window.h"

namespace {

bool resolutionReady = false;
int wantedWidth = 0;
int wantedHeight = 0;

constexpr int kStartCategory = 2;
constexpr int kGeneralCategory = 1;

}  // namespace

std::string mainWindowTitleText()
{
    // Titles stay UTF-8 all the way to the window.
    const std::string program = textOrDefault("TITLE_STRING", "Zarvonne");
    const std::string scenario =
        stripVersionSuffix(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name));
    if (!isGameInPlay())
        return programState == kStateMapEditor ? program + " - " + scenario : program;
    const std::string side = scenarioVariables.scenarioIsOver != 0 && computerSides != 3
                                 ? textOrDefault("SCENARIO_ENDED_STRING", "Scenario Ended")
                                 : std::string(forceName(currentSide));
    const std::string date = currentDateText(scenarioCalendar, scenarioCalendar.currentTurn, false);
    const std::string turn = "(" + std::to_string(scenarioCalendar.currentTurn + 1) + ")";
    const std::string pbem = playMode == 'y' ? textOrDefault("SP_PBEM_STRING", " (PBEM)") : std::string();
    return program + pbem + " - " + scenario + " (" + side + ") - " + date + " " + turn;
}

void updateMainWindowTitle()
{
    setMainWindowTitle(mainWindowTitleText());
}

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
