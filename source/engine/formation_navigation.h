// Walks over the formation and unit tables: next and previous formation with units, the units of
// a force in formation order, the unit cycle filtered by what a unit can still do, and the check
// that the loaded forces can be played.
#pragma once

#include <functional>

#include "model/formation_record.h"
#include "model/unit_record.h"

// A unit is present when it is valid with a positive equipment count; with `onMapOnly` it must
// also stand on the map.
bool isPresentUnit(const CUnitType* unit, bool onMapOnly);

// The lowest formation of the force with a present unit; 2000 when none.
int firstFormationWithUnits(int force, bool onMapOnly);
// The next formation (step +1 or -1) after `from` with a present unit, wrapping around the
// table; `from` itself when no other has one.
int nextFormationWithUnits(int force, int from, int step, bool onMapOnly);
// The next or previous formation command: selects the first unit of the formation reached.
// Answers the formation now selected (the current one when nothing else has units).
int selectFormationUnit(int step, bool onMapOnly);
// The formation's first present unit. A formation without one is an impossible state unless
// `exitCode` is 0 or a replay runs: the debug games are saved and the program stops in order.
CUnitType* firstValidFormationUnit(int force, int formation, bool onMapOnly, int exitCode);
// What ends the program after that impossible state. The default aborts, which the crash guard
// turns into the crash report; tests install one that throws.
void setEmptyFormationExit(std::function<void()> exit);
// The next (or previous) present unit of the unit's force in formation order, wrapping; the null
// unit when none.
CUnitType* stepUnitInFormationOrder(const CUnitType* unit, bool forward, bool onMapOnly);

// Filters of the unit cycle: 0 can still move, 1 the same and not set aside, 2 can leave its
// transport, 3 on the map.
bool unitMatchesFilter(const CUnitType* unit, int filter);
// Along the unit cycle (backward for a direction of 0 or less) the first unit that matches;
// else the unit itself when it matches, else the force's first match, else the unit.
CUnitType* findNextUnitMatching(CUnitType* unit, int direction, int filter);
// Key command: the next unit that can leave its transport becomes selected.
void selectNextUnitThatCanDisembark();

// Every present unit belongs to a formation of its force.
bool everyPresentUnitInFormation();
// Every present unit belongs to a formation and both forces have a formation with a live unit.
bool orderOfBattleIsComplete();
