// The program states, their menus, the leave prompt and the commands that leave a game.
#include "app/program_states.h"

#include "app/game_file_dialogs.h"
#include "app/main_window_proc.h"
#include "app/menu_loading.h"
#include "app/shell_files.h"
#include "files/program_folders.h"
#include "dialogs/dialog_entry_points.h"
#include "editor/editor_screen_words.h"
#include "editor/force_editor.h"
#include "engine/turn_sequence.h"
#include "files/data_file_lookup.h"
#include "files/game_saves.h"
#include "files/new_scenario.h"
#include "files/scenario_file.h"
#include "graphics/counter_sheets.h"
#include "graphics/graphics_release.h"
#include "graphics/icon_sets.h"
#include "mapview/map_redraws.h"
#include "mapview/menu_checks.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "app/preferences.h"
#include "model/advanced_rules.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "mapview/interaction_modes.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "panels/control_panel.h"
#include "panels/map_panel_manager.h"
#include "pbem/online_client_services.h"
#include "platform/choice_dialogs.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/window_menus.h"

#include <cstdio>
#include <filesystem>

bool skipLeavePrompt = false;
bool pbemTurnSent = false;

namespace {

// The view mode the map editor always starts in: 2d Large.
constexpr int kMapEditorViewMode = 0;
// The map editor's palette starts on its terrain page.
constexpr int kMapEditorStartPalette = 5;
// A handed-over player turn carries this many combat rounds.
constexpr int kTurnHandedOver = 999;

struct LeaveTexts {
    LeaveKind kind;
    const char* titleKey;
    const char* title;
    const char* saveKey;
    const char* save;
    const char* goKey;
    const char* go;
};
constexpr LeaveTexts kLeaveTexts[] = {
    {LeaveKind::Close, "EXIT_TITLE_STRING", "CLOSE GAME", "SAVE_EXIT_STRING", "Save and close", "CLOSE_STRING",
     "Close"},
    {LeaveKind::GoToGame, "TO_GAME_TITLE_STRING", "GO TO GAME", "SAVE_GO_STRING", "Save and go", "GO_STRING", "Go"},
    {LeaveKind::GoToEditor, "TO_EDITOR_TITLE_STRING", "GO TO EDITOR", "SAVE_GO_STRING", "Save and go", "GO_STRING",
     "Go"},
    {LeaveKind::NewOrOpen, "NEW_TITLE_STRING", "NEW SCENARIO", "SAVE_OPEN_STRING", "Save and open",
     "OPEN_FILE_STRING", "Open"},
};

const LeaveTexts& leaveTexts(LeaveKind kind)
{
    for (const LeaveTexts& t : kLeaveTexts)
        if (t.kind == kind)
            return t;
    return kLeaveTexts[0];
}

// Button captions are held in buffers of 132 bytes.
std::string caption(const char* key, const char* english)
{
    std::string text = textOrDefault(key, english);
    if (text.size() > 131)
        text.resize(131);
    return text;
}

bool inPlayByEmailBeforeHandOver()
{
    return playMode == 'y' && !pbemTurnSent && scenarioVariables.scenarioIsOver == 0;
}

// Saving first at the leave prompt; false when the save was cancelled or failed.
bool saveBeforeLeaving()
{
    if (!isGameInPlay())
        return saveGameAs(kFileScenario, "", true);
    if (!isOnlineGame())
        return saveGameAs(kFileSavedGame, "", true);
    // The interrupted turn goes to the service from a file of a fixed plain name in Saves, never
    // one made from a text the service sent.
    const std::filesystem::path path = std::filesystem::path(userSavesFolder()) / "Interrupted Turn.sal";
    if (writeGameFile(kFileSavedGame, path))
        uploadInterruptedTurn(path.string());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return true;
}

void loadingStatusText()
{
    if (screenLayout.screenLayoutReady != 0)
        gameHost().showStatusLine(2, textOrDefault("OPENING_SCENARIO_STRING", "Opening scenario. Please Wait"));
}

void menuChecksOfWindow()
{
    updateMenuChecks(platform::windowMenu(mainWindow).get(), true, 1);
}

void hideUnitsForOneRebuild()
{
    const std::int32_t visibility = mapOptions.unitVisibility;
    mapOptions.unitVisibility = 0;
    redrawScreen();
    mapOptions.unitVisibility = visibility;
}

}  // namespace

