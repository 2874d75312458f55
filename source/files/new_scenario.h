// The game state of a new, empty scenario: what every load starts from.
//
// Incomplete: only the reset of the tables and of the game-state file object; the scenario
// editor's "new scenario" command, which also sets up its screens, belongs to the editor's issue
// and is to call this.
#pragma once

#include "model/formation_record.h"
#include "model/unit_record.h"

// Empty 700 x 700 map, blank units and formations, cleared events, places and supply points,
// default rule variables and switches, no reports or playback, the header of a new scenario
// (ScenarioFile::resetHeader) and a game block with fresh random fillers.
void newScenario();

// Only the units and formations of a new scenario (and the formation index they make).
void resetUnitAndFormationTables();

// How far each force's units and formations may differ from those of a new scenario: past these
// counts the tables hold blank records, so that resets and copies of a small game stay small.
struct UsedRecords {
    int units[2];       // unitTable[force * kUnitsPerForce + i] for i < units[force]
    int formations[2];  // formationTable[force][i] for i < formations[force]
};
inline constexpr UsedRecords kNoUsedRecords{{0, 0}, {0, 0}};
inline constexpr UsedRecords kAllRecords{{kUnitsPerForce, kUnitsPerForce}, {kFormationsPerForce, kFormationsPerForce}};

// A unit table of kUnitCount records and a formation table laid out as the game's.
struct RecordTables {
    CUnitType* units;
    FormationRecord (*formations)[kFormationsPerForce];
};
RecordTables gameRecordTables();

// Found by comparing with the blank records, which costs far less than a copy; every record
// while no blank records are made for the language in force.
UsedRecords usedRecordsOf(RecordTables tables);
// Makes `to` hold what `from` holds, where `from` differs from blank records only within
// fromUsed: the used records are copied, and those `to` used past them made blank.
void copyUsedRecords(RecordTables to, RecordTables from, UsedRecords fromUsed);
// The records of each force from `from` up to `to` made blank.
void blankRecordsBetween(RecordTables tables, UsedRecords from, UsedRecords to);
