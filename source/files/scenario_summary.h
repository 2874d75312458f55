// The summary stored after the header of a game file, and the description lines built from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct ScenarioHeader;

inline constexpr std::size_t kOldSummarySize = 184;  // the whole summary of version 148

// 448 bytes: what the scenario browser shows without loading the whole file.
struct ScenarioSummary {
    char title[132];             // "<force 1> x <force 2>"
    std::int32_t mapMaxColumn;
    std::int32_t mapMaxRow;
    std::int32_t unitCount[2];   // units holding a usable equipment type, per force
    std::int32_t scaleCode;
    std::int32_t eventCount;     // defined events
    std::int32_t calendar[7];    // turnLength, startHour, startDay, startMonth, startYear, currentTurn, finalTurn
    char collectionName[261];    // folder that groups the scenario; empty when not set
    std::uint8_t padding[3];

    // Title empty, counters 0, calendar 1, 1, 1, 1, 1939, 0, 0; the collection name is left.
    void init();
    // init() and an empty collection name.
    void reset();
    // Title to calendar from the game in memory and the header's force names.
    void fillFromGame(const ScenarioHeader& header);
    // fillFromGame, then for a scenario (type 0) the collection name from the file's path.
    void build(int type, std::string_view path, const ScenarioHeader& header);
    // reset() and the leading fields of a version-148 summary.
    void fromOldSummary(std::span<const std::uint8_t, kOldSummarySize> old);

    std::string titleText() const;
    std::string complexityText() const;
    std::string datesText() const;
    std::string scaleText() const;
    std::string countsText() const;
    // The complexity figure, in single precision exactly as the browser has always shown it.
    float complexity() const;
};
static_assert(sizeof(ScenarioSummary) == 448);
static_assert(offsetof(ScenarioSummary, mapMaxColumn) == 132);
static_assert(offsetof(ScenarioSummary, scaleCode) == 148);
static_assert(offsetof(ScenarioSummary, calendar) == 156);
static_assert(offsetof(ScenarioSummary, collectionName) == 184);

// The collection name for saving a scenario to `path`: empty for "auto.sce"; otherwise the folder
// of the scenario loaded last (`loadedFolder`), or its parent when that folder is named like the
// file. At most 260 characters.
std::string collectionNameFor(std::string_view path, std::string_view loadedFolder);
// Kilometres per hex of a map scale code (50 for codes outside the table).
float kilometresPerHexOfCode(int scaleCode);
