// The battle and news reports of the player turns, in four lists, and the message log.
// Here only the records and their storage, which saved games carry whole; the shell fills, shows
// and resets them (app/turn_reports).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kReportLines = 500;
constexpr int kReportLineSize = 132;
constexpr int kTurnReportSize = 426524;
constexpr int kTurnReportLists = 4;  // previous and current player turn, per side
constexpr int kMessageLogLines = 500;

// One report of a player turn: kind and hex, 500 lines of text, then the losses by side and type.
struct TurnReport {
    std::int32_t head[6];
    char lines[kReportLines][kReportLineSize];
    std::uint8_t losses[kTurnReportSize - 24 - kReportLines * kReportLineSize];
};
static_assert(sizeof(TurnReport) == kTurnReportSize);
static_assert(offsetof(TurnReport, lines) == 24);

// The bookkeeping of the current player turn that saved games keep with the lists: 9 bytes.
struct TurnReportState {
    std::int32_t first;
    std::int32_t second;
    std::uint8_t flag;
};

extern std::array<std::vector<TurnReport>, kTurnReportLists> turnReportLists;
extern TurnReportState turnReportState;
// The report of the battle being resolved: lines, line marks and losses zeroed until it is written.
TurnReport& battleReportInProgress();

// The player's message log: lines of 132 bytes and the number in use.
extern char messageLogLines[kMessageLogLines][kReportLineSize];
extern std::int32_t messageLogLineCount;
// Per force the log's line count when the force last saw the news at its side start. Kept in
// memory only: a new or loaded game starts both at 0, so a force sees a non-empty log once.
extern std::int32_t lastShownNewsCount[2];
// At the force's side start: true when the log's count differs from the one the force saw last,
// which then becomes the force's count.
bool takeUnseenNews(int force);

// Puts "0" in front of each of the report's 500 lines, cut to 131 characters (reports of files
// before the lines carried their colour code).
void prefixReportLines(TurnReport& report);
