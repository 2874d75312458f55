// Reader of the game and map exchange files: the file is read into a copy of the tables, checked
// value by value, and committed only when all of it could be taken.
#include "files/xml_game_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "files/data_file_lookup.h"
#include "files/load_settings.h"
#include "files/loaded_game_checks.h"
#include "files/scenario_completeness.h"
#include "files/stored_number_ranges.h"
#include "files/xml_game_fields.h"
#include "base/xml_helpers.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/name_table_lookup.h"
#include "model/name_tables.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/region_labels.h"
#include "model/stack_repair.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

// The names a read compares texts with, taken once per read in the language in force.
struct ExchangeNames {
    // Indexed by icon type, 0 to 127, the same number that a unit's iconId holds as its remainder
    // by 128.
    std::array<std::string, 128> icons;
    std::unordered_map<std::string, int> equipment;  // name -> the last record of that name
};

namespace {

constexpr int kLargestStatus = kLastUnitStatus;
// Colours count from 0. The bound matters because the colour is multiplied into iconId together
// with the icon type.
constexpr int kLargestColor = kUnitColorSetCount - 1;

// Builds the name tables on the first call and keeps them in the read, so a file without units
// never pays for them and one with thousands of units pays once. The reference stays good as long
// as the read holds its pointer.
const ExchangeNames& namesOf(ExchangeRead& read)
{
    if (!read.names) {
        auto names = std::make_shared<ExchangeNames>();
        for (int i = 0; i < 128; ++i) {
            names->icons[i] = getIconTypeName(i);
        }
        // Types are taken in ascending order and each assignment replaces the one before, so a
        // shared name ends at its highest index. readUnitElement uses the TYPE attribute to pick
        // another type of that name.
        for (int t = 0; t < kEquipmentTypeCount; ++t) {
            names->equipment[std::string(fixedFieldText(equipmentTable[t].NAME))] = t;
        }
        // Handed to the read only when filled, so a later call never finds half a table.
        read.names = std::move(names);
    }
    return *read.names;
}

// The children of one name with a canonical decimal key attribute ("7", never "07" or " 7")
// between 1 and `largest`, in ascending key order; of two with the same key the first in the
// document wins. One pass over the children, so an order of battle of any size is read in
// linear time.
class ChildIndex {
public:
    // Elements passed over go to `dropped` (when given) as "<NAME ID="x">: why".
    ChildIndex(pugi::xml_node parent, std::string_view name, int largest, std::vector<std::string>* dropped,
               std::string_view key = "ID")
    {
        // Does nothing but return when the caller gave no list; such callers skip bad elements
        // silently.
        auto drop = [&](pugi::xml_node child, const char* why) {
            if (dropped != nullptr) {
                // Appended piece by piece: GCC's -Wrestrict misfires on `"<" + string` chains.
                std::string line(1, '<');
                line.append(name).append(" ").append(key).append("=\"");
                line.append(getStringAttribute(child, key, "")).append("\">: ").append(why);
                dropped->push_back(std::move(line));
            }
        };
        for (pugi::xml_node child = childElement(parent, name); child; child = nextElement(child, name)) {
            // A missing key attribute arrives as an empty text, becomes -1 and is reported as out
            // of range like any other unusable key.
            const int id = canonicalNumber(getStringAttribute(child, key, ""));
            if (id >= 1 && id <= largest) {
                entries_.emplace_back(id, child);
            } else {
                drop(child, "ID out of range");
            }
        }
        // The sort must be stable: equal keys then stay in document order, and both the duplicate
        // report and the erase below rely on the first of a run being the first in the file.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Runs before the erase, while the duplicates are still there to name. With keys 4, 4, 4
        // the second and third are each reported and the first stays.
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (entries_[i].first == entries_[i - 1].first) {
                drop(entries_[i].second, "ID taken by an earlier element");
            }
        }
        entries_.erase(std::unique(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       entries_.end());
    }

    // Binary search, which relies on the constructor having left the entries sorted and without
    // duplicates. An absent key gives an empty node, which tests false, so callers can write if
    // (!e).
    pugi::xml_node find(int id) const
    {
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                         [](const auto& entry, int wanted) { return entry.first < wanted; });
        return it != entries_.end() && it->first == id ? it->second : pugi::xml_node();
    }
    // In ascending key order, not document order. The reference belongs to the index, so the index
    // must outlive the loop that walks it.
    const std::vector<std::pair<int, pugi::xml_node>>& entries() const { return entries_; }

private:
    // Gives -1 for a text that is not a plain decimal number. A lone "0" does pass as 0, and the
    // constructor then refuses it as below 1.
    static int canonicalNumber(std::string_view text)
    {
        // Nine digits at most keep the sum below inside an int: 999999999 fits, while ten digits
        // might not.
        if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) {
            return -1;
        }
        int value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                return -1;
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }

    std::vector<std::pair<int, pugi::xml_node>> entries_;
};

// Accepts the off-map mark besides real map indexes, since a unit or objective may have no place
// on the map.
bool isCoordinate(std::int32_t value)
{
    return value == kOffMap || (value >= 0 && value <= kLargestMapIndex);
}

std::string label(std::string_view element, int id)
{
    return std::string(element) + " " + std::to_string(id);
}

// Returns false, as fail does, so a reader can report and give up in a single return statement.
// The value is 64 bits wide so that any number a reader holds can be passed.
bool outOfRange(ExchangeRead& read, const std::string& where, std::string_view key, std::int64_t value)
{
    return read.fail(where + ": " + std::string(key) + " " + std::to_string(value) + " is out of range");
}

// A number that must lie in [low, high].
bool checked(ExchangeRead& read, const std::string& where, std::string_view key, std::int32_t value, std::int32_t low,
             std::int32_t high)
{
    // Both ends belong to the range. A reader returns at once on false, so nothing after the first
    // bad number of a file is looked at.
    if (value >= low && value <= high) {
        return true;
    }
    return outOfRange(read, where, key, value);
}

