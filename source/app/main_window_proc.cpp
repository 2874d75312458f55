// The main window's message loop and window procedure.
#include "app/main_window_proc.h"

#include "app/command_handlers.h"
#include "app/computer_run_input.h"
#include "app/mouse_gestures.h"
#include "app/program_startup.h"
#include "app/shell_files.h"
#include "app/shell_settings.h"
#include "app/sound_services.h"
#include "app/view_zoom.h"
#include "app/window_title.h"
#include "dialogs/game_screen_services.h"
#include "engine/turn_state.h"
#include "files/program_folders.h"
#include "app/backdrop.h"
#include "mapview/hover_status.h"
#include "mapview/menu_checks.h"
#include "mapview/input_helpers.h"
#include "graphics/bitmap_sets.h"
#include "graphics/main_window_messages.h"
#include "mapview/map_option_commands.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "panels/map_side_panel_services.h"
#include "pbem/online_client_services.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "text/menu_commands.h"
#include "ui/dialog_services.h"
#include "graphics/game_cursors.h"
#include "ui/tooltip_services.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <limits>

bool startingUp = true;
bool sizeMoveIdle = true;
bool cursorShown = true;
LayoutPoint lastTooltipPos;
bool mapDragActive = false;
int previousProgramState = kStateEntryScreen;

