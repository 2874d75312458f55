// Texts made from a hex: the map tooltip, the place name at a hex and the news of a ruined town.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The position in `text` after its leading display codes ("#" and a digit; "<" and a digit with
// up to three more digits at every second place).
std::string_view skipTextCodes(std::string_view text);
// Index of the first place record at the hex with a name; 4000 when none.
int findPlaceName(int column, int row);
// The place name at the hex after its display codes; empty when there is none.
std::string getPlaceNameAt(int column, int row);
// "c,r (place)" or "c,r".
std::string locationText(int column, int row);
// The tooltip of the map view for the hex, at most 254 characters; none outside the program
// states that show one. The map view asks only while no notice is drawn and no modal dialog is
// open.
std::optional<std::string> hexTooltipText(int column, int row);
// Turns the hex's towns into ruins and posts the news.
void ruinUrbanHex(int column, int row);
