// The main window's title, the display resolution and the busy ticker.
#include "app/window_title.h"

#include "options/player_options.h"
#include "app/shell_files.h"
#include "app/text_log.h"
#include "model/calendar_dates.h"
#include "model/program_state.h"
#include "files/scenario_file.h"
#include "graphics/graphics_release.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/standard_bitmaps.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "platform/main_window.h"
#include "platform/menu_model.h"
#include "text/menu_commands.h"

#include <algorithm>

namespace {

// Builds the main window's caption, changes the display mode, draws the busy ticker and marks the
// current objective track in the menu. The mode change has two steps that share these variables:
// prepareResolutionChange stores the wanted size and raises the flag, and applyResolution does
// nothing until the flag is up and the main window exists. The ticker and the menu mark keep no
// state here and work from their arguments and the game's globals.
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
    // Outside play only the map editor adds the scenario's name; other states show the program's
    // name alone.
    if (!isGameInPlay())
        return programState == kStateMapEditor ? program + " - " + scenario : program;
    // The ended text replaces the side's name once the scenario is over, except when computerSides
    // is 3, where the side's name stays.
    const std::string side = scenarioVariables.scenarioIsOver != 0 && computerSides != 3
                                 ? textOrDefault("SCENARIO_ENDED_STRING", "Scenario Ended")
                                 : std::string(forceName(currentSide));
    const std::string date = currentDateText(scenarioCalendar, scenarioCalendar.currentTurn, false);
    // Turns count from 0 inside the game, so currentTurn 4 shows as "(5)".
    std::string turn = "(";
    turn.append(std::to_string(scenarioCalendar.currentTurn + 1)).append(")");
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
    // Lowered before the checks, so a screen without a usable size leaves nothing for
    // applyResolution to do.
    resolutionReady = false;
    const platform::SystemMetrics metrics = platform::systemMetrics();
    if (metrics.screenWidth <= 0 || metrics.screenHeight <= 0)
        return;
    wantedWidth = shellFileOptions.screenX;
    wantedHeight = shellFileOptions.screenY;
    logCategoryLine(kStartCategory, "Change Resolution");
    resolutionReady = true;
}

// Changes the display mode to the stored size unless the screen already has it. A maximized window
// takes its own branch, which differs only in the log lines and their category.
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

namespace {

constexpr int kTickerCells = 12;
constexpr int kTickerCell = 12;
constexpr int kTickerPitch = 13;
constexpr int kTickerHalf = 78;
constexpr int kTickerWidth = 156;
constexpr int kBackgroundWidth = 214;

// Left edge of a cell in a strip centred on x: cell 0 starts at x - 78, cell 6 at x and cell 11 at
// x + 65, so the twelve cells at a pitch of 13 span 156 pixels.
int tickerCellX(int x, int cell)
{
    return x + (cell - kTickerCells / 2) * kTickerPitch;
}

}  // namespace

// A step of 0 or less paints the empty strip. Later steps draw only two cells, so the strip must
// have been painted before.
void drawBusyTickerOn(platform::DrawContext& dc, int step, int x, int y)
{
    const int left = x - kTickerHalf;
    if (step <= 0) {
        // Four copies 40 apart, each kept inside the strip.
        for (int copy = 0; copy < 4; ++copy) {
            const int from = left + copy * 40;
            // The widths come out as 156, 116, 76 and 36, so every copy ends at the strip's right
            // edge.
            const int width = std::min(kBackgroundWidth, left + kTickerWidth - from);
            if (width > 0)
                drawStandardBitmap(dc, from, y, width, kTickerCell, boxesBitmap, 0, 0, false, kSizeKindPlain);
        }
        return;
    }
    // The cell lit by the previous step is put out and the next one lit: step 1 clears cell 0 and
    // lights cell 1, step 12 clears cell 11 and wraps round to cell 0.
    const int off = (step - 1) % kTickerCells;
    const int on = step % kTickerCells;
    alphaDrawStandard(dc, tickerCellX(x, off), y, kTickerCell, kTickerCell, unitViewNewBitmap, 214, 14, kSizeKindPlain);
    alphaDrawStandard(dc, tickerCellX(x, on), y, kTickerCell, kTickerCell, unitViewNewBitmap, 214, 54, kSizeKindPlain);
}

// Draws into the drawing buffer and then presents just the strip's rectangle; without a buffer it
// does nothing.
void drawBusyTicker(int step, int x, int y)
{
    DrawContext* dc = drawingBufferDc();
    if (dc == nullptr)
        return;
    drawBusyTickerOn(*dc, step, x, y);
    presentRect(x - kTickerHalf, y, kTickerWidth, kTickerCell, false);
}

// Marks the track of the side to move as the chosen one among five menu items. It returns false
// and leaves the menu untouched outside the listed states or when the track is not 0 to 4.
bool checkObjectiveTrackMenuItem(platform::Menu& menu)
{
    switch (programState) {
    case kStatePlay:
    case kStateMapEditor:
    case kStateDeploymentEditor:
    case kStateReplay:
    case kStateMovePlanning: break;
    default: return false;
    }
    static constexpr int kTrackItems[5] = {command_id::track1, command_id::track2, command_id::track3,
                                           command_id::track4, command_id::track5};
    // The clamp keeps the index at 0 or 1 even when currentSide is outside that range.
    const int track = forceVariables.currentTrack[std::clamp(currentSide, 0, 1)];
    if (track < 0 || track > 4)
        return false;
    return menu.checkRadioItem(command_id::track1, command_id::track5, kTrackItems[track]);
}
