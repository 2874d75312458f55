// The scenario text dump: check status, header, calendar, events, objectives, supply points, and
// the translators' string dump.
#include "files/scenario_dump.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "model/weather_texts.h"
#include "base/replacing_file.h"
#include "files/scenario_completeness.h"
#include "files/scenario_file.h"
#include "model/calendar_dates.h"
#include "model/event_rules.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/interface_name_tables.h"
#include "model/name_table_lookup.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

// Builds a readable report of the scenario in memory, or a list of its translatable strings, and
// can save it to a file. ScenarioDumpWriter::write() reads the option below to choose between the
// two; the report then runs through its sections in a fixed order, each adding to the writer's
// output. Formatted pieces go through line(), which limits their length, and long free texts
// through writeText(). The writer only reads the scenario tables, and its event check serves both
// the completeness word and the conflict notes.
bool stringDumpOn = false;

// Byte limits for one call of line(), which drops what goes beyond them. The briefing and outcome
// texts bypass line() and so are not bound by either.
constexpr std::size_t kLineSize = 1024;
constexpr std::size_t kHeaderLineSize = 16384;

// A text slot may be null, and a null pointer for %s is undefined behaviour, so it becomes an
// empty string.
const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

bool isOneOf(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Back to the start of a UTF-8 character, so that a cut line stays valid UTF-8.
void cutAtCharacter(std::string& s, std::size_t limit)
{
    if (s.size() <= limit)
        return;
    // The string is longer than the limit here, so s[end] exists. UTF-8 continuation bytes have
    // the form 10xxxxxx: with "ä" (C3 A4) at positions 9 and 10 and a limit of 10, s[10] is a
    // continuation byte, end moves to 9, and the whole character is dropped.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    s.resize(end);
}

// Makes an owned copy, so that c_str() gives printf a terminated string even when the field is
// filled to its last byte.
std::string fieldText(const char* field, std::size_t size) { return std::string(boundedText(field, size)); }

std::string newsOf(const EventRecord& event) { return fieldText(event.news, sizeof event.news); }

// The same ranges as isActiveEvent in the completeness check. If the two differed, the report
// could list events while also cautioning that there are none.
bool eventExists(const EventRecord& event)
{
    return event.trigger >= 1 && event.trigger <= 15 && event.effect >= 1 && event.effect <= 73;
}

// The event at a number read from a record: null outside the table or when it is not defined.
const EventRecord* existingEvent(int index)
{
    // The range test must precede the table access, as the number comes from a record and may be
    // anything.
    if (index < 0 || index >= kEventCount)
        return nullptr;
    return eventExists(eventTable[index]) ? &eventTable[index] : nullptr;
}

}  // namespace

// Shared by the whole program and read at the start of each write(), so it has to be set before
// the dump is made.
bool stringDumpOption() { return stringDumpOn; }
void setStringDumpOption(bool on) { stringDumpOn = on; }

// An empty check is replaced by the turn engine's rule, so combinationAllowed_ can be called
// without a test in writeEvent().
ScenarioDumpWriter::ScenarioDumpWriter(EventCombinationCheck combinationAllowed)
    : combinationAllowed_(combinationAllowed ? std::move(combinationAllowed) : EventCombinationCheck(eventCombinationAllowed))
{
}

void ScenarioDumpWriter::line(std::size_t limit, const char* format, ...)
{
    // One byte more than the limit, for the terminator that vsnprintf writes.
    std::vector<char> buffer(limit + 1);
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (n <= 0)
        return;
    // vsnprintf returns the length the full text would have had, not what it stored. With a limit
    // of 1024 and a text of 1500 bytes, n is 1500 but only 1024 bytes are in the buffer, hence the
    // minimum.
    std::string s(buffer.data(), std::min(static_cast<std::size_t>(n), limit));
    cutAtCharacter(s, limit);
    out_ += s;
}

