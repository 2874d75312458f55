// The game-state file object of the program.
#include "files/scenario_file.h"

#include <cstring>

#include "files/turn_password_setting.h"
#include "base/text_conversion.h"

ScenarioFile scenarioFile;

void ScenarioFile::resetGameRecord()
{
    std::memset(&game, 0, sizeof game);
    for (int force = 0; force < 2; ++force) {
        copyUtf8Cut(game.pbemPasswords[force], sizeof game.pbemPasswords[force], defaultTurnPassword());
    }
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