// Copies the text into a fixed field, cut at a whole character to `maxBytes` (and the field).
void storeText(char* field, std::size_t size, std::string_view text, std::size_t maxBytes)
{
    // Clears the whole field first, so that no tail of a longer earlier text stays behind the new
    // one in the record.
    std::memset(field, 0, size);
    // maxBytes counts the text alone; the byte added is for the terminating zero. A force name of
    // at most 16 bytes thus asks for 17, or for the field's size if that is smaller.
    copyUtf8Cut(field, std::min(size, maxBytes + 1), text);
}

// "%X" back to a number: hexadecimal digits up to the first other character; missing or empty 0.
std::uint32_t parseHex(const char* text)
{
    // "1F" gives 1 * 16 + 15 = 31. The value is unsigned, so with more than eight digits the
    // leading ones are shifted out and the last eight remain.
    std::uint32_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0) {
            break;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Gives the highest index whose name equals the text, or `unchanged` when none does, so an unknown
// name in the file leaves the caller's value as it was. The comparison is with the names in the
// current language.
template <std::size_t N>
int lastNameMatch(const TextRef (&table)[N], std::string_view text, int unchanged)
{
    int found = unchanged;
    for (std::size_t i = 0; i < N; ++i) {
        // Entries without a text are skipped first, because comparing a string_view with a null
        // pointer is undefined.
        if (table[i].get() != nullptr && text == table[i].get()) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Splits "c,r" at the first comma; false without one.
bool splitLocation(const char* text, std::int32_t& column, std::int32_t& row)
{
    // On failure the two outputs are left untouched. "12,7" gives column 12 and row 7; whatever
    // follows the first comma goes to the number parser whole.
    const char* comma = std::strchr(text, ',');
    if (comma == nullptr) {
        return false;
    }
    column = parseDecimalInt(std::string_view(text, static_cast<std::size_t>(comma - text)));
    row = parseDecimalInt(comma + 1);
    return true;
}

// Lets a reader take either the enclosing element, where it looks up its own child, or that child
// itself.
pugi::xml_node ownElement(pugi::xml_node element, std::string_view name, bool lookUpChild)
{
    return lookUpChild ? childElement(element, name) : element;
}

// The field's present value is the default of its attribute, so a partial element changes only
// what it names and a missing element changes nothing.
template <typename Record>
void readFields(pugi::xml_node element, Record& record, std::span<const ExchangeField<Record>> fields)
{
    for (const auto& f : fields) {
        record.*f.field = getIntAttribute(element, f.key, record.*f.field);
    }
}

// The 48 bytes of a hex from "/b0/b1/...": byte i follows the (i + 1)-th slash, cut to 8 bits.
void readCellBytes(const char* text, TerrainTile& tile)
{
    // "/5/300" gives byte 0 the value 5, byte 1 the value 300 - 256 = 44 and the other 46 bytes 0.
    // Digits end at the first other character, and an empty place, as in "//7", counts as 0.
    const char* p = text;
    for (int i = 0; i < 48; ++i) {
        // Once no slash is left, p becomes null and stays null, so every remaining byte is written
        // as 0 rather than keeping what the tile held.
        p = p != nullptr ? std::strchr(p, '/') : nullptr;
        std::uint8_t value = 0;
        if (p != nullptr) {
            ++p;
            std::uint32_t number = 0;
            for (const char* d = p; *d >= '0' && *d <= '9'; ++d) {
                number = number * 10 + static_cast<std::uint32_t>(*d - '0');
                number &= 0xFFFF;  // only the low 8 bits are kept; stay small on long digit runs
            }
            value = static_cast<std::uint8_t>(number & 0xFF);
        }
        tile.byteAt(i) = value;
    }
}

// Fixes one type for all three arguments: std::clamp takes a single type and would not compile
// with the int bounds the callers pass beside 64-bit sums.
std::int64_t clamp64(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return std::clamp(value, low, high);
}

// The log gets the reason alone, the alert the path as well. Both callers use it before anything
// is committed, so the game in memory is still the one from before the read.
void reportReadFailure(std::string_view path, const std::string& error)
{
    gameHost().logLine("Start    :", "Exchange file not read: " + error);
    gameHost().showAlert("XML Parsing error", "The file '" + std::string(path) + "' was not read:|" + error + ".");
}

}  // namespace

// Keeps the first reason only: a later failure is often a result of the first, and the alert has
// room for one. It returns false so that readers can pass it straight on.
bool ExchangeRead::fail(std::string text)
{
    if (error.empty()) {
        error = std::move(text);
    }
    return false;
}

// Replaces the tracks the element names and leaves the others as they were. It takes the formation
// and the error text directly instead of a whole read, so it works on any FormationRecord.
// Elements it passes over are not reported.
bool readObjectiveTracks(pugi::xml_node formationElement, FormationRecord& formation, const std::string& where,
                         std::string& error)
{
    const pugi::xml_node e = formationElement;
    const ChildIndex tracks(e, "OBJECTIVES", kObjectiveTracks, nullptr, "TRACK");
    for (const auto& [track, trackElement] : tracks.entries()) {
        Objective* entries = formation.objectives[track - 1];
        // Empties the whole track first, so an objective the file leaves out becomes off-map
        // instead of keeping its earlier place.
        for (int k = 0; k < kObjectivesPerTrack; ++k) {
            entries[k].column = kOffMap;
            entries[k].row = kOffMap;
        }
        const ChildIndex objectives(trackElement, "OBJECTIVE", kObjectivesPerTrack, nullptr);
        for (const auto& [k, objective] : objectives.entries()) {
            const std::int32_t x = getIntAttribute(objective, "X", 0);
            const std::int32_t y = getIntAttribute(objective, "Y", 0);
            const std::string at = where + ", OBJECTIVE " + std::to_string(k) + " of TRACK " + std::to_string(track);
            // A missing X or Y counts as 0, which is a valid index, so only a number actually
            // given can fail here. When both are bad the message names X.
            if (!isCoordinate(x) || !isCoordinate(y)) {
                if (error.empty()) {
                    error = at + ": " + (isCoordinate(x) ? "Y " + std::to_string(y) : "X " + std::to_string(x)) +
                            " is out of range";
                }
                return false;
            }
            entries[k - 1].column = x;
            entries[k - 1].row = y;
        }
    }
    return true;
}

// Without a HEADER the copied header stays whole. With one, a missing attribute keeps its present
// value.
bool readHeaderElement(ExchangeRead& read, pugi::xml_node game)
{
    const pugi::xml_node e = childElement(game, "HEADER");
    if (!e) {
        return true;
    }
    ScenarioHeader& h = read.tables.header;
    // The tables in memory are always of the current version, whatever the file says it came from.
    h.fileType = getIntAttribute(e, "fileType", h.fileType);
    // The check covers the value that results, so a number kept from the copied header must be 0
    // or 1 as well.
    h.firstPlayer = getIntAttribute(e, "firstPlayer", h.firstPlayer);
    if (!checked(read, "HEADER", "firstPlayer", h.firstPlayer, 0, 1)) {
        return false;
    }
    // The present name is copied out before it serves as the default: storeText clears the field
    // before copying, and a default that pointed into that field would be wiped before it was
    // read. The force names below need the same care.
    const std::string name(boundedText(h.name, sizeof h.name));
    storeText(h.name, sizeof h.name, getStringAttribute(e, "name", name.c_str()), 260);
    const std::string force1(boundedText(h.forceName1, sizeof h.forceName1));
    storeText(h.forceName1, sizeof h.forceName1, getStringAttribute(e, "forceName1", force1.c_str()), 16);
    const std::string force2(boundedText(h.forceName2, sizeof h.forceName2));
    storeText(h.forceName2, sizeof h.forceName2, getStringAttribute(e, "forceName2", force2.c_str()), 16);
    const std::pair<const char*, char*> texts[] = {{"description", h.description},
                                                   {"outcomesWin", h.outcomesWin},
                                                   {"outcomesLose", h.outcomesLose},
                                                   {"outcomesDraw", h.outcomesDraw}};
    // These long texts are child elements, not attributes. One without text leaves the field as it
    // was, so a file cannot blank a description by giving an empty element.
    for (const auto& [key, field] : texts) {
        const char* text = firstText(childElement(e, key));
        if (text != nullptr) {
            storeText(field, kDescriptionSize, text, kDescriptionSize - 1);
        }
    }
    return true;
}

// Works without a SECURITY element too: both values then stay, and the flag is still checked.
bool readSecurityElement(ExchangeRead& read, pugi::xml_node game)
{
    const pugi::xml_node e = childElement(game, "SECURITY");
    GameBlock& block = read.tables.block;
    block.pbemFlag = getIntAttribute(e, "pbem", block.pbemFlag);
    // The attribute is read as a signed number, so the checksum passes through std::int32_t and
    // back. The bits survive: 0xFFFFFFFF goes in as the default -1 and comes out the same.
    block.equipmentChecksum = static_cast<std::uint32_t>(
        getIntAttribute(e, "exeChecksum", static_cast<std::int32_t>(block.equipmentChecksum)));
    return checked(read, "SECURITY", "pbem", block.pbemFlag, 0, 1);
}

// Returns true in every case; the result is there so that the call fits the chain in
// readGameExchangeFile. The same goes for the environment and variables readers.
bool readCalendarElement(ExchangeRead& read, pugi::xml_node game)
{
    ScenarioCalendar& calendar = read.tables.calendar;
    readFields(childElement(game, "CALENDAR"), calendar, calendarExchangeFields());
    return true;  // held to the stored ranges with the rest of the file
}

bool readEnvironmentElement(ExchangeRead& read, pugi::xml_node game)
{
    ScenarioEnvironment& environment = read.tables.environment;
    readFields(childElement(game, "ENVIRONMENT"), environment, environmentExchangeFields());
    return true;  // held to the stored ranges with the rest of the file
}

// Points the shared accessors at the copied tables, so the rows that describe the zones write into
// the copy and not into the running game.
bool readWeatherZonesElement(ExchangeRead& read, pugi::xml_node game)
{
    ExchangeTables& t = read.tables;
    const ZoneTablesRef zones{t.zoneWeather, t.zoneWind, t.zoneWindBefore, t.zoneNextClouds};
    const ChildIndex index(childElement(game, "WEATHERZONES"), "ZONE", 3, &read.tables.droppedElements);
    for (const auto& [id, zone] : index.entries()) {
        for (const auto& f : zoneExchangeFields()) {
            // The reference is both the default and the target: a zone that gives only its
            // temperature keeps its other seven values.
            std::int32_t& field = f.field(zones, id - 1);
            field = getIntAttribute(zone, f.key, field);
        }
    }
    return true;
}

// Like the zones, patches the copied values: what a FORCE element does not name stays.
bool readForceVariablesElement(ExchangeRead& read, pugi::xml_node game)
{
    const ChildIndex index(childElement(game, "FORCEVARIABLES"), "FORCE", 2, &read.tables.droppedElements);
    for (int force = 0; force < 2; ++force) {
        const pugi::xml_node e = index.find(force + 1);
        if (!e) {
            break;  // force 2 is read only after force 1
        }
        for (const auto& f : forceVariableExchangeFields()) {
            std::int32_t& field = f.field(read.tables.forceVariables, force);
            field = getIntAttribute(e, f.key, field);
        }
    }
    return true;
}

// Fields of the record that have no row in the table, such as the run-time ones, keep the copied
// values.
bool readVariablesElement(ExchangeRead& read, pugi::xml_node game)
{
    readFields(childElement(game, "VARIABLES"), read.tables.variables, variablesExchangeFields());
    return true;
}

// Copies a window of the file's map, minx to maxx and miny to maxy, into the game's map, shifted
// so that the window's first hex lands at the offset. Hexes the file does not name keep their
// tiles, which is what lets one map be laid over part of another.
bool readMapElement(ExchangeRead& read, pugi::xml_node element, bool lookUpChild)
{
    ExchangeTables& t = read.tables;
    const pugi::xml_node map = ownElement(element, "MAP", lookUpChild);
    // 64-bit sums: a hostile offset must not overflow.
    const std::int64_t offsetX = getIntAttribute(map, "offsetx", 0);
    const std::int64_t offsetY = getIntAttribute(map, "offsety", 0);
    const std::int64_t minX = getIntAttribute(map, "minx", 0);
    const std::int64_t minY = getIntAttribute(map, "miny", 0);
    const std::int64_t maxX = getIntAttribute(map, "maxx", kLargestMapIndex);
    const std::int64_t maxY = getIntAttribute(map, "maxy", kLargestMapIndex);

    // A cleared map takes the file's size; a map in use only grows.
    std::int64_t columns = std::min<std::int64_t>(offsetX + maxX, kLargestMapIndex);
    std::int64_t rows = std::min<std::int64_t>(offsetY + maxY, kLargestMapIndex);
    // Both bounds at their largest mark a cleared map. Otherwise the larger of old and new counts:
    // with last column 40, offsetx 10 and maxx 20 give 30 and the map stays at 40, while maxx 50
    // widens it to 60.
    if (t.mapMaxColumn != kLargestMapIndex || t.mapMaxRow != kLargestMapIndex) {
        columns = std::min<std::int64_t>(std::max<std::int64_t>(t.mapMaxColumn, offsetX + maxX), kLargestMapIndex);
        rows = std::min<std::int64_t>(std::max<std::int64_t>(t.mapMaxRow, offsetY + maxY), kLargestMapIndex);
    }
    // Must be set before the places are read, since these are held to the new bounds.
    t.mapMaxColumn = loadedMapBound("MAP last column", columns);
    t.mapMaxRow = loadedMapBound("MAP last row", rows);

    for (pugi::xml_node cell = childElement(map, "CELL"); cell; cell = nextElement(cell, "CELL")) {
        std::int32_t c = 0;
        std::int32_t r = 0;
        // A cell without a location takes "-1,-1", which the window test below turns away as long
        // as minx and miny are not negative.
        if (!splitLocation(getStringAttribute(cell, "loc", "-1,-1"), c, r)) {
            continue;
        }
        // Compared in the file's own coordinates, before the shift.
        if (c < minX || c > maxX || r < minY || r > maxY) {
            continue;
        }
        // With minx 10 and offsetx 5, the file's column 12 goes to 12 + 5 - 10 = 7. The clamp
        // keeps hexIndex within the grid whatever the offset; if cells are pulled onto the same
        // edge hex, the last one read stays.
        const auto column = static_cast<int>(clamp64(c + offsetX - minX, 0, kLargestMapIndex));
        const auto row = static_cast<int>(clamp64(r + offsetY - minY, 0, kLargestMapIndex));
        readCellBytes(getStringAttribute(cell, "b", ""), t.grid[hexIndex(column, row)]);
        // The extent counts columns and rows, so it is one more than the last index written. It
        // only grows here.
        t.gridExtent = {std::max(t.gridExtent.columns, column + 1), std::max(t.gridExtent.rows, row + 1)};
    }

    const ChildIndex places(map, "PLACE", kPlaceCount, &read.tables.droppedElements);
    for (const auto& [id, element] : places.entries()) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        // A place with no comma in its location is skipped and the record of that ID stays as it
        // was.
        if (!splitLocation(getStringAttribute(element, "loc", "-1,-1"), x, y)) {
            continue;
        }
        PlaceRecord& place = t.places[id - 1];
        // Places are not tested against the window; one outside the map's bounds is moved to the
        // nearest edge.
        place.column = static_cast<std::int32_t>(clamp64(x + offsetX - minX, 0, t.mapMaxColumn));
        place.row = static_cast<std::int32_t>(clamp64(y + offsetY - minY, 0, t.mapMaxRow));
        storeText(place.name, sizeof place.name, getStringAttribute(element, "name", ""), 24);
    }
    return true;
}

// Fills one unit record from its UNIT element. The name is what makes an element count: without
// it, or with an index outside the table, the record stays untouched and the read goes on. Most
// attributes have fixed defaults instead of the copied record's values, so a named unit is largely
// built anew. The status is only noted, for finishExchangeRead to apply.
bool readUnitElement(ExchangeRead& read, int unitIndex, pugi::xml_node e)
{
    if (unitIndex < 0 || unitIndex >= kUnitCount) {
        return true;
    }
    const std::string name = getStringAttribute(e, "NAME", "");
    if (!e || name.empty()) {
        return true;
    }
    CUnitType& unit = unitToWrite(read.tables, unitIndex);
    // Unit indexes run through both forces; messages give the number within the force, from 1, as
    // the file does.
    const int force = unitIndex / kUnitsPerForce;
    const std::string where = "UNIT " + std::to_string(unitIndex % kUnitsPerForce + 1) + " of FORCE " +
                              std::to_string(force + 1);
    const ExchangeNames& names = namesOf(read);

    storeText(unit.name, sizeof unit.name, name, kUnitNameSize - 1);

    // Icons: the last type of the name; a name two types share is decided by the ID.
    auto iconOf = [&](const char* key, const char* idKey, int current, int sharedDefault, int& out) {
        const std::string text = getStringAttribute(e, key, "");
        int matches = 0;
        for (int i = 0; i < 128; ++i) {
            // Types without a name are passed over; otherwise a missing attribute, which reads as
            // an empty text, would match them.
            if (!names.icons[i].empty() && names.icons[i] == text) {
                current = i;
                ++matches;
            }
        }
        // The ID counts only when the name fits at least two types. With a name that fits one type
        // or none it is ignored, even if it disagrees.
        if (matches >= 2 && findAttribute(e, idKey)) {
            const std::string_view value = getStringAttribute(e, idKey, "");
            // An empty ID stands for the default, 0 for the main icon and -1 for the secondary
            // one.
            current = value.empty() ? sharedDefault : getIntAttribute(e, idKey, sharedDefault);
            // -1 is allowed only where it is the default, that is, for the secondary icon, where
            // it means none.
            if (!checked(read, where, idKey, current, sharedDefault < 0 ? -1 : 0, 127)) {
                return false;
            }
        }
        // Written only on success. `current` is a copy, so a caller may pass one variable for
        // both, as is done for the main icon.
        out = current;
        return true;
    };
    // The double remainder gives 0 to 127 for negative numbers too: 259 gives 3, and -3 gives -3 +
    // 128 = 125.
    int type = ((unit.iconId % 128) + 128) % 128;
    if (findAttribute(e, "ICON") && !iconOf("ICON", "ICONID", type, 0, type)) {
        return false;
    }
    // Starts from none, not from the record's icon, so a unit whose element gives no secondary
    // icon loses the one it had.
    int secondary = -1;
    if (!iconOf("SECONDARYICON", "SECONDARYICONID", -1, -1, secondary)) {
        return false;
    }
    unit.secondaryIconId = secondary;
    const std::int32_t color = getIntAttribute(e, "COLOR", 0);
    if (!checked(read, where, "COLOR", color, 0, kLargestColor)) {
        return false;
    }
    // Colour and type share one number: colour 2 with type 5 gives 2 * 128 + 5 = 261, and 261 %
    // 128 gives the type back. A missing COLOR is colour 0.
    unit.iconId = color * 128 + type;

    // An unknown or missing size name keeps the copied size, unlike the characteristics below,
    // which become 0 when missing.
    unit.size = lastNameMatch(unitSizeNames, getStringAttribute(e, "SIZE", ""), unit.size);
    std::uint32_t characteristics = parseHex(getStringAttribute(e, "CHARACTERISTICS", ""));
    unit.characteristics2 = parseHex(getStringAttribute(e, "CHARACTERISTICS2", ""));
    // Veteran status comes as a word in the current language. It is added before the mask is
    // applied.
    if (std::string_view(getStringAttribute(e, "EXPERIENCE", "")) == VETERAN_STRING) {
        characteristics |= kCharVeteran;
    }
    // The mask drops every bit that the exchange format does not carry, whatever digits the file
    // gives.
    unit.characteristics = characteristics & kCharXmlMask;

    // These numbers are not checked here; holdToStoredRanges goes over the copy once all parts are
    // read.
    unit.proficiency = getIntAttribute(e, "PROFICIENCY", 100);
    unit.readiness = getIntAttribute(e, "READINESS", 100);
    unit.supply = getIntAttribute(e, "SUPPLY", 150);
    unit.column = getIntAttribute(e, "X", kOffMap);
    unit.row = getIntAttribute(e, "Y", kOffMap);
    unit.targetColumn = getIntAttribute(e, "GOINGTOX", kOffMap);
    unit.targetRow = getIntAttribute(e, "GOINGTOY", kOffMap);
    for (const auto& [key, value] : {std::pair{"X", unit.column}, std::pair{"Y", unit.row},
                                     std::pair{"GOINGTOX", unit.targetColumn}, std::pair{"GOINGTOY", unit.targetRow}}) {
        // Coordinates are checked at once because the code that places units uses them as map
        // indexes. The first bad one in the order of the list is named.
        if (!isCoordinate(value)) {
            return outOfRange(read, where, key, value);
        }
    }
    unit.emphasis = lastNameMatch(emphasisNames, getStringAttribute(e, "EMPHASIS", ""), unit.emphasis);

    // References are numbered within the force, from 1.
    const int base = force * kUnitsPerForce;
    // Without PARENT the unit's own number is the default, so it becomes its own parent.
    const std::int32_t parent = getIntAttribute(e, "PARENT", unitIndex % kUnitsPerForce + 1);
    const std::int32_t next = getIntAttribute(e, "NEXT", kNoUnit + 1 - base);
    if (!checked(read, where, "PARENT", parent, 1, kUnitsPerForce)) {
        return false;
    }
    // Checked only when given: the mark for no next unit is not a number within the force.
    if (findAttribute(e, "NEXT") && !checked(read, where, "NEXT", next, 1, kUnitsPerForce)) {
        return false;
    }
    // From the number in the force to the index over both: for the second force PARENT 3 becomes 2
    // + kUnitsPerForce.
    unit.parent = parent - 1 + base;
    unit.next = findAttribute(e, "NEXT") ? next - 1 + base : kNoUnit;

    const std::int32_t status = getIntAttribute(e, "STATUS", 0);
    if (!checked(read, where, "STATUS", status, 0, kLargestStatus)) {
        return false;
    }
    // Kept in a list because setUnitStatus works on the game's own units, which do not hold this
    // file's data until the commit.
    read.tables.statuses.emplace_back(unitIndex, status);
    const std::int32_t entry = getIntAttribute(e, "ENTRY", 1);
    // An arrival by event names an event; any other entry is a turn.
    if (!checked(read, where, "ENTRY", entry, 1, status == kStatusArrivingByEvent ? kEventCount : INT32_MAX)) {
        return false;
    }
    // Counted from 1 in the file and from 0 in the record.
    unit.entry = entry - 1;
    unit.replacementPriority = getIntAttribute(e, "REPLACEMENTPRIORITY", 0);
    unit.maxRange = getIntAttribute(e, "MAXRANGE", -1);

    const ChildIndex slots(e, "EQUIPMENT", kSlotsPerUnit, &read.tables.droppedElements);
    // Goes over all slots, not only those in the file, so that a slot the file leaves out is
    // emptied. Its type stays, as only the three counts are set to 0.
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        EquipmentSlot& slot = unit.slots[s];
        const pugi::xml_node q = slots.find(s + 1);
        if (!q) {
            slot.number = slot.max = slot.damage = 0;
            continue;
        }
        const std::string item = getStringAttribute(q, "NAME", "");
        const auto found = names.equipment.find(item);
        // An item name that no type has leaves the slot's type as it was; the counts are still
        // taken.
        if (found != names.equipment.end()) {
            slot.type = found->second;
        }
        // A name that several types share carries the type's index as well.
        const std::int32_t typeIndex = getIntAttribute(q, "TYPE", -1);
        // The index is believed only if the type there bears the same name. An index written with
        // a different equipment table thus cannot override the name.
        if (typeIndex >= 0 && typeIndex < kEquipmentTypeCount && fixedFieldText(equipmentTable[typeIndex].NAME) == item) {
            slot.type = typeIndex;
        }
        slot.number = getIntAttribute(q, "NUMBER", 0);
        slot.max = getIntAttribute(q, "MAX", 0);
        slot.damage = getIntAttribute(q, "DAMAGE", 0);  // the counts are held to the stored ranges
    }
    return true;
}