const char* menuNameOfState(int state)
{
    switch (state) {
    case kStatePlay:
    case kStateMovePlanning: return "GAME_MENU";
    case kStateMapEditor: return "EDITOR_MENU";
    case kStateForceEditor: return "OOB_MENU";
    case kStateDeploymentEditor: return "DEPLOYMENT_MENU";
    case kStateEntryScreen: return "ENTRY_MENU";
    case kStateReplay: return "VCR_MENU";
    default: return "";
    }
}

void installStateMenu(const char* name)
{
    // loadMenuByName sets the check marks through the installed hook and redraws the bar.
    loadMenuByName(mainWindow, name);
}

bool previousProgramStateWasPlay()
{
    return previousProgramState == kStatePlay || previousProgramState == kStateMovePlanning;
}

// Nothing of the game can be lost: the window is closing after a play-by-e-mail save, the scenario
// is over, or the turn was handed over.
bool leavingLosesNothing()
{
    return skipLeavePrompt || scenarioVariables.scenarioIsOver != 0 || turnRoundsUsed == kTurnHandedOver;
}

bool askBeforeLeaving(LeaveKind kind)
{
    if (leavingLosesNothing())
        return true;
    if (kind == LeaveKind::NewOrOpen && playMode == 'y')
        return false;
    if (kind == LeaveKind::GoToEditor && !isGameInPlay() && !previousProgramStateWasPlay())
        return true;
    const bool honestyCheck = kind == LeaveKind::Close && inPlayByEmailBeforeHandOver();
    if (!gameChangedMark && !isGameInPlay())
        return true;
    if (screenLayout.screenLayoutReady != 0)
        refreshControlPanel(false);
    const LeaveTexts& texts = leaveTexts(kind);
    // Before the hand-over of a play-by-e-mail turn, saving is not offered: only leaving.
    const std::string second = honestyCheck ? std::string() : caption(texts.saveKey, texts.save);
    const int answer = platform::askButtonChoice(
        {caption(texts.titleKey, texts.title),
         textOrDefault("WHAT_WOULD_YOU_LIKE_QUERY", "What would you|like to do?"),
         {caption("CANCEL_STRING", "Cancel"), second, caption(texts.goKey, texts.go)}},
        mainWindow);
    switch (answer) {
    case 0:
        // A box closed without a button is taken as Cancel: leaving unasked could lose the game.
    case 1:
        return false;
    case 2:
        return saveBeforeLeaving();
    case 3:
        if (honestyCheck)
            platform::askButtonChoice({textOrDefault("HONESTY_CHECK_TITLE", "Honesty Check"),
                                       textOrDefault("HONESTY_CHECK_PROMPT",
                                                     "Please notify your|opponent that you|may have cheated."),
                                       {caption("CONTINUE_STRING", "Continue")}},
                                      mainWindow);
        return true;
    default:
        return true;
    }
}

std::string saveInterruptedGame()
{
    if (leavingLosesNothing() || (!gameChangedMark && !isGameInPlay()))
        return {};
    if (inPlayByEmailBeforeHandOver()) {
        gameHost().logLine("Exit     :", "Interrupted: a play-by-e-mail turn is not saved before its hand-over");
        return {};
    }
    const bool inPlay = isGameInPlay();
    const std::filesystem::path path =
        std::filesystem::path(userSavesFolder()) / (inPlay ? "Interrupted Save.sal" : "Interrupted Save.sce");
    if (!writeGameFileQuietly(inPlay ? kFileSavedGame : kFileScenario, path)) {
        gameHost().logLine("Exit     :", "Interrupted: the game could not be saved to " + path.string());
        return {};
    }
    gameChangedMark = false;
    gameHost().logLine("Exit     :", "Interrupted: the game was saved to " + path.string());
    return path.string();
}

void showGameMenu(bool keepPanels)
{
    hideUnitsForOneRebuild();
    copyScreenToWindow(true, true);
    screenDirty = 0;
    previousProgramState = programState;
    programState = kStatePlay;
    installStateMenu("GAME_MENU");
    if (!keepPanels)
        refreshMapPanels(true);
}

void enterForceEditor()
{
    computePanelLayout();
    resetMapPanels(true);
    redrawScreen();
    previousProgramState = programState;
    programState = kStateForceEditor;
    // The force editor starts at the top of force 1.
    selectedUnit = unitAt(0);
    selectedFormation = formationAt(0, 0);
    currentSide = 0;
    forceEditorReturnState = previousProgramState;
    installStateMenu("OOB_MENU");
    redrawScreen();
}

void enterDeploymentEditor()
{
    previousProgramState = programState;
    programState = kStateDeploymentEditor;
    // Every visit starts placing units, whatever mode the last one left.
    interactionMode = kModePlaceUnit;
    installStateMenu("DEPLOYMENT_MENU");
    redrawScreen();
}