// Effect 6 asks for the texts with -1 and any other with 1; writeEvent() calls this for 6 and 7
// only. The line end is added after the cut, so it is kept however long the text is.
std::string climateTemperatureLine(int effect)
{
    std::string temperatures = climateTemperaturesText(effect == 6 ? -1 : 1);
    cutAtCharacter(temperatures, 131);
    return "  " + temperatures + "\r\n";
}

void ScenarioDumpWriter::write()
{
    // The string dump replaces the whole report; no other section follows it.
    if (stringDumpOption()) {
        writeStringDump();
        return;
    }
    const ScenarioHeader& header = scenarioFile.header;
    const std::string fileName = fieldText(scenarioFile.fileName, sizeof scenarioFile.fileName);
    line(kLineSize, "%s:%s\r\n\r\n", text(SCENARIO_INFORMATION_DUMPSTRING), fileName.c_str());

    // Uses the writer's own check, so the bad-events caution agrees with the conflict notes that
    // writeEvent() prints.
    const std::uint32_t word =
        computeScenarioFlagWord(boundedText(header.description, sizeof header.description), combinationAllowed_);
    const std::string_view summaryKey = scenarioSummaryKey(word);
    const char* summary = summaryKey == "SCENARIO_INVALID_STRING" ? SCENARIO_INVALID_STRING
                          : summaryKey == "SCENARIO_FLAKEY_STRING" ? SCENARIO_FLAKEY_STRING
                                                                   : SCENARIO_VALID_STRING;
    writeText(text(summary));
    writeText("\r\n");
    // One caution line for each set bit, in bit order; a word of 0 prints none.
    for (int bit = 0; bit < 32; ++bit) {
        if ((word >> bit) & 1u) {
            writeText(cautionText(bit));
            writeText("\r\n");
        }
    }
    writeText("\r\n");

    writeHeaderSection();
    writeEventsSection();
    writeValuedObjectives();
    writeSupplyPoints();
    writeForce(0);
    writeForce(1);
}

void ScenarioDumpWriter::writeHeaderSection()
{
    const ScenarioHeader& header = scenarioFile.header;
    writeText(text(SCENARIO_HEADER_DUMPSTRING));
    const std::string title = fieldText(header.name, sizeof header.name);
    line(kHeaderLineSize, "  %s: %s\r\n", text(SCENARIO_TITLE_DUMPSTRING), title.c_str());
    line(kHeaderLineSize, "  %s: %d\r\n", text(SCENARIO_VERSION_LEVEL_DUMPSTRING), header.version);
    line(kHeaderLineSize, "  %s\r\n\r\n", text(SCENARIO_BRIEFING_DUMPSTRING));
    const std::string_view description = boundedText(header.description, sizeof header.description);
    // Written outside line(), so that a long briefing is not cut. An empty one leaves out its
    // blank line too.
    if (!description.empty()) {
        writeText(description);
        writeText("\r\n\r\n");
    }
    // The order matters: the index is printed as the outcome's number and, for 0 and 1, also
    // selects the winning force.
    const char* const outcomes[3] = {header.outcomesWin, header.outcomesLose, header.outcomesDraw};
    for (int i = 0; i < 3; ++i) {
        line(kHeaderLineSize, "  %s: %d\r\n", text(SCENARIO_OUTCOME_TEXT_DUMPSTRING), i);
        if (i < 2) {
            // The win text is force 1's victory, the lose text force 2's.
            const std::string force(forceName(i));
            line(kHeaderLineSize, "%s: %s\r\n\r\n", text(VICTORY_BRIEFING_DUMPSTRING), force.c_str());
        } else {
            writeText(text(DRAW_NO_VICTORY_BRIEFING_DUMPSTRING));
        }
        // The array holds pointers, so sizeof would give a pointer's size; the field size has to
        // come from kDescriptionSize.
        const std::string_view outcome = boundedText(outcomes[i], kDescriptionSize);
        if (!outcome.empty()) {
            writeText(outcome);
            writeText("\r\n\r\n");
        }
    }

    const ScenarioCalendar& calendar = scenarioCalendar;
    writeText("\r\n");
    writeText(text(CALENDAR_INFORMATION_DUMPSTRING));
    line(kHeaderLineSize, "  %s\r\n", nameOrEmpty(turnLengthNames, calendar.turnLength));
    const std::string first = currentDateText(calendar, 0, true);
    line(kHeaderLineSize, "  %s (%s)\r\n", text(FIRST_TURN_BUTTON_STRING), first.c_str());
    // Turns are stored from 0 and shown from 1: a finalTurn of 11 prints as 12, while the date is
    // computed from the stored 11.
    const std::string last = currentDateText(calendar, calendar.finalTurn, true);
    line(kHeaderLineSize, "  %s%d (%s)\r\n", text(LAST_TURN_BUTTON_STRING), calendar.finalTurn + 1, last.c_str());
    writeText("\r\n");

    writeText(text(ENVIRONMENT_INFORMATION_DUMPSTRING));
    const std::string environment = environmentSummaryText();
    line(kHeaderLineSize, "  %s\r\n", environment.c_str());
    writeText("\r\n");
}