namespace {

// One FORMATION element into formation `index` of the force.
bool readFormation(ExchangeRead& read, pugi::xml_node e, int force, int index)
{
    // Overwrites the formation that the ID names; formations without an element keep their copied
    // records.
    FormationRecord& formation = formationToWrite(read.tables, force, index);
    const std::string where = label("FORMATION", index + 1) + " of FORCE " + std::to_string(force + 1);
    storeText(formation.name, sizeof formation.name, getStringAttribute(e, "NAME", ""), 16);
    formation.proficiency = getIntAttribute(e, "PROFICIENCY", 100);
    formation.supply = getIntAttribute(e, "SUPPLY", 100);
    formation.supportScope = lastNameMatch(supportScopeNames, getStringAttribute(e, "SUPPORTSCOPE", ""),
                                           formation.supportScope);
    const std::string_view orders = getStringAttribute(e, "ORDERS", "");
    // The low 16 bits of `orders` hold the present order and the high 16 the one before it. With
    // 0x00020005 in the record and order 7 in the file, 5 moves up and the result is 0x00050007.
    for (int i = 0; i < 14; ++i) {
        if (formationOrdersNames[i].get() == nullptr || orders != formationOrdersNames[i].get()) {
            continue;
        }
        const std::uint32_t current = formation.orders & 0xFFFF;
        // A formation already on manual orders is left alone; shifting again would replace the
        // earlier order in the high half with manual.
        if (i == kOrdersManual && current == kOrdersManual) {
            continue;
        }
        formation.orders = (current << 16) | static_cast<std::uint32_t>(i);
    }
    formation.emphasis = lastNameMatch(emphasisNames, getStringAttribute(e, "EMPHASIS", ""), formation.emphasis);

    // Gets the error text itself, so a refusal there needs no call of fail here.
    if (!readObjectiveTracks(e, formation, where, read.error)) {
        return false;
    }

    // Membership comes from the file alone: units the copied formation held are not carried over.
    std::fill(std::begin(formation.units), std::end(formation.units), kNoUnit);
    const ChildIndex units(e, "UNIT", kUnitsPerForce, &read.tables.droppedElements);
    // Members are packed from slot 0 in ascending ID order, without gaps for IDs that the element
    // skips.
    int used = 0;
    for (const auto& [id, unit] : units.entries()) {
        if (used == kUnitsPerFormation) {
            break;  // a formation holds 32 units; later ones are neither read nor entered
        }
        const int unitIndex = force * kUnitsPerForce + id - 1;
        if (!readUnitElement(read, unitIndex, unit)) {
            return false;
        }
        // Entered even if the element had no name and so wrote no unit; slots that name no unit
        // are dealt with by finishExchangeRead.
        formation.units[used++] = unitIndex;
    }
    return true;
}

}  // namespace

