// The game state of a new, empty scenario.
#include "files/new_scenario.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/equipment_setup.h"
#include "files/game_records_watch.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "model/advanced_rules.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/event_rules.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_defaults.h"
#include "model/scenario_state.h"
#include "model/theater_options.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"
#include "base/coverage_hooks.h"
#include "base/text_helpers.h"

namespace {

void resetGameBlock(GameBlock& block)
{
    std::memset(&block, 0, sizeof block);
    char* fillers[4] = {block.filler1, block.filler2, block.filler3, block.filler4};
    // The first filler takes the low byte of each raw draw, the others rnd(0, 255).
    for (int i = 0; i < 130; ++i) {
        fillers[0][i] = static_cast<char>(nextRandomBits(rndState) & 0xFF);
    }
    for (int f = 1; f < 4; ++f) {
        for (int i = 0; i < 130; ++i) {
            fillers[f][i] = static_cast<char>(rnd(0, 255));
        }
    }
}

// The blank units and formations of a new scenario. Making them record by record formats 24,000
// names, more than the rest of a load of a small scenario costs; they are made once and kept. Blank
// records differ from one another only in their names (and a unit in its parent, its own index), so
// one record of each kind is kept with the names, not whole tables. The names follow the ordinals
// of the language in force, so a change of language makes them anew.
struct BlankRecords {
    int made = 0;  // how many times they were made
    std::string ordinals;
    CUnitType unit{};      // the blank unit but for its name and parent
    CUnitType nullUnit{};
    FormationRecord formation{};  // the blank formation but for its name
    std::vector<std::array<char, sizeof CUnitType::name>> unitNames;  // by index within a force
    std::vector<std::array<char, sizeof FormationRecord::name>> formationNames;
};

// Ordinals that differ wherever any ordinal form could.
std::string ordinalSample()
{
    std::string sample;
    for (const int n : {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 111, 112}) {
        char text[32];
        ordinalText(text, sizeof text, n);
        sample.append(text).push_back('|');
    }
    return sample;
}

// Whether the blank records are made for the ordinals of the language in force.
bool blankRecordsCurrent(const BlankRecords& blank)
{
    return !blank.unitNames.empty() && blank.ordinals == ordinalSample();
}

BlankRecords& keptBlankRecords()
{
    static BlankRecords blank;
    return blank;
}

// Made in the game's tables, which are blank afterwards.
const BlankRecords& blankRecords()
{
    BlankRecords& blank = keptBlankRecords();
    if (!blankRecordsCurrent(blank)) {
        for (int i = 0; i <= kUnitCount; ++i) {
            unitTable[i] = CUnitType{};
            resetUnitRecord(&unitTable[i], false);
        }
        for (int force = 0; force < 2; ++force) {
            for (int i = 0; i < kFormationsPerForce; ++i) {
                formationTable[force][i] = FormationRecord{};
                resetFormation(force, i);
            }
        }
        blank.unit = unitTable[0];
        blank.nullUnit = unitTable[kNoUnit];
        blank.formation = formationTable[0][0];
        blank.unitNames.resize(kUnitsPerForce);
        for (int i = 0; i < kUnitsPerForce; ++i) {
            std::memcpy(blank.unitNames[static_cast<std::size_t>(i)].data(), unitTable[i].name, sizeof unitTable[i].name);
        }
        blank.formationNames.resize(kFormationsPerForce);
        for (int i = 0; i < kFormationsPerForce; ++i) {
            std::memcpy(blank.formationNames[static_cast<std::size_t>(i)].data(), formationTable[0][i].name,
                        sizeof formationTable[0][i].name);
        }
        blank.ordinals = ordinalSample();
        ++blank.made;
    }
    return blank;
}

// The parts a blank record has of its own index: its name, and a unit's parent (itself). The index
// is of the unit table (0 .. kUnitCount - 1) or of a force's formations.
void setOwnParts(const BlankRecords& blank, int index, CUnitType& unit)
{
    std::memcpy(unit.name, blank.unitNames[static_cast<std::size_t>(index % kUnitsPerForce)].data(), sizeof unit.name);
    unit.parent = index;
}

void setOwnParts(const BlankRecords& blank, int index, FormationRecord& formation)
{
    std::memcpy(formation.name, blank.formationNames[static_cast<std::size_t>(index)].data(), sizeof formation.name);
}

const CUnitType& sharedParts(const BlankRecords& blank, const CUnitType*)
{
    return blank.unit;
}

const FormationRecord& sharedParts(const BlankRecords& blank, const FormationRecord*)
{
    return blank.formation;
}

// Whether a record read from a file equals a blank one. A damaged file's records mostly differ in
// their first word, which is looked at first: memcmp is intercepted in checked builds, which look
// over both whole records before comparing and hand every comparison to the fuzzer.
WITHOUT_COVERAGE_HOOKS bool sameBytes(const void* record, const void* blank, std::size_t size)
{
    std::uint64_t first[2] = {0, 0};
    if (size >= sizeof(std::uint64_t)) {
        std::memcpy(&first[0], record, sizeof(std::uint64_t));
        std::memcpy(&first[1], blank, sizeof(std::uint64_t));
    }
    return first[0] == first[1] && std::memcmp(record, blank, size) == 0;
}

// The blank record at an index.
template <typename T>
void makeBlank(const BlankRecords& blank, int index, T& record)
{
    record = sharedParts(blank, &record);
    setOwnParts(blank, index, record);
}

// Records before the returned count may differ from blank ones; from there to `count` they are
// blank. Compared from the end, where a small game's tables are blank. `first`: the index of
// records[0] in its table.
template <typename T>
int recordsUsed(const BlankRecords& blank, const T* records, int first, int count)
{
    // One blank record, kept in the processor's cache, takes each index's own parts in turn: each
    // record is compared whole, and only the game's records are read from memory.
    T made = sharedParts(blank, records);
    int used = count;
    while (used > 0) {
        setOwnParts(blank, first + used - 1, made);
        if (std::memcmp(&records[used - 1], &made, sizeof(T)) != 0) {
            break;
        }
        --used;
    }
    return used;
}

template <typename T>
void copyRecords(T* to, const T* from, int first, int end)
{
    if (end > first) {
        std::memcpy(to + first, from + first, sizeof(T) * static_cast<std::size_t>(end - first));
    }
}

// Records [begin, end) of `records` made blank; `first`: the index of records[0] in its table.
template <typename T>
void blankRange(const BlankRecords& blank, T* records, int first, int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        makeBlank(blank, first + i, records[i]);
    }
}

}  // namespace

