// Unit and formation references of scenario events in the older file layouts (500, 2,000 and
// 5,000 units per force), converted for the writer and the reader of those file versions.
#pragma once

struct EventRecord;

// Converts a copied event for a file with 2,000 units and 400 formations per force. Only an
// active event (trigger 1..15, effect 1..73) changes: a unit reference (effects 12, 36 and 64, or
// trigger 15) of force 2 to a unit that is not valid moves down by 8,000; otherwise a formation of
// force 2 (effects 51 and 63) moves down by 1,600, and "no unit" (effects 60 and 61) becomes 998;
// a contingency of 10,000 or more becomes 999.
void convertEventToOldLayout(EventRecord& event);

// The conversions the other way, for events read from files of the older layouts: 500 units and
// 100 formations per force (layout 1), 2,000 and 400 (layout 2), 5,000 and 1,000 (layout 3).
// Only an event with a trigger 1..15 and an effect 1..73 changes.
void convertEventRefsLayout1(EventRecord& event);
void convertEventRefsLayout2(EventRecord& event);
void convertEventRefsLayout3(EventRecord& event);
