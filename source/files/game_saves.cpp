// Saving the game under a path without a dialog, with every failure reported.
#include "files/game_saves.h"

#include <vector>

#include "base/file_names.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "base/game_host.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// Read each time a save opens its file, so a change takes effect from the next save.
bool plainSaves = false;

// Always false, so a caller can chain it after a failed write with || and return the result.
bool reportWriteError()
{
    gameHost().showAlert(WRITE_ERROR_TITLE, WRITE_ERROR_PROMPT);
    return false;
}

}  // namespace

bool writeGameFileQuietly(int kind, const std::filesystem::path& path, GzipEffort effort)
{
    ScenarioFileWriter writer;
    if (!writer.open(path, plainSaves, effort)) {
        return false;
    }
    if (!scenarioFile.write(writer, kind)) {
        writer.discard();
        return false;
    }
    // The save counts as done only if closing succeeds too.
    return writer.close();
}

bool useOldSave()
{
    return plainSaves;
}

void setUseOldSave(bool plain)
{
    plainSaves = plain;
}

bool writeGameFile(int kind, const std::filesystem::path& path)
{
    return writeGameFileQuietly(kind, path) || reportWriteError();
}

bool saveGameToPath(const std::filesystem::path& path)
{
    return writeGameFile(isGameInPlay() ? kFileSavedGame : kFileScenario, path);
}

std::filesystem::path endOfTurnCopyPath(const std::filesystem::path& turnFile)
{
    std::string name = turnFile.filename().string();
    // With fewer than four characters the subtraction below would wrap around, so such a name
    // gives no path.
    if (name.size() < 4) {
        return {};
    }
    // The last four characters go whatever they are: "turn7.abc" becomes
    // "END_OF_TURN_DO_NOT_SEND_turn7.sal".
    name = "END_OF_TURN_DO_NOT_SEND_" + name.substr(0, name.size() - 4) + ".sal";
    std::filesystem::path copy = turnFile.parent_path() / name;
    if (!isSupportedPathLength(copy.string())) {
        return {};
    }
    return copy;
}

bool writeEndOfTurnCopy(const std::filesystem::path& turnFile)
{
    const std::filesystem::path copy = endOfTurnCopyPath(turnFile);
    if (copy.empty()) {
        return reportWriteError();
    }
    const int side = currentSide == 1 ? 1 : 0;
    // The write takes its data from the live tables, so the changes are made there and the old
    // values kept here; nothing may return before they are put back.
    std::vector<std::int32_t> movement(kUnitsPerForce);
    for (int i = 0; i < kUnitsPerForce; ++i) {
        CUnitType& unit = unitTable[side * kUnitsPerForce + i];
        movement[i] = unit.movementLeft;
        unit.movementLeft = 0;
    }
    // Writing a saved game itself clears pbemActive in memory, so it must be remembered before the
    // write.
    const std::int32_t active = scenarioFile.game.pbemActive;
    const std::int32_t flag = scenarioFile.block.pbemFlag;
    const int rounds = turnRoundsUsed;
    scenarioFile.game.pbemActive = 0;
    scenarioFile.block.pbemFlag = 0;
    turnRoundsUsed = 999;

    // The quiet form holds back the alert until the game in memory is restored, whether or not the
    // write succeeded.
    const bool written = writeGameFileQuietly(kFileSavedGame, copy);

    turnRoundsUsed = rounds;
    scenarioFile.game.pbemActive = active;
    scenarioFile.block.pbemFlag = flag;
    for (int i = 0; i < kUnitsPerForce; ++i) {
        unitTable[side * kUnitsPerForce + i].movementLeft = movement[i];
    }
    return written || reportWriteError();
}
