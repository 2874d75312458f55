// Checks of a game just read from a file.
#include "files/loaded_game_checks.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <string>

#include "base/coverage_hooks.h"
#include "equipment/equipment_record.h"
#include "files/scenario_file.h"
#include "files/turn_passwords.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

namespace {

// Repairs the game tables in place after a load: indexes out of range become the "none" value or a
// default, and text fields get a terminator. No function here refuses the game; corrections go to
// the host's log, mostly as one counted line per group of fields. The unit and formation passes
// stop at the used counts they are given, and the stack heads at the given map reach, while the
// other tables are walked whole.
constexpr std::string_view kStartLog = "Start    :";
constexpr int kMaxNextAlerts = 10;
constexpr int kLargestUnitSize = 11;
constexpr int kLargestColorIndex = kUnitColorSetCount - 1;

// Stays silent at zero, so a file with nothing to correct adds no line.
void logCount(const char* what, int count)
{
    if (count > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "Corrected %d %s read from the file", count, what);
        gameHost().logLine(kStartLog, line);
    }
}

// Accepts kNoUnit itself as the top of the range, so "no unit" passes and is not counted as a
// correction.
bool isUnitRefOrNone(int index)
{
    return index >= 0 && index <= kNoUnit;
}

// Returns 1 when it replaced the value and 0 otherwise, so callers can add the results up. Both
// bounds are allowed values, and the replacement need not be the nearest one: a computerSides of
// 7, allowed 0 to 3, becomes 2.
template <typename T>
int clampField(T& value, T low, T high, T replacement)
{
    if (value < low || value > high) {
        value = replacement;
        return 1;
    }
    return 0;
}

// Overwrites the last byte whatever it holds: a shorter text keeps its own terminator, and one
// that fills the field loses its final byte.
void terminate(char* field, std::size_t size)
{
    field[size - 1] = 0;
}

// Every playback record, the unused ones too (the file stores them all): the same two
// comparisons 100,000 times tell a fuzzer nothing, and their hooks cost more than the load.
WITHOUT_COVERAGE_HOOKS int clampPlaybackUnits()
{
    int count = 0;
    for (PlaybackRecord& record : playbackRecords) {
        count += clampField(record.unit, 0, kNoUnit, kNoUnit);
        count += clampField(record.unit2, 0, kNoUnit, kNoUnit);
    }
    return count;
}

}  // namespace

// Walks both forces as one array, force 0 in the first kUnitsPerForce places and force 1 after it.
// Fields are repaired one by one, so a bad value does not cost the unit its other data.
void checkLoadedUnits(const UsedRecords& used)
{
    int slots = 0;
    int others = 0;
    int alerts = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const int force = i / kUnitsPerForce;
        if (i - force * kUnitsPerForce >= used.units[force]) {
            // The loop's ++i then lands on the first unit of the next force: if a force had 1,000
            // places and 40 were used, i would go from 40 to 999 and the next pass would start at
            // 1,000.
            i = (force + 1) * kUnitsPerForce - 1;  // the rest of this force is blank
            continue;
        }
        CUnitType& unit = unitTable[i];
        for (EquipmentSlot& slot : unit.slots) {
            // Types index the equipment table and the replacement pools; 5,000 is no type.
            if (slot.type < 0 || slot.type > kEquipmentTypeCount) {
                // The slot's other fields go to zero with the bad type, so none of its numbers
                // stay behind under the replacement.
                slot = {kEquipmentTypeCount, 0, 0, 0};
                ++slots;
            }
        }
        others += clampField(unit.size, 0, kLargestUnitSize, 0);
        // iconId is a colour set times 128 plus a number from 0 to 127. A bad set falls back to
        // set 0 and the low part is kept. Adding 128 is needed because a negative remainder stays
        // negative in C++: -5 % 128 is -5, which becomes 123.
        if (unit.iconId < 0 || unit.iconId / 128 > kLargestColorIndex) {
            unit.iconId = ((unit.iconId % 128) + 128) % 128;
            ++others;
        }
        if (!isUnitRefOrNone(unit.parent)) {
            unit.parent = kNoUnit;
            ++others;
        }
        // kOffMap in the column alone marks the pair as unset, so the row is then not looked at,
        // and a bad pair is reset through its column only.
        if (unit.targetColumn != kOffMap && (unit.targetColumn < 0 || unit.targetColumn > 699 || unit.targetRow < 0 ||
                                             unit.targetRow > 699)) {
            unit.targetColumn = kOffMap;
            ++others;
        }
        // The entry is held to the event range only under this status; for other units it is left
        // as read.
        if (unitStatus(&unit) == kStatusArrivingByEvent) {
            others += clampField(unit.entry, 0, kEventCount - 1, kNoEvent);
        }
        if (!unitHasEquipment(&unit) || unit.next == kNoUnit) {
            continue;
        }
        // The link comes unchecked from the file, so isUnitInTable must pass before the record
        // behind the pointer is read. An eliminated unit is accepted as a link even without
        // equipment.
        const CUnitType* next = unitAt(unit.next);
        if (isUnitInTable(next) && (unitHasEquipment(next) || unitStatus(next) == kStatusEliminated)) {
            continue;
        }
        char button[32];
        std::snprintf(button, sizeof button, "next:%d", unit.next);
        // The first ten bad links raise an alert and later ones only a log line, so a badly
        // damaged file does not bring up one dialog per unit.
        if (alerts++ < kMaxNextAlerts) {
            // The alert has one button; its caption carries the old value.
            gameHost().showAlert(unitName(&unit), std::string("Next unit|is not valid.|Will fix.|") + button);
        } else {
            gameHost().logLine(kStartLog, std::string("Next unit is not valid: ") + std::string(unitName(&unit)) + " " + button);
        }
        // The chain now ends at this unit. These repairs are in neither of the two counts logged
        // below.
        unit.next = kNoUnit;
    }
    logCount("equipment slots", slots);
    logCount("unit fields", others);
}