int blankRecordsMade()
{
    return keptBlankRecords().made;
}

RecordTables gameRecordTables()
{
    return {unitTable, formationTable};
}

UsedRecords usedRecordsOf(RecordTables tables)
{
    return usedRecordsWithin(tables, kAllRecords);
}

UsedRecords usedRecordsWithin(RecordTables tables, UsedRecords reach)
{
    const BlankRecords& blank = keptBlankRecords();
    if (!blankRecordsCurrent(blank)) {
        return kAllRecords;
    }
    UsedRecords used{};
    for (int force = 0; force < 2; ++force) {
        const int first = force * kUnitsPerForce;
        used.units[force] = recordsUsed(blank, tables.units + first, first,
                                        std::clamp(reach.units[force], 0, kUnitsPerForce));
        used.formations[force] = recordsUsed(blank, tables.formations[force], 0,
                                             std::clamp(reach.formations[force], 0, kFormationsPerForce));
    }
    return used;
}

BlankRecordMatch::BlankRecordMatch() : current_(blankRecordsCurrent(keptBlankRecords()))
{
    if (current_) {
        unit_ = keptBlankRecords().unit;
        formation_ = keptBlankRecords().formation;
    }
}

bool BlankRecordMatch::isBlankUnit(int index, const void* record)
{
    if (!current_ || index < 0 || index >= kUnitCount) {
        return false;
    }
    setOwnParts(keptBlankRecords(), index, unit_);
    return sameBytes(record, &unit_, sizeof unit_);
}

bool BlankRecordMatch::isBlankFormation(int index, const void* record)
{
    if (!current_ || index < 0 || index >= kFormationsPerForce) {
        return false;
    }
    setOwnParts(keptBlankRecords(), index, formation_);
    return sameBytes(record, &formation_, sizeof formation_);
}

void BlankRecordMatch::makeUnit(int index, void* record) const
{
    if (current_ && index >= 0 && index < kUnitCount) {
        CUnitType unit;
        makeBlank(keptBlankRecords(), index, unit);
        std::memcpy(record, &unit, sizeof unit);
    }
}

void BlankRecordMatch::makeFormation(int index, void* record) const
{
    if (current_ && index >= 0 && index < kFormationsPerForce) {
        auto formation = std::make_unique<FormationRecord>();
        makeBlank(keptBlankRecords(), index, *formation);
        std::memcpy(record, formation.get(), sizeof *formation);
    }
}

