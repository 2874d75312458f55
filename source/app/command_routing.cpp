// The switchboard of the menu commands: every command number to its one action, with the guard
// that refuses the commands changing the scenario in play by e-mail.
#include "app/command_handlers.h"
#include "app/command_routing.h"
#include "engine/unit_selection.h"
#include "editor/automatic_ownership.h"
#include "editor/deployment_editor.h"
#include "mapview/microview_drawing.h"

#include "app/dialog_prompts.h"
#include "app/force_parameter_commands.h"
#include "app/game_file_dialogs.h"
#include "app/main_window_proc.h"
#include "app/map_movie_command.h"
#include "app/map_option_routes.h"
#include "app/menu_loading.h"
#include "app/options_ini.h"
#include "app/program_states.h"
#include "app/shell_files.h"
#include "app/text_log.h"
#include "app/workshop_upload.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/game_screen_services.h"
#include "dialogs/information/start_dialog.h"
#include "editor/editor_commands.h"
#include "editor/map_shift.h"
#include "engine/replacements.h"
#include "editor/side_file_commands.h"
#include "engine/turn_sequence.h"
#include "engine/opponent_hooks.h"
#include "engine/undo_snapshot.h"
#include "files/data_file_lookup.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "mapview/hover_status.h"
#include "graphics/graphics_release.h"
#include "graphics/main_window_messages.h"
#include "mapview/map_overlays.h"
#include "mapview/map_redraws.h"
#include "graphics/map_geometry.h"
#include "mapview/microview_drawing.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "engine/formation_clipboard.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "opponent/computer_interrupt.h"
#include "opponent/computer_player.h"
#include "panels/control_panel.h"
#include "panels/map_panel_manager.h"
#include "pbem/online_client_services.h"
#include "pbem/turn_handover.h"
#include "platform/choice_dialogs.h"
#include "platform/desktop_services.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "text/menu_commands.h"
#include "ui/dialog_stack.h"

#include <algorithm>
#include <vector>

namespace cmd = command_id;

