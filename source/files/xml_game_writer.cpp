// Writer of the game and map exchange files.
#include "files/xml_game_writer.h"

#include <cstdio>
#include <unordered_map>

#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "files/scenario_file.h"
#include "files/xml_game_fields.h"
#include "base/xml_helpers.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "base/text_conversion.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/name_tables.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "files/scenario_completeness.h"
#include "text/game_text.h"

namespace {

// Builds a pugixml document in memory from the game's global tables and saves it once the whole
// tree is complete. The two entry points at the end, one for the full game and one for the map
// alone, call the element writers and pass the document to saveReporting, which turns a failure
// into a log line and an alert. Each element writer appends to the node it is given and only reads
// the tables. Codes become names through nameOf, and most indexes held from 0 are written from 1.
// The equipmentNameCounts pointer is shared state: it is set only while an order of battle is
// being written.
void addText(pugi::xml_node element, const char* key, std::string_view value)
{
    // pugixml copies the string into the document, so the temporary made by xmlSafeText may end
    // with this statement.
    element.append_attribute(key).set_value(xmlSafeText(value).c_str());
}

void addInt(pugi::xml_node element, const char* key, std::int32_t value)
{
    element.append_attribute(key).set_value(value);
}

// The name of code `index` in a name table, empty outside it.
template <std::size_t N>
std::string_view nameOf(const TextRef (&table)[N], int index)
{
    // The range is tested before the entry is read. A null entry also gives an empty name, because
    // a string_view must not be built from a null pointer.
    if (index < 0 || static_cast<std::size_t>(index) >= N || table[index].get() == nullptr) {
        return {};
    }
    return table[index].get();
}

// Both limits are the last valid index, not a count: with mapMaxColumn 9 the columns 0 to 9 are
// inside. Negative coordinates are always outside.
bool inMapBounds(int column, int row)
{
    return column >= 0 && row >= 0 && column <= mapMaxColumn && row <= mapMaxRow;
}

// "c,r (place)" or "c,r": what the formation editor shows for an objective.
std::string objectiveLocationText(int column, int row)
{
    // A result outside the place table means the hex has no name, and the text stays at the bare
    // coordinates, such as "12,7".
    const int place = findPlaceName(column, row);
    std::string text = std::to_string(column) + "," + std::to_string(row);
    if (place >= 0 && place < kPlaceCount) {
        text += " (" + std::string(placeName(placeNames[place])) + ")";
    }
    return text;
}

// The child is added even when the text is empty, so the element is always present and only its
// content is missing. The limit is kDescriptionSize whatever the field, so pass only fields of
// that size.
void writeTextChild(pugi::xml_node parent, const char* name, const char* field)
{
    pugi::xml_node child = parent.append_child(name);
    const std::string text = xmlSafeText(boundedText(field, kDescriptionSize));
    if (!text.empty()) {
        child.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
}

// The type is checked against the table before it is used as an index. Slots whose equipment
// record has bit 0 of flagWord1 set are left out of the file.
bool writesEquipment(const EquipmentSlot& slot)
{
    return slot.type >= 0 && slot.type < kEquipmentTypeCount && (equipmentTable[slot.type].flagWord1 & 1u) == 0;
}

// How many records hold each equipment name, counted once for a whole order of battle.
const std::unordered_map<std::string_view, int>* equipmentNameCounts = nullptr;

// Counts every equipment name in one pass and publishes the map through equipmentNameCounts for as
// long as the object lives, so that equipmentNameIsUnique need not scan the table for each slot.
// The keys are views, so the names in equipmentTable must not change meanwhile. Do not nest two of
// these: the inner destructor would clear the pointer while the outer object is still in use.
class EquipmentNameCounts {
public:
    EquipmentNameCounts()
    {
        for (int t = 0; t < kEquipmentTypeCount; ++t) {
            // operator[] starts a new name at 0, so the names A, B, A end as A 2 and B 1.
            ++counts_[fixedFieldText(equipmentTable[t].NAME)];
        }
        equipmentNameCounts = &counts_;
    }
    ~EquipmentNameCounts() { equipmentNameCounts = nullptr; }
    // Copying is barred because the destructor of a copy would clear the shared pointer while the
    // original still serves it.
    EquipmentNameCounts(const EquipmentNameCounts&) = delete;
    EquipmentNameCounts& operator=(const EquipmentNameCounts&) = delete;

private:
    std::unordered_map<std::string_view, int> counts_;
};

// Equipment names held by more than one record: those slots also carry the type's index.
bool equipmentNameIsUnique(std::string_view name)
{
    // With the counts published this is one lookup. A name missing from the map holds no
    // duplicates and so passes as unique.
    if (equipmentNameCounts != nullptr) {
        const auto found = equipmentNameCounts->find(name);
        return found == equipmentNameCounts->end() || found->second < 2;
    }
    // Without the counts, as when a unit is written outside writeOobElement, the table is scanned,
    // and the scan stops at the second match because that already settles the answer.
    int matches = 0;
    for (int t = 0; t < kEquipmentTypeCount && matches < 2; ++t) {
        if (fixedFieldText(equipmentTable[t].NAME) == name) {
            ++matches;
        }
    }
    return matches < 2;
}

// A conflict marker the readers skip; a comment, as no element may be named by that text.
void addConflictMarker(pugi::xml_node event)
{
    // An XML comment may not contain "--" or end in "-". Each replacement removes one hyphen, so
    // the loop ends. For example, "---" becomes "- -", and the check after the loop then adds a
    // space to give "- - ".
    std::string text = xmlSafeText(EVENT_CONFLICT_STRING);
    for (std::size_t at; (at = text.find("--")) != std::string::npos;) {
        text.replace(at, 2, "- ");
    }
    if (!text.empty() && text.back() == '-') {
        text += ' ';
    }
    event.append_child(pugi::node_comment).set_value(text.c_str());
}

int saveReporting(const pugi::xml_document& document, std::string_view path)
{
    const int result = saveXmlDocument(document, std::filesystem::path(std::string(path)));
    // The log tells a file that could not be created from any other failure, while the user gets
    // the same alert for both.
    if (result != kXmlSaved) {
        gameHost().logLine("Start    :", std::string(result == kXmlCannotOpen ? "Cannot create " : "Write failed: ") +
                                             std::string(path));
        gameHost().showAlert(WRITE_ERROR_TITLE, WRITE_ERROR_PROMPT);
    }
    return result;
}

}  // namespace

// Walks the bytes once: ASCII is handled a byte at a time, and a longer sequence is decoded and
// then copied whole. Text that is already valid comes out unchanged.
std::string xmlSafeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Tab, line feed and carriage return are the control characters kept. 0x7F is replaced
            // as well, although XML 1.0 only discourages it.
            out += (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F ? '?' : static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = decodeUtf8At(text, i, code);
        // XML also forbids the two non-characters U+FFFE and U+FFFF.
        const bool valid = length != 0 && code != 0xFFFE && code != 0xFFFF;
        // Only one byte is skipped after a failure, so decoding resumes at the very next byte and
        // a good character following a broken sequence is kept. U+FFFE, stored as EF BF BE,
        // therefore becomes three question marks.
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string suggestedExchangeFileName(std::string_view extension)
{
    const ScenarioHeader& h = scenarioFile.header;
    // The title is cut to at most kTextSize - 1 bytes before the version is looked for, so a " v."
    // beyond the cut has no effect.
    std::string title = cutUtf8(boundedText(h.name, sizeof h.name), kTextSize - 1);
    // "Title v.2" names the version of a scenario; the file is named after the title alone.
    const std::size_t version = title.find(" v.");
    // "Bulge v.2" becomes "Bulge". A title that opens with " v." is kept whole, since cutting
    // there would leave nothing but the extension.
    if (version != std::string::npos && version > 0) {
        title.resize(version);
    }
    return title + std::string(extension);
}

void writeHeaderElement(pugi::xml_node parent)
{
    const ScenarioHeader& h = scenarioFile.header;
    pugi::xml_node e = parent.append_child("HEADER");
    addInt(e, "version", h.version);
    addInt(e, "fileType", h.fileType);
    addInt(e, "firstPlayer", h.firstPlayer);
    addText(e, "name", boundedText(h.name, sizeof h.name));
    addText(e, "forceName1", boundedText(h.forceName1, sizeof h.forceName1));
    addText(e, "forceName2", boundedText(h.forceName2, sizeof h.forceName2));
    writeTextChild(e, "description", h.description);
    writeTextChild(e, "outcomesWin", h.outcomesWin);
    writeTextChild(e, "outcomesLose", h.outcomesLose);
    writeTextChild(e, "outcomesDraw", h.outcomesDraw);
}

void writeSecurityElement(pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child("SECURITY");
    addInt(e, "pbem", scenarioFile.block.pbemFlag);
    // The checksum is written as a signed 32-bit number with the same bits, so 0xFFFFFFFF appears
    // as -1.
    addInt(e, "exeChecksum", static_cast<std::int32_t>(scenarioFile.block.equipmentChecksum));
}

// Keys and members come in pairs from calendarExchangeFields, so a field added to that table is
// written here without a change to this function.
void writeCalendarElement(pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child("CALENDAR");
    for (const auto& f : calendarExchangeFields()) {
        // data() passes pugixml a bare pointer, so every key must end in a null character, as a
        // view of a whole string literal does. The same holds for the other writers that loop over
        // a field table.
        addInt(e, f.key.data(), scenarioCalendar.*f.field);
    }
}

void writeEnvironmentElement(pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child("ENVIRONMENT");
    for (const auto& f : environmentExchangeFields()) {
        addInt(e, f.key.data(), scenarioEnvironment.*f.field);
    }
}

void writeWeatherZonesElement(pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child("WEATHERZONES");
    // The four zone tables travel as one bundle, so that each field's accessor can pick its own
    // table and needs only the zone index besides.
    const ZoneTablesRef zones{zoneWeather, zoneWind, zoneWindBefore, zoneNextClouds};
    for (int zone = 0; zone < 3; ++zone) {
        pugi::xml_node z = e.append_child("ZONE");
        addInt(z, "ID", zone + 1);
        for (const auto& f : zoneExchangeFields()) {
            addInt(z, f.key.data(), f.field(zones, zone));
        }
    }
}

void writeForceVariablesElement(pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child("FORCEVARIABLES");
    for (int force = 0; force < 2; ++force) {
        pugi::xml_node f = e.append_child("FORCE");
        addInt(f, "ID", force + 1);
        for (const auto& field : forceVariableExchangeFields()) {
            // Here `field` is called with the variables and the force index, not applied as a
            // member pointer, so one key serves both forces.
            addInt(f, field.key.data(), field.field(forceVariables, force));
        }
    }
}

void writeVariablesElement(pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child("VARIABLES");
    for (const auto& f : variablesExchangeFields()) {
        addInt(e, f.key.data(), scenarioVariables.*f.field);
    }
}

void writeMapElement(pugi::xml_node parent)
{
    pugi::xml_node map = parent.append_child("MAP");
    addText(map, "version", "100");
    addInt(map, "offsetx", 0);
    addInt(map, "offsety", 0);
    addInt(map, "minx", 0);
    addInt(map, "miny", 0);
    addInt(map, "maxx", mapMaxColumn);
    addInt(map, "maxy", mapMaxRow);
    char loc[32];
    // Each of the 48 bytes takes at most four characters, as in "/255", which makes 192, plus one
    // for the terminator.
    char bytes[48 * 4 + 1];
    // Cells go out column by column. The kMapSize limit keeps hexIndex within the grid even if the
    // map bounds are larger than the grid.
    for (int c = 0; c <= mapMaxColumn && c < kMapSize; ++c) {
        for (int r = 0; r <= mapMaxRow && r < kMapSize; ++r) {
            const TerrainTile& tile = terrainGrid[hexIndex(c, r)];
            std::snprintf(loc, sizeof loc, "%d,%d", c, r);
            char* at = bytes;
            for (int i = 0; i < 48; ++i) {
                // snprintf returns the length without the terminator, so `at` lands on the null
                // and the next number overwrites it. Bytes 0, 12 and 255 give "/0/12/255", with a
                // slash before the first one too.
                at += std::snprintf(at, static_cast<std::size_t>(bytes + sizeof bytes - at), "/%u",
                                    static_cast<unsigned>(tile.byteAt(i)));
            }
            pugi::xml_node cell = map.append_child("CELL");
            cell.append_attribute("loc").set_value(loc);
            cell.append_attribute("b").set_value(bytes);
        }
    }
    for (int i = 0; i < kPlaceCount; ++i) {
        const PlaceRecord& place = placeNames[i];
        // Unnamed places are skipped but the ID still follows the table position: if only entries
        // 0 and 2 have names, the file holds IDs 1 and 3.
        if (placeName(place).empty()) {
            continue;
        }
        pugi::xml_node p = map.append_child("PLACE");
        addInt(p, "ID", i + 1);
        addText(p, "loc", std::to_string(place.column) + "," + std::to_string(place.row));
        addText(p, "name", placeName(place));
    }
}

// Adds one UNIT element with its equipment as children. Many attributes are written only when they
// differ from a default or when a name alone would be ambiguous, so the absence of an attribute
// carries meaning.
void writeUnitElement(pugi::xml_node parent, const CUnitType* unit)
{
    pugi::xml_node e = parent.append_child("UNIT");
    const int index = getUnitIndex(unit);
    // IDs count from 1 within a force, so table index kUnitsPerForce + 4 is written as 5, and the
    // enclosing FORCE element tells which side is meant. An index past the table is written as
    // kNoUnit + 1.
    addInt(e, "ID", index < kUnitCount ? index % kUnitsPerForce + 1 : kNoUnit + 1);
    addText(e, "NAME", unitName(unit));
    // The icon type is named even for a unit without equipment on hand, so that an eliminated
    // unit keeps its icon through the file.
    const std::string icon = getIconTypeName(iconTypeOf(unit->iconId));
    addText(e, "ICON", icon);
    if (!isIconNameUnique(icon)) {
        addInt(e, "ICONID", iconTypeOf(unit->iconId));
    }
    // A negative secondary icon means there is none, and both of its attributes are left out.
    if (unit->secondaryIconId >= 0) {
        const std::string secondary = getIconTypeName(iconTypeOf(unit->secondaryIconId));
        addText(e, "SECONDARYICON", secondary);
        if (!isIconNameUnique(secondary)) {
            addInt(e, "SECONDARYICONID", iconTypeOf(unit->secondaryIconId));
        }
    }
    // The quotient by 128 is written as the colour: an iconId of 300 gives 2.
    addInt(e, "COLOR", unit->iconId / 128);
    addText(e, "SIZE", nameOf(unitSizeNames, unit->size));
    addText(e, "EXPERIENCE", (unit->characteristics & kCharVeteran) != 0 ? VETERAN_STRING : GREEN_STRING);
    // Flag words are written in upper-case hexadecimal without a prefix, so 0x1A becomes "1A". A
    // zero word is omitted.
    if (unit->characteristics != 0) {
        addText(e, "CHARACTERISTICS", formatText("%X", unit->characteristics));
    }
    if (unit->characteristics2 != 0) {
        addText(e, "CHARACTERISTICS2", formatText("%X", unit->characteristics2));
    }
    const bool valid = isValidUnit(unit);
    addInt(e, "PROFICIENCY", valid ? unit->proficiency : 0);
    addInt(e, "READINESS", valid ? unit->readiness : 0);
    addInt(e, "SUPPLY", valid ? unit->supply : 0);
    // kOffMap in the column alone marks a unit without a position; X and Y are then both omitted.
    // The target below follows the same pattern.
    if (unit->column != kOffMap) {
        addInt(e, "X", unit->column);
        addInt(e, "Y", unit->row);
    }
    if (unit->targetColumn != kOffMap) {
        addInt(e, "GOINGTOX", unit->targetColumn);
        addInt(e, "GOINGTOY", unit->targetRow);
    }
    addText(e, "EMPHASIS", nameOf(emphasisNames, unit->emphasis));
    // References stay within the force; one that names no unit of it is left out (a reader then
    // takes the unit itself as its parent, as a new unit has).
    const int base = unitForce(unit) * kUnitsPerForce;
    // `base` is the force's first table index, 0 or kUnitsPerForce. A unit that is its own parent
    // gets no PARENT attribute.
    if (unit->parent != index && unit->parent >= base && unit->parent < base + kUnitsPerForce) {
        addInt(e, "PARENT", unit->parent % kUnitsPerForce + 1);
    }
    if (unit->next != kNoUnit && unit->next >= 0 && unit->next < kUnitCount) {
        addInt(e, "NEXT", unit->next % kUnitsPerForce + 1);
    }
    // Only the low 16 bits of the status go into the file; higher bits are dropped.
    addInt(e, "STATUS", static_cast<std::int32_t>(unit->status & 0xFFFF));
    if (unit->entry != 0) {
        addInt(e, "ENTRY", unit->entry + 1);
    }
    addInt(e, "REPLACEMENTPRIORITY", unit->replacementPriority);
    // A negative range is left out, while 0 is a real value and is written.
    if (unit->maxRange >= 0) {
        addInt(e, "MAXRANGE", unit->maxRange);
    }
    for (int s = 0; s < kSlotsPerUnit; ++s) {
        const EquipmentSlot& slot = unit->slots[s];
        if (!writesEquipment(slot)) {
            continue;
        }
        pugi::xml_node q = e.append_child("EQUIPMENT");
        // The ID is the slot's position from 1, so slots that are passed over leave gaps and the
        // others keep their places.
        addInt(q, "ID", s + 1);
        const std::string_view name = fixedFieldText(equipmentTable[slot.type].NAME);
        addText(q, "NAME", name);
        if (!equipmentNameIsUnique(name)) {
            // TYPE is the raw table index counted from 0, unlike the IDs around it.
            addInt(q, "TYPE", slot.type);
        }
        addInt(q, "NUMBER", slot.number);
        addInt(q, "MAX", slot.max);
        addInt(q, "DAMAGE", slot.damage);
    }
}

// Every track gets its OBJECTIVES element, even one without objectives. A null formation adds
// nothing.
void writeObjectiveTracks(pugi::xml_node formationElement, const FormationRecord* formation)
{
    if (formation == nullptr) {
        return;
    }
    pugi::xml_node e = formationElement;
    for (int track = 0; track < kObjectiveTracks; ++track) {
        pugi::xml_node t = e.append_child("OBJECTIVES");
        addInt(t, "TRACK", track + 1);
        for (int k = 0; k < kObjectivesPerTrack; ++k) {
            const Objective& objective = formation->objectives[track][k];
            // Objectives outside the map count as unset and are skipped. The ID below still gives
            // the position in the track, so a gap in the list survives.
            if (!inMapBounds(objective.column, objective.row)) {
                continue;
            }
            pugi::xml_node o = t.append_child("OBJECTIVE");
            addInt(o, "ID", k + 1);
            addText(o, "DESCRIPTION", objectiveLocationText(objective.column, objective.row));
            addInt(o, "X", objective.column);
            addInt(o, "Y", objective.row);
        }
    }
}

// Puts the formation's own attributes first, then the objective tracks, then a UNIT for each
// filled slot. Nothing is added when formationAt finds no formation.
void writeFormationElement(pugi::xml_node parent, int force, int index)
{
    const FormationRecord* formation = formationAt(force, index);
    if (formation == nullptr) {
        return;
    }
    pugi::xml_node e = parent.append_child("FORMATION");
    addInt(e, "ID", index + 1);
    addText(e, "NAME", formationName(formation));
    addInt(e, "PROFICIENCY", formation->proficiency);
    addInt(e, "SUPPLY", formation->supply);
    addText(e, "SUPPORTSCOPE", nameOf(supportScopeNames, formation->supportScope));
    addText(e, "ORDERS", nameOf(formationOrdersNames, formationOrders(formation)));
    addText(e, "EMPHASIS", nameOf(emphasisNames, formation->emphasis));
    writeObjectiveTracks(e, formation);
    for (const std::int32_t slot : formation->units) {
        const CUnitType* unit = unitAt(slot);
        // The table test comes first, because an unused slot need not lead to a unit that can be
        // examined.
        if (isUnitInTable(unit) && isValidUnit(unit)) {
            writeUnitElement(e, unit);
        }
    }
}

// The element is added even if no unit is unassigned. The loop covers only the block of
// kUnitsPerForce indexes that belongs to this force.
void writeUnassignedElement(pugi::xml_node parent, int force)
{
    pugi::xml_node e = parent.append_child("FORMATION_UNASSIGNED");
    for (int i = 0; i < kUnitsPerForce; ++i) {
        const int index = force * kUnitsPerForce + i;
        const CUnitType* unit = unitAt(index);
        // Every unit of the order of battle, the eliminated ones included, so that a read brings
        // back the force as it was.
        if (isValidUnit(unit) && unitFormationIndex[index] == kNoFormation) {
            writeUnitElement(e, unit);
        }
    }
}

void writeOobElement(pugi::xml_node parent, int forces)
{
    // Nothing reads this object by name, but its constructor publishes the name counts that the
    // unit writers below rely on, and its destructor withdraws them on return. It must stay ahead
    // of the loop.
    const EquipmentNameCounts counts;
    pugi::xml_node oob = parent.append_child("OOB");
    for (int force = 0; force < 2; ++force) {
        // 2 lets both forces through and 0 or 1 only the matching one. Any other value leaves the
        // OOB element empty.
        if (forces != 2 && forces != force) {
            continue;
        }
        pugi::xml_node f = oob.append_child("FORCE");
        addInt(f, "ID", force + 1);
        addText(f, "NAME", forceName(force));
        addInt(f, "proficiency", forceNames[force].proficiency);
        addInt(f, "supply", forceNames[force].supply);
        addInt(f, "flag", forceNames[force].flag);
        for (int n = 0; n < kFormationsPerForce; ++n) {
            if (formationHasLiveUnits(&formationTable[force][n], false)) {
                writeFormationElement(f, force, n);
            }
        }
        writeUnassignedElement(f, force);
    }
}

void writeEventsElement(pugi::xml_node parent)
{
    pugi::xml_node events = parent.append_child("EVENTS");
    for (int i = 0; i < kEventCount; ++i) {
        const EventRecord& event = eventTable[i];
        if (!eventIsDefined(event)) {
            continue;
        }
        pugi::xml_node e = events.append_child("EVENT");
        // The marker is only a comment node inside the event; the event's attributes are still
        // written in full.
        if (!eventCombinationAllowed(event)) {
            addConflictMarker(e);
        }
        addInt(e, "ID", i + 1);
        addText(e, "TRIGGER", nameOf(eventTriggerNames, event.trigger));
        if (event.contingency != kNoEvent) {
            addInt(e, "CONTINGENCY", event.contingency + 1);
        }
        addText(e, "EFFECT", nameOf(eventEffectNames, event.effect));
        // These values are omitted when 0, so a missing key stands for 0. Negative values are
        // written.
        const std::pair<const char*, std::int32_t> optional[] = {
            {"X", event.column}, {"Y", event.row}, {"VALUE", event.value}, {"TURN", event.turn}, {"VARIABLE", event.variable}};
        for (const auto& [key, value] : optional) {
            if (value != 0) {
                addInt(e, key, value);
            }
        }
        // A chance of 100 is the default and is left out; 0 is written.
        if (event.chance != 100) {
            addInt(e, "CHANCE", event.chance);
        }
        if (!eventNews(event).empty()) {
            addText(e, "NEWS", eventNews(event));
        }
    }
}

void writeSuppliesElement(pugi::xml_node parent)
{
    pugi::xml_node supplies = parent.append_child("SUPPLIES");
    for (int force = 0; force < 2; ++force) {
        pugi::xml_node f = supplies.append_child("FORCE");
        addInt(f, "ID", force + 1);
        for (int j = 0; j < kSupplyPointsPerForce; ++j) {
            const SupplyPoint& point = supplyPoints[force][j];
            // A supply point off the map counts as unused and is skipped.
            if (!inMapBounds(point.column, point.row)) {
                continue;
            }
            pugi::xml_node n = f.append_child("NODE");
            // Both numbers name the same table position, the ID from 1 and `node` from 0: entry 4
            // has ID 5 and node 4.
            addInt(n, "ID", j + 1);
            addInt(n, "node", j);
            addInt(n, "x", point.column);
            addInt(n, "y", point.row);
            addInt(n, "supply", point.supply);
        }
    }
}

void writeReplacementsElement(pugi::xml_node parent)
{
    pugi::xml_node replacements = parent.append_child("REPLACEMENTS");
    for (int force = 0; force < 2; ++force) {
        pugi::xml_node f = replacements.append_child("FORCE");
        addInt(f, "ID", force + 1);
        for (int t = 0; t < kEquipmentTypeCount; ++t) {
            const ReplacementNode& node = replacementPools[force][t];
            if (node.available == 0) {
                continue;
            }
            pugi::xml_node n = f.append_child("NODE");
            // The ID is the equipment type plus 1, whereas TYPE in a unit's EQUIPMENT element is
            // the type itself.
            addInt(n, "ID", t + 1);
            addInt(n, "available", node.available);
            addInt(n, "rate", node.rate);
            addInt(n, "start", node.start);
            addInt(n, "end", node.end);
            addInt(n, "inventory", node.inventory);
        }
    }
}

bool writeGameExchangeFile(std::string_view path)
{
    pugi::xml_document document;
    pugi::xml_node game = document.append_child("GAME");
    writeHeaderElement(game);
    writeSecurityElement(game);
    writeCalendarElement(game);
    writeEnvironmentElement(game);
    writeWeatherZonesElement(game);
    writeForceVariablesElement(game);
    writeVariablesElement(game);
    writeMapElement(game);
    writeOobElement(game, 2);
    writeEventsElement(game);
    writeSuppliesElement(game);
    writeReplacementsElement(game);
    return saveReporting(document, path) == kXmlSaved;
}

bool writeMapExchangeFile(std::string_view path)
{
    pugi::xml_document document;
    // The declaration is appended before GAME because XML allows it only at the very start of a
    // document.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    writeMapElement(document.append_child("GAME"));
    return saveReporting(document, path) == kXmlSaved;
}
