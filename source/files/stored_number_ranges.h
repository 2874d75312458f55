// The ranges of the numbers a game file stores, one row per kind of field: what the game may take
// from a file, and whether a value outside it is brought into range or refuses the whole file.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

enum class OutOfRange : std::uint8_t {
    clamp,   // a value of one unit, record or display: the nearest end of the range
    refuse,  // a value the whole game is built on: a file holding it cannot be trusted
};

// Every value of one kind in the tables in memory, handed out for checking and correcting.
using NumberVisitor = std::function<void(std::int32_t& value)>;

struct StoredNumberRange {
    std::string_view kind;  // named in the log line
    std::int32_t low;
    std::int32_t high;
    OutOfRange action;
    void (*forEach)(const NumberVisitor& visit);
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