namespace {

// Pbem marks the commands handleCommand drops while playMode is 'y'. None does not mean
// unconditional: commandRefusedDuringComputerRun is asked for both kinds, and actions such as
// formationPath or diplomacy make further checks of their own.
enum class Guard { None, Pbem };

// One row of kRoutes. The action is a plain function pointer, so a lambda in the table cannot
// capture anything. It is handed the command number so that one function can serve several rows,
// as openGameFromEntryScreen and formationPath do.
struct CommandRoute {
    int id;
    Guard guard;
    void (*action)(int id);
};

std::string text(const char* key, const char* english)
{
    return textOrDefault(key, english);
}

int alert(const std::string& title, const std::string& body, std::vector<std::string> buttons)
{
    return platform::askButtonChoice({title, body, std::move(buttons)}, mainWindow);
}

// The computer plays the side to move (or both), or is carrying out the planned moves.
bool computerOwnsTheMove()
{
    // With computerSides at 3 the side to move does not matter; any other value has to equal
    // currentSide. computerPlayerActing counts on its own, so planned moves being carried out also
    // give true when the side to move is a human's.
    return computerSides == 3 || computerSides == currentSide || computerPlayerActing != 0;
}

void pushStartDialogOnEntryScreen()
{
    // A game that did load has normally left the entry screen, and the start dialog must not be
    // pushed over it. The state is therefore read here, after the loading, and not by the caller
    // beforehand.
    if (programState == kStateEntryScreen)
        pushStartDialog();
}

// 101 and 102: a saved game or a play-by-e-mail turn chosen from the entry screen.
void openGameFromEntryScreen(int id)
{
    // Both commands share this function; the flag picks the kind of file, the menu, and whether
    // the computer may move at the end.
    const bool pbem = id == cmd::openPbemGame;
    bool largeFile = false;
    // Zero means that no game was loaded. Nothing of the layout or the menu has been touched yet,
    // so going back only needs the entry screen message (for a saved game) and the start dialog.
    if (chooseScenarioFile(pbem ? kLoadOpenTurnFile : kLoadOpenSavedGame, largeFile) == 0) {
        if (!pbem)
            platform::postMessage(mainWindow, kMsgEntryScreen);
        pushStartDialogOnEntryScreen();
        return;
    }
    // Layout, panels and screen come in the same order as in goToEditor, and all three are done
    // before resumeLoadedGame lets play go on.
    computeMapOnlyLayout();
    resetMapPanels(true);
    redrawScreen();
    showGameMenu(pbem);
    resumeLoadedGame();
    if (!pbem)
        while (isGameInPlay() && computerOwnsTheMove() && opponent::runComputerPlayer(true, -1)) {
        }
    pushStartDialogOnEntryScreen();
}

void goToEditor(int)
{
    logCategoryLine(2, "IDM_GOTOEDITOR Start");
    // Switching over from the force or deployment editor keeps the graphics folder in use; coming
    // from any other state selects it anew.
    if (programState != kStateForceEditor && programState != kStateDeploymentEditor)
        selectGraphicsFolder("", "");
    // Each line is written before its step, so the last one in the log names the step that was
    // running if the switch stops halfway. The words are not the function names: "HideAll" stands
    // before resetMapPanels and "chooseEditorMode" before enterMapEditor.
    LogStream log;
    log.write(2, "before calculateBoxRectanglesFixed");
    computePanelLayout();
    log.write(2, "HideAll");
    resetMapPanels(true);
    log.write(2, "fullDrawScreen");
    redrawScreen();
    log.write(2, "chooseEditorMode");
    enterMapEditor();
    log.write(2, "");
}

// The editing that needs the whole order of battle first; otherwise the alert says why. The
// dialogs' commands ask once quietly, then over a redrawn screen with the scenario offered.
bool orderOfBattleReady(const char* titleKey, const char* title, bool askQuietlyFirst)
{
    // A complete order of battle ends the matter here without any redraw. The deployment editor
    // passes false and goes straight to the second check.
    if (askQuietlyFirst && orderOfBattleIsComplete(false))
        return true;
    if (askQuietlyFirst)
        redrawScreen();
    // This second answer is the one that counts: if it is true the caller goes on as if nothing
    // had been asked, and the alert appears only when it is still false.
    if (orderOfBattleIsComplete(true))
        return true;
    alert(text(titleKey, title),
          text("THE_ORDER_OF_BATTLE_IS_NOT_FULLY_DEFINED_STRING", "The order of|battle is not|fully defined."),
          {text("CONTINUE_STRING", "Continue")});
    return false;
}

void saveAs(int)
{
    // Outside play the scenario itself is saved, and the closing of the window below does not
    // apply, whatever playMode holds.
    if (!isGameInPlay()) {
        saveGameAs(kFileScenario, "", true);
        return;
    }
    // In play by e-mail the save is the end of the turn: the window closes after it.
    if (saveGameAs(kFileSavedGame, "", true) && playMode == 'y') {
        // The mark has to stand before WM_CLOSE is handled. Posting the message lets this command
        // return first. A save that returns false gets neither, so the window stays open and the
        // turn can be saved again.
        skipLeavePrompt = true;
        platform::postMessage(mainWindow, platform::WM_CLOSE);
    }
}

void endScenario(int)
{
    // The agreement is sought only after the player has confirmed. If either answer is no, none of
    // the marks below change and the scenario goes on.
    if (!confirmEndScenario() || !endScenarioByAgreement())
        return;
    // All four values are set before the message is posted, so whatever handles kMsgGameEnded
    // already finds the scenario over, with no undo and no play by e-mail.
    gameChangedMark = false;
    undoAvailable = 0;
    scenarioVariables.scenarioIsOver = 1;
    pbemFlag = 0;
    platform::postMessage(mainWindow, kMsgGameEnded);
}

// The tail of the move-planning and formation-path commands.
void planningTail()
{
    // Only the control panel depends on a finished screen layout; the map is drawn and presented
    // in either case.
    if (screenLayout.screenLayoutReady != 0)
        refreshControlPanel(false);
    drawMapView(kRedrawAll);
    presentScreen(false, false);
}

void formationPath(int id)
{
    // The paths stay as they are while a modal panel is open, outside the map states, or while the
    // computer is running or acting. The command is then dropped without a message.
    if (modalPanelOpen() || !isMapState() || computerPlayerRunning != 0 || computerPlayerActing != 0)
        return;
    const int mode = id == cmd::formationPath ? 1 : 2;
    // Choosing the mode already on turns it off, and choosing the other replaces it directly. From
    // mode 1, formationPath gives 0, while allFormationPaths gives 2 without passing through 0.
    setFormationLineMode(mapView.formationLineMode == mode ? 0 : mode);
    planningTail();
}


// The flag is handed on unchanged to openDialogByClass. The three option dialogs for game, player
// and theater pass 0; the other callers keep the 1.
void pushDialog(const char* className, int flag = 1)
{
    openDialogByClass(className, DialogOpening::Push, flag);
}

// Differs from pushDialog in the way of opening and in redrawing the whole map as soon as
// openDialogByClass returns.
void showDialogAndRedraw(const char* className, int flag = 1)
{
    openDialogByClass(className, DialogOpening::Show, flag);
    redrawMap(kRedrawAll);
}

// Serves two rows whose guards differ: events is refused in play by e-mail, replacements is not. A
// number other than events is taken as replacements.
void replacementsOrEvents(int id)
{
    const bool events = id == cmd::events;
    if (!orderOfBattleReady(events ? "CANT_SET_EVENTS_STRING" : "NO_REPLACEMENTS_STRING",
                            events ? "Can't Set Events" : "No Replacements", true))
        return;
    pushDialog(events ? "EventsDialogNew" : "ReplacementsDialog");
}

// Opens nothing, and says nothing, unless the game is online and there is a diplomacy text to
// show.
void diplomacy(int)
{
    if (!isOnlineGame())
        return;
    if (!onlineDiplomacyText().empty())
        pushDialog("DiplomacyDialog");
}

// A false result leaves the inventory list closed. The first command sets level 1, the second
// level 2.
void defaultReplacements(int id)
{
    // The engine asks the question itself; the new rates are then shown in the inventory list.
    if (setDefaultReplacementLevel(id == cmd::defaultReplacements1 ? 1 : 2))
        pushDialog("ReplacementsDialog");
}

// Table 1 to 3 and 6: the commands with an action of their own.
const CommandRoute kRoutes[] = {
    // Files, program states and the entry screen.
    {cmd::openSavedGame, Guard::None, openGameFromEntryScreen},
    {cmd::openPbemGame, Guard::None, openGameFromEntryScreen},
    {cmd::exitGame, Guard::None, [](int) { closeGameCommand(); }},
    {cmd::closeGame, Guard::None, [](int) { closeGameCommand(); }},
    {cmd::goToGame, Guard::None, [](int) { goToGame(); }},
    {cmd::goToEditor, Guard::None, goToEditor},
    {cmd::enterScenarioEditor, Guard::None, [](int id) { enterScenarioEditor(); goToEditor(id); }},
    {cmd::newScenario, Guard::None, [](int) { newScenarioCommand(); }},
    {cmd::openScenario, Guard::None, [](int) { openScenarioCommand(); }},
    {cmd::forceEditor, Guard::None, [](int) { enterForceEditor(); }},
    {cmd::deploymentEditor, Guard::Pbem,
     [](int) {
         // False skips the quiet check, so an incomplete order of battle is reported at once and
         // the editor is not entered.
         if (orderOfBattleReady("CANT_DEPLOY_STRING", "Can't Deploy", false))
             enterDeploymentEditor();
     }},
    {cmd::quitProgram, Guard::None, [](int) { quitProgram(); }},
    {cmd::saveAs, Guard::None, saveAs},
    {cmd::dumpScenario, Guard::Pbem, [](int) { dumpScenario(); }},
    {cmd::saveOob, Guard::Pbem, [](int) { saveOobFile(mainWindow); }},
    {cmd::openOob, Guard::Pbem, [](int) { openOobFile(mainWindow); }},
    {cmd::saveMap, Guard::Pbem, [](int) { saveMapFile(mainWindow); }},
    {cmd::openMap, Guard::Pbem, [](int) { openMapFile(mainWindow); }},
    {cmd::openUnit, Guard::Pbem,
     [](int) {
         // The same check stands before copying and cutting a formation. Its answer decides
         // whether the file question appears at all.
         if (checkDividedUnits(true))
             insertUnitFromFile(mainWindow);
     }},
    {cmd::saveUnit, Guard::Pbem, [](int) { saveUnitFile(mainWindow); }},
    {cmd::mapImage, Guard::Pbem, [](int) { saveMapPictureAs(); }},
    {cmd::mapMovie, Guard::None, [](int) { createMapMoviesCommand(); }},
    {cmd::saveMapXml, Guard::Pbem, [](int) { saveExchangeFile(ExchangeFile::MapXml); }},
    {cmd::openMapXml, Guard::Pbem, [](int) { openExchangeFile(ExchangeFile::MapXml); }},
    {cmd::saveGameXml, Guard::Pbem, [](int) { saveExchangeFile(ExchangeFile::GameXml); }},
    {cmd::openGameXml, Guard::Pbem, [](int) { openExchangeFile(ExchangeFile::GameXml); }},
    {cmd::saveEquipmentXml, Guard::Pbem, [](int) { saveExchangeFile(ExchangeFile::EquipmentXml); }},
    {cmd::exportToSteam, Guard::None, [](int) { exportToWorkshopCommand(); }},

    // Play.
    {cmd::undo, Guard::None,
     [](int) {
         // The result of the undo is not looked at, so the hover status is brought up to date
         // whether or not anything was taken back.
         undoLastAction(true);
         updateHoverStatus(0, true);
     }},
    {cmd::endScenario, Guard::None, endScenario},
    {cmd::computerPlayer, Guard::Pbem, [](int) { chooseComputerSides(); }},
    {cmd::endTurn, Guard::None, [](int) { runEndTurnCommand(); }},
    {cmd::planMoves, Guard::None,
     [](int) {
         // The first argument is true for planning and false for carrying out. The -1 names no
         // single formation; moveOneFormation passes the index of the selected one in its place.
         planOrExecuteMoves(true, -1);
         planningTail();
     }},
    {cmd::executeMoves, Guard::None,
     [](int) {
         // Moves are carried out only from the planning state. In any other state the command
         // comes down to the redraw in planningTail.
         if (programState == kStateMovePlanning)
             planOrExecuteMoves(false, -1);
         planningTail();
     }},
    {cmd::moveOneFormation, Guard::None,
     [](int) {
         planOrExecuteMoves(false, formationIndex(selectedFormation));
         planningTail();
     }},
    {cmd::formationPath, Guard::None, formationPath},
    {cmd::allFormationPaths, Guard::None, formationPath},
    {cmd::redrawSelectedHex, Guard::None,
     [](int) { redrawHex(selectedUnit->column, selectedUnit->row, false, true, false); }},

    // Dialogs and information.
    {cmd::about, Guard::None,
     [](int) {
         // Pushing alone does not wait. The modal loop makes this command last until the loop
         // ends, unlike the other rows that push a dialog.
         pushDialog("AboutDialog");
         runModalLoop();
     }},
    {cmd::properties, Guard::None, [](int) { pushDialog("PropertiesDialog"); }},
    {cmd::gameOptions, Guard::None, [](int) { pushDialog("GameOptionDialog", 0); }},
    {cmd::playerOptions, Guard::None, [](int) { pushDialog("PlayerOptionDialog", 0); }},
    {cmd::defaultOptions, Guard::None, [](int) { chooseDefaultOptions(); }},
    {cmd::theaterOptions, Guard::None, [](int) { pushDialog("StrategicOptionDialogNew", 0); }},
    {cmd::replacementPriorities, Guard::Pbem, [](int) { pushDialog("UnitReplacementDialog"); }},
    {cmd::replacements, Guard::None, replacementsOrEvents},
    {cmd::events, Guard::Pbem, replacementsOrEvents},
    {cmd::environment, Guard::Pbem, [](int) { showDialogAndRedraw("EnvironmentEditor"); }},
    {cmd::calendar, Guard::Pbem, [](int) { showDialogAndRedraw("CalendarDialog"); }},
    {cmd::scenarioBriefing, Guard::None, [](int) { showDialogAndRedraw("GameDescription"); }},
    {cmd::situationBriefing, Guard::None, [](int) { pushDialog("SituationBriefingDialog"); }},
    {cmd::recentNews, Guard::None, [](int) { pushDialog("NewsDialogNew"); }},
    {cmd::weatherBriefing, Guard::None,
     [](int) {
         pushDialog("WeatherDialog");
         updateHoverStatus(0, true);
     }},
    {cmd::airBriefing, Guard::None, [](int) { pushDialog("AirDialog"); }},
    {cmd::airUnits, Guard::None, [](int) { pushDialog("AirUnitsDialogNew"); }},
    {cmd::expectedReinforcements, Guard::None, [](int) { pushDialog("ReinforcementsExpectedDialogNew"); }},
    {cmd::recentReinforcements, Guard::None, [](int) { pushDialog("ReinforcementsRecentDialogNew"); }},
    {cmd::orderOfBattle, Guard::None, [](int) { pushDialog("CAllUnitsDialogNew"); }},
    {cmd::advancedRulesPreset, Guard::Pbem,
     [](int) { openDialogByClass("DesignerGameOptionPresetDialog", DialogOpening::Replace, 1); }},
    {cmd::editScenarioBriefing, Guard::None, [](int) { editBriefingText(0); }},
    {cmd::editForce1Briefing, Guard::None, [](int) { editBriefingText(1); }},
    {cmd::editForce2Briefing, Guard::None, [](int) { editBriefingText(2); }},
    {cmd::editDrawBriefing, Guard::None, [](int) { editBriefingText(3); }},
    {cmd::onlinePlay, Guard::None, [](int) { openOnlinePlay(); }},
    {cmd::diplomacy, Guard::None, diplomacy},
    {cmd::closeTopDialog, Guard::None, [](int) { closeDialog(); }},
    {cmd::helpTopics, Guard::None, [](int) { openManual(); }},
    {cmd::chooseLanguage, Guard::None,
     [](int) {
         // The switch itself lies in chooseLanguage; this row supplies the folder, the owner
         // window and the way to ask. The callback returns the position of the button from 1, or 0
         // when the question was closed without one.
         chooseLanguage(installFolder(), mainWindow, [](const std::vector<LanguageChoice>& choices) {
             return askLanguageChoice(mainWindow, choices);
         });
     }},
    {cmd::nothing1, Guard::None, [](int) {}},
    {cmd::nothing2, Guard::None, [](int) {}},

    // Scenario editing.
    {cmd::mapBoundaries, Guard::None, [](int) { openMapBoundaryDialog(); }},
    {cmd::increaseTopMargin, Guard::None, [](int) { finishMapShift(0, false); }},
    {cmd::increaseRightMargin, Guard::None, [](int) { finishMapShift(1, false); }},
    {cmd::increaseBottomMargin, Guard::None, [](int) { finishMapShift(2, false); }},
    {cmd::increaseLeftMargin, Guard::None, [](int) { finishMapShift(3, false); }},
    {cmd::clipTopMargin, Guard::None, [](int) { finishMapShift(0, true); }},
    {cmd::clipRightMargin, Guard::None, [](int) { finishMapShift(1, true); }},
    {cmd::clipBottomMargin, Guard::None, [](int) { finishMapShift(2, true); }},
    {cmd::clipLeftMargin, Guard::None, [](int) { finishMapShift(3, true); }},
    {cmd::randomizeMap, Guard::None, [](int) { randomizeMap(); }},
    {cmd::clearMap, Guard::None, [](int) { clearMap(); }},
    {cmd::removeAllUnits, Guard::None, [](int) { removeAllUnits(); }},
    {cmd::automaticOwnership, Guard::Pbem, [](int) { automaticOwnership(); }},
    {cmd::copyFormation, Guard::Pbem,
     [](int) {
         if (checkDividedUnits(true))
             copyCurrentFormation();
     }},
    {cmd::cutFormation, Guard::Pbem,
     [](int) {
         // Cutting takes the same check as copying, and a false answer leaves the formation where
         // it is.
         if (checkDividedUnits(true))
             cutCurrentFormation();
     }},
    {cmd::pasteFormation, Guard::Pbem, [](int) { pasteFormation(); }},
    {cmd::defaultReplacements1, Guard::Pbem, defaultReplacements},
    {cmd::defaultReplacements2, Guard::Pbem, defaultReplacements},
    {cmd::microviewIcons, Guard::Pbem,
     [](int) {
         // While the framework panels are on, the command is accepted but does nothing.
         if (screenLayout.frameworkPanelsOn == 0)
             chooseMicroviewIcons();
     }},
    {cmd::recolorForceIcons, Guard::Pbem, [](int) { recolorUnitIcons(ModifyScope::Force); }},
    {cmd::recolorFormationIcons, Guard::Pbem, [](int) { recolorUnitIcons(ModifyScope::Formation); }},
};

// The table is searched from the top and the first match wins, so a number entered twice would
// only reach its earlier row. A null result tells the callers to try the map option and force
// editor commands next.
const CommandRoute* findRoute(int id)
{
    for (const CommandRoute& route : kRoutes)
        if (route.id == id)
            return &route;
    return nullptr;
}

}  // namespace

