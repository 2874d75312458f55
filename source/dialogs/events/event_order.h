// The event editor's list order: which events a search text finds, the three sorts, where the
// current row goes after a sort, and the rules of inserting a new event.
#pragma once

#include "model/scenario_records.h"

#include <array>
#include <string>
#include <string_view>

// The list's rows: row i shows eventOrder[i].
extern std::array<EventRecord*, kEventCount> eventOrder;
extern int currentEventRow;

enum class EventSortMode { byNumber = 0, byEffect = 2, byTrigger = 3 };

// The search text of the list. Empty finds every defined event; a single blank finds every event,
// defined or not; digits find an event by its number, by the number of the event it acts on and
// by the number of the event it waits on; any other text is looked for in the news, ignoring case.
class EventSearch {
public:
    explicit EventSearch(std::string_view text = {});
    bool matches(const EventRecord& event) const;
    bool findsEverything() const { return kind_ == Kind::everything; }

private:
    enum class Kind { defined, everything, number, text };
    Kind kind_ = Kind::defined;
    long long number_ = 0;
    std::string upperText_;
};

// Turn events first by turn, then the chained events (after turn events they wait on, by that
// event's turn), then the rest by trigger code.
int eventTriggerSortKey(const EventRecord& event);

// Fills eventOrder in table order.
void orderEventsByNumber();
// A stable sort of all 10,000 events: the events the search finds by the mode's key, then the
// defined events it does not find, then the undefined ones, each of the last two in table order.
void orderEventsBy(EventSortMode mode, const EventSearch& search);

// The first row whose event is defined and found; -1 when none.
int findFirstMatchingEvent(const EventSearch& search);
// The row that shows the event of that index; -1 when none does.
int rowOfEvent(int event);
// The event index the row shows; -1 for a row outside the list.
int eventAtRow(int row);

// Rows in the list: the last defined event's number plus 100, at most 10,000.
int eventListRowCount();

// Where a new event goes when the current event has index k: before it when it is the first or
// its predecessor is defined, else into the first free place after the defined events before it.
struct EventInsertPlan {
    int slot = 0;             // the index the new event takes
    bool opensSlot = false;   // the events from `slot` on move down one place
    bool refused = false;     // the list is full: opening a place would lose the last event
};
EventInsertPlan planEventInsert(int k);
// Carries the plan out: opens the place when asked and makes it an empty event. False (nothing
// changed) when the plan was refused.
bool insertNewEventAt(int k);

// Closing the editor arms every defined event: an "Enable event" event as scheduled, every other
// one as enabled.
void armDefinedEvents();
