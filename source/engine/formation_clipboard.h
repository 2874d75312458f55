// Copying, cutting and pasting a whole formation in the order-of-battle editor. A force's units
// lie in index order formation by formation, so moving a block shifts the force's tail; every
// reference to a moved unit or formation follows it.
#pragma once

#include <utility>
#include <vector>

#include "model/unit_record.h"

// Where each unit of a force goes (indexes within the force, kRemovedUnit for units that leave
// the table).
using UnitMap = std::vector<int>;
constexpr int kRemovedUnit = -1;
// Moves the force's records by the map in one pass over each kind of reference (formation slots,
// PARENT, NEXT, hex heads, events naming units) and puts `fresh` records, taken off the map, where
// given. Positions nothing moves into get blank records. The force's unit-to-formation index is
// left rebuilt from the slots as the move leaves them; a caller that changes slots afterwards
// rebuilds it again. With `leaving` (the global index of a unit the map removes), its slot in the
// last formation that lists it is taken out as well, the later slots closing up, as a delete of
// the unit does before the move; the same pass over the slots finds it. With `prune`, the force's
// slots come out as pruneFormationUnits before the move leaves them (the other force's slots are
// the caller's to prune, before the move).
void relocateForceUnits(int force, const UnitMap& map, const std::vector<std::pair<int, const CUnitType*>>& fresh,
                        int leaving = kNoUnit, bool prune = false);

// False when some unit of the side to move with equipment is divided; with `show` the player is
// told ("DIVIDED UNITS").
bool checkDividedUnits(bool show);
// The selected formation has units with equipment and none of them is divided.
bool formationHasNoDividedUnit();

void copyCurrentFormation();
void cutCurrentFormation();
void pasteFormation();
// Enters the unit and the units after it that belong to no formation into the force's first
// free formation.
void gatherIntoNewFormation(CUnitType* unit);

// Both forces' formations ordered by the unit in their first slot, empty ones last in their old
// order; the selected formation, order events and the unit-to-formation index follow.
void sortFormationsByFirstUnit();

// The clipboard's unit count (0..32) and the formation the next paste fills (2000: a free one).
int clipboardUnitCount();
int pasteTargetFormation();
// Forgets a cut formation's units (switching forces drops them).
void dropFormationClipboard();
