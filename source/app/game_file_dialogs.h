// The open and save dialogs of game files, side files, text dumps and map pictures, and the save
// of the game through them.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_dialogs.h"

enum class GameFileDialog {
    OpenScenario,
    OpenSavedGame,
    OpenPbemGame,
    SaveGameAs,
    SavePbemGame,
    SaveScenario,
    SaveUnit,
    OpenUnit,
    SaveOrderOfBattle,
    OpenOrderOfBattle,
    SaveMap,
    OpenMap,
    ScenarioDump,
    MapPicture,
};

// The scenario title cut at its first " v." unless that stands at its start, at most 131 bytes.
std::string shortScenarioTitle();

// The request of a dialog: title, filter, default name and initial folder of the scenario in
// memory, texts in the current language.
platform::FileDialogRequest gameFileDialogRequest(GameFileDialog dialog);

// The path of the game file to open: kind 1 a saved game, 3 a play-by-e-mail game, anything else
// a scenario. The game-state object's file name becomes the chosen file's name (empty when the
// dialog is cancelled). Kind 2 (the scenario browser's choice) is not asked here: empty.
std::string getScenarioFilename(int kind);

// Asks for a name and saves the game there: kind 1 a saved game, 3 a play-by-e-mail turn (with the
// end-of-turn copy beside a ".pbl" of a play-by-e-mail game), anything else a scenario retitled
// after its file; `target` "3.2" or "3.4" for the older versions of a scenario. False when the
// dialog was cancelled ("Failed to get save file name." in the status line) or the file could not
// be written ("WRITE ERROR" shown).
bool saveGameAs(int kind, std::string_view target, bool refreshTurnInfo);

// "Dump Scenario": asks for a name and writes the text dump there; the old file stays until the
// new one is complete, and a failure is shown as "WRITE ERROR". False when cancelled or failed.
bool dumpScenario();

// "Create Map Image": asks for a name in the Saves folder and writes the whole map there as a
// JPEG in the view shown (command 40195 and F3). False when cancelled or not written (the export
// reports why).
bool saveMapPictureAs();
