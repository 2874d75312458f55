// The game-state file object of the program.
#include "files/scenario_file.h"

#include <cstring>

#include "files/turn_passwords.h"

// Defines the shared game-state object, the reset of its game record and the lookup from target
// name to version.
ScenarioFile scenarioFile;

void ScenarioFile::resetGameRecord()
{
    std::memset(&game, 0, sizeof game);
    // Comes after the clearing, which would wipe the passwords.
    giveDefaultTurnPasswords(game);
}

int versionOfTarget(std::string_view target)
{
    if (target.empty()) {
        return kCurrentFileVersion;
    }
    if (target == "3.2") {
        return kVersion32;
    }
    if (target == "3.4") {
        return kVersion34;
    }
    return 0;
}
