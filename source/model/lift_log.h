// Where the last helicopter lift started and which helicopter units gave lift to it; boarding
// helicopters fills both, saved games and the undo snapshot carry them.
#pragma once

#include <cstdint>

constexpr int kLiftLogEntries = 20;

struct LiftOrigin {
    std::int32_t column;
    std::int32_t row;
    std::int32_t reserved;
};

struct LiftLogEntry {
    std::int32_t unit;    // 20,000 none
    std::int32_t amount;  // lift capacity used
};

struct LiftLog {
    std::int32_t count;
    LiftLogEntry entries[kLiftLogEntries];
};
static_assert(sizeof(LiftOrigin) + sizeof(LiftLog) == 176);

extern LiftOrigin liftOrigin;
extern LiftLog liftLog;
