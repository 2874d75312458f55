// Moving an online game's turn between the program and the service: the local file names, the
// download of a turn, the uploads at the end of a turn, at the end of the game, on resigning and
// for an interrupted turn. Each transfer returns whether it worked and leaves the service's reason
// in `lastErrorComment`; none shows anything.
#pragma once

#include "pbem/online_records.h"

#include <cstdint>
#include <string>
#include <string_view>

// A text the service sent made fit to be a file name in Saves: separators, "..", ":" and control
// characters become "_", leading dots go, at most 100 bytes cut at a whole character, "game" when
// nothing is left.
std::string safeFileNameStem(std::string_view name);

// Saves + game name + instance id + "_" + turn + "_" + side + extension ("Kursk17_4_2.pbl"); empty
// when the name would not stay inside Saves.
std::string localTurnFileName(const VostrelCPP::Game& game, std::string_view extension);

// The turn file into `path`; the game becomes the current one. A file whose CRC-32 is not the
// game's (when the service names one) is deleted and the download fails.
bool downloadGameTurn(const VostrelCPP::Game& game, const std::string& path);
// The downloaded ".pbl" file's path, or empty on failure.
std::string downloadCurrentTurn(const VostrelCPP::Game& game);

// The finished turn in `path` with the player's pouch text; the game stops being current.
bool uploadGameTurn(const VostrelCPP::Game& game, const std::string& path, const std::string& pouch);
// The game written as a turn file and uploaded; the file stays when the upload failed.
bool uploadTurnAtTurnEnd(const VostrelCPP::Game& game, const std::string& pouch);

// The final state in `path` with the winner (0 force 1, 1 force 2, 2 none).
bool uploadGameResult(const VostrelCPP::Game& game, int winner, const std::string& path, const std::string& pouch);
// The game written as a saved game and uploaded as the result; the file stays when it failed.
bool uploadGameOver(const VostrelCPP::Game& game, int winner, const std::string& pouch);

// Downloads the game's turn and sends it back as a resignation with the pouch the player typed.
// A failed download sends nothing.
bool resignGame(const VostrelCPP::Game& game, const std::string& pouch);
bool uploadResignation(const VostrelCPP::Game& game, const std::string& path, const std::string& pouch);

// The unfinished turn in `path`: it stays with the same player, who can download it again.
bool uploadInterruptedTurn(const VostrelCPP::Game& game, const std::string& path);

// What the last upload of a turn or result left: whether it reached the service and, when not,
// the file kept for another try and the service's reason. The hand-over's notice reads it.
struct TurnUploadOutcome {
    bool attempted = false;
    bool sent = false;
    std::string keptFile;
    std::string error;
};
const TurnUploadOutcome& lastTurnUpload();
void clearLastTurnUpload();
