// The windowed game's functions that the game core calls. The core never includes the windowed
// game: the program registers these at start-up (`registerCoreHooks`, app/program_startup.cpp)
// and a test registers the ones it watches. A hook nobody registered does nothing, and one that
// answers gives the value noted beside it, so the core plays headless without any of them.
#pragma once

#include <functional>
#include <string>

struct CoreHooks {
    // The text log: a line of the situation report, and the debug option that adds its
    // "DEBUG:" lines (unset: off).
    std::function<void(const std::string& line)> sitrepLog;
    std::function<void(const std::string& text)> addSituationReportLine;
    std::function<bool()> debugReportsOn;
    // The turn reports: a line of a kind (6 engagement, 7 overrun) for the force; a loss figure
    // of the current report; a new battle report of the current player turn for the side.
    std::function<void(int kind, int force, int column, int row, const std::string& text)> addTurnReportLine;
    std::function<void(int force, int type, int count, int lossKind)> addCombatNews;
    std::function<void(const std::string& head, int side, int round, int column, int row)> openTurnReport;
    // Player options: "Detailed Combat Reports" (0 off; unset: 1), "No Delay" after a retreat or
    // a critical naval hit (unset: off) and sound effects (unset: on).
    std::function<int()> detailedCombatReportsOption;
    std::function<bool()> noDelayOption;
    std::function<bool()> soundEffectsOn;
    // The map: an effect such as "explosion1" shown at a hex; a short named animation with its
    // sound at a hex; the connection codes of one terrain feature around a hex whose feature
    // changed.
    std::function<void(const char* name, int column, int row)> showHexEffect;
    std::function<void(int column, int row, const char* name)> animateMapEffect;
    std::function<void(int column, int row, int feature)> recomputeTerrainCodes;
    // The map's size changed: the view's scroll limits follow it.
    std::function<void()> mapSizeChanged;
    // A named sound effect placed in stereo where the hex stands on the screen.
    std::function<void(const char* name, int column, int row)> playSoundAtHex;
    // A unit was selected with its orders shown, in play by a human side: the map follows it
    // (centred when out of view, else the formation's paths follow the selection).
    std::function<void(int previousSide, int previousFormation, int newFormation)> followSelectedUnit;
    // The turn gauge beside the map while the rules work: 0 starts the sweep, 1 moves it one
    // step, 5 shows the turn's used and planned combat time.
    std::function<void(int mode)> animateTurnGauge;
    // A side's turn begins, before any of its processing: the window drops what it measured.
    std::function<void()> sideTurnStarting;
};

// The registered hooks; assign members to register, assign `CoreHooks{}` to drop them all.
CoreHooks& coreHooks();

// The core's calls through the hooks, one per member.
namespace hook {
void sitrepLog(const std::string& line);
void addSituationReportLine(const std::string& text);
bool debugReportsOn();
void addTurnReportLine(int kind, int force, int column, int row, const std::string& text);
void addCombatNews(int force, int type, int count, int lossKind);
void openTurnReport(const std::string& head, int side, int round, int column, int row);
int detailedCombatReportsOption();
bool noDelayOption();
bool soundEffectsOn();
void showHexEffect(const char* name, int column, int row);
void animateMapEffect(int column, int row, const char* name);
void recomputeTerrainCodes(int column, int row, int feature);
void mapSizeChanged();
void playSoundAtHex(const char* name, int column, int row);
void followSelectedUnit(int previousSide, int previousFormation, int newFormation);
void sideTurnStarting();
void animateTurnGauge(int mode);
}  // namespace hook