void ScenarioDumpWriter::writeEventsSection()
{
    writeText(text(EVENTS_DUMPSTRING));
    bool any = false;
    for (int n = 0; n < kEventCount; ++n) {
        if (!eventExists(eventTable[n]))
            continue;
        any = true;
        writeEvent(n);
    }
    if (!any)
        writeText(text(NO_EVENTS_DEFINED_DUMPSTRING));
    writeText("\r\n");
}

// Prints the news, trigger and effect lines, then optional lines for what else the event uses. The
// fields turn, value, column and row change their meaning with the trigger and effect codes, so
// most of the tests below decide how a field is to be read.
void ScenarioDumpWriter::writeEvent(int n)
{
    const EventRecord& event = eventTable[n];
    const int trigger = event.trigger;
    const int effect = event.effect;
    if (!combinationAllowed_(event))
        writeText(text(EVENT_CONFLICT_STRING));

    const std::string news = newsOf(event);
    line(kLineSize, "%s: %d, %s\r\n", text(EVENT_DUMPSTRING), n + 1, news.empty() ? text(NO_NEWS_STRING) : news.c_str());

    // For trigger 3, turn is a calendar turn counted from 0, so 4 prints as 5 with its date. For
    // other triggers it is a delay, printed further down.
    if (trigger == 3) {
        const std::string date = currentDateText(scenarioCalendar, event.turn, true);
        line(kLineSize, "%s: %d (%s).\r\n", text(TRIGGER_TURN_DUMPSTRING), event.turn + 1, date.c_str());
    } else {
        std::string s = std::string(text(TRIGGER_DUMPSTRING)) + ": " + nameOrEmpty(eventTriggerNames, trigger);
        std::string detail;
        if (isOneOf(trigger, {1, 4, 8, 10}))
            detail = forceName(0);
        else if (isOneOf(trigger, {2, 5, 9, 11}))
            detail = forceName(1);
        else if (trigger == 15)
            detail = getUnitFullName(unitAt(event.value));
        // This list must hold every trigger that gets a detail above; one missing here would lose
        // its detail without notice.
        if (isOneOf(trigger, {1, 2, 4, 5, 8, 9, 10, 11, 15}))
            s += " (" + detail + ")";
        // Leaves room for the ending: 1020 bytes plus ".\r\n" make 1023, within the 1024 that
        // line() allows, so the line end survives.
        cutAtCharacter(s, kLineSize - 4);
        line(kLineSize, "%s.\r\n", s.c_str());
    }

    std::string s = std::string(text(EFFECT_DUMPSTRING)) + ": " + nameOrEmpty(eventEffectNames, effect);
    // For these effects value is a unit number.
    if (isOneOf(effect, {12, 36, 64})) {
        s += " (" + getUnitFullName(unitAt(event.value)) + ")";
    } else if (effect == 51) {
        // The value names force * 2000 + formation; a value outside both forces names none.
        const FormationRecord* formation = nullptr;
        // With 2000 formations per force, 2005 gives force 1 and formation 5. The range is tested
        // first because a negative or too large value would lead to a force or formation that does
        // not exist.
        if (event.value >= 0 && event.value < 2 * kFormationsPerForce)
            formation = formationAt(event.value / kFormationsPerForce, event.value % kFormationsPerForce);
        const std::string name(formationName(formation));
        // This effect keeps the orders in column and the emphasis in row instead of a place.
        // Clamping shows the nearest entry for a stray number: a column of 14 is read as 11.
        s += " (" + name + "), " + nameOrEmpty(formationOrdersNames, std::clamp(event.column, 0, 11)) + "/" +
             nameOrEmpty(emphasisNames, std::clamp(event.row, 0, 2));
    } else if (isOneOf(effect, {1, 3, 8, 13, 15, 17, 19, 21})) {
        s += " (" + std::string(forceName(0)) + ")";
    } else if (isOneOf(effect, {2, 4, 9, 14, 16, 18, 20, 22})) {
        s += " (" + std::string(forceName(1)) + ")";
    } else if (isOneOf(effect, {54, 55, 60, 61, 65, 66})) {
        s += " (" + std::to_string(event.value) + ")";
    }
    cutAtCharacter(s, kLineSize - 4);
    line(kLineSize, "%s.\r\n", s.c_str());

    if (effect == 6 || effect == 7)
        writeText(climateTemperatureLine(effect));

    // Left out for trigger 3, where turn is a date, and when variable is set, because the range
    // line near the end then covers the delay.
    if (trigger != 3 && event.turn != 0 && event.variable == 0)
        line(kLineSize, "%s: %d.\r\n", text(DELAY_DUMPSTRING), event.turn);

    // Only these triggers and effects print column and row as a hex. The pieces carry no line end,
    // so that the radius can follow on the same line; the closing writeText ends it.
    if (isOneOf(trigger, {1, 2, 12, 13}) || isOneOf(effect, {3, 4, 49, 50, 56, 57, 67})) {
        const std::string place = getPlaceNameAt(event.column, event.row);
        if (!place.empty())
            line(kLineSize, "  %s: %d,%d (%s)", text(LOCATION_DUMPSTRING), event.column, event.row, place.c_str());
        else
            line(kLineSize, "  %s: %d,%d", text(LOCATION_DUMPSTRING), event.column, event.row);
        // The value is shown as a radius only when the codes do not claim it for something else.
        // Trigger 1 with effect 49 prints it; trigger 1 with effect 12 does not, because there
        // value is a unit number.
        if (!isOneOf(trigger, {4, 5, 15}) && !isOneOf(effect, {1, 2, 12, 36, 64}) &&
            (isOneOf(trigger, {1, 2, 12, 13}) || isOneOf(effect, {3, 4})))
            line(kLineSize, " %s: %d", text(RADIUS_STRING), event.value);
        writeText(".\r\n");
    }

    if (eventUsesValue(event))
        line(kLineSize, "  %s: %d.\r\n", text(VALUE_STRING), event.value);

    // Takes an event number counted from 0 and prints it from 1. A number outside the table or of
    // an undefined event is still printed, but without news in parentheses.
    const auto eventLine = [this](const char* label, int number) {
        const EventRecord* other = existingEvent(number);
        if (other != nullptr) {
            const std::string otherNews = newsOf(*other);
            line(kLineSize, "  %s %d (%s).\r\n", label, number + 1, otherNews.c_str());
        } else {
            line(kLineSize, "  %s %d.\r\n", label, number + 1);
        }
    };
    // The trigger's event number comes from contingency and the effect's from value, so one event
    // can print both lines.
    if (trigger == 6 || trigger == 7)
        eventLine(text(TRIGGER_EVENT_STRING), event.contingency);
    if (isOneOf(effect, {23, 24, 25}))
        eventLine(text(EFFECT_EVENT_STRING), event.value);

    // An event with a chance of 100 or more is certain and gets no line.
    if (event.chance < 100)
        line(kLineSize, "  %s %d%%\r\n", text(PROBABILITY_BUTTON_STRING), event.chance);

    // With turn 3 and variable 2, a delay prints as 3...5. For trigger 3 the same numbers are
    // calendar turns, shown from 1, and print as 4...6. A turn of 0 with another trigger also
    // takes the second form, starting at 1.
    if (event.variable != 0) {
        if (trigger != 3 && event.turn != 0)
            line(kLineSize, "  %s %d...%d.\r\n", text(DELAY_RANGE_BUTTON_STRING), event.turn, event.turn + event.variable);
        else
            line(kLineSize, "  %s %d...%d.\r\n", text(TURN_RANGE_BUTTON_STRING), event.turn + 1,
                 event.turn + 1 + event.variable);
    }
    writeText("\r\n");
}

