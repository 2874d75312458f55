// Start-up and shutdown of the program, in their fixed order; every step writes a Start line so a
// failed start can be read from the text log alone.
#include "app/program_startup.h"
#include "text/program_version.h"

#include "app/backdrop.h"
#include "app/command_handlers.h"
#include "app/crash_log.h"
#include "app/debug_option.h"
#include "app/game_file_dialogs.h"
#include "app/dialog_prompts.h"
#include "app/main_window_proc.h"
#include "app/menu_loading.h"
#include "app/options_ini.h"
#include "app/program_states.h"
#include "app/preferences.h"
#include "app/private_font_files.h"
#include "app/shell_files.h"
#include "app/shell_settings.h"
#include "app/intro_movies.h"
#include "app/sound_services.h"
#include "app/text_log.h"
#include "app/turn_reports.h"
#include "app/window_host.h"
#include "app/window_title.h"
#include "app/window_texts.h"
#include "editor/editor_commands.h"
#include "editor/editor_handlers.h"
#include "editor/force_editor_hover.h"
#include "editor/terrain_contours.h"
#include "equipment/equipment_exports.h"
#include "files/data_file_lookup.h"
#include "files/new_scenario.h"
#include "files/program_folders.h"
#include "files/scenario_file.h"
#include "files/side_text_files.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/display_services.h"
#include "mapview/menu_checks.h"
#include "graphics/graphics_release.h"
#include "graphics/map_geometry.h"
#include "graphics/main_window_messages.h"
#include "model/game_timers.h"
#include "platform/timers.h"
#include "mapview/map_clicks.h"
#include "mapview/map_redraws.h"
#include "mapview/map_view_hooks.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/shell_hooks.h"
#include "model/core_hooks.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/player_prompts.h"
#include "model/program_state.h"
#include "opponent/computer_player.h"
#include "panels/control_panel.h"
#include "panels/hex_stack_dialog.h"
#include "panels/hover_texts.h"
#include "panels/map_panel_manager.h"
#include "panels/map_side_panel_services.h"
#include "panels/panel_hooks.h"
#include "panels/status_line.h"
#include "panels/unit_panel_routing.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/information/scenario_browser.h"
#include "dialogs/title_screen_hover.h"
#include "dialogs/unit_dialog_openers.h"
#include "pbem/online_client_services.h"
#include "pbem/pbem_hooks.h"
#include "pbem/turn_handover.h"
#include "pbem/pbem_data_editor.h"
#include "platform/blits.h"
#include "platform/crash_guard.h"
#include "platform/cursors.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/input_state.h"
#include "platform/interrupt_signals.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/window_placement.h"
#include "text/game_text.h"
#include "ui/dialog_services.h"
#include "graphics/game_cursors.h"
#include "ui/tooltip_services.h"

#include <algorithm>
#include <memory>


std::string soundFolder;
std::string musicFolder;

