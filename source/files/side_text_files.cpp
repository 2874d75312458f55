// The side text files: writers built from the exchange file's element writers, and readers that
// read into a copy of the tables and change the game only when the whole file was taken.
#include "files/side_text_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/equipment_files.h"
#include "files/stored_number_ranges.h"
#include "files/xml_game_reader.h"
#include "files/xml_game_tables.h"
#include "files/xml_game_writer.h"
#include "base/xml_helpers.h"
#include "model/event_rules.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/scenario_state.h"
#include "text/game_text.h"

namespace {

// Reads and writes the parts of a scenario that are kept as separate XML files. A writer builds
// the whole document in memory and hands it to saveReporting, which turns a failed save into a log
// line and an alert. A reader loads the document, fills private copies of the tables it concerns,
// and copies them over the game's tables as its last step, so an earlier return leaves the game
// alone. Events and orders of battle pass through the exchange file's tables and range check, then
// end with finishExchangeRead; colours and computer-player settings use small local copies
// instead.
constexpr std::string_view kStartLog = "Start    :";

std::filesystem::path pathOf(std::string_view path)
{
    return std::filesystem::path(std::string(path));
}

// Any result other than kXmlSaved ends in false, after one log line and one alert. Only a file
// that could not be opened gets its own wording; the other failures share "Write failed".
bool saveReporting(const pugi::xml_document& document, std::string_view path)
{
    const int result = saveXmlDocument(document, pathOf(path));
    if (result == kXmlSaved) {
        return true;
    }
    gameHost().logLine(kStartLog,
                       std::string(result == kXmlCannotOpen ? "Cannot create " : "Write failed: ") + std::string(path));
    gameHost().showAlert(WRITE_ERROR_TITLE, WRITE_ERROR_PROMPT);
    return false;
}

// The path goes into the alert alone; the log line carries just the reason.
void reportReadFailure(std::string_view path, const std::string& error)
{
    gameHost().logLine(kStartLog, "Side file not read: " + error);
    gameHost().showAlert("XML Parsing error", "The file '" + std::string(path) + "' was not read:|" + error + ".");
}

// The children of one name by their ID, in one pass: the ID must be the plain decimal text of a
// number in [first, last] ("7", not "07" or "+7"), and the first child of an ID wins.
std::vector<pugi::xml_node> childrenById(pugi::xml_node parent, std::string_view name, int first, int last)
{
    // One place per ID, at index ID - first: for FORCE with the range 1 to 2, ID 2 lands at index
    // 1. IDs the file lacks stay as empty nodes, which test as false.
    std::vector<pugi::xml_node> found(static_cast<std::size_t>(last - first + 1));
    for (pugi::xml_node child = childElement(parent, name); child; child = nextElement(child, name)) {
        const std::string_view text = getStringAttribute(child, "ID", "");
        // Nine digits at most keep the number at 999999999 or below, inside an int, so the
        // conversion cannot overflow. A lone "0" passes, since the leading zero test needs a
        // second digit.
        if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) {
                return c >= '0' && c <= '9';
            }) || (text.size() > 1 && text[0] == '0')) {
            continue;
        }
        const int id = parseDecimalInt(text);
        // An ID outside the range is passed over without an error, and a place already filled is
        // not overwritten.
        if (id >= first && id <= last && !found[static_cast<std::size_t>(id - first)]) {
            found[static_cast<std::size_t>(id - first)] = child;
        }
    }
    return found;
}

// The sets must already hold the current colours when this is called: each value is handed over as
// its own fallback, so a COLOR or an attribute missing from the file changes nothing.
void readIconColorElement(pugi::xml_node game, UnitColorSet (&sets)[kUnitColorSetCount])
{
    const std::vector<pugi::xml_node> colors =
        childrenById(childElement(game, "ICONCOLOR"), "COLOR", 0, kUnitColorSetCount - 1);
    for (int id = 0; id < kUnitColorSetCount; ++id) {
        const pugi::xml_node e = colors[static_cast<std::size_t>(id)];
        UnitColorSet& set = sets[id];
        set.mainBackground = getIntAttribute(e, "MainBackground", set.mainBackground);
        set.background = getIntAttribute(e, "Background", set.background);
        set.foreground = getIntAttribute(e, "Foreground", set.foreground);
        set.numbers = getIntAttribute(e, "Numbers", set.numbers);
    }
}

// What a computer-player file changes: the thresholds and the objective tracks of the formations
// it names (each copied from the game's before it is read).
struct AiTables {
    // By zero-based force: index 0 belongs to the FORCE with ID 1.
    AiThresholds thresholds[2];
    // First the game's own record, which is not owned, then the owned copy that is read into. The
    // pairs let readAiDocument write back just the formations the file named.
    std::vector<std::pair<FormationRecord*, std::unique_ptr<FormationRecord>>> formations;
};

