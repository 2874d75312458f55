// The summary stored after the header of a game file, and the description lines built from it.
#include "files/scenario_summary.h"

#include <cstdio>
#include <cstring>

#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "model/calendar_dates.h"
#include "model/calendar_figures.h"
#include "model/hex_map.h"
#include "model/loaded_scenario.h"
#include "model/scenario_state.h"
#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// Fills the fixed-size summary from the globals of the game in memory, or from a version-148
// record, and turns its numbers into display lines. Building starts with the title, counts and
// calendar, and then sets the collection name only for a scenario not saved as "auto.sce". The
// text methods work from the stored fields, so they need no loaded game; those for complexity,
// dates, scale and counts return an empty string when the final turn, calendar[6], is negative.
constexpr std::size_t kCollectionNameChars = 260;

bool holdsUsableEquipment(const CUnitType& unit)
{
    // One slot with a type inside the table and bit 0 clear is enough. The range test must come
    // first, since the type indexes equipmentTable.
    for (const EquipmentSlot& slot : unit.slots) {
        if (slot.type >= 0 && slot.type < kEquipmentTypeCount &&
            (equipmentTable[slot.type].flagWord1 & 1u) == 0) {  // bit 0: Invalid
            return true;
        }
    }
    return false;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so other bytes, including those of accented UTF-8 letters, must match
        // exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view lastComponent(std::string_view path)
{
    // Either separator counts. A path that ends in one yields an empty component.
    const auto cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view parentOf(std::string_view path)
{
    const auto cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

std::string decimalText(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void ScenarioSummary::init()
{
    std::memset(title, 0, sizeof title);
    mapMaxColumn = 0;
    mapMaxRow = 0;
    unitCount[0] = 0;
    unitCount[1] = 0;
    scaleCode = 0;
    eventCount = 0;
    // The final turn starts at 0, not below it, so a freshly initialised summary still produces
    // its text lines.
    const std::int32_t initial[7] = {1, 1, 1, 1, 1939, 0, 0};
    std::memcpy(calendar, initial, sizeof calendar);
    std::memset(padding, 0, sizeof padding);
}

void ScenarioSummary::reset()
{
    init();
    std::memset(collectionName, 0, sizeof collectionName);
}

void ScenarioSummary::fillFromGame(const ScenarioHeader& header)
{
    const std::string names = std::string(boundedText(header.forceName1, sizeof header.forceName1)) + " x " +
                              std::string(boundedText(header.forceName2, sizeof header.forceName2));
    std::memset(title, 0, sizeof title);
    copyUtf8Cut(title, sizeof title, names);
    // The :: is needed: inside this method the plain names mean the summary's own fields.
    mapMaxColumn = ::mapMaxColumn;
    mapMaxRow = ::mapMaxRow;
    for (int force = 0; force < 2; ++force) {
        int count = 0;
        for (int i = 0; i < kUnitsPerForce; ++i) {
            // unitTable holds all units of force 0 first, then those of force 1.
            count += holdsUsableEquipment(unitTable[force * kUnitsPerForce + i]) ? 1 : 0;
        }
        unitCount[force] = count;
    }
    scaleCode = scenarioEnvironment.scale;
    int events = 0;
    for (const EventRecord& event : eventTable) {
        events += eventIsDefined(event) ? 1 : 0;
    }
    eventCount = events;
    // Copies 28 raw bytes, so scenarioCalendar must begin with the same seven 32-bit values in the
    // same order.
    std::memcpy(calendar, &scenarioCalendar, sizeof calendar);
}

void ScenarioSummary::build(int type, std::string_view path, const ScenarioHeader& header)
{
    fillFromGame(header);
    if (type != kFileScenario) {
        return;
    }
    // Returning here keeps the collection name already stored; going on would clear it, because
    // collectionNameFor() gives an empty name for this file.
    if (lastComponent(path) == "auto.sce") {
        return;
    }
    std::memset(collectionName, 0, sizeof collectionName);
    copyUtf8Cut(collectionName, sizeof collectionName, collectionNameFor(path, getScenarioFolder()));
}

void ScenarioSummary::fromOldSummary(std::span<const std::uint8_t, kOldSummarySize> old)
{
    reset();
    // 184 is also the offset of collectionName, so the copy fills exactly the fields before it and
    // the name stays empty from reset().
    std::memcpy(this, old.data(), kOldSummarySize);
    // The stored title may fill its field without a terminator.
    title[sizeof title - 1] = '\0';
}

std::string ScenarioSummary::titleText() const
{
    return std::string(boundedText(title, sizeof title));
}

float ScenarioSummary::complexity() const
{
    // Single precision, left to right: the figure shown for every published scenario depends on it.
    const int a = (unitCount[0] + unitCount[1]) / 2;
    // The maxima are highest indexes, hence + 2: 99 and 79 give (99 + 79 + 2) / 2 = 90. With 100
    // units per force, final turn 19 and 50 events, the figure is 100 * 0.000002 * 20 * 90 * 50 =
    // 18.
    const int b = (mapMaxColumn + mapMaxRow + 2) / 2;
    float figure = static_cast<float>(a) * 0.000002f;
    figure *= static_cast<float>(calendar[6] + 1);
    figure *= static_cast<float>(b);
    figure *= static_cast<float>(eventCount);
    return figure;
}

std::string ScenarioSummary::complexityText() const
{
    if (calendar[6] < 0) {
        return {};
    }
    return std::string(SCENARIO_COMPLEXITY) + decimalText("%.2f", complexity()) + " " + SCENARIO_MAP +
           std::to_string(mapMaxColumn + 1) + "x" + std::to_string(mapMaxRow + 1);
}

std::string ScenarioSummary::datesText() const
{
    if (calendar[6] < 0) {
        return {};
    }
    ScenarioCalendar c{};
    std::memcpy(&c, calendar, sizeof c);
    return std::string(DATES_STRING) + currentDateText(c, 0, false) + "-" + currentDateText(c, calendar[6], false);
}

std::string ScenarioSummary::scaleText() const
{
    if (calendar[6] < 0) {
        return {};
    }
    // The scale and the turn length, one comma between them; the day and hour labels bring their
    // own leading space.
    std::string turn;
    const int code = calendar[0];
    if (code > 10) {
        turn = std::string("1") + SCENARIO_HOURS;
    } else {
        const int hours = hoursPerTurn(code);
        if (hours < 24) {
            turn = std::to_string(hours) + SCENARIO_HOURS;
        } else if (hours == 84) {
            // Needs its own case, since the whole division below would turn 84 hours into 3 days.
            turn = std::string("3.5") + SCENARIO_DAYS;
        } else {
            turn = std::to_string(hours / 24) + SCENARIO_DAYS;
        }
    }
    // %g drops trailing zeros, giving "2.5" but "5".
    return decimalText("%g", kilometresPerHexOfCode(scaleCode)) + " km, " + turn;
}

std::string ScenarioSummary::countsText() const
{
    if (calendar[6] < 0) {
        return {};
    }
    return std::string(SCENARIO_UNITS) + std::to_string(unitCount[0]) + "/" + std::to_string(unitCount[1]) + ", " +
           SCENARIO_EVENTS + std::to_string(eventCount);
}

std::string collectionNameFor(std::string_view path, std::string_view loadedFolder)
{
    const std::string_view file = lastComponent(path);
    if (file == "auto.sce") {
        return {};
    }
    const auto dot = file.find_last_of('.');
    const std::string_view stem = dot == std::string_view::npos ? file : file.substr(0, dot);
    const std::string_view folder = lastComponent(loadedFolder);
    // For "Kursk.sce", a loaded folder "East/Kursk" gives "East", the parent, because the folder
    // only repeats the file's name; a loaded folder "East" is used itself.
    const std::string_view name = equalIgnoringCase(folder, stem) ? lastComponent(parentOf(loadedFolder)) : folder;
    // 260 leaves one byte of the 261-byte field for the terminator.
    return cutUtf8(name, kCollectionNameChars);
}

float kilometresPerHexOfCode(int scaleCode)
{
    static constexpr float kKilometres[12] = {2.5f, 5, 10, 15, 20, 25, 50, 0.25f, 0.5f, 1, 100, 200};
    // Code 0 gives 2.5 and code 7 gives 0.25, so the table is not in ascending order; -1 or 12
    // falls back to 50.
    return scaleCode >= 0 && scaleCode < 12 ? kKilometres[scaleCode] : 50.0f;
}
