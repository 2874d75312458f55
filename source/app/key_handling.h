// The keyboard of the main window: the key table by program state and the location search.
#pragma once

#include <string>
#include <string_view>

// The key pressed before the current one (the H key compares with it).
extern int lastKeyPressed;
// The location search: the last place found and the text searched for.
extern int lastFoundPlace;
extern std::string placeSearchText;

// A search text "12,34" or "12.34" naming a hex on the map; false for anything else (zero, off
// the map, not numbers).
bool parseHexCoordinates(std::string_view text, int& column, int& row);
// The first place after `after` whose name (without its markup, at most 25 characters, upper
// case) contains `upperText`, wrapping to the start up to and including `after`; -1 when none.
int findPlaceAfter(std::string_view upperText, int after);
// The location search of the B key; with `repeat` (Ctrl) the previous text is searched again.
// True when the map was centred on a place found by name.
bool searchLocation(bool repeat);
