// Saved games of two plays that must come out the same: every save salts the turn passwords at
// random, so both forces first get one fixed field in the derived form, which a save keeps as it is.
#pragma once

#include <filesystem>

#include "files/game_saves.h"
#include "files/scenario_file.h"
#include "files/turn_passwords.h"

namespace zarvonne::test {

inline bool writeComparableGameFile(int kind, const std::filesystem::path& path)
{
    for (auto& field : scenarioFile.game.pbemPasswords) {
        field[0] = static_cast<char>(kTurnPasswordMarker);
        for (std::size_t i = 1; i < kTurnPasswordFieldSize; ++i)
            field[i] = static_cast<char>(i);
    }
    return writeGameFile(kind, path);
}

}  // namespace zarvonne::test
