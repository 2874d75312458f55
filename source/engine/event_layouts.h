// Unit and formation references of scenario events in the older 2,000-unit file layout.
//
// Incomplete: only the conversion that the writer of the older file versions needs; the loader's
// conversions from the older layouts belong to the loading issue.
#pragma once

struct EventRecord;

// Converts a copied event for a file with 2,000 units and 400 formations per force. Only an
// active event (trigger 1..15, effect 1..73) changes: a unit reference (effects 12, 36 and 64, or
// trigger 15) of force 2 to a unit that is not valid moves down by 8,000; otherwise a formation of
// force 2 (effects 51 and 63) moves down by 1,600, and "no unit" (effects 60 and 61) becomes 998;
// a contingency of 10,000 or more becomes 999.
void convertEventToOldLayout(EventRecord& event);
