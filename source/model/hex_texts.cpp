// Texts made from a hex: the map tooltip, the place name at a hex and the news of a ruined town.
#include "model/hex_texts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "model/hex_spotting.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/supply_levels.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Turns a hex into text for the player: its place name, its location, its tooltip and the news
// when its town is ruined. Place names may begin with codes, which are stripped before a name is
// shown. Texts are built by formatCut, which cuts them to a fixed size. Ruining a town also
// changes the tile, and it does so before the news is written.
constexpr std::size_t kTooltipSize = 255;  // 254 characters and the terminator
constexpr std::size_t kNewsSize = 1024;

// A null pointer must not reach %s, so an unset text becomes an empty one.
const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

// Formats into a fresh buffer of `size` bytes: a text is never formatted into itself.
template <typename... Args>
std::string formatCut(std::size_t size, const char* format, Args... args)
{
    std::string buffer(size, '\0');
    const int written = std::snprintf(buffer.data(), size, format, args...);
    // snprintf answers the length the full text would have had, so a text of 300 characters in a
    // buffer of 255 is cut to 254. A negative answer, meaning an error, gives an empty string.
    buffer.resize(written < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(written), size - 1));
    return buffer;
}

bool isDigitAt(std::string_view s, std::size_t i)
{
    // The cast matters: isdigit is undefined for a negative char, which accented letters can be.
    return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) != 0;
}

}  // namespace

// Answers the length of the code at the start of the text, or 0 when there is none, in which case
// both outputs keep their old values. "#3Name" gives 2 with number 3.
std::size_t parsePlaceNameCode(std::string_view text, bool& isSymbol, int& number)
{
    if (text.size() < 2 || !isDigitAt(text, 1) || (text[0] != '#' && text[0] != '<'))
        return 0;
    number = text[1] - '0';
    isSymbol = text[0] == '<';
    if (!isSymbol)
        return 2;
    // A symbol code reaches over the digits at every second place after it: the editor wrote
    // symbol lists that way.
    std::size_t end = 2;
    for (std::size_t at = 4; at <= 8 && isDigitAt(text, at); at += 2)
        ++end;
    return end;
}

std::string_view skipTextCodes(std::string_view s)
{
    bool isSymbol = false;
    int number = -1;
    // Strips several codes in a row: "#1#2Name" becomes "Name". Each match is at least two
    // characters long, so the loop ends. The result is a view into the caller's characters and
    // must not outlive them.
    while (const std::size_t length = parsePlaceNameCode(s, isSymbol, number))
        s.remove_prefix(std::min(length, s.size()));
    return s;
}

int findPlaceName(int column, int row)
{
    // The first named entry at the hex wins; an entry with an empty name is passed over.
    for (int i = 0; i < kPlaceCount; ++i)
        if (placeNames[i].column == column && placeNames[i].row == row && !placeName(placeNames[i]).empty())
            return i;
    return kNoPlace;
}

std::string getPlaceNameAt(int column, int row)
{
    const int place = findPlaceName(column, row);
    if (place >= kNoPlace)
        return {};
    return std::string(skipTextCodes(placeName(placeNames[place])));
}

std::string locationText(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return {};
    // Only a town carries its name: a label over open ground names a region, not a place.
    const bool town = hex.hexHasUrban() || hex.hexHasDenseUrban();
    const std::string place = town ? getPlaceNameAt(column, row) : std::string();
    // A town without a name, or whose name is nothing but codes, shows bare coordinates such as
    // "12,7".
    if (place.empty())
        return formatCut(kTooltipSize, "%d,%d", column, row);
    return formatCut(kTooltipSize, "%d,%d (%s)", column, row, place.c_str());
}