// Reads a single formation, counted from 0, out of a FORCE element. A missing one is no failure
// and changes nothing.
bool readFormationElement(ExchangeRead& read, pugi::xml_node forceElement, int force, int index)
{
    const pugi::xml_node e = ChildIndex(forceElement, "FORMATION", kFormationsPerForce, nullptr).find(index + 1);
    return !e || readFormation(read, e, force, index);
}

// Reads units that stand outside any formation: their records are filled, but no formation slot
// gets them.
bool readUnassignedElement(ExchangeRead& read, pugi::xml_node forceElement, int force)
{
    const pugi::xml_node e = childElement(forceElement, "FORMATION_UNASSIGNED");
    if (!e) {
        return true;
    }
    const ChildIndex units(e, "UNIT", kUnitsPerForce, &read.tables.droppedElements);
    for (const auto& [id, unit] : units.entries()) {
        if (!readUnitElement(read, force * kUnitsPerForce + id - 1, unit)) {
            return false;
        }
    }
    return true;
}

// Reads each force as its own numbers, then its formations with their units, then the units
// without a formation. The first refusal ends the read.
bool readOobElement(ExchangeRead& read, pugi::xml_node element, bool lookUpChild)
{
    const ChildIndex forces(ownElement(element, "OOB", lookUpChild), "FORCE", 2, &read.tables.droppedElements);
    for (int force = 0; force < 2; ++force) {
        const pugi::xml_node e = forces.find(force + 1);
        if (!e) {
            break;  // force 2 is read only after force 1
        }
        ForceRecord& record = read.tables.forces[force];
        // A copy, for the same reason as in the header: the field is cleared before the default is
        // written back.
        const std::string name(boundedText(record.name, sizeof record.name));
        storeText(record.name, sizeof record.name, getStringAttribute(e, "NAME", name.c_str()), 16);
        record.proficiency = getIntAttribute(e, "proficiency", record.proficiency);
        record.supply = getIntAttribute(e, "supply", record.supply);
        record.flag = getIntAttribute(e, "flag", record.flag);
        const ChildIndex formations(e, "FORMATION", kFormationsPerForce, &read.tables.droppedElements);
        for (const auto& [id, formation] : formations.entries()) {
            if (!readFormation(read, formation, force, id - 1)) {
                return false;
            }
        }
        if (!readUnassignedElement(read, e, force)) {
            return false;
        }
        // Set only after the whole force was taken. finishExchangeRead repairs formations and
        // stacks only if this is above 0.
        read.tables.forcesRead = force + 1;
    }
    return true;
}

