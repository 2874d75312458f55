// The figures the unit counters show: the player's four rows of two counter value codes, and
// the two sets of defaults the counter values editor restores.
#pragma once

#include <optional>

// Counter value codes: 0 to 21 a figure of the unit itself, 100 to 121 the same over its hex.
struct CounterStrengthPair {
    int left;
    int right;
    bool operator==(const CounterStrengthPair&) const = default;
};

struct CounterValueDefaults {
    int userIcons[8];  // rows 1 to 4, left and right
    bool userIcon5;    // the unit time stamp
    bool basicDefaults;
};

// The basic set (anti-personnel and defense in every row, so rows 2 to 4 read as off) or the
// advanced one (stack values, fording, engineering and rail repair, with the time stamp).
const CounterValueDefaults& counterValueDefaults(bool basic);

// The two codes of unit icon kind 1 to 4 as the player set them; none for any other kind.
std::optional<CounterStrengthPair> counterStrengthPairs(int iconKind);

// Puts a default set into the player's options.
void applyCounterValueDefaults(bool basic);
