// The game host of the windowed program.
#include "app/window_host.h"
#include "engine/assault_checks.h"
#include "dialogs/combat/attack_planning_dialog.h"

#include "app/computer_run_input.h"
#include "app/dialog_prompts.h"
#include "app/menu_loading.h"
#include "app/shell_files.h"
#include "app/shell_settings.h"
#include "app/sound_services.h"
#include "app/turn_reports.h"
#include "app/window_title.h"
#include "options/player_options.h"
#include "dialogs/combat_dialogs.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/information/situation_briefing.h"
#include "dialogs/information/text_lines_dialog.h"
#include "dialogs/units/battle_list.h"
#include "dialogs/vcr_dialog.h"
#include "ui/dialog_stack.h"
#include "pbem/online_client_services.h"
#include "model/program_state.h"
#include "graphics/classic_boxes.h"
#include "mapview/input_helpers.h"
#include "mapview/order_popup_menu.h"
#include "app/backdrop.h"
#include "mapview/hover_status.h"
#include "graphics/main_window_messages.h"
#include "mapview/map_pictures.h"
#include "mapview/map_redraws.h"
#include "mapview/menu_checks.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "model/shell_settings.h"
#include "model/stand_in_calls.h"
#include "model/hex_map.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "panels/control_panel.h"
#include "panels/map_side_panel_services.h"
#include "panels/unit_panel_routing.h"
#include "panels/unit_view_panel.h"
#include "panels/status_line.h"
#include "platform/desktop_services.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "platform/window_menus.h"
#include "platform/menu_model.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

// Carries out what the game core asks of the player's screen: boxes, redraws, dialogs, input,
// pauses and saves. Much of it is plain forwarding to the window program's own functions,
// supplying the main window or the selected unit from globals, so the host keeps almost no state.
// While the core is busy in a long call, it drains messages, polls for clicks and pauses through
// this class. The two free functions at the end fill callback slots for the briefing dialog and
// the window menus.
void WindowHost::showAlert(std::string_view title, std::string_view text)
{
    askButtons(mainWindow, title, text, {"OK"});
}

// Only result 1, the first button, counts as yes; every other result gives false.
bool WindowHost::askYesNo(std::string_view title, std::string_view text)
{
    return askButtons(mainWindow, title, text, {"Yes", "No"}) == 1;
}

// The leading :: matters here and in the other methods that share a name with a free function:
// without it the method would call itself without end.
void WindowHost::playSound(std::string_view name, float pan)
{
    ::playSound(name, pan);
}

void WindowHost::logLine(std::string_view category, std::string_view line)
{
    writeTextLogLine(category, line);
}

// The tag "auto" takes the turn-start autosave path and returns at once; any other tag first
// writes the autosave still owed, then saves under that tag.
void WindowHost::saveDebugGame(std::string_view tag)
{
    if (tag == "auto") {
        saveTurnStartAutosave();
        return;
    }
    // Saves keep their order: one owed comes first.
    writeOwedAutosave();
    ::saveDebugGame(tag);
}

void WindowHost::writeNewsToSitrepLog()
{
    writeNewsToSitrep();
}

bool WindowHost::openDocument(const std::string& path)
{
    return platform::openWithDesktop(path);
}

std::uint64_t WindowHost::tickCount()
{
    return platform::tickCount64();
}

bool WindowHost::isMapScreenUp()
{
    return screenLayout.screenLayoutReady != 0;
}

