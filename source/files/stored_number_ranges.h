// The ranges of the numbers a game file stores, one row per kind of field: what the game may take
// from a file, and whether a value outside it is brought into range or refuses the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

enum class OutOfRange : std::uint8_t {
    clamp,   // a value of one unit, record or display: the nearest end of the range
    refuse,  // a value the whole game is built on: a file holding it cannot be trusted
};

// Values of one field in a table in memory: `count` values, `stride` int32 apart.
struct NumberRun {
    std::int32_t* first;
    std::size_t count;
    std::size_t stride;
};

struct StoredNumberRange {
    std::string_view kind;  // named in the log line
    std::int32_t low;
    std::int32_t high;
    OutOfRange action;
    std::vector<NumberRun> (*runs)();  // every value of the kind in the tables in memory
};

// Items on hand, authorized and damaged in one equipment slot, and other counts of items.
inline constexpr std::int32_t kLargestItemCount = 99999;
// Any other stored amount: wide enough for every sum and product the rules form with it in 32 bits.
inline constexpr std::int32_t kLargestStoredValue = 999999;
// Turns, delays and their random widths.
inline constexpr std::int32_t kLargestTurnNumber = 9999;

// The rows, in table order.
std::span<const StoredNumberRange> storedNumberRanges();

// Brings every value of the clamping kinds into range and reports whether a refusing kind held a
// value outside its range; one log line per kind under `category` with the count of values.
bool checkStoredNumbers(std::string_view category);
