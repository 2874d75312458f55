// The step list: the route the last path search found, shared by all path objects.
#pragma once

#include <cstdint>

// One entry: a hex and the cost of the step into it.
struct PathStep {
    std::int16_t column;
    std::int16_t row;
    std::int16_t cost;
};

// Entry 0 (the start, written by the caller), at most 992 route steps and the terminator.
constexpr int kPathStepRoom = 994;
constexpr int kMaxRouteSteps = 992;
// The terminator's column (and row): readers stop at it.
constexpr int kRouteEndColumn = 999;
// Move execution and the route preview read at most entries 0..989.
constexpr int kPathStepsRead = 990;

struct PathStepList {
    PathStep entry[kPathStepRoom];
};

// One list for every search: a search overwrites it, so a caller copies or uses it before the
// next search.
extern PathStepList pathStepList;

// Makes entry `index` (1..993) the terminator (999, 999, 0); nothing outside that range.
void endPathStepListAt(int index);
// Route entries before the terminator, counted from entry 1 (0..992).
int pathRouteLength();
