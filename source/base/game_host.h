// The game's one way out to the user and the machine: alerts, questions, logs, documents, time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// What a redraw request covers.
enum class RedrawRequest {
    Screen,            // the whole map screen
    Backdrop,          // the map backdrop
    SelectedHexBlock,  // the block of hexes around the selected unit
    UnitPanels,        // the unit and hex panels beside the map
    ControlPanel,      // the control panel (turn box, buttons)
    FormationHighlight,
    WindowTitle,       // the main window title (scenario, date, state)
    ObjectiveTrackMenu,
    WarfarePanel,
};

// Messages posted to the main window.
enum class GameMessage {
    GameOver,        // shows the victory dialog (and reports an online game's result)
    RefreshAfterMove,
};

enum class HostKey { Control, Shift, CapsLock };

// What the computer player's interrupt poll found waiting for the main window.
enum class RunInput {
    None,          // nothing waiting
    LeftClick,     // a left button press on the game window (not dispatched)
    WindowClosed,  // the main window is going away
    Handled,       // anything else: handled by the host (dispatched, or refused while the computer moves)
};

// Dialogs that the turn sequence opens and waits for.
enum class GameDialog {
    AllBattles,               // the battles of the phase, when there are new reports
    OtherSideBattleReports,   // the other side's battles of its last phase
    SituationBriefing,
    News,
    RulePresetsFirstPlayer,
    RulePresetsSecondPlayer,
    Replay,                   // the replay of the other side's recorded phase (argument: watching side)
};

// Game code (model to opponent, files, text) never includes the toolkit; the application shell
// installs a host that shows boxes and writes the text log, tests install a headless one.
class GameHost {
public:
    virtual ~GameHost() = default;

    // The program's own message box; "|" separates the lines of `text`.
    virtual void showAlert(std::string_view title, std::string_view text) = 0;
    // A yes/no question box; true for yes.
    virtual bool askYesNo(std::string_view title, std::string_view text) = 0;
    // One line of the text log under its category prefix (such as "Combat   :").
    virtual void logLine(std::string_view category, std::string_view line) = 0;
    // Opens a document with the desktop's associated program; false when it could not.
    virtual bool openDocument(const std::string& path) = 0;
    // Monotonic milliseconds.
    virtual std::uint64_t tickCount() = 0;

    // The turn engine's services. None of them draws from rnd or changes a game table: the
    // game decides, the host only shows, asks and waits.

    // Progress and status: the two status lines of the map screen (line 1 or 2), the progress
    // text of a long step (shown only with the debug option), the busy cursor and notice.
    virtual void showStatusLine(int line, std::string_view text) = 0;
    virtual void showProgressText(std::string_view text) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    virtual void showBusyNotice() = 0;
    // Whether the map screen (with its status lines and panels) is up.
    virtual bool isMapScreenUp() = 0;

    // Message polling and interruption: handles one waiting window message, if any; true when one
    // was handled. interruptRequested answers whether the player clicked to interrupt a long step.
    virtual bool pumpOneMessage() = 0;
    virtual bool interruptRequested() = 0;
    // Posts a message to the main window for after the current step (the game-over message and
    // the refresh request).
    virtual void postGameMessage(GameMessage message) = 0;

    // Redraw and animation.
    virtual void redraw(RedrawRequest what) = 0;
    // The unit panels beside the map with the turn-progress mode of the step that asks: 1 moves the
    // combat marker on, 0, 2, 3 and 4 empty the bars, 5 shows the turn used and planned. A host
    // without those bars takes it as a plain unit panel redraw.
    virtual void redrawUnitPanels(int progressMode)
    {
        (void)progressMode;
        redraw(RedrawRequest::UnitPanels);
    }
    virtual void centreMapOn(int column, int row) = 0;
    virtual void redrawHex(int column, int row) = 0;
    virtual void presentScreen() = 0;

    // Sound: a named effect at a stereo position (-1 left .. 1 right).
    virtual void playSound(std::string_view name, float pan) = 0;
    // Sleeps: a pause the player sees (a retreat, an animation step).
    virtual void sleepMs(int milliseconds) = 0;
    // Key-state queries.
    virtual bool isKeyDown(HostKey key) = 0;

    // Dialogs: an alert with one button; a game dialog that the player dismisses; the answer is
    // the dialog's own result (0 when it has none).
    virtual void showNotice(std::string_view title, std::string_view text, std::string_view button) = 0;
    virtual int showGameDialog(GameDialog dialog, int argument) = 0;
    // The report of the battle just fought: report `index` of the report list `list`, its title,
    // hex and defending side. Shown in the view the player's combat report option chooses; returns
    // when the player has closed it, so the battle waits.
    virtual void showBattleReport(int list, int index, std::string_view title, int column, int row,
                                  int defendingSide) = 0;

    // Shell services the turn sequence asks for: the autosave under a tag, a map picture of a map
    // movie (a file name for the Saves folder; the whole map, or the microview), the news of the
    // turn written to the situation report, and the play-by-e-mail end of phase with its
    // hand-over kind (0 within the turn, 1 end of turn, 2 game over).
    virtual void saveDebugGame(std::string_view tag) = 0;
    virtual void saveMapPicture(const std::string& path, bool wholeMap) = 0;
    virtual void writeNewsToSitrepLog() = 0;
    virtual void pbemEndOfPhase(int kind) = 0;

