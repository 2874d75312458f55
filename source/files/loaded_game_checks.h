// Checks of a game just read from a file, which may come from anyone: every count, index and text
// the program later uses as such is brought into its range (values in range stay as they are),
// with a log line under "Start    :" for each kind of correction.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/new_scenario.h"
#include "model/hex_map.h"
#include "model/map_extent.h"

// Caps of the counts of a saved game: the buffers they index, and for the turn reports (426,524
// bytes each) a limit that keeps a small compressed file from demanding gigabytes.
inline constexpr int kMaxTurnReportsPerList = 200;

// Each check of units and formations goes as far as `used` (see usedRecordsOf): the blank records
// past it are already in range.

// Units: equipment slot types, size, icon colour, parent, target hex and entry event. Queues one
// alert per unit whose NEXT names no unit with equipment (at most a few; the rest are logged) and
// clears that NEXT.
void checkLoadedUnits(const UsedRecords& used = kAllRecords);
// Formation slots that name no valid unit become empty; one log line per formation.
void checkLoadedFormations(const UsedRecords& used = kAllRecords);
// Stack heads outside the unit table become empty; past `reach` (the grid the file stores) the
// heads are known to be empty already.
void checkLoadedStackHeads(MapExtent reach = {kMapSize, kMapSize});
// Event contingencies and unit references, supply points, theater option events.
void checkLoadedScenarioTables();
// Side to move, first side, computer sides, the first player of the header.
void checkLoadedSides();
// Playback and lift records and their counts, the message log count.
void checkLoadedGameCounts();
// Every fixed text field ends inside its field.
void terminateLoadedTexts(const UsedRecords& used = kAllRecords);

// The smallest last column or row index a map may have: a map is at least 20 hexes a side.
inline constexpr int kSmallestMapBound = 19;
// A last column or row index a file gives, brought into kSmallestMapBound..kLargestMapIndex;
// a value outside is logged with the value found. `which` names the bound in that line.
std::int32_t loadedMapBound(std::string_view which, std::int64_t value);
