// The theater options of each force.
#include "model/theater_options.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "base/text_helpers.h"
#include "model/scenario_state.h"

namespace {

// Keeps each force's list of theater options, texts tied to an event that is released when the
// option is chosen. The lists stay packed: adding writes at the index given by the count, and
// removing shifts later options down, so a gap would make an add overwrite a used slot. Executing
// sets a chosen option's event to fire on the current turn, detaches it, and then drops the
// options left without an event.
constexpr int kTurnTrigger = 3;
constexpr int kLastTrigger = 15;
constexpr int kLastEffect = 73;

TheaterOption freeSlot()
{
    // Zeroing alone is not enough, because event 0 is a valid index; kNoEvent marks the slot as
    // tied to nothing.
    TheaterOption option{};
    option.event = kNoEvent;
    return option;
}

bool isForce(int force) { return force == 0 || force == 1; }
bool isSlot(int slot) { return slot >= 0 && slot < kTheaterOptionsPerForce; }

std::string_view optionText(const TheaterOption& option)
{
    // The length is bounded because a text may fill the whole field without a terminator.
    return {option.text, strnlen(option.text, sizeof option.text)};
}

void removeSlot(TheaterOption (&list)[kTheaterOptionsPerForce], int slot)
{
    std::copy(std::begin(list) + slot + 1, std::end(list), std::begin(list) + slot);
    list[kTheaterOptionsPerForce - 1] = freeSlot();
}

// An event the option may release: one with a trigger and an effect that has not run yet.
bool isLiveEvent(int index)
{
    if (index < 0 || index >= kEventCount)
        return false;
    const EventRecord& event = eventTable[index];
    return event.trigger >= 1 && event.trigger <= kLastTrigger && event.effect >= 1 && event.effect <= kLastEffect &&
           event.state >= kEventFiresNow && event.state <= kEventEnabled;
}

}  // namespace

int countTheaterOptions(int force)
{
    if (!isForce(force))
        return 0;
    return static_cast<int>(std::count_if(std::begin(theaterOptions[force]), std::end(theaterOptions[force]),
                                          [](const TheaterOption& option) { return option.text[0] != '\0'; }));
}

bool theaterOptionHasText(int force, int slot)
{
    return isForce(force) && isSlot(slot) && theaterOptions[force][slot].text[0] != '\0';
}

void addTheaterOption(int force, std::string_view text, int event)
{
    const int count = countTheaterOptions(force);
    // An invalid force counts as 0 options, so the force has to be tested here before the list is
    // indexed.
    if (!isForce(force) || count >= kTheaterOptionsPerForce)
        return;
    TheaterOption& option = theaterOptions[force][count];
    option = freeSlot();
    copyBoundedText(option.text, sizeof option.text, shortenText(text, kTheaterOptionWidth));
    option.event = event;
}

void removeTheaterOption(int force, std::string_view text)
{
    if (!isForce(force))
        return;
    TheaterOption(&list)[kTheaterOptionsPerForce] = theaterOptions[force];
    const int count = countTheaterOptions(force);
    for (int i = 0; i < count;) {
        // A free slot ends the list: an empty text would otherwise match the free slots for ever.
        if (list[i].text[0] == '\0')
            break;
        // After a removal the next option has slid into slot i, so i does not advance; adjacent
        // duplicates all go.
        if (optionText(list[i]) == text)
            removeSlot(list, i);
        else
            ++i;
    }
}

void removeTheaterOptionAt(int force, int slot)
{
    if (isForce(force) && isSlot(slot))
        removeSlot(theaterOptions[force], slot);
}

void applyTheaterOptionEffect(int force, std::string_view text, int value)
{
    // Values below kWithdrawTheaterOption are the event to attach; the rest withdraw the option.
    if (value < kWithdrawTheaterOption)
        addTheaterOption(force, text, value);
    else
        removeTheaterOption(force, text);
}

void clearTheaterOptions()
{
    for (auto& list : theaterOptions)
        std::fill(std::begin(list), std::end(list), freeSlot());
}

void executeChosenTheaterOptions()
{
    for (auto& list : theaterOptions)
        for (TheaterOption& option : list) {
            // A chosen option whose event is not live is left in the list with its event.
            if (option.text[0] == '\0' || option.chosen == 0 || !isLiveEvent(option.event))
                continue;
            EventRecord& event = eventTable[option.event];
            event.trigger = kTurnTrigger;
            event.turn = scenarioCalendar.currentTurn;
            option.event = kNoEvent;
        }
    // Walking backward means a removal shifts down only slots already examined. Options that never
    // had an event go too, chosen or not.
    for (auto& list : theaterOptions)
        for (int slot = kTheaterOptionsPerForce - 1; slot >= 0; --slot)
            if (list[slot].text[0] != '\0' && list[slot].event == kNoEvent)
                removeSlot(list, slot);
}
