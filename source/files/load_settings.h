// What loading a game file takes from outside the game files: the random-seed option, and the
// steps of the hand-over that other parts of the program install (turn passwords, graphics).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The "PORandomSeed" player option: -1 keeps the random state of the file, 0 seeds from the
// clock, any other value becomes the state. 0 until the options set it.
int randomSeedOption();
void setRandomSeedOption(int value);

// The turn-password check at the start of the side to move, by kind (the load mode, or 3 for a
// turn file): false when the player failed or cancelled it, and the program is to close. Until
// the play-by-e-mail service installs its check every load passes.
using PbemPasswordCheck = std::function<bool(int kind)>;
void setPbemPasswordCheck(PbemPasswordCheck check);
bool checkPbemPasswordAtSideStart(int kind);

// Sets up the graphics and equipment of a loaded scenario: its title, whether its equipment
// files are to be loaded, the name of its folder and its path. The built-in set-up selects the
// graphics folders, loads the equipment files and remembers the path; the map display installs a
// set-up that also reloads its bitmaps (and calls the built-in one).
using ScenarioGraphicsSetup =
    std::function<void(std::string_view title, bool reloadEquipment, std::string_view folder, std::string_view path)>;
void setScenarioGraphicsSetup(ScenarioGraphicsSetup setup);
void initScenarioGraphics(std::string_view title, bool reloadEquipment, std::string_view folder, std::string_view path);
void defaultScenarioGraphicsSetup(std::string_view title, bool reloadEquipment, std::string_view folder,
                                  std::string_view path);

// The language switch of a scenario set-up (its title and path), installed by the shell. The
// set-up runs it after choosing the graphics folders and before the equipment files, so that the
// equipment names the files and resets take from the text table are in the scenario's language.
using ScenarioLanguageSwitch = std::function<void(std::string_view title, std::string_view path)>;
void setScenarioLanguageSwitch(ScenarioLanguageSwitch languageSwitch);
