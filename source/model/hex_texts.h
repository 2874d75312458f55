// Texts made from a hex: the map tooltip, the place name at a hex and the news of a ruined town.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reads one markup code at the start of a place name and answers the position after it: "#" and a
// digit picks place-name font `number` (isSymbol false), "<" and a digit gives map symbol
// `number` (isSymbol true) and reaches one further for each of text[4], text[6] and text[8] that
// is a digit, stopping at the first that is not. 0, setting nothing, without a code.
std::size_t parsePlaceNameCode(std::string_view text, bool& isSymbol, int& number);
// The position in `text` after its leading display codes ("#" and a digit; "<" and a digit with
// up to three more digits at every second place).
std::string_view skipTextCodes(std::string_view text);
// Index of the first place record at the hex with a name; 4000 when none.
int findPlaceName(int column, int row);
// The place name at the hex after its display codes; empty when there is none.
std::string getPlaceNameAt(int column, int row);
// "c,r (place)" on a playable town hex with a name, else "c,r"; empty off the map.
std::string locationText(int column, int row);
// The tooltip of the map view for the hex, at most 254 characters; none outside the program
// states that show one. The map view asks only while no notice is drawn and no modal dialog is
// open.
std::optional<std::string> hexTooltipText(int column, int row);
// Turns the hex's towns into ruins and posts the news.
void ruinUrbanHex(int column, int row);
