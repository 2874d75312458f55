// The game host of the windowed program: how the game core reaches the player through the main
// window (boxes, questions, the log, documents, time, messages and the screen).
#pragma once

#include "base/game_host.h"

// Services whose window side is not built yet keep the headless host's behaviour.
class WindowHost : public GameHost {
public:
    void showAlert(std::string_view title, std::string_view text) override;
    bool askYesNo(std::string_view title, std::string_view text) override;
    void logLine(std::string_view category, std::string_view line) override;
    bool openDocument(const std::string& path) override;
    std::uint64_t tickCount() override;

    // Line 1 (the lower) or 2 (the upper) of the status lines; the other line keeps its text.
    void showStatusLine(int line, std::string_view text) override;
    // In the upper status line while debug status messages are on.
    void showProgressText(std::string_view text) override;
    void setBusyCursor(bool busy) override;
    void showBusyNotice() override;
    bool isMapScreenUp() override;

    bool pumpOneMessage() override;
    bool interruptRequested() override;
    void postGameMessage(GameMessage message) override;

    void redraw(RedrawRequest what) override;
    // The unit view or the stack panel (whichever is shown) takes the mode and redraws its bars.
    void redrawUnitPanels(int progressMode) override;
    void centreMapOn(int column, int row) override;
    void redrawHex(int column, int row) override;
    void presentScreen() override;

    void playSound(std::string_view name, float pan) override;
    void sleepMs(int milliseconds) override;
    bool isKeyDown(HostKey key) override;

    void showNotice(std::string_view title, std::string_view text, std::string_view button) override;
    // The replay through its dialog; the other screens through their entry points.
    int showGameDialog(GameDialog dialog, int argument) override;
    void showBattleReport(int list, int index, std::string_view title, int column, int row,
                          int defendingSide) override;

    void saveDebugGame(std::string_view tag) override;
    // The whole map or the mini-map as a JPEG (a bare name goes into the Saves folder).
    void saveMapPicture(const std::string& path, bool wholeMap) override;
    void writeNewsToSitrepLog() override;
    void pbemEndOfPhase(int kind) override;

    // The order popup menu of the map.
    int chooseUnitOrder(int menuKind, int unitIndex, int column, int row, bool& keepSelection) override;
    void openAttackPlanner(int column, int row) override;

    RunInput takeComputerRunInput() override;
    void waitMouseRelease() override;
    void discardQueuedMessages(int limit) override;

    // Animations are skipped: the host's pauses return at once (as they do whenever the map
    // display says animations are skipped).
    bool skipAnimations = false;
};

// Every menu the window gets has its marks and greyed items set before it is shown.
void installMenuCheckServices();
// The briefing's form kept with the player options; the diplomatic message from the online game.
void installInformationDialogServices();