namespace {

constexpr std::string_view kStart = "Start    :";
// The smallest client area the screens are laid out for.
constexpr platform::WindowSize kSmallestClient{632, 481};
constexpr const char* kIntroMovies[] = {"Tolmar Games.wmv", "Brisantel.avi", "ZRVD.wmv", "ZRVN_Studio.avi",
                                        "ZRVN3 Intro.wmv"};

platform::WindowSize lastClientSize;
// The rules' questions go to these from the first window until the shutdown.
std::unique_ptr<DialogPrompts> programPrompts;

void startLine(const std::string& text)
{
    gameHost().logLine(kStart, text);
}

void screenMetricsLine()
{
    const platform::SystemMetrics m = platform::systemMetrics();
    startLine("X, Y, XVirtual, YVirtual : " + std::to_string(m.screenWidth) + ", " + std::to_string(m.screenHeight) +
              ", " + std::to_string(m.virtualScreenWidth) + ", " + std::to_string(m.virtualScreenHeight));
}

// The cursor to a client point, with the mouse move the window would have seen.
void moveCursorTo(platform::WindowPoint client)
{
    platform::setCursorPos(platform::clientToScreen(mainWindow, client));
    platform::postMessage(mainWindow, platform::WM_MOUSEMOVE, 0, platform::makeLParam(client.x, client.y));
}

// Lets the window system carry out the placement and the menu bar before the client is measured:
// toolkit events only join the queue, nothing is dispatched. A window that is not maximised grows
// to the smallest client the screens need when the menu bar took part of it; so does one that a
// desktop without a window manager never maximised.
void settleWindow()
{
    platform::Message ignored;
    platform::peekMessage(ignored, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    const platform::WindowSize client = platform::clientSize(mainWindow);
    if (client.width < kSmallestClient.width || client.height < kSmallestClient.height) {
        platform::setClientSize(mainWindow, {std::max(client.width, kSmallestClient.width),
                                             std::max(client.height, kSmallestClient.height)});
        platform::peekMessage(ignored, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    }
}

// The first client size: 632 by 481, which the window centres on the primary screen.
platform::MainWindowOptions mainWindowOptions()
{
    platform::MainWindowOptions options;
    options.title = mainWindowTitle.get();
    options.clientSize = kSmallestClient;
    options.proc = mainWindowProc;
    const std::string icon = installFolderPath() + "Graphics/ZRVN2_ICON.png";
    if (platform::fileExists(icon))
        options.iconPath = icon;
    else
        startLine("Window icon not found: " + icon);
    return options;
}

// The frame of a 632 by 481 client centred on the primary screen (the size the window returns
// to from maximised); the halvings truncate.
platform::WindowRect firstWindowRect()
{
    const platform::SystemMetrics m = platform::systemMetrics();
    const int above = m.frameHeight + m.menuHeight + m.captionHeight;
    const int left = std::max(m.frameWidth, (m.screenWidth - 640) / 2 + m.frameWidth);
    const int top = std::max(above, (m.screenHeight - 480) / 2 + above);
    return platform::WindowRect{left, top, left + kSmallestClient.width + 2 * m.frameWidth,
                                top + kSmallestClient.height + above};
}

// The placement the preferences kept; a placement off every screen or of absurd size is refused
// by the layer and the window opens maximised instead.
void placeWindow()
{
    const platform::WindowPlacement* stored = storedWindowPlacement();
    if (stored != nullptr && platform::setWindowPlacement(mainWindow, *stored))
        return;
    platform::WindowPlacement maximised;
    maximised.showCmd = platform::placementShowMaximized;
    maximised.normalRect = firstWindowRect();
    if (!platform::setWindowPlacement(mainWindow, maximised))
        platform::showWindow(mainWindow, platform::ShowMode::maximized);
}

// Steps 8 to 11 of the shutdown, also after a failed start.
void finalSteps()
{
    startLine("Program ends normally: exit code 0");
    closeLog();
    releaseCursors();
    // The language bundle and the toolkit's fonts are ours to drop before the toolkit goes.
    releaseFonts();
    releasePrivateFonts();
}

void shutdown()
{
    closeAllDialogs();
    closeMapPanels();
    shutdownOnlineClient();
    destroyTooltipWindow();
    startLine("Closing Sound");
    closeSound();
    startLine("Closing Graphics");
    releaseGraphics();
    clearDataFileIndex();
}


// The status texts for the mouse: the map states', the force editor's, the title screen's.
const platform::Cursor* describeHover(std::string& first, std::string& second)
{
    if (isMapState())
        return hoverStatusTexts(first, second);
    if (programState == kStateForceEditor)
        return forceEditorHoverTexts(first, second);
    if (programState == kStateEntryScreen)
        return titleScreenHoverTexts(first, second);
    return nullptr;
}

}  // namespace

int runGuardedProgram(const ProgramRequest& request)
{
    const bool clean = platform::runGuarded(
        [&] {
            runProgram(request);
            if (platform::isWindow(mainWindow))
                platform::destroyWindow(mainWindow);
            mainWindow = platform::WindowHandle::none;
        },
        writeCrashLog);
    if (clean)
        return 0;
    // The crash left runProgram without its shutdown: the window's host and the prompts (which
    // lived on its stack) are taken out before anything else may log or ask.
    setGameHost(nullptr);
    setPlayerPrompts(nullptr);
    writeTextLogLine(kStart, "Program stopped after a crash: exit code 1");
    closeLog();
    return 1;
}

void loadPrivateFonts()
{
    const std::string folder = userFontsFolder();
    for (const std::string& name : platform::findFiles(folder, "*.ttf")) {
        const std::string path = folder + name;
        if (auto resource = makeFontResource(path))
            privateFontResources().push_back(std::move(resource));
    }
}

void setSoundFolders()
{
    soundFolder = userSoundFolder();
    musicFolder = soundFolder;
}

void requestEntryScreen()
{
    platform::postMessage(mainWindow, kMsgEntryScreen);
}

bool clientSizeUnchanged(std::intptr_t lParam, std::uintptr_t wParam)
{
    const platform::WindowSize size{platform::loWord(static_cast<std::uintptr_t>(lParam)),
                                    platform::hiWord(static_cast<std::uintptr_t>(lParam))};
    if (wParam == platform::SIZE_MINIMIZED || size.width <= 0 || size.height <= 0)
        return true;
    return size == lastClientSize;
}

bool rebuildScreenBuffers(bool create)
{
    screenReady = 0;
    if (create)
        releaseScreenBuffers();
    const platform::WindowSize client = platform::clientSize(mainWindow);
    lastClientSize = client;
    screenSize = LayoutSize{client.width, client.height};
    startLine("Resized:" + std::to_string(client.height) + "," + std::to_string(client.width));
    const bool mapOnly = screenLayout.frameworkPanelsOn != 0;
    computeMapOnlyLayout();
    if ((create || !screenBuffersExist()) && !createScreenBuffers())
        return false;
    if (create)
        loadFontSettings();
    // The layout caps the size it was given; the next one starts from the client again.
    screenSize = LayoutSize{client.width, client.height};
    if (mapOnly) {
        computeMapOnlyLayout();
        relayoutPanelsAfterResize();
    } else {
        computePanelLayout();
    }
    redrawScreen();
    return true;
}

namespace {

// Set from the command line before the window is made: a game file named there.
bool gameWaitsOnCommandLine = false;

}  // namespace

bool initGraphics(bool skipIntro)
{
    startLine("Startup 1");
    restoreCounterColourSchemes();
    startLine("Before setAffinity");
    restrictProcessAffinity();
    startLine("After setAffinity");
    setLanguage("", platform::WindowHandle::none);
    selectGraphicsFolder("", "");
    startLine("Startup 2");

    mainWindow = platform::createMainWindow(mainWindowOptions());
    if (mainWindow == platform::WindowHandle::none) {
        startLine("failed with error 0: the main window could not be created");
        return false;
    }
    installScenarioLanguageSwitch(mainWindow);
    platform::setInterruptWindow(mainWindow);
    placeWindow();

    startLine("Startup 3");
    if (cursorShown)
        platform::showCursor(false);
    const platform::WindowSize client = platform::clientSize(mainWindow);
    screenSize = LayoutSize{client.width, client.height};
    moveCursorTo({0, 0});
    releaseCursors();
    loadCursors();
    setGameCursor();
    platform::showCursor(true);
    startLine("Startup 4");

    if (!skipIntro && !shellOptions.restart300) {
        platform::showCursor(false);
        for (const char* movie : kIntroMovies)
            playIntroMovie(movie);
        platform::showCursor(true);
    }
    fillWindowBlack();
    platform::setCursor(nullptr);

    loadMenuByName(mainWindow, "ENTRY_MENU");
    updateMenuChecks(false);

    settleWindow();
    const platform::WindowSize now = platform::clientSize(mainWindow);
    moveCursorTo({now.width / 2, now.height / 2});
    if (now.height < kSmallestClient.height || now.width < kSmallestClient.width) {
        startLine("Bottom Error");
        showFatalErrorBox(textOrDefault("CLIENT_ERROR_STRING",
                                        "The area inside your window borders should be at least 632 by 481 "
                                        "pixels.\r\nPlease enlarge the window."));
    }
    // A game waiting to be played builds the counter sheets for its own forces as it is read.
    if (!loadScreenBitmaps(gameWaitsOnCommandLine ? CounterSheets::leaveForLater : CounterSheets::build))
        return false;
    if (!rebuildScreenBuffers(true))
        return false;
    platform::updateWindow(mainWindow);
    return true;
}

void registerCoreHooks()
{
    CoreHooks& hooks = coreHooks();
    hooks.sitrepLog = [](const std::string& line) { sitrepLog(std::string_view(line)); };
    hooks.addSituationReportLine = addSituationReportLine;
    hooks.debugReportsOn = debugReportsOn;
    hooks.addTurnReportLine = addTurnReportLine;
    hooks.addCombatNews = addCombatNews;
    hooks.openTurnReport = openTurnReport;
    hooks.detailedCombatReportsOption = detailedCombatReportsOption;
    hooks.noDelayOption = [] { return noDelayOption; };
    hooks.soundEffectsOn = soundEffectsOn;
    hooks.showHexEffect = showHexEffect;
    hooks.animateMapEffect = animateMapEffect;
    hooks.playSoundAtHex = [](const char* name, int column, int row) {
        playSoundEffect(name != nullptr ? name : "", soundPanForScreenX(column, row));
    };
    hooks.recomputeTerrainCodes = recomputeTerrainCodes;
    hooks.mapSizeChanged = updateMapScrollRange;
    setNewScenarioWindowSteps({[] { cursorHex.column = kNoCursorHex; }, updateMainWindowTitle});
    hooks.followSelectedUnit = followSelectedUnit;
    hooks.animateTurnGauge = drawTurnGaugeAnywhere;
    hooks.sideTurnStarting = clearFontTextCaches;
    // The rules' news lines go to the turn reports and the message log.
    setNewsSink({[](int kind, std::string_view text) { postNews(currentTurnReport(), kind, text, 0); },
                 [](std::string_view text) { recordNewsMessage(text); }});
    registerComputerPlayer();
}

void registerPanelHooks()
{
    PanelHooks& hooks = panelHooks();
    hooks.openUnitDialog = openUnitDialog;
    hooks.openFormationDialog = openFormationDialog;
    hooks.openDialogByClass = [](std::string_view className, DialogOpening how, int flag) {
        return openDialogByClass(className, how, flag);
    };
    hooks.openPlannedCombatsDialog = openPlannedCombatsDialog;
    registerOnlineDataEditor();
    // The Workshop is not available here: the browser lists no subscribed items.
    scenarioBrowserHooks().loadMenu = [](std::string_view name) { return loadMenuByName(mainWindow, name); };
}

void registerPbemHooks()
{
    PbemHooks& hooks = pbemHooks();
    hooks.saveOptionsIni = saveOptionsIni;
    hooks.saveTurnFile = [] { return saveGameAs(kFileTurn, "", true); };
    hooks.switchMenu = [](std::string_view name) { loadMenuByName(mainWindow, name); };
    hooks.enterPlayState = [] {
        previousProgramState = programState;
        programState = kStatePlay;
    };
    hooks.showGameMenu = [] { showGameMenu(false); };
    installTurnPasswordCheck();
}

void registerShellHooks()
{
    ShellHooks& hooks = shellHooks();
    hooks.setStatusLines = setStatusLines;
    hooks.storeStatusTexts = storeStatusTexts;
    hooks.clearStatusLines = clearStatusLines;
    hooks.redrawBackdrop = redrawBackdrop;
    hooks.modalDialogOpen = topDialogIsModal;
    hooks.refreshNonModalDialogs = refreshNonModalDialogs;
    hooks.refreshTopDialog = refreshTopDialog;
    hooks.presentDialogPictures = presentDialogPictures;
    hooks.presentDialogPicturesWithin = presentDialogPicturesWithin;
    hooks.uncoveredParts = uncoveredParts;
    hooks.pictureAloneWithin = pictureAloneWithin;
    hooks.fitMapPanelsToLayout = fitMapPanelsToLayout;
    setOrderOfBattleScenarioOffer(offerScenarioForOrderOfBattle);
    // A soft timer (the tooltip's delays) wakes the main window once it is due, so that a pointer
    // at rest still gets its tooltip; the wake only runs the poll every message runs.
    setSoftTimerStarter([](std::uint32_t delayMs) {
        if (mainWindow != platform::WindowHandle::none)
            platform::setTimer(mainWindow, kTimerSoftTimerWake, delayMs);
    });
}

void registerMapViewHooks()
{
    MapViewHooks& hooks = mapViewHooks();
    hooks.updateUnitPanels = updateUnitPanels;
    hooks.showUnitInPanels = showUnitInPanels;
    hooks.refreshSelectedUnitPanels = refreshSelectedUnitPanels;
    hooks.flagMapSidePanelsForRedraw = flagMapSidePanelsForRedraw;
    hooks.refreshControlPanel = refreshControlPanel;
    hooks.openUnitDialog = openUnitDialog;
    hooks.openFormationDialog = openFormationDialog;
    hooks.openStackDialog = openStackDialog;
    hooks.describeHover = describeHover;
}

bool startProgram(const ProgramRequest& request)
{
    static WindowHost host;
    setGameHost(&host);
    installMenuCheckServices();
    installInformationDialogServices();
    installDialogSounds();
    registerCoreHooks();
    registerPanelHooks();
    registerShellHooks();
    registerMapViewHooks();
    registerEditorHandlers();
    registerPbemHooks();
    resetNewsLists();
    startingUp = true;

    std::string folderError;
    if (!setupFolders(request.programPath, folderError)) {
        showFatalErrorBox(folderError);
        setGameHost(nullptr);
        return false;
    }
    convertTextsToUtf8();
    setFontsIniFolder(documentFolder());
    // A scenario's computer-player and unit colour files are read with its equipment.
    installSideTextFileReaders();
    // A scenario read from now on sets up its pictures too.
    installScenarioGraphicsSetup();
    loadPreferences();
    // Once the document folder is known, as the preferences are read: the derivation pass and,
    // with the debug option, the equipment reference files. The language switch comes after it.
    {
        const std::string arguments[] = {request.programPath, request.commandLine};
        const char* const argv[] = {arguments[0].c_str(), arguments[1].c_str()};
        startEquipmentDatabase(readDebugOption(documentFolder(), request.commandLine.empty() ? 1 : 2, argv),
                               documentFolder());
    }
    setLanguageFolders({documentFolder(), installFolder(), {}});
    loadOptionsIni(request.commandLine);
    openLog(request.commandLine);
    prepareCrashLog(programCommandLine());
    startLine("Steam not Installed");
    startLine("Document Directory : '" + documentFolder() + "'");
    if (shellOptions.debugSwitch)
        startLine("Before Copy");
    syncUserFolders();
    if (shellOptions.debugSwitch)
        startLine("After Copy");
    screenMetricsLine();
    prepareResolutionChange();
    screenMetricsLine();
    loadPrivateFonts();

    startLine("Before InitGraphics");
    holdStartUpPictures();
    {
        const CommandLineFile file = parseCommandLineFile(request.commandLine);
        gameWaitsOnCommandLine =
            file.error.empty() && !file.path.empty() && file.kind != CommandLineFile::Kind::None;
    }
    if (!initGraphics(shellOptions.noIntro)) {
        releaseStartUpPicturesUnlessAGameWaits();
        startLine("graphicsInit failed");
        finalSteps();
        setGameHost(nullptr);
        return false;
    }
    startLine("After InitGraphics");
    startLine(getVersionString());
    // The rules' questions to the player go to the program's dialogs from here on.
    programPrompts = std::make_unique<DialogPrompts>(mainWindow);
    setPlayerPrompts(programPrompts.get());

    setSoundFolders();
    openSoundDevice();
    playMusic("", platform::WindowHandle::none);
    const bool opened = openCommandLineFile(request.commandLine);
    releaseStartUpPicturesUnlessAGameWaits();
    cursorPos.x = 9999;
    startingUp = false;
    createCustomToolTip();
    initOnlineClient();
    if (!opened) {
        computeMapOnlyLayout();
        createStatusLinePanel();
        computePanelLayout();
        if (mapBackBufferDc != nullptr && drawingBufferDc() != nullptr)
            platform::bitBlt(*mapBackBufferDc, 0, 0, backBufferSize.width, backBufferSize.height, *drawingBufferDc(),
                             0, 0, platform::RasterOp::SrcCopy);
        // Shown again with the new content.
        platform::invalidateWindow(mainWindow);
    }
    requestEntryScreen();
    return true;
}

void endProgram()
{
    // A quit at once after the start still leaves the turn start's autosave.
    writeOwedAutosave();
    shutdown();
    setPlayerPrompts(nullptr);
    programPrompts.reset();
    finalSteps();
    setGameHost(nullptr);
}

int runProgram(const ProgramRequest& request)
{
    if (startProgram(request)) {
        runMessageLoop();
        endProgram();
    }
    return 0;
}
