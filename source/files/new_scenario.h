// The game state of a new, empty scenario: what the editor starts from and every load begins with.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "model/formation_record.h"
#include "model/unit_record.h"

// A fresh scenario (the editor's, the new-scenario command's) also names the window and sets up
// its graphics; a load does both itself once it has read the file's header, and so does a test
// that only wants the tables of an empty scenario. A load may leave the units and formations as
// they are and make them blank itself (resetUnitAndFormationTables) once it reaches them, so that
// a file refused before them costs nothing there.
enum class NewScenarioUse { Fresh, BeforeLoad, BeforeLoadLeavingRecords };

// How far each force's units and formations may differ from those of a new scenario: past these
// counts the tables hold blank records, so that resets and copies of a small game stay small.
struct UsedRecords {
    int units[2];       // unitTable[force * kUnitsPerForce + i] for i < units[force]
    int formations[2];  // formationTable[force][i] for i < formations[force]
};
inline constexpr UsedRecords kNoUsedRecords{{0, 0}, {0, 0}};
inline constexpr UsedRecords kAllRecords{{kUnitsPerForce, kUnitsPerForce}, {kFormationsPerForce, kFormationsPerForce}};

// Empty 700 x 700 map, blank forces, units and formations, the default events, no places or
// supply points, default rule variables and switches, the calendar of a new scenario, no reports
// or playback, the header of a new scenario (ScenarioFile::resetHeader), the default turn
// passwords and a game block with fresh random fillers. `recordsInUse`: how far the units and
// formations differ from blank ones when the caller has just counted it (else they are counted).
void newScenario(NewScenarioUse use = NewScenarioUse::BeforeLoad,
                 const std::optional<UsedRecords>& recordsInUse = std::nullopt);

// The window's part of a new scenario, registered at start-up: the map view forgets its
// highlighted hex, and the main window takes the program's title. Unset: nothing.
struct NewScenarioWindowSteps {
    std::function<void()> clearHighlight;
    std::function<void()> setTitle;
};
void setNewScenarioWindowSteps(NewScenarioWindowSteps steps);

// Both forces with their new names and flags, blank units and formations, no unit on the map.
void resetForcesForNewScenario(const std::optional<UsedRecords>& recordsInUse = std::nullopt);
// Every pool of both forces: nothing available, no rate, from turn 0 to 1999, no inventory.
void resetReplacementPools();

// Only the units and formations of a new scenario (and the formation index they make). Only the
// records within `recordsInUse` are made blank when it is given: the rest must be blank already.
void resetUnitAndFormationTables(const std::optional<UsedRecords>& recordsInUse = std::nullopt);

// A unit table of kUnitCount records and a formation table laid out as the game's.
struct RecordTables {
    CUnitType* units;
    FormationRecord (*formations)[kFormationsPerForce];
};
RecordTables gameRecordTables();

// Found by comparing with the blank records, which costs far less than a copy; every record
// while no blank records are made for the language in force.
UsedRecords usedRecordsOf(RecordTables tables);
// The same where the tables are known to hold blank records past `reach` (what a read could have
// written): only the records within it are compared.
UsedRecords usedRecordsWithin(RecordTables tables, UsedRecords reach);
// One record at a time against the blank record of its index, for a reader that meets records as
// they are decoded. The index is of the unit table (0 .. kUnitCount - 1) or within a force's
// formations. While no blank records are made for the language in force no record is blank, as
// usedRecordsOf counts every record then.
class BlankRecordMatch {
public:
    BlankRecordMatch();
    // `record`: the bytes of a CUnitType, of a FormationRecord (at any alignment).
    bool isBlankUnit(int index, const void* record);
    bool isBlankFormation(int index, const void* record);
    // Writes the blank record of the index; only while records can be blank.
    void makeUnit(int index, void* record) const;
    void makeFormation(int index, void* record) const;

private:
    bool current_;
    CUnitType unit_{};  // the blank records, given each index's own parts in turn
    FormationRecord formation_{};
};
// Records [begin, end) of one force's units or of its formations.
struct RecordSpan {
    int begin;
    int end;
};
// Records written since a count, each force's units and formations, in any order.
struct WrittenRecords {
    std::vector<RecordSpan> units[2];
    std::vector<RecordSpan> formations[2];
};
// The same where the tables held blank records past `known` but for the records in `written`:
// only those are compared, and the records before `known` where all of them are blank.
UsedRecords usedRecordsAmong(RecordTables tables, UsedRecords known, const WrittenRecords& written);
// Makes `to` hold what `from` holds, where `from` differs from blank records only within
// fromUsed and `to` within toReach: the used records are copied, and those of `to` past them made
// blank as far as toReach.
void copyUsedRecords(RecordTables to, RecordTables from, UsedRecords fromUsed, UsedRecords toReach);
// Counts anew each time the blank records are made (at the first reset, and after a change of
// language): records blank for one count are not blank for the next.
int blankRecordsMade();
// The records of each force from `from` up to `to` made blank.
void blankRecordsBetween(RecordTables tables, UsedRecords from, UsedRecords to);
