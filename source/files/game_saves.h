// Saving the game under a path without a dialog: autosaves, uploads, exports and the end-of-turn
// copy of a play-by-e-mail turn. Every save reports its own failure to the user.
#pragma once

#include "files/scenario_file_stream.h"

#include <filesystem>
#include <string>

// The "UseOldSave" option: true writes plain files with imploded blocks, false gzip.
bool useOldSave();
void setUseOldSave(bool plain);

// Writes the game of `kind` (0 scenario, 1 saved game, 3 turn file) to `path` in the current
// version. The old file stays until the new one is complete. False after showing "WRITE ERROR".
bool writeGameFile(int kind, const std::filesystem::path& path);
// The same without a message (automatic and debug saves); the old file is replaced only when all
// of the new one was written.
bool writeGameFileQuietly(int kind, const std::filesystem::path& path, GzipEffort effort = GzipEffort::smallest);
// A saved game while a game is in play, else a scenario.
bool saveGameToPath(const std::filesystem::path& path);

// The copy that the sender of a play-by-e-mail turn keeps beside the turn file: the folder of the
// turn file, "END_OF_TURN_DO_NOT_SEND_" and its name with ".sal" for its last four characters.
// Empty when the name would pass the path limit.
std::filesystem::path endOfTurnCopyPath(const std::filesystem::path& turnFile);
// Writes that copy as a saved game in which the side to move has no movement and no combat
// rounds left; the game in memory is as before afterwards. False after showing "WRITE ERROR".
bool writeEndOfTurnCopy(const std::filesystem::path& turnFile);