// Rewrites the events the file names, with fixed defaults for missing attributes; other events
// keep their copied records.
bool readEventsElement(ExchangeRead& read, pugi::xml_node element, bool lookUpChild)
{
    const ChildIndex events(ownElement(element, "EVENTS", lookUpChild), "EVENT", kEventCount, &read.tables.droppedElements);
    for (const auto& [id, e] : events.entries()) {
        EventRecord& event = read.tables.events[id - 1];
        const std::string where = label("EVENT", id);
        event.trigger = findEventTriggerByName(getStringAttribute(e, "TRIGGER", ""));
        event.effect = findEventEffectByName(getStringAttribute(e, "EFFECT", ""));
        // Counted from 1 in the file, so a missing contingency, kNoEvent + 1, is stored as
        // kNoEvent.
        const std::int32_t contingency = getIntAttribute(e, "CONTINGENCY", kNoEvent + 1);
        if (!checked(read, where, "CONTINGENCY", contingency, 1, kNoEvent + 1)) {
            return false;
        }
        event.contingency = contingency - 1;
        event.column = getIntAttribute(e, "X", 0);
        event.row = getIntAttribute(e, "Y", 0);
        event.value = getIntAttribute(e, "VALUE", 0);
        event.turn = getIntAttribute(e, "TURN", 0);
        event.variable = getIntAttribute(e, "VARIABLE", 0);
        event.chance = getIntAttribute(e, "CHANCE", 100);
        // The place is an index into the map; the numbers are held to the stored ranges.
        if (!checked(read, where, "X", event.column, 0, kOffMap) || !checked(read, where, "Y", event.row, 0, kOffMap)) {
            return false;
        }
        storeText(event.news, sizeof event.news, getStringAttribute(e, "NEWS", ""), kTextSize - 1);
        // These effects and the unit trigger take a unit index as their value.
        const bool unitValue = event.effect == 12 || event.effect == 36 || event.effect == 64 || event.trigger == 15;
        // kNoUnit is allowed, so such an event may name no unit. For other events the value is not
        // an index and is left to the check of the stored ranges.
        if (unitValue && !checked(read, where, "VALUE", event.value, 0, kNoUnit)) {
            return false;
        }
        // A forbidden pair of trigger and effect does not refuse the file: the event is kept, and
        // the player is told of it after the commit.
        if (eventIsDefined(event) &&
            !eventCombinationAllowed(event)) {
            read.tables.conflictingEvents.push_back(id);
        }
    }
    return true;
}

