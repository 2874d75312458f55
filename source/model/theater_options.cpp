// The theater options of each force.
#include "model/theater_options.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "model/scenario_state.h"
#include "base/text_helpers.h"

namespace {

constexpr int kTheaterOptionWidth = 70;

TheaterOption freeSlot()
{
    TheaterOption option{};
    option.event = kNoEvent;
    return option;
}

std::string_view optionText(const TheaterOption& option)
{
    return {option.text, strnlen(option.text, sizeof option.text)};
}

// Drops the options `gone` names and keeps the rest first, in their order, with no free slot
// between them.
template <typename Gone>
void removeOptionsIf(TheaterOption (&list)[kTheaterOptionsPerForce], Gone gone)
{
    TheaterOption* kept = std::remove_if(std::begin(list), std::end(list), [&](const TheaterOption& option) {
        return option.text[0] == '\0' || gone(option);
    });
    std::fill(kept, std::end(list), freeSlot());
}

}  // namespace

int countTheaterOptions(int force)
{
    if (force < 0 || force > 1)
        return 0;
    return static_cast<int>(std::count_if(std::begin(theaterOptions[force]), std::end(theaterOptions[force]),
                                          [](const TheaterOption& option) { return option.text[0] != '\0'; }));
}

void addTheaterOption(int force, std::string_view text, int event)
{
    const int count = countTheaterOptions(force);
    if (force < 0 || force > 1 || count >= kTheaterOptionsPerForce)
        return;
    TheaterOption& option = theaterOptions[force][count];
    option = freeSlot();
    copyBoundedText(option.text, sizeof option.text, shortenText(text, kTheaterOptionWidth));
    option.event = event;
}

void removeTheaterOption(int force, std::string_view text)
{
    if (force < 0 || force > 1)
        return;
    removeOptionsIf(theaterOptions[force], [&](const TheaterOption& option) { return optionText(option) == text; });
}

void tidyTheaterOptions()
{
    for (auto& list : theaterOptions)
        removeOptionsIf(list, [](const TheaterOption& option) {
            return option.event < 0 || option.event >= kEventCount || !eventIsDefined(eventTable[option.event]);
        });
}
