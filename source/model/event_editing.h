// Inserting and deleting scenario events in the middle of the table with every reference to an
// event renumbered, and the one-event clipboard of the event editor.
#pragma once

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
