// The figures the unit counters show: the player's four rows of two counter value codes, and
// the two sets of defaults the counter values editor restores.
#include "options/counter_values.h"

#include "options/player_options.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr CounterValueDefaults kBasic{{1, 4, 1, 4, 1, 4, 1, 4}, false, true};
constexpr CounterValueDefaults kAdvanced{{1, 4, 101, 104, 11, 12, 8, 9}, true, false};

}  // namespace

const CounterValueDefaults& counterValueDefaults(bool basic) { return basic ? kBasic : kAdvanced; }

std::optional<CounterStrengthPair> counterStrengthPairs(int iconKind)
{
    if (iconKind < 1 || iconKind > 4)
        return std::nullopt;
    const int* row = shellFileOptions.userIcons + (iconKind - 1) * 2;
    return CounterStrengthPair{row[0], row[1]};
}

void applyCounterValueDefaults(bool basic)
{
    const CounterValueDefaults& set = counterValueDefaults(basic);
    std::copy(std::begin(set.userIcons), std::end(set.userIcons), shellFileOptions.userIcons);
    shellFileOptions.userIcon5 = set.userIcon5;
    shellFileOptions.basicDefaults = set.basicDefaults;
}
