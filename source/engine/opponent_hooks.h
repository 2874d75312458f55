// The computer player's entry points that the rules call. The computer player sits above the
// rules and registers them (registerComputerPlayer, opponent/computer_player.h); until it does,
// the rules run as though it never took a move.
#pragma once

#include <functional>

#include "model/unit_record.h"

struct OpponentHooks {
    // Plays the side to move (runComputerPlayer); unset: false, nothing played.
    std::function<bool(bool firstMove, int formation)> run;
    // Plans the air missions of the side to move (planPoAirMissions).
    std::function<void()> planAirMissions;
    // The computer steers the unit clear of entering the hex (poAvoidsHexEntry); unset: false.
    std::function<bool(CUnitType* unit, int movementClass, int column, int row)> avoidsHexEntry;
    // The enemy units next to the unit outweigh its hex (isOutmatchedByAdjacentEnemy); unset: false.
    std::function<bool(const CUnitType* unit)> unitIsThreatened;
    // Forgets what the computer player kept from an earlier game (resetPoGameState).
    std::function<void()> newGame;
};

OpponentHooks& opponentHooks();

// The rules' calls through the hooks.
namespace opponent {
bool runComputerPlayer(bool firstMove, int formation);
void planPoAirMissions();
bool poAvoidsHexEntry(CUnitType* unit, int movementClass, int column, int row);
bool unitIsThreatened(const CUnitType* unit);
void startNewGame();
}  // namespace opponent