// Patches the copied supply points: a NODE that gives only x keeps its y and supply.
bool readSuppliesElement(ExchangeRead& read, pugi::xml_node game)
{
    const ChildIndex forces(childElement(game, "SUPPLIES"), "FORCE", 2, &read.tables.droppedElements);
    for (const auto& [force, e] : forces.entries()) {
        const ChildIndex nodes(e, "NODE", kSupplyPointsPerForce, &read.tables.droppedElements);
        for (const auto& [id, node] : nodes.entries()) {
            SupplyPoint& point = read.tables.supplyPoints[force - 1][id - 1];
            point.column = getIntAttribute(node, "x", point.column);
            point.row = getIntAttribute(node, "y", point.row);
            point.supply = getIntAttribute(node, "supply", point.supply);
            const std::string where = "NODE " + std::to_string(id) + " of SUPPLIES FORCE " + std::to_string(force);
            // Also catches a copied coordinate that the file did not replace, since the values are
            // checked after the merge.
            if (!isCoordinate(point.column) || !isCoordinate(point.row)) {
                const bool columnOk = isCoordinate(point.column);
                return outOfRange(read, where, columnOk ? "y" : "x", columnOk ? point.row : point.column);
            }
        }
    }
    return true;
}

// NODE IDs run from 1 to the number of equipment types, so ID 1 is entry 0 of the force's pool.
// The numbers are left to the check of the stored ranges.
bool readReplacementsElement(ExchangeRead& read, pugi::xml_node game)
{
    const ChildIndex forces(childElement(game, "REPLACEMENTS"), "FORCE", 2, &read.tables.droppedElements);
    for (const auto& [force, e] : forces.entries()) {
        const ChildIndex nodes(e, "NODE", kEquipmentTypeCount, &read.tables.droppedElements);
        for (const auto& [id, element] : nodes.entries()) {
            ReplacementNode& node = read.tables.replacementPools[force - 1][id - 1];
            node.available = getIntAttribute(element, "available", node.available);
            node.rate = getIntAttribute(element, "rate", node.rate);
            node.start = getIntAttribute(element, "start", node.start);
            node.end = getIntAttribute(element, "end", node.end);
            node.inventory = getIntAttribute(element, "inventory", node.inventory);
        }
    }
    return true;
}