// Handles at most one queued message. False means either an empty queue or a quit, so a caller
// that loops while it returns true stops in both cases.
bool WindowHost::pumpOneMessage()
{
    platform::Message message;
    if (!platform::peekMessage(message, platform::WindowHandle::none, 0, 0, platform::PM_REMOVE))
        return false;
    // The peek has already taken the quit off the queue, so it is posted again with the same exit
    // code and is not dispatched here.
    if (message.message == platform::WM_QUIT) {
        // The outer loop must still see it.
        platform::postQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    platform::translateMessage(message);
    platform::dispatchMessage(message);
    return true;
}

// Takes one left click off the main window's queue and reports whether there was one. The click is
// consumed, so it does not reach the window as an ordinary click, and a second call needs a second
// click. The filter's equal bounds leave other messages queued.
bool WindowHost::interruptRequested()
{
    platform::Message click;
    return platform::peekMessage(click, mainWindow, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONDOWN,
                                 platform::PM_REMOVE);
}

void WindowHost::postGameMessage(GameMessage message)
{
    switch (message) {
    case GameMessage::GameOver:
        // Posted, not sent: this call returns first and the window handles the end of the game
        // when it next takes messages.
        platform::postMessage(mainWindow, kMsgGameEnded);
        break;
    case GameMessage::RefreshAfterMove:
        requestPresent();
        break;
    }
}

void WindowHost::presentScreen()
{
    // The computer's move animates inside one long call: the window must show it now.
    ::presentScreen(false, true);
    // The drawing has to reach the window before the owed autosave is posted, so this order must
    // stay.
    copyScreenToWindow(true, true);
    postOwedAutosaveOnceShown();
}

void WindowHost::showStatusLine(int line, std::string_view text)
{
    // Line 1 compares, so the computer player's notice is drawn once and still shows while it
    // plays; line 2 always draws.
    if (line == 1)
        updateStatusLine1(text);
    else if (line == 2)
        setStatusLine2(text);
}

void WindowHost::showProgressText(std::string_view text)
{
    debugStatusMessage(text);
}

void WindowHost::setBusyCursor(bool busy)
{
    ::setBusyCursor(busy);
}

// Turns each kind of request into the redraw calls it needs. The map is redrawn before the screen
// that shows it, and requests that depend on a unit, a layout or a menu do nothing when it is
// absent.
void WindowHost::redraw(RedrawRequest what)
{
    switch (what) {
    case RedrawRequest::Screen:
        redrawMap(kRedrawAll);
        redrawScreen();
        break;
    case RedrawRequest::Backdrop:
        redrawBackdrop(false);
        ::presentScreen(false, false);
        break;
    case RedrawRequest::SelectedHexBlock:
        // Validity is tested first because the next test and the call below use the unit; one that
        // is off the map has no hex to redraw around.
        if (isValidUnit(selectedUnit) && isUnitOnMap(selectedUnit))
            redrawAroundHex(selectedUnit->column, selectedUnit->row);
        break;
    case RedrawRequest::UnitPanels:
        refreshSelectedUnitPanels();
        break;
    case RedrawRequest::ControlPanel:
        // The core may ask before the screen layout exists; the request is then dropped, not
        // remembered.
        if (screenLayout.screenLayoutReady != 0)
            refreshControlPanel(false);
        break;
    case RedrawRequest::FormationHighlight:
        redrawMap(kRedrawSideToMoveUnitHexes);
        break;
    case RedrawRequest::WindowTitle:
        updateMainWindowTitle();
        break;
    case RedrawRequest::ObjectiveTrackMenu:
        // The shared pointer keeps the menu alive while its item is marked, and a window without a
        // menu is skipped.
        if (const std::shared_ptr<platform::Menu> menu = platform::windowMenu(mainWindow))
            checkObjectiveTrackMenuItem(*menu);
        break;
    case RedrawRequest::WarfarePanel:
        refreshWarfarePanel();
        break;
    }
}

void WindowHost::redrawUnitPanels(int progressMode)
{
    refreshUnitPanels(progressMode);
}

int WindowHost::chooseUnitOrder(int menuKind, int unitIndex, int column, int row, bool& keepSelection)
{
    return chooseUnitOrderByMenu(menuKind, unitIndex, column, row, keepSelection);
}

void WindowHost::waitMouseRelease() { ::waitMouseRelease(); }

// Framed: the notice stands alone over whatever the screen shows.
void WindowHost::showBusyNotice() { ::showBusyNotice(true); }

void WindowHost::centreMapOn(int column, int row)
{
    centerMapOnHex(column, row);
}

void WindowHost::redrawHex(int column, int row)
{
    ::redrawHex(column, row);
}

// Pauses while the window goes on painting. Either skip setting, the host's own or the map
// display's, ends the pause at once.
void WindowHost::sleepMs(int milliseconds)
{
    // Zero and negative times must stop here: cast to 32 unsigned bits, -1 would become 4294967295
    // ms, a wait of about 49 days.
    if (skipAnimations || ::skipAnimations() || milliseconds <= 0)
        return;
    platform::sleepWhilePainting(static_cast<std::uint32_t>(milliseconds));
}

// Control and Shift are read from the asynchronous key state, Caps Lock from the ordinary one,
// where the low bit holds the toggle. Testing Caps Lock like the other two would tell whether it
// is pressed, not whether it is on.
bool WindowHost::isKeyDown(HostKey key)
{
    switch (key) {
    case HostKey::Control:
        return platform::isKeyDown(platform::asyncKeyState(platform::VK_CONTROL));
    case HostKey::Shift:
        return platform::isKeyDown(platform::asyncKeyState(platform::VK_SHIFT));
    case HostKey::CapsLock:
        // Caps Lock counts while it is toggled on.
        return (platform::keyState(platform::VK_CAPITAL) & 1) != 0;
    }
    return false;
}

// Shows a box with one button and, once it has closed, writes any autosave still owed.
void WindowHost::showNotice(std::string_view title, std::string_view text, std::string_view button)
{
    askButtons(mainWindow, title, text, {std::string(button)});
    // What follows a notice may change the game; a scripted answer closes it without input.
    writeOwedAutosave();
}

RunInput WindowHost::takeComputerRunInput()
{
    return ::takeComputerRunInput(mainWindow);
}

void WindowHost::saveMapPicture(const std::string& path, bool wholeMap) { ::saveMapPicture(path, wholeMap); }

void WindowHost::discardQueuedMessages(int limit)
{
    discardComputerRunInput(mainWindow, limit);
}

// Opens the dialog for a request and returns 0 in every case. The argument is used only by the
// replay and the news; the first three have their own functions, while the rest are found by class
// name, a string the compiler cannot check when a dialog is renamed.
int WindowHost::showGameDialog(GameDialog dialog, int argument)
{
    switch (dialog) {
    case GameDialog::Replay:
        showVcrDialog(argument, mainWindow);
        return 0;
    case GameDialog::AllBattles:
        showAllBattlesDialog();
        return 0;
    case GameDialog::OtherSideBattleReports:
        showOtherSideBattlesDialog();
        return 0;
    case GameDialog::SituationBriefing:
        openDialogByClass("SituationBriefingDialog", DialogOpening::Show, 1);
        return 0;
    // takeUnseenNews decides with the argument whether there is anything to show; if not, the
    // dialog stays closed and the caller goes on.
    case GameDialog::News:
        // Only news the side has not seen yet stops its start.
        if (takeUnseenNews(argument))
            openDialogByClass("NewsDialogNew", DialogOpening::Show, 1);
        return 0;
    case GameDialog::RulePresetsFirstPlayer:
    case GameDialog::RulePresetsSecondPlayer:
        openDialogByClass("DesignerGameOptionPresetDialog", DialogOpening::Show,
                          dialog == GameDialog::RulePresetsFirstPlayer ? 1 : 2);
        return 0;
    }
    return 0;
}

// Looks the report up by list and position and opens it in its own dialog. A list or position out
// of range, or a dialog that could not be made, shows nothing.
void WindowHost::showBattleReport(int list, int index, std::string_view title, int column, int row,
                                  int defendingSide)
{
    // The sign tests come before the casts to size_t, which would turn a negative number into a
    // huge index.
    if (list < 0 || list >= kTurnReportLists)
        return;
    const std::vector<TurnReport>& reports = turnReportLists[static_cast<std::size_t>(list)];
    if (index < 0 || static_cast<std::size_t>(index) >= reports.size())
        return;
    // A copy: the list may grow while the report is open, which moves its records.
    auto report = std::make_shared<const TurnReport>(reports[static_cast<std::size_t>(index)]);
    if (std::shared_ptr<BaseDialog> dialog =
            makeBattleEndReportDialog(std::move(report), std::string(title), column, row, defendingSide))
        showDialog(dialog);
}

void WindowHost::openAttackPlanner(int column, int row)
{
    // For the selected unit when it can assault the hex: a target nobody has an order on yet has
    // no attacker for the planner to find by itself.
    if (isValidUnit(selectedUnit) && canAssaultHex(selectedUnit, column, row, false))
        openCombatDialog(selectedUnit, column, row, false, 0);
    else
        openCombatDialog(column, row);
}

void WindowHost::pbemEndOfPhase(int kind)
{
    ::pbemEndOfPhase(kind);
}

void installInformationDialogServices()
{
    // The pair is a getter and a setter. Both reach the player options when they are called, so a
    // change made elsewhere is seen at the next read.
    briefingFormOption() = {[] { return playerOptions.condensedSituationReport; },
                            [](bool condensed) { playerOptions.condensedSituationReport = condensed; }};
    diplomacyTextSource() = onlineDiplomacyText;
}

void installMenuCheckServices()
{
    // The hook ignores the window handle and works on the menu it is given.
    setMenuInstalledHook([](platform::WindowHandle, platform::Menu& menu) { updateMenuChecks(&menu, false, 0); });
}
