// The figures the unit counters show: the player's four rows of two counter value codes, and
// the two sets of defaults the counter values editor restores.
#pragma once

#include <optional>
#include <string>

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

// The code after `code` in the left-click cycle 0 … 22, 100 … 122, 0. A code outside the cycle
// (from a hand-edited file) comes back to 0.
int nextCounterValueCode(int code);
// The code of item 0-43 of the category menu: the unit values, then the stack values.
int counterValueCodeForMenuItem(int item);
// Rows 2 to 4 have no flag of their own: a row equal to row 1 is switched off.
bool counterRowSwitchedOn(int row);
// Switches row 2, 3 or 4: an off row becomes row 1 plus one on both sides (no wrap, so 122 gives
// 123, which the counters draw as nothing), an on row a copy of row 1.
void toggleCounterRow(int row);
// The caption of a code on the editor's buttons; codes without a caption of their own read as
// the last stack value.
std::string counterValueShortName(int code);
