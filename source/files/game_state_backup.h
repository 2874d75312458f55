// A copy of the game state taken before a load, put back when the load fails, so that a bad
// file leaves the game that was open as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "files/new_scenario.h"
#include "model/map_extent.h"
#include "model/turn_reports.h"

class GameStateBackup {
public:
    // Copies every table a load writes but the units and formations (takeRecords); the turn
    // reports are taken over (the lists are left empty). Of the map tables only what the game
    // uses is copied: the rest is clear, and stays so unless the load writes it.
    GameStateBackup();
    ~GameStateBackup();
    GameStateBackup(const GameStateBackup&) = delete;
    GameStateBackup& operator=(const GameStateBackup&) = delete;

    // Puts the copy back. `mapWritten`: how far the load may have written the map tables (the
    // grid its file stores); what it wrote past the game's own map is cleared again.
    // `recordsWritten`: the same for the units and formations (past the records of the game kept
    // here, and the records the file stores, every record was blank and is blank again).
    void restore(MapExtent mapWritten, UsedRecords recordsWritten);

    // Copies the units and formations as far as they differ from blank ones, and returns how far
    // that is: called once, before the load first writes them. Finding that out looks at the
    // records written since the last count (at every record where the system cannot watch the
    // pages), so a load refused before it reaches them does without.
    UsedRecords takeRecords();

private:
    // A table and how far it is copied. A large table past what the game uses repeats its last
    // record (a blank one): only the part before that run is copied, and `blank` holds the
    // record repeated, to find and write the run again.
    struct Region {
        std::span<std::uint8_t> bytes;
        std::size_t kept;
        std::vector<std::uint8_t> blank;
    };
    std::vector<Region> regions_;
    MapExtent map_;     // how far the game's map tables reached
    MapExtent copied_;  // how far they held anything: only this much is copied
    bool recordsTaken_ = false;
    bool recordsNeverWritten_ = false;  // the unit and formation tables as the program starts
    UsedRecords records_ = kNoUsedRecords;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t capacity_ = 0;
    std::unique_ptr<std::uint8_t[]> recordBytes_;  // the units and formations taken
    std::size_t recordCapacity_ = 0;
    std::array<std::vector<TurnReport>, kTurnReportLists> reports_;
    void* pointers_[3];
};