namespace {

// The sizing cursor over each part of the frame, by hit-test code; anything else the arrow.
struct FrameCursor {
    std::uint32_t hitTest;
    std::uint32_t cursor;  // the override passed to the hover status
};
constexpr FrameCursor frameCursors[] = {
    {platform::HTLEFT, platform::HTLEFT},         {platform::HTRIGHT, platform::HTLEFT},
    {platform::HTTOP, platform::HTTOP},           {platform::HTBOTTOM, platform::HTTOP},
    {platform::HTTOPLEFT, platform::HTTOPLEFT},   {platform::HTBOTTOMRIGHT, platform::HTTOPLEFT},
    {platform::HTTOPRIGHT, platform::HTTOPRIGHT}, {platform::HTBOTTOMLEFT, platform::HTTOPRIGHT},
};

std::uint32_t frameCursorFor(std::uint32_t hitTest)
{
    for (const FrameCursor& f : frameCursors)
        if (f.hitTest == hitTest)
            return f.cursor;
    return platform::HTCLIENT;  // the standard arrow
}

LayoutPoint pointOf(std::intptr_t lParam)
{
    return LayoutPoint{platform::signedLoWord(lParam), platform::signedHiWord(lParam)};
}

// Commands and closes wait while a modal dialog is up, except on the entry screen.
bool modalDialogBlocks()
{
    return topDialogIsModal() && programState != kStateEntryScreen;
}

// For timing the start-up from outside: once the map is on screen the run ends as a quit does.
// Checked on every message the window gets, so a modal box's own loop (the side start's) ends too.
void exitAtFirstFrameCheck()
{
    static const bool wanted = [] {
        const char* exitSwitch = std::getenv("ZARVONNE_EXIT_AT_FIRST_FRAME");
        return exitSwitch != nullptr && *exitSwitch != '\0' && *exitSwitch != '0';
    }();
    static bool posted = false;
    if (wanted && !posted && firstMapFrameShown()) {
        posted = true;
        // What the run cost up to the frame, apart from the end that follows.
        const long cpuMs = static_cast<long>(static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
        writeTextLogLine("Start    :", "First map frame after " + std::to_string(cpuMs) + " ms of processor time");
        platform::postQuitMessage(0);
    }
}

// What the player does: the owed turn-start autosave is written before any of it is handled.
bool isInputMessage(std::uint32_t message)
{
    return (message >= platform::WM_KEYFIRST && message <= platform::WM_KEYLAST) ||
           (message >= platform::WM_MOUSEFIRST && message <= platform::WM_MOUSELAST) ||
           message == platform::WM_COMMAND || message == platform::WM_SYSCOMMAND || message == platform::WM_CLOSE ||
           message == platform::WM_TIMER || message == platform::WM_ENDSESSION;
}

void automatedRunCheck()
{
    if (playMode != 'y' && turnState.automatedRunTarget == kRunOneGame && scenarioVariables.scenarioIsOver != 0)
        turnState.automatedRunTarget = kRunStopReached;
    if (turnState.automatedRunTarget == kRunStopReached)
        exitAutomatedRun();
}

// The system messages that only post requests (steps 3 to 5). True when the message is done.
bool postRequests(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                  std::intptr_t& result)
{
    if (message == platform::WM_SYSCOMMAND) {
        switch (wParam & 0xFFF0) {
        case platform::SC_MAXIMIZE:
            // A window that is maximised already gets no size change that would make the screen
            // ready again, so it keeps its screen.
            if (!platform::isMaximized(window))
                screenReady = 0;
            platform::postMessage(window, kMsgApplyResolution);
            requestPresent();
            result = platform::defWindowProc(window, message, wParam, lParam);
            return true;
        case platform::SC_MINIMIZE:
            platform::postMessage(window, kMsgApplyResolution);
            requestPresent();
            return false;
        default:
            return false;
        }
    }
    if (message == platform::WM_SIZE && !startingUp) {
        if (clientSizeUnchanged(lParam, wParam)) {
            requestPresent();
        } else {
            hideToolTipWindow();
            platform::postMessage(window, kMsgApplyResolution);
            requestPresent();
        }
    }
    if (message == platform::WM_ACTIVATE && !startingUp) {
        platform::postMessage(window, kMsgApplyResolution);
        if (platform::loWord(wParam) == platform::WA_INACTIVE) {
            hideToolTipWindow();
            mapDragActive = false;
        } else {
            rearmTooltip();
            updateToolTipWindow();
        }
    }
    return false;
}

void paint(platform::WindowHandle window)
{
    if (!sizeMoveIdle) {
        // Repainted when the size or move ends.
        platform::validateWindow(window);
        return;
    }
    const platform::WindowRect r = platform::beginPaint(window);
    if (screenReady != 0) {
        presentWithEdgeArrows(false, r.left, r.top, r.width(), r.height());
        copyScreenRectToWindow(r.left, r.top, r.width(), r.height());
    } else {
        redrawBackdrop(false);
        presentWithEdgeArrows(true, 0, 0, screenSize.width, screenSize.height);
        copyScreenRectToWindow(0, 0, screenSize.width, screenSize.height);
    }
}

void zoomRequest(bool in)
{
    if (modalPanelOpen() || !shellOptions.wheelZoomAllowed || !isMapState())
        return;
    if (in)
        zoomIn();
    else
        zoomOut();
}

void extraButton(std::uintptr_t wParam)
{
    hideToolTipWindow();
    // The layer names the button in the high word; the key flags in the low word say it as well.
    const std::uint16_t button = platform::hiWord(wParam);
    const std::uint16_t flags = platform::loWord(wParam);
    if (button == platform::XBUTTON1 || (button == 0 && (flags & platform::MK_XBUTTON1) != 0))
        postWheelZoom(platform::WHEEL_DELTA);
    else if (button == platform::XBUTTON2 || (button == 0 && (flags & platform::MK_XBUTTON2) != 0))
        postWheelZoom(-platform::WHEEL_DELTA);
}

// Step 9: the message by kind. `handled` is set for the cases that end with 0.
std::intptr_t handleByKind(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case platform::WM_DESTROY:
        platform::postMessage(window, platform::WM_USER);
        platform::postQuitMessage(0);
        return 0;
    case platform::WM_SIZE:
        if (wParam == platform::SIZE_MINIMIZED || clientSizeUnchanged(lParam, wParam)) {
            requestPresent();
        } else {
            nestedLoopActive = false;
            rebuildScreenBuffers(false);
            if (topDialogIsModal())
                refreshTopDialog();
            requestPresent();
        }
        return 0;
    case platform::WM_PAINT:
        paint(window);
        return 0;
    case platform::WM_CLOSE:
        if (modalDialogBlocks())
            return 0;
        // At the entry screen the program ends; elsewhere the game is left for the entry screen.
        if (programState == kStateEntryScreen) {
            quitProgram();
            platform::postQuitMessage(0);
        } else {
            closeGameCommand();
        }
        return 0;
    case platform::WM_ENDSESSION:
        // Unlike WM_CLOSE, never held back by a modal dialog: nobody is there to answer it.
        endAfterInterrupt(static_cast<int>(wParam));
        return 0;
    case platform::WM_SETCURSOR:
        setGameCursor();
        return 0;
    case platform::WM_NCMOUSEMOVE:
        if (cursorShown)
            updateHoverStatus(frameCursorFor(static_cast<std::uint32_t>(wParam)), false);
        return 0;
    case platform::WM_KEYDOWN:
        if (cursorShown && !modalPanelOpen())
            return handleKeyDown(wParam);
        return 0;
    case platform::WM_CHAR:
        switch (wParam) {
        case ' ':
            if (!modalPanelOpen() && isMapState())
                cycleUnitVisibility(VisibilityStep::toggle);
            refreshFlaggedDialogs();
            break;
        case '/':
            platform::postMessage(window, platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::formationPath));
            break;
        case '?':
            platform::postMessage(window, platform::WM_COMMAND, static_cast<std::uintptr_t>(command_id::allFormationPaths));
            break;
        case '^':
            reloadGraphics();
            break;
        default:
            break;
        }
        handled = false;
        return platform::defWindowProc(window, message, wParam, lParam);
    case platform::WM_COMMAND:
        if (modalDialogBlocks())
            return 0;
        handled = false;
        return handleCommand(wParam, window, message, lParam);
    case platform::WM_MOUSEMOVE:
        if (cursorShown) {
            cursorPos = pointOf(lParam);
            if (!(cursorPos == lastTooltipPos)) {
                lastTooltipPos = cursorPos;
                updateToolTipWindow();
            }
            updateHoverStatus(0, false);
        }
        return 0;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONUP:
    case platform::WM_LBUTTONDBLCLK:
    case platform::WM_RBUTTONDOWN:
        handled = false;
        return handleMouseGesture(message, wParam, lParam);
    case platform::WM_MOUSEWHEEL:
        hideToolTipWindow();
        postWheelZoom(static_cast<std::int16_t>(platform::hiWord(wParam)));
        return 0;
    case platform::WM_XBUTTONDOWN:
        extraButton(wParam);
        return 0;
    case platform::WM_ENTERSIZEMOVE:
        sizeMoveIdle = false;
        return 0;
    case platform::WM_EXITSIZEMOVE:
        sizeMoveIdle = true;
        platform::invalidateWindow(window);
        return 0;
    case kMsgGameEnded:
        updateMenuChecks(true);
        showVictoryDialog();
        if (isOnlineGame())
            reportOnlineGameEnd();
        return 0;
    case kMsgNextMusic:
        playMusic("", window);
        return 0;
    case kMsgZoomIn:
    case kMsgZoomOut:
        zoomRequest(message == kMsgZoomIn);
        return 0;
    case kMsgApplyResolution:
        applyResolution();
        requestPresent();
        return 0;
    case kMsgEntryScreen:
        showEntryScreen();
        return 0;
    case kMsgArmDelayedRedraw:
        platform::setTimer(window, kTimerDelayedRedraw, kDelayedRedrawMs);
        return 0;
    default:
        handled = false;
        return platform::defWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

std::intptr_t mainWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam)
{
    automatedRunCheck();
    exitAtFirstFrameCheck();
    if (autosaveOwed()) {
        if (message == kMsgWriteOwedAutosave || isInputMessage(message))
            writeOwedAutosave();
        else
            postOwedAutosaveOnceShown();
    }
    if (message == kMsgWriteOwedAutosave)
        return 0;
    if (message == platform::WM_TIMER && wParam == kTimerDelayedRedraw) {
        platform::killTimer(window, kTimerDelayedRedraw);
        refreshNonModalDialogs(false);
        presentScreen(true, false);
        return platform::defWindowProc(window, message, wParam, lParam);
    }
    if (message == platform::WM_TIMER && wParam == kTimerSoftTimerWake) {
        // One shot: the poll starts the timer again for a soft timer still to come.
        platform::killTimer(window, kTimerSoftTimerWake);
        pollTooltipTimers();
        return 0;
    }
    std::intptr_t result = 0;
    if (postRequests(window, message, wParam, lParam, result))
        return result;
    pollTooltipTimers();
    if (offerMessageToDialogs(window, message, wParam, lParam)) {
        refreshFlaggedDialogs();
        updateToolTipWindow();
        return 0;
    }
    // This is how a posted 1032 is honoured: whatever message comes next copies a dirty screen.
    if (screenReady != 0 && screenDirty != 0)
        copyScreenToWindow(false);
    bool handled = false;
    result = handleByKind(window, message, wParam, lParam, handled);
    if (handled && result == 0 && !startingUp)
        updateToolTipWindow();
    return result;
}

bool firstMapFrameShown()
{
    if (programState != kStatePlay || mapDrawPassSerial == 0 || screenReady == 0)
        return false;
    // The frame drawn is put on the window now rather than with the next message.
    if (screenDirty != 0)
        copyScreenToWindow(true);
    return true;
}

void runMessageLoop()
{
    platform::Message message;
    while (platform::getMessage(message)) {
        platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
}

void showEntryScreen()
{
    // A game opened from the command line takes the place of the entry screen.
    if (startCommandLineGame())
        return;
    buildCounterSheetsLeftForLater();
    previousProgramState = programState;
    programState = kStateEntryScreen;
    closeAllDialogs();
    computeMapOnlyLayout();
    reopenMapSidePanelsIfIncomplete();
    showEntryScreenPanel();
    if (!configFileExists())
        chooseLanguageAtFirstRun();
    pushStartDialog();
    redrawScreen();
}