void ScenarioDumpWriter::writeValuedObjectives()
{
    writeText(text(VALUED_OBJECTIVES_DUMPSTRING));
    for (int column = 0; column < kMapSize; ++column) {
        for (int row = 0; row < kMapSize; ++row) {
            // The loops cover the largest possible map; this test limits them to the hexes of the
            // current one.
            if (!isOnMap(column, row))
                continue;
            const TerrainTile& tile = terrainGrid[hexIndex(column, row)];
            // All four conditions must pass: the hex is playable, bytes 10 and 11 are both 0, and
            // it has an objective value.
            if ((tile.conditionFlags & kHexNonPlayable) != 0 || tile.byteAt(10) != 0 || tile.byteAt(11) != 0 ||
                tile.objectiveValue == 0)
                continue;
            const std::string place = getPlaceNameAt(column, row);
            if (!place.empty())
                line(kLineSize, "  %d,%d (%s), %s:%d.\r\n", column, row, place.c_str(), text(VALUE_STRING),
                     tile.objectiveValue);
            else
                line(kLineSize, "  %d,%d, %s:%d.\r\n", column, row, text(VALUE_STRING), tile.objectiveValue);
        }
    }
    writeText("\r\n");
}

void ScenarioDumpWriter::writeSupplyPoints()
{
    writeText(text(SUPPLY_POINTS_DUMPSTRING));
    bool any = false;
    for (int force = 0; force < 2; ++force) {
        const std::string name(forceName(force));
        for (const SupplyPoint& point : supplyPoints[force]) {
            // Entries off the map are skipped, by the same test that decides the supply cautions
            // in the completeness word.
            if (!isOnMap(point.column, point.row))
                continue;
            any = true;
            const std::string place = getPlaceNameAt(point.column, point.row);
            if (!place.empty())
                line(kLineSize, "  %s: %d,%d (%s).\r\n", name.c_str(), point.column, point.row, place.c_str());
            else
                line(kLineSize, "  %s: %d,%d.\r\n", name.c_str(), point.column, point.row);
        }
    }
    // `any` covers both forces together, so this text appears only when neither has a point on the
    // map. A single force without one shows up just in its caution.
    if (!any)
        writeText(text(NO_SUPPLY_POINTS_DUMPSTRING));
    writeText("\r\n");
}

