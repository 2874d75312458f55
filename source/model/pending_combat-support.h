// Hex-stack queries and scenario rule values that the combat support rules need from the data
// model and the map code.
#pragma once

#include <string>

#include "model/fire_targets.h"
#include "model/hex_stack_queries.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"

// stand-in until the map display issue lands
// Fills `list` with up to 9 units of the hex's stack (the rest null) and answers how many; with
// `withEquipmentOnly` units without equipment are passed over. `flag` and `mode` are kept for the
// map code's own filters.
int collectHexStackUnits(bool flag, bool withEquipmentOnly, int mode, int column, int row, CUnitType* (&list)[9]);
// stand-in until the map display issue lands
// Sum of the units' stack sizes (at least 1 a unit) over the list.
int stackValue(CUnitType* const (&list)[9]);
// stand-in until the map display issue lands
// A unit of the list drawn with chance by its size value; with `skipFixed` coastal artillery is
// passed over. Null for an empty list.
CUnitType* pickWeightedStackUnit(CUnitType* const* list, int count, bool skipFixed);
// stand-in until the map display issue lands
CUnitType* pickWeightedHexUnit(int column, int row);

// stand-in until the data model issue lands
// The two scenario rule values of readiness under fire: the floor and the loss divisor.
int readinessUnderFireFloor();
int readinessLossDivisor();
// stand-in until the data model issue lands
bool isReconUnit(const CUnitType* unit);
// stand-in until the data model issue lands
// An air unit that can strike the hex (999, 999: strike at all).
bool airUnitCanStrikeAt(const CUnitType* unit, int column, int row);
// stand-in until the map display issue lands
// Sets the destroyed mark of an intact bridge at the hex.
void destroyBridgeAtHex(int column, int row);

// stand-in until the application shell issue lands
// The player option "No Delay": no pause after a retreat or a critical naval hit.
extern bool noDelayOption;

// stand-in until the data model issue lands
// The scenario switch of the simplified combat rules (saved with the scenario, no menu).
extern int simplifiedRulesSwitch;

// stand-in until the map display issue lands
// A short named animation with its sound at the hex.
void animateMapEffect(int column, int row, const char* name);
// stand-in until the application shell issue lands
// Opens a battle report of the current player turn for the side.
void openTurnReport(const std::string& head, int side, int round, int column, int row);
