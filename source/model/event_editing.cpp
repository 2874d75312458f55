// Inserting and deleting scenario events with every reference renumbered.
#include "model/event_editing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/text_conversion.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

constexpr int kNoEvent = kEventCount;  // 10,000

EventRecord& clipboard()
{
    static EventRecord record{};
    return record;
}

bool refersByContingency(const EventRecord& e) { return e.trigger == 6 || e.trigger == 7; }

bool refersByValue(const EventRecord& e)
{
    switch (e.effect) {
    case 23: case 24: case 25: case 60: case 61: case 65: case 66:
        return true;
    default:
        return false;
    }
}

// Rebuilds the table from the map of new places to old ones and renumbers references: an old
// reference v becomes the last new place j (other than `skipped`) whose record came from v. The
// inverse is built in one pass, so the last such j wins as the table is walked upward.
template <typename OldIndexOf>
void rebuildEvents(OldIndexOf oldIndexOf, int skipped, int valueShiftFrom, int valueShift)
{
    std::vector<int> newIndexOf(kEventCount, -1);
    for (int j = 0; j < kEventCount; ++j)
        if (j != skipped)
            newIndexOf[static_cast<std::size_t>(oldIndexOf(j))] = j;
    auto renumber = [&](int v, int none) {
        return v >= 0 && v < kEventCount && newIndexOf[static_cast<std::size_t>(v)] >= 0
                   ? newIndexOf[static_cast<std::size_t>(v)]
                   : none;
    };
    auto scratch = std::make_unique<EventRecord[]>(kEventCount);
    for (int j = 0; j < kEventCount; ++j)
        scratch[static_cast<std::size_t>(j)] = eventTable[oldIndexOf(j)];
    for (int j = 0; j < kEventCount; ++j) {
        EventRecord& e = scratch[static_cast<std::size_t>(j)];
        if (refersByContingency(e))
            e.contingency = renumber(e.contingency, e.contingency);
        if (refersByValue(e) && e.value > valueShiftFrom)
            e.value += valueShift;
    }
    std::copy(scratch.get(), scratch.get() + kEventCount, eventTable);
    for (int i = 0; i < kUnitCount; ++i) {
        CUnitType* unit = unitAt(i);
        if (unitStatus(unit) == kStatusArrivingByEvent && unitHasEquipment(unit))
            unit->entry = renumber(unit->entry, kNoEvent);
    }
}

}  // namespace

void deleteEvent(int event)
{
    if (event < 0 || event >= kEventCount)
        return;
    rebuildEvents([event](int j) { return j < event || j == kEventCount - 1 ? j : j + 1; }, event, event, -1);
    clearEventRecord(eventTable[kEventCount - 1]);
}

void insertEventAt(int event)
{
    if (event < 0 || event >= kEventCount)
        return;
    rebuildEvents([event](int j) { return j <= event ? j : j - 1; }, event + 1, event, +1);
}

void copyEventToClipboard(int event)
{
    if (event >= 0 && event < kEventCount)
        clipboard() = eventTable[event];
}

void cutEvent(int event)
{
    copyEventToClipboard(event);
    deleteEvent(event);
}

void pasteEventBefore(int event)
{
    if (event < 0 || event >= kEventCount)
        return;
    insertEventAt(event);
    eventTable[event] = clipboard();
}

bool isClipboardEventDefined()
{
    const EventRecord& e = clipboard();
    return e.trigger >= 1 && e.trigger <= 15 && e.effect >= 1 && e.effect <= 73;
}

void initEvent(EventRecord& event)
{
    clearEventRecord(event);
    event.trigger = 3;
    event.turn = 0;
    event.effect = 11;
}

std::string eventDisplayText(const EventRecord& event)
{
    constexpr std::size_t kShownNewsBytes = 73;
    if (!eventIsDefined(event))
        return UNDEFINED_EVENT_STRING;
    // A record read from a file may fill its field without a terminator.
    const std::string_view news = eventNews(event);
    if (news.empty())
        return NO_NEWS_STRING;
    return cutUtf8(news, kShownNewsBytes);
}

int lastDefinedEvent()
{
    for (int i = kEventCount - 1; i >= 0; --i)
        if (eventIsDefined(eventTable[i]))
            return i + 1;
    return 0;
}

int definedEventCount()
{
    return static_cast<int>(
        std::count_if(eventTable, eventTable + kEventCount, [](const EventRecord& e) { return eventIsDefined(e); }));
}