// Clears the member entries that isValidUnit rejects. A formation gets one log line however many
// of its entries were bad, since the flag starts afresh with each formation.
void checkLoadedFormations(const UsedRecords& used)
{
    const bool logOn = true;
    for (int force = 0; force < 2; ++force) {
        for (int k = 0; k < used.formations[force]; ++k) {
            FormationRecord& formation = formationTable[force][k];
            bool logged = false;
            for (std::int32_t& slot : formation.units) {
                if (slot == kNoUnit || isValidUnit(unitAt(slot))) {
                    continue;
                }
                if (!logged && logOn) {
                    gameHost().logLine(kStartLog, "Bad Unit entry in " + std::string(formationName(&formation)));
                    logged = true;
                }
                slot = kNoUnit;
            }
        }
    }
    // Blank formations past the used ones name no unit.
    resetFormationIndex(0, used.formations[0]);
    resetFormationIndex(1, used.formations[1]);
}

void checkLoadedStackHeads(MapExtent reach)
{
    int count = 0;
    // Held to the table's size, so a reach that is too large cannot run the loops past it, and a
    // negative one checks nothing.
    const int rows = std::clamp(reach.rows, 0, kMapSize);
    for (int c = 0; c < std::clamp(reach.columns, 0, kMapSize); ++c) {
        for (int r = 0; r < rows; ++r) {
            // The type is spelled out because the literal 0 is an int and would conflict with the
            // std::int16_t deduced from the table.
            count += clampField<std::int16_t>(hexUnitHead[hexIndex(c, r)], 0, kNoUnit, kNoUnit);
        }
    }
    logCount("stack heads", count);
}

void checkLoadedScenarioTables()
{
    int count = 0;
    for (EventRecord& event : eventTable) {
        count += clampField(event.contingency, 0, kNoEvent, kNoEvent);
        // Only with these effects or this trigger is the value held to the unit range; otherwise
        // it stays as read, since a number outside that range may be meant.
        const bool unitValue = event.effect == 12 || event.effect == 36 || event.effect == 64 || event.trigger == 15;
        if (unitValue) {
            count += clampField(event.value, 0, kNoUnit, kNoUnit);
        }
    }
    for (auto& force : supplyPoints) {
        for (SupplyPoint& point : force) {
            if (point.column != kOffMap && (point.column < 0 || point.column > 699 || point.row < 0 || point.row > 699)) {
                point.column = kOffMap;
                ++count;
            }
        }
    }
    for (auto& force : theaterOptions) {
        for (TheaterOption& option : force) {
            count += clampField(option.event, 0, kNoEvent, kNoEvent);
            count += clampField(option.chosen, 0, 1, 0);
        }
        // The options come first with no free slot between them; a list with gaps is closed up.
        auto kept = std::stable_partition(std::begin(force), std::end(force),
                                          [](const TheaterOption& option) { return option.text[0] != '\0'; });
        // The partition keeps the order of the options with text: A, empty, B becomes A, B, empty.
        // Only free slots with leftover data are reset and counted, not the closing of a gap. The
        // clamps above ran first, so a bad event in a free slot is already kNoEvent here.
        for (auto gap = kept; gap != std::end(force); ++gap) {
            if (gap->event != kNoEvent || gap->chosen != 0) {
                *gap = TheaterOption{};
                // 0 is a valid event index, so a free slot must carry kNoEvent explicitly.
                gap->event = kNoEvent;
                ++count;
            }
        }
    }
    logCount("scenario references", count);
}

