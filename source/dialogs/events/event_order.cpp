// The event editor's list order, search and insert rules.
#include "dialogs/events/event_order.h"

#include "model/event_editing.h"
#include "model/event_rules.h"
#include "model/scenario_state.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

// Decides which event each list row shows by keeping an array of pointers into the event table and
// rebuilding it for a chosen sort and search. A search text is parsed once into a kind, then
// tested against each record, and the sort turns the answers into one integer per event. Rows and
// event indices are different numbers here, converted through this array in both directions.
// Inserting works on table slots and leaves the array alone, so the list has to be sorted again
// before its rows follow the new contents.
std::array<EventRecord*, kEventCount> eventOrder = [] {
    std::array<EventRecord*, kEventCount> order{};
    for (int i = 0; i < kEventCount; ++i)
        order[static_cast<std::size_t>(i)] = &eventTable[i];
    return order;
}();
int currentEventRow = 0;

namespace {

constexpr int kTurnLimit = 1999;
// For turns 0 to 1998 the bands stay apart: turn events take 0 to 1998, chains on a turn event
// 1999 to 3997, other chains 3998, and the remaining triggers 13,993 upwards.
constexpr int kChainedKey = 2 * kTurnLimit;            // 3998
constexpr int kOtherTriggerKey = 7 * kTurnLimit;       // 13,993 plus the trigger code

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool isValidIndex(int event) { return event >= 0 && event < kEventCount; }

}  // namespace

EventSearch::EventSearch(std::string_view text)
{
    if (text.empty())
        return;
    if (text == " ") {
        kind_ = Kind::everything;
        return;
    }
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        kind_ = Kind::number;
        // More digits than any event number has find nothing; stop before the number overflows.
        for (char c : text) {
            // Leading zeros do no harm: "007" gives 7.
            number_ = number_ * 10 + (c - '0');
            if (number_ > kEventCount) {
                number_ = -1;
                break;
            }
        }
        return;
    }
    kind_ = Kind::text;
    // Converted once here, so matches only has to raise the letters of the news.
    upperText_ = upperAscii(text);
}

bool EventSearch::matches(const EventRecord& event) const
{
    // Must come before the defined test, because this is the one kind that accepts undefined
    // events.
    if (kind_ == Kind::everything)
        return true;
    if (!eventIsDefined(event))
        return false;
    switch (kind_) {
    case Kind::defined:
        return true;
    case Kind::number: {
        // The number comes from the record's address, so the event must be an element of
        // eventTable and not a copy. Slot 4 has number 5.
        const long long own = (&event - eventTable) + 1;
        return number_ == own || number_ == referencedEventId(event) + 1LL || number_ == triggerEventId(event) + 1LL;
    }
    case Kind::text: {
        // Compared letter by letter in upper case: no copy of the news for each of 10,000 events.
        const std::string_view news = eventNews(event);
        const auto found = std::search(news.begin(), news.end(), upperText_.begin(), upperText_.end(),
                                       [](char a, char b) {
                                           return std::toupper(static_cast<unsigned char>(a)) ==
                                                  static_cast<unsigned char>(b);
                                       });
        return found != news.end();
    }
    case Kind::everything:
        break;
    }
    return true;
}

int eventTriggerSortKey(const EventRecord& event)
{
    if (event.trigger == 3)
        return event.turn;
    if (event.trigger == 6 || event.trigger == 7) {
        // A chain that starts on a turn sorts after the turn events by the turn it waits for.
        const int waitsOn = event.contingency;
        // Only one link is followed. A chain waiting on an event of turn 10 gets 1999 + 10 = 2009,
        // while one waiting on another chain or on a bad index gets 3998.
        if (isValidIndex(waitsOn) && eventTable[waitsOn].trigger == 3)
            return kTurnLimit + std::clamp(eventTable[waitsOn].turn, 0, kTurnLimit - 1);
        return kChainedKey;
    }
    return kOtherTriggerKey + event.trigger;
}

void orderEventsByNumber()
{
    for (int i = 0; i < kEventCount; ++i)
        eventOrder[static_cast<std::size_t>(i)] = &eventTable[i];
}

void orderEventsBy(EventSortMode mode, const EventSearch& search)
{
    if (mode == EventSortMode::byNumber) {
        orderEventsByNumber();
        return;
    }
    // The class goes in the high word and the key in the low one, so one integer orders both;
    // every event outside the first class gets key 0 and keeps table order.
    static std::vector<std::int64_t> keys(kEventCount);
    // Both arrays are static, so they are allocated once and the comparison below can read keys
    // without a capture. Calls must not overlap.
    static std::vector<int> order(kEventCount);
    for (int i = 0; i < kEventCount; ++i) {
        const EventRecord& event = eventTable[i];
        std::int64_t rank = 0;
        std::int64_t key = 0;
        if (search.matches(event))
            key = mode == EventSortMode::byEffect ? event.effect : eventTriggerSortKey(event);
        else
            rank = eventIsDefined(event) ? 1 : 2;
        // The key comes from an int and cannot reach bit 40, so it never disturbs the rank.
        keys[static_cast<std::size_t>(i)] = (rank << 40) + key;
        order[static_cast<std::size_t>(i)] = i;
    }
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    for (int r = 0; r < kEventCount; ++r)
        eventOrder[static_cast<std::size_t>(r)] = &eventTable[order[static_cast<std::size_t>(r)]];
}

int findFirstMatchingEvent(const EventSearch& search)
{
    for (int r = 0; r < kEventCount; ++r) {
        const EventRecord& event = *eventOrder[static_cast<std::size_t>(r)];
        // The defined test matters for the blank search, which also matches empty slots.
        if (eventIsDefined(event) && search.matches(event))
            return r;
    }
    return -1;
}

int rowOfEvent(int event)
{
    if (!isValidIndex(event))
        return -1;
    for (int r = 0; r < kEventCount; ++r)
        if (eventOrder[static_cast<std::size_t>(r)] == &eventTable[event])
            return r;
    return -1;
}

int eventAtRow(int row)
{
    if (row < 0 || row >= kEventCount)
        return -1;
    return static_cast<int>(eventOrder[static_cast<std::size_t>(row)] - eventTable);
}

int eventListRowCount() { return std::min(kEventCount, lastDefinedEvent() + 100); }

EventInsertPlan planEventInsert(int k)
{
    EventInsertPlan plan;
    // A k of -1, which eventAtRow gives for a row outside the list, becomes 0.
    k = std::clamp(k, 0, kEventCount - 1);
    if (k == 0 || eventIsDefined(eventTable[k - 1])) {
        plan.slot = k;
        plan.opensSlot = true;
        // Opening a place pushes the last event off the end of the table.
        plan.refused = eventIsDefined(eventTable[kEventCount - 1]);
        return plan;
    }
    int slot = k - 1;
    // With events 0 to 3 defined, 4 to 7 empty and k = 8, the walk starts at slot 7 and stops at
    // 4.
    while (slot > 0 && !eventIsDefined(eventTable[slot - 1]))
        --slot;
    plan.slot = slot;
    return plan;
}

bool insertNewEventAt(int k)
{
    const EventInsertPlan plan = planEventInsert(k);
    if (plan.refused)
        return false;
    // The place must be opened before initEvent runs, or the event already in that slot would be
    // wiped instead of moved.
    if (plan.opensSlot)
        insertEventAt(plan.slot);
    initEvent(eventTable[plan.slot]);
    return true;
}

void armDefinedEvents()
{
    for (EventRecord& event : eventTable)
        if (eventIsDefined(event))
            event.state = event.effect == 25 ? kEventScheduled : kEventEnabled;
}