namespace {

// Each element passed over once in the log, and one alert that says how many.
void reportDroppedElements(const std::vector<std::string>& dropped)
{
    // Elements are told apart by their text alone, so two that give the same line are logged and
    // counted as one.
    std::vector<std::string> once;
    for (const std::string& element : dropped) {
        if (std::find(once.begin(), once.end(), element) == once.end()) {
            once.push_back(element);
            gameHost().logLine("Start    :", "Element passed over: " + element);
        }
    }
    if (!once.empty()) {
        gameHost().showAlert("Elements Passed Over", std::to_string(once.size()) +
                                                         " elements of the file|were passed over:|see the log.");
    }
}

// The parts of the game a file can change: only those are copied. Without its element a part's
// reader writes nothing (the map bounds, which it does set, are copied in any case).
unsigned exchangePartsIn(pugi::xml_node game)
{
    unsigned parts = 0;
    parts |= childElement(game, "MAP") ? kExchangeMap : 0u;
    parts |= childElement(game, "OOB") ? kExchangeForces : 0u;
    parts |= childElement(game, "EVENTS") ? kExchangeEvents : 0u;
    // Both elements share one part, so either of them has the supply points and the replacement
    // pools copied together.
    parts |= childElement(game, "SUPPLIES") || childElement(game, "REPLACEMENTS") ? kExchangeSupplies : 0u;
    return parts;
}

}  // namespace