// Works on the copies in `tables` alone. It stops at the first formation whose tracks cannot be
// read and may leave the copies half filled, so after false the caller must drop them.
bool readAiElement(pugi::xml_node game, AiTables& tables, std::string& error)
{
    const std::vector<pugi::xml_node> forces = childrenById(childElement(game, "OOB"), "FORCE", 1, 2);
    for (int force = 0; force < 2; ++force) {
        const pugi::xml_node e = forces[static_cast<std::size_t>(force)];
        // A force missing from the file keeps its thresholds, and none of its formations are
        // copied.
        if (!e) {
            continue;
        }
        AiThresholds& t = tables.thresholds[force];
        const pugi::xml_node ai = childElement(e, "AI");
        t.early = getIntAttribute(ai, "EarlyThreshold", t.early);
        t.mid = getIntAttribute(ai, "MidThreshold", t.mid);
        t.late = getIntAttribute(ai, "LateThreshold", t.late);
        const pugi::xml_node banzai = childElement(e, "AIBanzai");
        t.banzaiEarly = getIntAttribute(banzai, "EarlyThreshold", t.banzaiEarly);
        t.banzaiMid = getIntAttribute(banzai, "MidThreshold", t.banzaiMid);
        t.banzaiLate = getIntAttribute(banzai, "LateThreshold", t.banzaiLate);
        // All formations are collected in one pass, which spares a search through the children for
        // each number.
        const std::vector<pugi::xml_node> formations = childrenById(e, "FORMATION", 1, kFormationsPerForce);
        for (int n = 0; n < kFormationsPerForce; ++n) {
            const pugi::xml_node formation = formations[static_cast<std::size_t>(n)];
            // Names the place in error texts with the file's one-based IDs: force 1 and n 4 give
            // "FORMATION 5 of FORCE 2".
            const std::string where =
                "FORMATION " + std::to_string(n + 1) + " of FORCE " + std::to_string(force + 1);
            if (!formation) {
                continue;
            }
            FormationRecord* inGame = &formationTable[force][n];
            tables.formations.emplace_back(inGame, std::make_unique<FormationRecord>(*inGame));
            if (!readObjectiveTracks(formation, *tables.formations.back().second, where, error)) {
                return false;
            }
        }
    }
    return true;
}

// Written as plain decimal text, the form childrenById accepts for an ID.
void addInt(pugi::xml_node element, const char* name, int value)
{
    element.append_attribute(name).set_value(value);
}

}  // namespace

// Writes every set, with the same zero-based IDs that readIconColorElement looks up.
void writeIconColorElement(pugi::xml_node parent)
{
    pugi::xml_node icons = parent.append_child("ICONCOLOR");
    for (int id = 0; id < kUnitColorSetCount; ++id) {
        const UnitColorSet& set = unitColorSets[id];
        pugi::xml_node e = icons.append_child("COLOR");
        addInt(e, "ID", id);
        addInt(e, "MainBackground", set.mainBackground);
        addInt(e, "Background", set.background);
        addInt(e, "Foreground", set.foreground);
        addInt(e, "Numbers", set.numbers);
    }
}

// The counterpart of readAiElement, so element names, attribute names and ID bases must stay the
// same in both. The reader finds forces and formations by ID; it does not use the NAME written
// here to match them.
void writeAiOobElement(pugi::xml_node parent)
{
    pugi::xml_node oob = parent.append_child("OOB");
    for (int force = 0; force < 2; ++force) {
        pugi::xml_node f = oob.append_child("FORCE");
        addInt(f, "ID", force + 1);
        f.append_attribute("NAME").set_value(xmlSafeText(forceName(force)).c_str());
        const AiThresholds& t = aiThresholds[force];
        pugi::xml_node ai = f.append_child("AI");
        addInt(ai, "EarlyThreshold", t.early);
        addInt(ai, "MidThreshold", t.mid);
        addInt(ai, "LateThreshold", t.late);
        pugi::xml_node banzai = f.append_child("AIBanzai");
        addInt(banzai, "EarlyThreshold", t.banzaiEarly);
        addInt(banzai, "MidThreshold", t.banzaiMid);
        addInt(banzai, "LateThreshold", t.banzaiLate);
        for (int n = 0; n < kFormationsPerForce; ++n) {
            const FormationRecord* formation = formationAt(force, n);
            // Skipped formations leave gaps in the numbering, which is why the ID is written from
            // n and not from a running count: n 6 is ID 7 even when it is the first one written.
            if (!formationHasLiveUnits(formation, false)) {
                continue;
            }
            pugi::xml_node e = f.append_child("FORMATION");
            addInt(e, "ID", n + 1);
            e.append_attribute("NAME").set_value(xmlSafeText(formationName(formation)).c_str());
            writeObjectiveTracks(e, formation);
        }
    }
}

bool writeEventFile(std::string_view path)
{
    pugi::xml_document document;
    // The declaration has to be appended before the root element, because XML allows it only at
    // the very start. EVENTS then becomes the root itself, with no GAME around it, as
    // readEventFile expects.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    writeEventsElement(document);
    return saveReporting(document, path);
}

