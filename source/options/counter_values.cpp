// The figures the unit counters show: the player's four rows of two counter value codes, and
// the two sets of defaults the counter values editor restores.
#include "options/counter_values.h"

#include "model/name_tables.h"
#include "options/player_options.h"
#include "text/game_text.h"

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
    // Each row takes two neighbouring elements: kind 3 reads elements 4 and 5.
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

int nextCounterValueCode(int code)
{
    if (code < 0)
        return 0;
    const int next = code + 1;
    // Codes 22 to 98 would step into the gap between the two runs, so they go on to 100.
    if (next >= 23 && next <= 99)
        return 100;
    return next > 122 ? 0 : next;
}

// Item 22 gives code 100 and item 43 gives 121; codes 22 and 122 of the click cycle have no item.
int counterValueCodeForMenuItem(int item) { return item < 22 ? item : item + 78; }

// A row is off only when both codes equal row 1's, so changing row 1 can also switch the others on
// or off.
bool counterRowSwitchedOn(int row)
{
    if (row < 2 || row > 4)
        return true;
    const int* icons = shellFileOptions.userIcons;
    return icons[(row - 1) * 2] != icons[0] || icons[(row - 1) * 2 + 1] != icons[1];
}

void toggleCounterRow(int row)
{
    if (row < 2 || row > 4)
        return;
    int* icons = shellFileOptions.userIcons;
    // Taken before the writes below, since they change what the test compares. With row 1 at 1 and
    // 4, an off row becomes 2 and 5, and the next call brings back 1 and 4.
    const bool on = counterRowSwitchedOn(row);
    icons[(row - 1) * 2] = on ? icons[0] : icons[0] + 1;
    icons[(row - 1) * 2 + 1] = on ? icons[1] : icons[1] + 1;
}

std::string counterValueShortName(int code)
{
    // The stack captions that differ from the menu's full names are shortened to fit a button.
    struct Short {
        int code;
        const char* const* text;
    };
    // Holds the addresses of the text pointers, so each call reads the text they point to at that
    // time.
    static const Short kShort[] = {
        {19, &BOMBARDMENT_DEFENSE_STRING},
        {21, &DEFENDING_TERRAIN_CHECK_STRING},
        {118, &AGGREGATE_ANTI_FORTIFICATION_STRING},
        {119, &AGGREGATE_BOMBARDMENT_DEFENSE_STRING},
    };
    // Searched before the ranges below, which also contain 19, 118 and 119.
    for (const Short& entry : kShort)
        if (entry.code == code)
            return *entry.text;
    if (code >= 0 && code < 21)
        return counterValueNames[code].get();
    // The names lie without a gap: code 100 is name 22 and code 120 is name 42.
    if (code >= 100 && code < 121)
        return counterValueNames[code - 78].get();
    return AGGREGATE_DEFENDING_TERRAIN_CHECK_STRING;
}