// Brings the rest of the game in line with a committed read. It works on the game's own tables, so
// it must come after commitGameTables. The statuses go first, since the repairs that follow look
// at the units as they will be played.
void finishExchangeRead(const ExchangeTables& tables)
{
    // A copy, because the counts may grow below while the tables stay constant.
    UsedRecords used = tables.recordsUsed;
    for (const auto& [index, status] : tables.statuses) {
        setUnitStatus(unitAt(index), status);
        // A unit given a status is used, even one the file gave as blank.
        if (index >= 0 && index < kUnitCount) {
            // The count must reach past the unit's place in its force: place 4 needs at least 5
            // records in use.
            int& units = used.units[index / kUnitsPerForce];
            units = std::max(units, index % kUnitsPerForce + 1);
        }
    }
    labelRegions();
    if (tables.forcesRead > 0) {
        // Formation slots that name no unit of the order of battle are emptied, as after a game
        // file; the stacks are rebuilt from the units' locations.
        checkLoadedFormations(used);
        repairUnitLocations(used.units);
        // The selection may point at a formation from before the read. It moves to the first
        // formation of the first force with live units, then to that formation's first unit that
        // has equipment and stands on the map.
        selectedFormation = nullptr;
        for (FormationRecord& formation : formationTable[0]) {
            if (formationHasLiveUnits(&formation, true)) {
                selectedFormation = &formation;
                break;
            }
        }
        if (selectedFormation != nullptr) {
            for (const std::int32_t slot : selectedFormation->units) {
                CUnitType* unit = unitAt(slot);
                if (unitHasEquipment(unit) && isUnitOnMap(unit)) {
                    selectedUnit = unit;
                    break;
                }
            }
        }
    }
    notifyUnitChanged(kNoUnit);
    reportDroppedElements(tables.droppedElements);
    // These notices come last, when the events they speak of are already in the game.
    for (const int id : tables.conflictingEvents) {
        gameHost().showNotice(std::string(EVENT_CONFLICT_STRING) + " " + std::to_string(id), LAST_EVENT_STRING,
                              CONTINUE_STRING);
    }
}

// The last step before the commit, as it needs the finished copy: it checks values the file gave
// together with those kept from the game.
bool holdToStoredRanges(ExchangeRead& read)
{
    // Without an OOB the forces are not copied, so there are no copied records to count.
    if ((read.tables.parts & kExchangeForces) != 0) {
        read.tables.recordsUsed = copiedRecordsUsed(read.tables);
    }
    std::string refusal;
    // A refusal goes through fail, which records its text for the alert and makes the result
    // false.
    return checkStoredNumbers("Start    :", exchangeStoredTables(read.tables), &refusal) || read.fail(refusal);
}

// Copies the parts of the game the file can change, lets every reader write into the copy, checks
// it, and commits it in one step. Until then a return of false leaves the game as it was.
bool readGameExchangeFile(std::string_view path)
{
    pugi::xml_document document;
    pugi::xml_node game;
    if (!loadXmlDocument(document, std::filesystem::path(std::string(path)), "GAME", game)) {
        return false;
    }
    // An exchange file always carries the map: without one it is some other document.
    if (!childElement(game, "MAP")) {
        reportReadFailure(path, "GAME holds no MAP");
        return false;
    }
    // The parts are worked out from the file first, so a file with only a map does not cost a copy
    // of the order of battle.
    auto tables = copyGameTables(exchangePartsIn(game));
    ExchangeRead read{*tables, {}, {}};
    // The chain stops at the first reader that fails, so its reason is the one reported. The range
    // check must stay at the end, where it sees what all the readers wrote.
    const bool ok = readHeaderElement(read, game) && readSecurityElement(read, game) && readCalendarElement(read, game) &&
                    readEnvironmentElement(read, game) && readWeatherZonesElement(read, game) &&
                    readForceVariablesElement(read, game) && readVariablesElement(read, game) &&
                    readMapElement(read, game, true) && readOobElement(read, game, true) &&
                    readEventsElement(read, game, true) && readSuppliesElement(read, game) &&
                    readReplacementsElement(read, game) && holdToStoredRanges(read);
    if (!ok) {
        reportReadFailure(path, read.error);
        return false;
    }
    // From here on nothing is refused: later troubles are repaired or reported, but the read
    // stands.
    commitGameTables(*tables);
    finishExchangeRead(*tables);
    const auto [fileName, folderName] = splitScenarioPath(path);
    // The exchange file names its equipment but holds no tables: the scenario's equipment files
    // beside it apply over the tables in memory, which a game read over a loaded scenario keeps.
    initScenarioGraphics(boundedText(scenarioFile.header.name, sizeof scenarioFile.header.name), true, folderName,
                         path);
    return true;
}
