// Repair of hex stacks and unit locations: each unit on the map is in the stack of its own hex,
// every stack is one chain without circles. Also the small stack walks that lean on the repairs.
#pragma once

#include "model/hex_map.h"
#include "model/map_extent.h"
#include "model/unit_record.h"

// Rebuilds every stack from the units' locations. Runs in time linear in units and hexes, also on
// chains that run in circles or join (both are cut, with a log line). With `debugLog` the
// corrections that are logged only for the debug option are logged too. Lines go to the log under
// "Start    :".
void repairUnitLocations(bool debugLog = false);
// The same where each force's units past its first `usedUnits[force]` are known to be records of
// a new scenario (off the map, linked to no unit): only the units before them are looked at.
// Past `headsWritten` every stack head is known to be empty (a reader wrote only that square).
void repairUnitLocations(const int (&usedUnits)[2], bool debugLog = false,
                         MapExtent headsWritten = {kMapSize, kMapSize});

// The editors' repair, run with every refresh of the status lines; does something only in the
// force and deployment editors. Units listed in a stack of another hex are taken off the map
// (not deployed), then every unit's links are checked. With `debugLog` the count is also shown
// in an alert. Answers the number of corrections (removals and true link checks).
int repairHexStacks(bool debugLog = false);

// Whether the first `rows` stack heads of the column all name no unit (kNoUnit exactly): a map
// of any size is held in a 700 x 700 grid, so the walks over every head pass such columns over
// whole. A column outside the grid counts as empty.
bool stackHeadColumnEmpty(int column, int rows = kMapSize);

// Checks the links below one placed unit; true when it corrected something, or when the walk
// found more than ten units in the hex. A call made while another check runs (an alert may let
// other code run) answers false and changes nothing.
bool checkUnitLinks(CUnitType* unit);
// Whether a link check is running now (an alert it showed let other code in): checks started
// meanwhile answer false unseen.
bool unitLinkCheckRunning();

// For a placed unit, the unit below it when that one has equipment, else the head of its stack;
// any other record is answered unchanged.
CUnitType* nextUnitInStack(CUnitType* unit);

// Asks for the head of the stack of every placed unit, force 1 first, which repairs stacks that
// hold units of both forces.
void checkAllUnitStacks();

// The first unit of the force in the hex's stack, walking while each unit met has equipment, at
// most nine links deep; the null unit when there is none or the hex is off the map.
CUnitType* findForceUnitInHex(int force, int column, int row);