void enterMapEditor()
{
    if (!askBeforeLeaving(LeaveKind::GoToEditor))
        return;
    mapEditorPalette = kMapEditorStartPalette;
    previousProgramState = programState;
    programState = kStateMapEditor;
    installStateMenu("EDITOR_MENU");
    if (previousProgramStateWasPlay())
        newScenario(NewScenarioUse::Fresh);
    gameChangedMark = false;
    {
        BusyCursorScope busy;
        loadIconSet(kMapEditorViewMode, false);
        if (platform::windowMenu(mainWindow))
            menuChecksOfWindow();
        regenerateCounterBitmaps(false, kMapEditorViewMode);
    }
    redrawScreen();
    setAutoContouring(true);
    clearDesignerRulePresets();
}

void goToGameWith(const std::function<int()>& choose)
{
    previousProgramState = programState;
    programState = kStateEntryScreen;
    const int sizeClass = choose();
    if (sizeClass != 0) {
        previousProgramState = kStateEntryScreen;
        programState = kStatePlay;
        computeMapOnlyLayout();
        resetMapPanels(true);
        forgetKeptCombatBars();
        redrawScreen();
        showGameMenu(false);
        startScenarioPlay();
        refreshMapPanels(true);
        redrawMap(kRedrawAll);
    } else {
        programState = previousProgramState;
    }
    redrawScreen();
}

void goToGame()
{
    if (!askBeforeLeaving(LeaveKind::GoToGame))
        return;
    goToGameWith([] {
        bool largeFile = false;
        const int loaded = chooseScenarioFile(kLoadStartScenario, largeFile);
        // A file of an older format may draw differently: the player is told before play starts.
        if (loaded != 0 && !largeFile)
            showVersionWarning();
        return loaded;
    });
}

void newScenarioCommand()
{
    if (!askBeforeLeaving(LeaveKind::NewOrOpen))
        return;
    if (!isGameInPlay()) {
        newScenario(NewScenarioUse::Fresh);
        gameChangedMark = false;
        computePanelLayout();
        resetMapPanels(true);
        redrawScreen();
        std::snprintf(scenarioFile.fileName, sizeof scenarioFile.fileName, "%s", "New Scenario.SCE");
        return;
    }
    bool largeFile = false;
    if (chooseScenarioFile(kLoadOpenScenario, largeFile) == 0)
        return;
    if (!largeFile)
        showVersionWarning();
    computeMapOnlyLayout();
    resetMapPanels(true);
    redrawScreen();
    loadingStatusText();
    startScenarioPlay();
    menuChecksOfWindow();
    refreshMapPanels(true);
    redrawMap(kRedrawAll);
    redrawScreen();
}

void resumeLoadedGame()
{
    // Nothing of the map may show where the panels stand while the notice waits for the player.
    refreshMapPanels(true);
    redrawScreen();
    resumeScenario();
    refreshMapPanels(true);
    redrawMap(kRedrawAll);
    redrawScreen();
}

namespace {

// A scenario chosen and loaded into the editors: false when none was.
bool chooseScenarioForEditing()
{
    bool largeFile = false;
    if (chooseScenarioFile(kLoadOpenScenario, largeFile) == 0)
        return false;
    computePanelLayout();
    resetMapPanels(true);
    redrawScreen();
    loadingStatusText();
    startScenarioPlay();
    resetMapPanels(true);
    redrawScreen();
    return true;
}

}  // namespace

bool offerScenarioForOrderOfBattle()
{
    return askBeforeLeaving(LeaveKind::NewOrOpen) && chooseScenarioForEditing();
}

void openScenarioCommand()
{
    if (!askBeforeLeaving(LeaveKind::NewOrOpen))
        return;
    bool largeFile = false;
    if (!isGameInPlay()) {
        selectGraphicsFolder("", "");
        computePanelLayout();
        resetMapPanels(true);
        redrawScreen();
        enterMapEditor();
        chooseScenarioForEditing();
        return;
    }
    if (chooseScenarioFile(kLoadOpenSavedGame, largeFile) == 0) {
        // In play by e-mail there is no game to go back to: the program ends.
        if (playMode == 'y') {
            pbemTurnSent = true;
            platform::postMessage(mainWindow, platform::WM_DESTROY);
        }
        return;
    }
    computeMapOnlyLayout();
    resetMapPanels(true);
    redrawScreen();
    loadingStatusText();
    menuChecksOfWindow();
    resumeLoadedGame();
}