void openManual()
{
    // A missing manual is no error the player needs to see.
    platform::openWithDesktop(installFolder() + "Manuals/Zarvonne manual EBOOK.pdf");
}

bool isRoutedCommand(int id)
{
    // These are the same three groups handleCommand runs from. A new group has to be added in both
    // places, or its numbers go to the default window procedure.
    return findRoute(id) != nullptr || isMapOptionCommand(id) || isForceEditorCommand(id);
}

bool isPbemGuardedCommand(int id)
{
    // A number found in the table is judged by its row alone, even when the row says None. The
    // other two groups are asked only about numbers the table does not hold.
    if (const CommandRoute* route = findRoute(id))
        return route->guard == Guard::Pbem;
    return isPbemGuardedMapOptionCommand(id) || isPbemGuardedForceEditorCommand(id);
}

std::intptr_t handleCommand(std::uintptr_t wParam, platform::WindowHandle window, std::uint32_t message,
                            std::intptr_t lParam)
{
    // The high half carries the notification code (1 for an accelerator): the command is the low.
    const int id = platform::loWord(wParam);
    // An accelerator for command 101 arrives as 0x00010065, and its low half 0x65 is 101. Numbers
    // outside the three groups go on with the full, unchanged wParam.
    if (!isRoutedCommand(id))
        return platform::defWindowProc(window, message, wParam, lParam);
    // A command arriving while the computer moves may not change the game under its feet.
    if (commandRefusedDuringComputerRun(id))
        return 0;
    // Returning 0 counts the message as handled, so a refused command does not reach the default
    // procedure either.
    if (playMode == 'y' && isPbemGuardedCommand(id))
        return 0;
    // At most one group acts on a number: the table first, then the map options, and the force
    // editor only when runMapOptionCommand reports that the number is not its own.
    if (const CommandRoute* route = findRoute(id))
        route->action(id);
    else if (!runMapOptionCommand(id))
        runForceEditorCommand(id);
    // A menu command that left the entry screen leaves no start dialog behind.
    if (programState != kStateEntryScreen)
        closeStartDialogs();
    return 0;
}
