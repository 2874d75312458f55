// A copy of the whole game state taken before a load, put back when the load fails, so that a bad
// file leaves the game that was open as it was.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/turn_reports.h"

class GameStateBackup {
public:
    // Copies every table a load writes; the turn reports are taken over (the lists are left empty).
    GameStateBackup();
    GameStateBackup(const GameStateBackup&) = delete;
    GameStateBackup& operator=(const GameStateBackup&) = delete;

    // Puts the copy back.
    void restore();

private:
    std::vector<std::span<std::uint8_t>> regions_;
    std::vector<std::uint8_t> bytes_;
    std::array<std::vector<TurnReport>, kTurnReportLists> reports_;
    void* pointers_[3];
};