// The header's firstPlayer is corrected on its own, apart from firstSide; the two are not
// compared.
void checkLoadedSides()
{
    int count = clampField(currentSide, 0, 1, 0);
    count += clampField(firstSide, 0, 1, 0);
    count += clampField(computerSides, 0, 3, 2);
    count += clampField(scenarioFile.header.firstPlayer, 0, 1, 0);
    logCount("side numbers", count);
}

// A bad count becomes 0 rather than the limit, so the list reads as empty instead of presenting
// doubtful entries. A count equal to the table size is a full table and passes. Lift log entries
// are checked beyond the count too.
void checkLoadedGameCounts()
{
    int count = clampField(playbackRecordCount, 0, kPlaybackRecordCount, 0);
    count += clampPlaybackUnits();
    count += clampField(liftLog.count, 0, kLiftLogEntries, 0);
    for (LiftLogEntry& entry : liftLog.entries) {
        count += clampField(entry.unit, 0, kNoUnit, kNoUnit);
    }
    count += clampField(messageLogLineCount, 0, kMessageLogLines, 0);
    logCount("game counts", count);
}

void terminateLoadedTexts(const UsedRecords& used)
{
    ScenarioHeader& h = scenarioFile.header;
    // The size cannot be taken from a char pointer, so it is chosen by comparing addresses: the
    // name has its own size, the other four share kDescriptionSize.
    for (char* text : {h.name, h.description, h.outcomesWin, h.outcomesLose, h.outcomesDraw}) {
        terminate(text, text == h.name ? sizeof h.name : kDescriptionSize);
    }
    terminate(h.forceName1, sizeof h.forceName1);
    terminate(h.forceName2, sizeof h.forceName2);
    terminate(scenarioFile.summary.title, sizeof scenarioFile.summary.title);
    terminate(scenarioFile.summary.collectionName, sizeof scenarioFile.summary.collectionName);
    GameRecord& game = scenarioFile.game;
    terminate(game.fileNotice, sizeof game.fileNotice);
    checkLoadedTurnPasswords(game);
    terminate(game.reservedText, sizeof game.reservedText);
    for (int force = 0; force < 2; ++force) {
        for (int i = 0; i < used.units[force]; ++i) {
            // Units lie in one flat array, so force 1 starts at kUnitsPerForce, while formations
            // are indexed by force directly.
            terminate(unitTable[force * kUnitsPerForce + i].name, kUnitNameSize);
        }
        for (int k = 0; k < used.formations[force]; ++k) {
            terminate(formationTable[force][k].name, sizeof formationTable[force][k].name);
        }
    }
    for (ForceRecord& force : forceNames) {
        terminate(force.name, sizeof force.name);
    }
    for (PlaceRecord& place : placeNames) {
        terminate(place.name, sizeof place.name);
    }
    for (EventRecord& event : eventTable) {
        terminate(event.news, sizeof event.news);
    }
    for (auto& force : theaterOptions) {
        for (TheaterOption& option : force) {
            terminate(option.text, sizeof option.text);
        }
    }
    for (auto& line : messageLogLines) {
        terminate(line, sizeof line);
    }
    for (EquipmentRecord& record : equipmentTable) {
        terminate(record.NAME, sizeof record.NAME);
        terminate(record.COUNTRY, sizeof record.COUNTRY);
    }
    for (NavalClassRecord& record : navalClassTable) {
        terminate(record.name, sizeof record.name);
    }
    for (auto& list : turnReportLists) {
        for (TurnReport& report : list) {
            for (auto& line : report.lines) {
                terminate(line, sizeof line);
            }
        }
    }
}

// Moves a bound to the nearest allowed value and returns it. The range check works on 64 bits,
// before the cast: narrowed first, 4,294,967,301 would turn into 5 and the error would go
// unnoticed.
std::int32_t loadedMapBound(std::string_view which, std::int64_t value)
{
    const std::int64_t bound = std::clamp<std::int64_t>(value, kSmallestMapBound, kLargestMapIndex);
    if (bound != value) {
        gameHost().logLine(kStartLog, std::string(which) + " " + std::to_string(value) + " out of range (" +
                                          std::to_string(kSmallestMapBound) + " to " +
                                          std::to_string(kLargestMapIndex) + "): brought into range");
    }
    return static_cast<std::int32_t>(bound);
}