bool writeUnitColorFile(std::string_view path)
{
    pugi::xml_document document;
    writeIconColorElement(document.append_child("GAME"));
    return saveReporting(document, path);
}

bool writeAiFile(std::string_view path)
{
    pugi::xml_document document;
    writeAiOobElement(document.append_child("GAME"));
    return saveReporting(document, path);
}

bool writeOobFile(std::string_view path, int forces)
{
    // A bad selection returns false before a document is built, with no log line or alert, unlike
    // a failed save.
    if (forces < 0 || forces > 2) {
        return false;
    }
    pugi::xml_document document;
    writeOobElement(document.append_child("GAME"), forces);
    return saveReporting(document, path);
}

bool readEventFile(std::string_view path)
{
    pugi::xml_document document;
    pugi::xml_node events;
    if (!loadXmlDocument(document, pathOf(path), "EVENTS", events)) {
        return false;
    }
    // The file's events go over the default table. The defaults are made in the game's table
    // (that is where the event engine makes them) and the old events put back at once, so that
    // a file that fails leaves the events as they were.
    const std::vector<EventRecord> before(std::begin(eventTable), std::end(eventTable));
    resetEventsToDefaults();
    // The copy has to be taken between the reset and the restore: at any other moment it would
    // hold the old events instead of the defaults.
    auto tables = copyGameTables(kExchangeEvents);
    std::copy(before.begin(), before.end(), std::begin(eventTable));

    ExchangeRead read{*tables, {}, {}};
    // The range check runs only when the elements were read; either failure leaves its reason in
    // read.error.
    if (!readEventsElement(read, events, false) || !holdToStoredRanges(read)) {
        reportReadFailure(path, read.error);
        return false;
    }
    // Only the events go back to the game; the rest of the copied set is left aside.
    std::copy(std::begin(tables->events), std::end(tables->events), std::begin(eventTable));
    finishExchangeRead(*tables);
    return true;
}

bool readOobFile(std::string_view path)
{
    pugi::xml_document document;
    pugi::xml_node game;
    if (!loadXmlDocument(document, pathOf(path), "GAME", game)) {
        return false;
    }
    auto tables = copyGameTables(kExchangeForces);
    ExchangeRead read{*tables, {}, {}};
    if (!readOobElement(read, game, true) || !holdToStoredRanges(read)) {
        reportReadFailure(path, read.error);
        return false;
    }
    // The tables are committed first and finishExchangeRead follows, so it runs when the game
    // already holds the new forces.
    commitGameTables(*tables);
    finishExchangeRead(*tables);
    return true;
}

bool readUnitColorDocument(std::string_view path)
{
    pugi::xml_document document;
    pugi::xml_node game;
    if (!loadXmlDocument(document, pathOf(path), "GAME", game)) {
        return false;
    }
    UnitColorSet sets[kUnitColorSetCount];
    std::copy(std::begin(unitColorSets), std::end(unitColorSets), std::begin(sets));
    readIconColorElement(game, sets);
    StoredTables colours;
    // This is the only table set, and the rows for null tables yield no values, so just the colour
    // row has work to do. The pointer leads to the local sets, so the check must come before they
    // are copied to the game: a stored 20000000 goes over as 16777215.
    colours.unitColorSets = sets;
    checkStoredNumbers(kStartLog, colours);  // colours only clamp
    std::copy(std::begin(sets), std::end(sets), std::begin(unitColorSets));
    return true;
}

bool readAiDocument(std::string_view path)
{
    pugi::xml_document document;
    pugi::xml_node game;
    if (!loadXmlDocument(document, pathOf(path), "GAME", game)) {
        return false;
    }
    AiTables tables;
    std::copy(std::begin(aiThresholds), std::end(aiThresholds), std::begin(tables.thresholds));
    std::string error;
    // On failure the copies go away with this function, and neither thresholds nor tracks have
    // been touched.
    if (!readAiElement(game, tables, error)) {
        reportReadFailure(path, error);
        return false;
    }
    std::copy(std::begin(tables.thresholds), std::end(tables.thresholds), std::begin(aiThresholds));
    // Only the objective tracks come from the file; the rest of each formation stays as it is now.
    for (const auto& [inGame, read] : tables.formations) {
        // childrenById keeps one child per ID, so no formation is written twice here.
        std::memcpy(inGame->objectives, read->objectives, sizeof inGame->objectives);
    }
    return true;
}

void installSideTextFileReaders()
{
    // The computer-player reader comes first, the colour reader second. Both lambdas drop the
    // result, so the caller does not learn from them whether a file was taken.
    setScenarioSideFileReaders([](const std::filesystem::path& path) { readAiDocument(path.string()); },
                               [](const std::filesystem::path& path) { readUnitColorDocument(path.string()); });
}