// Writes marker lines that begin with $$$ around the texts to translate. In the notes, one literal
// is split after \xA4 because the "f" that follows is a hexadecimal digit and would be read as
// part of the escape; after \xA9 comes an "r", so no split is needed there.
void ScenarioDumpWriter::writeStringDump()
{
    // The notes are this program's own text, not a translatable one.
    static constexpr const char* kNotes[] = {
        "",
        "$$$ BEGIN STRING DUMP",
        "",
        "$$$ Translation notes. Please:",
        "$$$ \tDo not translate or modify lines beginning with $$$ characters.",
        "$$$ \tDo translate all other lines.",
        "$$$ \tDo not add or remove any spaces that may be between lines.",
        "$$$ \tAbout pre-conjugated force names [see below] - These long force names are used",
        "$$$ \tin French and German localized scenarios. Where in English we would use the term",
        "$$$ \t\"American forces\", for example, in German the translation might be \"Streitkr\xC3\xA4" "fte der "
        "Amerikaner\".",
        "$$$ \tIn French the translation might be \"Forces des Am\xC3\xA9ricains\". These pre-conjugated force name",
        "$$$ \tphrases will only appear at the beginning of a line of text within the game.",
        "$$$ \tExample: \"American forces attack location 15,22.\"",
        "",
    };
    // Adds the line end itself, so it suits single-line texts and markers.
    const auto put = [this](std::string_view s) {
        writeText(s);
        writeText("\r\n");
    };
    for (const char* note : kNotes)
        put(note);

    const ScenarioHeader& header = scenarioFile.header;
    put("$$$ SCENARIO TITLE");
    put(boundedText(header.name, sizeof header.name));
    put("$$$ SCENARIO BRIEFING");
    // The briefing and outcome texts carry their own line ends: the end marker follows directly.
    const std::string_view description = boundedText(header.description, sizeof header.description);
    if (!description.empty()) {
        writeText(description);
        put("$$$ END SCENARIO BRIEFING");
    }
    const char* const outcomes[3] = {header.outcomesWin, header.outcomesLose, header.outcomesDraw};
    for (int i = 0; i < 3; ++i) {
        put("$$$ SCENARIO OUTCOME TEXT " + std::to_string(i));
        const std::string_view outcome = boundedText(outcomes[i], kDescriptionSize);
        // An empty outcome keeps its numbered heading but gets no end marker, as the empty
        // briefing does above.
        if (!outcome.empty()) {
            writeText(outcome);
            put("$$$ END SCENARIO OUTCOME TEXT");
        }
    }

    put("");
    put("$$$ EVENTS NEWS STRINGS:");
    for (int n = 0; n < kEventCount; ++n) {
        // The number is the table position plus 1, as in the report. A defined event without news
        // still gets its line, with nothing after the comma.
        if (eventExists(eventTable[n]))
            put("Event: " + std::to_string(n + 1) + ", " + newsOf(eventTable[n]));
    }
    put("$$$ END EVENTS NEWS STRINGS:");
    put("");

    put("$$$ PLACE NAMES");
    for (const PlaceRecord& place : placeNames) {
        const std::string_view name = boundedText(place.name, sizeof place.name);
        // Only the off-map mark in column excludes a place, not the map boundaries. A named place
        // beyond the current boundaries is therefore still listed for translation, although it
        // does not count as a place name on the map in the completeness check.
        if (place.column != kOffMap && !name.empty())
            put(name);
    }
    put("$$$ END PLACE NAMES");
    put("");

    put("$$$ FORMATIONS AND UNITS");
    for (int force = 0; force < 2; ++force) {
        put("$$$ FORCE NAME");
        put(forceName(force));
        put("$$$PRECONJUGATED FORCE NAME");
        // The prefix text and the force name are joined with a space to form the long name that
        // the notes above describe.
        put(std::string(text(FORCES_STRING_0)) + " " + std::string(forceName(force)));
        put("$$$ UNITS");
        for (int i = 0; i < kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(force * kUnitsPerForce + i);
            // Slots without equipment are skipped, the same test by which the completeness check
            // counts live units.
            if (unitHasEquipment(unit))
                put(unitName(unit));
        }
        put("$$$ FORMATIONS");
        for (int i = 0; i < kFormationsPerForce; ++i) {
            const FormationRecord* formation = formationAt(force, i);
            // Formations without live units are left out, so their names do not reach the
            // translators.
            if (formationHasLiveUnits(formation, false))
                put(formationName(formation));
        }
    }
    put("$$$ END FORMATIONS AND UNITS");
    put("");
    put("");
    put("");
    put("********* END STRING DUMP *************");
    put("");
    put("");
}

// A fresh writer for each call, so nothing of an earlier dump is carried over. The result is
// either the report or the string dump, as the option stands at that moment.
std::string scenarioDumpText()
{
    ScenarioDumpWriter writer;
    writer.write();
    return writer.output();
}

// The text is complete before the file is touched, and the result of replacing the file is passed
// on to the caller.
bool writeScenarioDump(const std::filesystem::path& path)
{
    const std::string dump = scenarioDumpText();
    return replaceFileContent(path, dump.data(), dump.size());
}