namespace {

// The used count of records[0, count) where those from `known` on are blank but for the spans in
// `written`. The spans are looked at from the last one down: the first record found that differs
// from blank is the last used one, since every record after it is blank or was looked at.
template <typename T>
int recordsUsedAmong(const BlankRecords& blank, const T* records, int first, int count, int known,
                     std::vector<RecordSpan> written)
{
    known = std::clamp(known, 0, count);
    std::sort(written.begin(), written.end(), [](const RecordSpan& a, const RecordSpan& b) { return a.end > b.end; });
    for (const RecordSpan& span : written) {
        const int end = std::clamp(span.end, 0, count);
        const int begin = std::clamp(std::max(span.begin, known), 0, end);
        if (end > begin) {
            const int used = begin + recordsUsed(blank, records + begin, first + begin, end - begin);
            if (used > begin) {
                return used;
            }
        }
    }
    return recordsUsed(blank, records, first, known);
}

}  // namespace

UsedRecords usedRecordsAmong(RecordTables tables, UsedRecords known, const WrittenRecords& written)
{
    const BlankRecords& blank = keptBlankRecords();
    if (!blankRecordsCurrent(blank)) {
        return kAllRecords;
    }
    UsedRecords used{};
    for (int force = 0; force < 2; ++force) {
        const int first = force * kUnitsPerForce;
        used.units[force] = recordsUsedAmong(blank, tables.units + first, first, kUnitsPerForce, known.units[force],
                                             written.units[force]);
        used.formations[force] = recordsUsedAmong(blank, tables.formations[force], 0, kFormationsPerForce,
                                                  known.formations[force], written.formations[force]);
    }
    return used;
}

void blankRecordsBetween(RecordTables tables, UsedRecords from, UsedRecords to)
{
    const BlankRecords& blank = keptBlankRecords();
    if (blank.unitNames.empty()) {
        return;  // no record was counted against blank ones: every record was taken as used
    }
    for (int force = 0; force < 2; ++force) {
        const int first = force * kUnitsPerForce;
        blankRange(blank, tables.units + first, first, from.units[force], to.units[force]);
        blankRange(blank, tables.formations[force], 0, from.formations[force], to.formations[force]);
    }
}

void copyUsedRecords(RecordTables to, RecordTables from, UsedRecords fromUsed, UsedRecords toReach)
{
    const UsedRecords toUsed = usedRecordsWithin(to, toReach);
    for (int force = 0; force < 2; ++force) {
        const int first = force * kUnitsPerForce;
        copyRecords(to.units + first, from.units + first, 0, fromUsed.units[force]);
        copyRecords(to.formations[force], from.formations[force], 0, fromUsed.formations[force]);
    }
    blankRecordsBetween(to, fromUsed, toUsed);
}

void resetUnitAndFormationTables(const std::optional<UsedRecords>& recordsInUse)
{
    // Counted before the blank records may be made anew in the tables.
    const UsedRecords used = recordsInUse ? *recordsInUse : gameRecordsUsed();
    const BlankRecords& blank = blankRecords();
    blankRecordsBetween(gameRecordTables(), kNoUsedRecords, used);
    unitTable[kNoUnit] = blank.nullUnit;
    // Blank formations name no unit.
    for (int force = 0; force < 2; ++force) {
        resetFormationIndex(force, 0);
    }
}

namespace {

// The sides' defaults, their rule variables and the theatre switches.
void resetForceDefaultsStep()
{
    // The scenario's random tables: the game block's fillers are drawn anew.
    resetGameBlock(scenarioFile.block);
    forceVariables = ForceVariables{};
    resetForceCombatFactors();
    resetForceHandicaps();
    for (int force = 0; force < 2; ++force) {
        forceVariables.roadSupplyRadius[force] = 4;
        forceVariables.globalAirHandicap[force] = 100;
    }
    scenarioVariables.ceaseFire = 0;
    clearTheaterOptions();
    for (int force = 0; force < 2; ++force) {
        forceVariables.forceMoveBias[force] = 100;
    }
    resetForceSettings();
    for (int force = 0; force < 2; ++force) {
        forceVariables.extendedSupply[force] = 0;
        forceVariables.navalCriticalScalar[force] = 10;
        forceVariables.RFCScalar[force] = 10;
    }
}

void resetCalendarStep()
{
    // Six hours a turn from dawn of 6 September 1939, twelve turns.
    scenarioCalendar = ScenarioCalendar{4, 6, 6, 9, 1939, 0, 11};
}

// The events cleared, with a new scenario's default events only if `defaultEvents`.
void resetWeatherEventsAndPoolsStep(bool defaultEvents)
{
    resetWeatherDefaults();
    if (defaultEvents) {
        resetEventsToDefaults();
    } else {
        clearEventTable();
    }
    resetEventSettings();
    clearSupplyPoints();
    std::memset(messageLogLines, 0, sizeof messageLogLines);
    messageLogLineCount = 0;
    resetReplacementPools();
}

void resetForceFiguresStep()
{
    // Blue and red, so a new scenario's sides can be told apart in the Tiny views and on the
    // mini-map.
    forceVariables.microUnitIcon[0] = 0;
    forceVariables.microUnitIcon[1] = 4;
    scenarioVariables.scenarioIsOver = 0;
    for (int force = 0; force < 2; ++force) {
        forceVariables.chemicalsAvailable[force] = 0;
        forceVariables.chemicalsUsed[force] = 0;
        forceVariables.nukesUsed[force] = 0;
        forceVariables.nukesAvailable[force][0] = 0;
        forceVariables.nukesAvailable[force][1] = 0;
        forceVariables.globalRecce[force] = 0;
        forceVariables.globalGuerillas[force] = 0;
        forceVariables.victoryModifications[force] = 0;
    }
    turnRoundsUsed = 0;
}

// What a load of a game file never carries over from the game before it.
void resetPlayLeftovers()
{
    resetGameOptions();
    advancedRulesOff = 0;
    clearDesignerRulePresets();
    lastShownNewsCount[0] = 0;
    lastShownNewsCount[1] = 0;
    playbackRecordCount = 0;
    liftOrigin = LiftOrigin{};
    liftLog = LiftLog{};
    for (LiftLogEntry& entry : liftLog.entries) {
        entry.unit = kNoUnit;
    }
    forceStartValue[0] = forceStartValue[1] = 0;
    strengthScale = 0;
    firstSide = 0;
    unitPanelUnit = nullUnit;
    scenarioFile.summary.reset();
}

NewScenarioWindowSteps& windowSteps()
{
    static NewScenarioWindowSteps steps;
    return steps;
}

}  // namespace

