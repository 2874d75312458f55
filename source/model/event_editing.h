// Inserting and deleting scenario events in the middle of the table with every reference to an
// event renumbered, and the one-event clipboard of the event editor.
#pragma once

#include <string>

struct EventRecord;

// Removes the event; the later ones move up by one and the last place gets a cleared event.
void deleteEvent(int event);
// Opens a place at the index: the event there and the later ones move down by one (the last one
// is lost), so the place and the next hold the same event until something is pasted.
void insertEventAt(int event);

void copyEventToClipboard(int event);
void cutEvent(int event);
void pasteEventBefore(int event);
// The clipboard holds an event with a trigger 1..15 and an effect 1..73.
bool isClipboardEventDefined();

// An empty event as the editor adds it: a turn event on the first turn that shows news only,
// certain, waiting on no event, with no news yet.
void initEvent(EventRecord& event);
// The news as a list shows it: "[no news]" when empty, "[undefined event]" for an event that is
// not defined, cut to 73 characters at a whole character.
std::string eventDisplayText(const EventRecord& event);
// The number (index + 1) of the last defined event; 0 when none is defined.
int lastDefinedEvent();
int definedEventCount();