// No value means the program state has no tooltip at all; an empty string means the state has one
// but the hex is off the map.
std::optional<std::string> hexTooltipText(int column, int row)
{
    switch (programState) {
    case kStatePlay:
    case kStateMapEditor:
    case kStateDeploymentEditor:
    case kStateReplay:
    case kStateMovePlanning:
        break;
    default:
        return std::nullopt;
    }
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return std::string();

    const bool rulesOff = advancedRulesAreOff();
    // Held in tens of percent: 10 is the plain 100% and shows as blanks, 35 shows as "AT:350%".
    // The first match wins, so a fortification in a dense town counts as 50.
    int antiArmor = 10;
    if (hex.hexHasFortification())
        antiArmor = 50;
    else if (hex.hexHasDenseUrban() || hex.hexHasMountains())
        antiArmor = 35;
    else if (hex.hexHasUrban() || hex.hexHasBocage() || hex.hexHasMarsh() || rulesOff)
        antiArmor = 20;
    // Unlike the chain above, the two later tests overwrite what came before, so their order
    // decides the result: a fortification sets 80, but with forest in the same hex the figure ends
    // at 20.
    int antiPersonnel = 10;
    if (hex.hexHasDenseUrban() || hex.hexHasBadlands())
        antiPersonnel = 40;
    else if (hex.hexHasFortification())
        antiPersonnel = 80;
    if (hex.hexHasUrban() || hex.hexHasDunes() || hex.hexHasBocage() || hex.hexHasMountains())
        antiPersonnel = 30;
    if (rulesOff || hex.hexHasForest() || hex.hexHasHills() || hex.hexHasWadi())
        antiPersonnel = 20;

    const int side = currentSide;
    std::string supply;
    // Supply is shown only for a hex that the side to move owns and whose ownership is visible;
    // otherwise the field stays empty.
    if (isHexOwnershipVisible(column, row) && (hex.tile->ownerAndWeather & kHexOwnerForce2) == side) {
        const int s = hexSupplyPercent(column, row, side);
        supply = s > 0 ? formatCut(kTooltipSize, "SP:%d%%", s) : std::string(6, ' ');
    }
    const std::string at = antiArmor == 10 ? std::string(6, ' ') : formatCut(kTooltipSize, "AT:%d%%", antiArmor * 10);
    const std::string ap =
        antiPersonnel == 10 ? std::string(6, ' ') : formatCut(kTooltipSize, "AP:%d%%", antiPersonnel * 10);
    // Printed as it is, without the factor of ten used for the two figures above.
    const int entrenchment = hex.hexEntrenchmentLevel();
    const std::string fort = entrenchment != 0 ? formatCut(kTooltipSize, "FORT:%d%%", entrenchment) : std::string(8, ' ');

    // Only the first unit of the stack is described. Without one on the map that has equipment,
    // the terrain and supply line is the whole tooltip.
    const CUnitType* first = hexOccupant(makeHexStackRef(column, row));
    if (!isUnitOnMap(first) || !unitHasEquipment(first))
        return formatCut(kTooltipSize, "%s %s %s %s", at.c_str(), ap.c_str(), fort.c_str(), supply.c_str());

    std::string tooltip;
    if (isHexVisibleToSide(column, row, side) || hexSpottedState(column, row, side)) {
        // A visible hex gives the unit's full name, a merely spotted one only its type. A hex that
        // is neither names no unit and leaves out supply, so the tooltip does not mention that a
        // unit is there.
        const std::string line = isHexVisibleToSide(column, row, side) ? getUnitFullName(first) : getUnitTypeText(first);
        tooltip = formatCut(kTooltipSize, "%s\n%s %s %s %s", line.substr(0, kTooltipSize - 1).c_str(), at.c_str(),
                            ap.c_str(), fort.c_str(), supply.c_str());
    } else {
        tooltip = formatCut(kTooltipSize, "%s %s %s %s", "", at.c_str(), ap.c_str(), fort.c_str());
    }
    // In move planning an own unit gets a further line with its formation's orders and emphasis.
    // The limit of 254 characters covers the whole text, so a long name cuts into this line.
    if (programState == kStateMovePlanning && unitForce(first) == side) {
        const FormationRecord* formation = getUnitFormation(first);
        const std::string orders = formationOrdersText(formation);
        const std::string emphasis = formationEmphasisText(formation);
        // The new text is built from a copy of the old one, never into itself.
        tooltip = formatCut(kTooltipSize, "%s\n%s:%s (%s).", tooltip.c_str(), text(ORDERS_STRING), orders.c_str(),
                            emphasis.c_str());
    }
    return tooltip;
}

void ruinUrbanHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return;
    TerrainTile& tile = *hex.tile;
    bool ruined = false;
    // Features are numbered from 1 and stored from 0. The stored value itself moves to the ruin's
    // slot, and a hex with both kinds of town has both converted.
    if (tile.features[kFeatureDenseUrban - 1] != 0) {
        tile.features[kFeatureDenseUrbanRuin - 1] = tile.features[kFeatureDenseUrban - 1];
        tile.features[kFeatureDenseUrban - 1] = 0;
        ruined = true;
    }
    if (tile.features[kFeatureUrban - 1] != 0) {
        tile.features[kFeatureUrbanRuin - 1] = tile.features[kFeatureUrban - 1];
        tile.features[kFeatureUrban - 1] = 0;
        ruined = true;
    }
    // A second call finds both town slots at 0 and stops here, so the same ruin is not reported
    // twice.
    if (!ruined)
        return;
    std::string news;
    // With no named place at the hex, locationText gives just the coordinates for the news.
    if (findPlaceName(column, row) >= kNoPlace) {
        const std::string where = locationText(column, row);
        news = formatCut(kNewsSize, "%s %s: %s", text(LOCATION_STRING), where.c_str(), text(URBAN_RUINED_STRING));
    } else {
        const std::string place = getPlaceNameAt(column, row);
        news = formatCut(kNewsSize, "%s %s", place.c_str(), text(NAMED_RUINED_STRING));
    }
    postNews(kNewsTownRuined, news);
    addNewsMessage(news);
}
