// The forms in which the older file versions store the fields of the game file layout.
#pragma once

#include <vector>

#include "files/game_file_layout.h"
#include "files/new_scenario.h"
#include "model/scenario_records.h"

// Written for the older targets (size classes 1 and 2, unit layouts 1 and 2); a size-class-3 file
// of an older version stores these fields in the current form, except the calendar's start hour.
extern const OldFieldForm oldMapForm;              // 47-byte tiles of the smaller map
extern const OldFieldForm oldUnitTableForm;        // 392-byte records, fewer per force
extern const OldFieldForm oldFormationTableForm;   // fewer, shorter records with fewer objectives
extern const OldFieldForm oldHexUnitHeadForm;      // the smaller map, unit indices of the layout
extern const OldFieldForm oldCalendarForm;         // start hour in six-hour periods (below 147)
extern const OldFieldForm oldEventTableForm;       // 999 events with the layout's references
extern const OldFieldForm oldSupplyPointsForm;     // 99 points per force
extern const OldFieldForm oldSupplyGridForm;       // the smaller map; none for size class 1
extern const OldFieldForm oldPlaceNamesForm;       // 200 or 800 places
extern const OldFieldForm oldReplacementPoolsForm; // fewer equipment types per force
extern const OldFieldForm oldTheaterOptionsForm;   // the first 32 options of force 1

// Forms that only the reader meets: files of versions the writer does not produce.
extern const OldFieldForm oldRailCapacityForm;     // below 67: no last value
extern const OldFieldForm oldAirCapacityForm;
extern const OldFieldForm oldSeaCapacityForm;
extern const OldFieldForm oldEquipmentTableForm;   // 136 and 137: 144-byte records
extern const OldFieldForm oldNavalTableForm;       // 136 and 137: 20-byte records
extern const OldFieldForm oldStoredOptionsForm;    // 139 to 150: fewer options (never used)
extern const OldFieldForm oldPresetsForm;          // 145 to 150: with some override bytes
extern const OldFieldForm oldGameRecordForm;       // below 107: 192 bytes
extern const OldFieldForm oldPlaybackForm;         // fewer records, 20 bytes up to 106
extern const OldFieldForm oldTailOptionsForm;      // fewer options, or forms that are dropped
extern const OldFieldForm oldReportCountsForm;     // 139: two lists
extern const OldFieldForm oldReportStateForm;      // 139: one word and the byte

// The replacement pool entries of a file below version 100 in its own numbering, kept by the read
// of item 15 for the renumbering of the equipment types; emptied by the loader.
std::vector<ReplacementNode>& storedReplacementEntries(int force);

// Hexes per side of the map grid the target stores (100, 300 or 700), from column and row 0.
int storedMapSide(const FileTarget& target);
// The units and formations of each force that a file of the target stores, from the first on: a
// read writes no record past them. None for a target not yet known (version 0).
UsedRecords storedRecordReach(const FileTarget& target);

// The older forms of one formation record: F1 (1,388 bytes: 1 track of 99, below version 57), F2 (884 bytes: 3 tracks of 19), F3 (1,604: 3 of 39)
// and F4 (2,540: 5 of 39); each is name, unit slots, the seven fields at 148, the leading entries of
// the leading tracks, and the six last fields.
struct OldFormationForm {
    std::size_t size;
    int tracks;
    int entries;
};
OldFormationForm oldFormationFormOf(const FileTarget& target);

// Movement points are held multiplied by roadCost from version 123 on; older files hold them
// plain. A roadCost below 1 (a damaged or hand-made file) divides by 1.
int oldMovementPoints(int value, int roadCost);
