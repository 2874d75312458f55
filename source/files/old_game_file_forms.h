// The forms in which the older file versions store the fields of the game file layout.
#pragma once

#include "files/game_file_layout.h"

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

// The older forms of one formation record: F2 (884 bytes: 3 tracks of 19), F3 (1,604: 3 of 39)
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