    // Attack orders on the map: the unit order menu for a unit and a hex (menu kind 0 a click of
    // a moving unit, 1 and 3 the orders of the unit's current target, 2 a click on an enemy hex);
    // answers the chosen order code (4 = nothing) and whether the selection must stay. And the
    // attack-planning dialog for a hex.
    virtual int chooseUnitOrder(int menuKind, int unitIndex, int column, int row, bool& keepSelection) = 0;
    virtual void openAttackPlanner(int column, int row) = 0;

    // The computer player's interrupt poll and its dialog: takes the next message waiting for the
    // main window (RunInput::None when there is none); waits until the mouse buttons are released
    // and drops queued input; drops up to `limit` messages still queued for the main window.
    virtual RunInput takeComputerRunInput() = 0;
    virtual void waitMouseRelease() = 0;
    virtual void discardQueuedMessages(int limit) = 0;
};

// Records everything and answers questions from a script; the default host until the shell
// installs its own, and the host of every test.
class HeadlessHost : public GameHost {
public:
    struct Alert {
        std::string title;
        std::string text;
    };
    struct LogEntry {
        std::string category;
        std::string line;
    };

    std::vector<Alert> alerts;
    std::vector<Alert> questions;
    std::vector<LogEntry> log;
    std::vector<std::string> openedDocuments;
    std::vector<Alert> notices;                  // showNotice: title and text
    std::vector<std::string> statusLines[2];     // status lines 1 and 2
    std::vector<std::string> progressTexts;
    std::vector<GameMessage> postedMessages;
    std::vector<GameDialog> dialogs;
    std::vector<std::string> savedGames;         // saveDebugGame tags
    std::vector<std::string> mapPictures;        // saveMapPicture paths
    std::vector<int> pbemHandOvers;              // pbemEndOfPhase kinds
    std::vector<std::string> sounds;
    int sleptMs = 0;                             // asked for, never slept
    bool answerYes = true;     // the answer to every question
    bool mapScreenUp = false;
    bool interrupt = false;    // the answer of interruptRequested
    std::uint64_t ticks = 0;   // advanced by tests; tickCount() returns it

    void showAlert(std::string_view title, std::string_view text) override;
    bool askYesNo(std::string_view title, std::string_view text) override;
    void logLine(std::string_view category, std::string_view line) override;
    bool openDocument(const std::string& path) override;
    std::uint64_t tickCount() override;

    void showStatusLine(int line, std::string_view text) override;
    void showProgressText(std::string_view text) override;
    void setBusyCursor(bool) override {}
    void showBusyNotice() override {}
    bool isMapScreenUp() override { return mapScreenUp; }
    bool pumpOneMessage() override { return false; }
    bool interruptRequested() override { return interrupt; }
    void postGameMessage(GameMessage message) override { postedMessages.push_back(message); }
    void redraw(RedrawRequest) override {}
    // Each mode asked for, in order; then the plain redraw, so a host that counts those still does.
    std::vector<int> unitPanelModes;
    void redrawUnitPanels(int progressMode) override
    {
        unitPanelModes.push_back(progressMode);
        redraw(RedrawRequest::UnitPanels);
    }
    void centreMapOn(int, int) override {}
    void redrawHex(int, int) override {}
    void presentScreen() override {}
    void playSound(std::string_view name, float) override { sounds.emplace_back(name); }
    void sleepMs(int milliseconds) override { sleptMs += milliseconds; }
    bool isKeyDown(HostKey) override { return false; }
    void showNotice(std::string_view title, std::string_view text, std::string_view button) override;
    int showGameDialog(GameDialog dialog, int) override
    {
        dialogs.push_back(dialog);
        return 0;
    }
    struct BattleReport {
        int list = 0;
        int index = 0;
        std::string title;
        int column = 0;
        int row = 0;
        int defendingSide = 0;
    };
    std::vector<BattleReport> battleReports;  // showBattleReport, in order
    void showBattleReport(int list, int index, std::string_view title, int column, int row,
                          int defendingSide) override
    {
        battleReports.push_back({list, index, std::string(title), column, row, defendingSide});
    }
    void saveDebugGame(std::string_view tag) override { savedGames.emplace_back(tag); }
    void saveMapPicture(const std::string& path, bool) override { mapPictures.push_back(path); }
    void writeNewsToSitrepLog() override {}
    void pbemEndOfPhase(int kind) override { pbemHandOvers.push_back(kind); }

    // Attack orders: the codes the order menu answers, first to last (4 once they run out), the
    // menus asked for (kind, column, row) and the hexes the attack planner opened on.
    std::vector<int> orderCodes;
    bool keepSelectionAnswer = false;
    std::vector<std::array<int, 3>> orderMenus;
    std::vector<std::array<int, 2>> attackPlanners;
    int chooseUnitOrder(int menuKind, int unitIndex, int column, int row, bool& keepSelection) override;
    void openAttackPlanner(int column, int row) override { attackPlanners.push_back({column, row}); }

    // The computer player's poll: the inputs it finds, first to last (None once they run out).
    std::deque<RunInput> runInputs;
    int mouseReleaseWaits = 0;
    RunInput takeComputerRunInput() override;
    void waitMouseRelease() override { ++mouseReleaseWaits; }
    void discardQueuedMessages(int limit) override;

    void clear();
};

// The host in force; never null (a process-wide HeadlessHost until setGameHost is called).
GameHost& gameHost();
// Installs `host` (not owned); nullptr restores the built-in headless host.
void setGameHost(GameHost* host);
// The built-in headless host, for tests that inspect what the game said.
HeadlessHost& headlessHost();