void setNewScenarioWindowSteps(NewScenarioWindowSteps steps)
{
    windowSteps() = std::move(steps);
}

namespace {

// The forces; their units and formations only with `records`.
void resetForces(bool records, const std::optional<UsedRecords>& recordsInUse)
{
    // Flags of the two sides of a new scenario.
    constexpr int kNewForceFlags[2] = {113, 111};
    selectedUnit = nullUnit;
    currentSide = 0;
    selectedFormation = nullptr;
    if (records) {
        resetUnitAndFormationTables(recordsInUse);
    }
    for (int force = 0; force < 2; ++force) {
        char ordinal[32];
        ordinalText(ordinal, sizeof ordinal, force + 1);
        ForceRecord& record = forceNames[force];
        std::memset(&record, 0, sizeof record);
        copyBoundedText(record.name, 17, std::string(ordinal) + " Force");
        record.proficiency = 100;
        record.supply = 100;
        record.flag = kNewForceFlags[force];
    }
    // No unit is left to stand on the map.
    clearStackHeads();
}

}  // namespace

void resetForcesForNewScenario(const std::optional<UsedRecords>& recordsInUse)
{
    resetForces(true, recordsInUse);
}

void resetReplacementPools()
{
    for (auto& pools : replacementPools)
        for (ReplacementNode& node : pools)
            node = ReplacementNode{0, 0, 0, 1999, 0};
}

void newScenario(NewScenarioUse use, const std::optional<UsedRecords>& recordsInUse)
{
    NewScenarioWindowSteps& window = windowSteps();
    resetForceDefaultsStep();
    if (window.clearHighlight)
        window.clearHighlight();
    // The map reset clears as far as the open game's map reached and then sets the largest bounds
    // itself: setting them first would make it clear the whole 700 x 700 grid.
    resetMapGrid();
    resetForces(use != NewScenarioUse::BeforeLoadLeavingRecords, recordsInUse);
    scenarioFile.resetHeader();
    resetCalendarStep();
    // A load takes the forces' records and the events from the file as they were saved: a record
    // the file leaves out stays cleared, not a new scenario's default.
    resetWeatherEventsAndPoolsStep(use == NewScenarioUse::Fresh);
    if (use != NewScenarioUse::Fresh) {
        std::memset(forceNames, 0, sizeof forceNames);
    }
    resetForceFiguresStep();
    // Both turn passwords from the setting, neither set by a player.
    scenarioFile.resetGameRecord();
    resetScenarioVariables();
    for (auto& list : turnReportLists) {
        list.clear();
        list.shrink_to_fit();
    }
    turnReportState = TurnReportState{-1, -1, 0};
    resetPlayLeftovers();
    // A load names its own scenario and sets up its own graphics once its header is read. A new
    // scenario starts from the built-in equipment catalogue, not from whatever the last scenario
    // (or nothing, in a program just started) left in the tables; a units database found for it
    // is read over the catalogue.
    if (use == NewScenarioUse::Fresh) {
        if (window.setTitle)
            window.setTitle();
        resetEquipmentTables();
        initScenarioGraphics("", true, "", "");
    }
}
