// Attack orders, the fire and support tests and the fire ranges that the strength sums ask.
#pragma once

#include "model/unit_record.h"

// Statuses 10, 11, 25, 27, 28, 30. Inline: whole-side scans ask it of every record.
inline bool isAttackStatus(int status)
{
    return status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
           status == kStatusBridgeAttack || status == kStatusAirfieldAttack || status == kStatusPortAttack;
}
// Inside the table, on the map, with equipment, in an attack status.
bool hasAttackOrder(const CUnitType* unit);
// On the map with equipment, with an attack order on another hex.
bool isAttackingElsewhere(const CUnitType* unit, int column, int row);
// The common preconditions of ranged fire at a hex.
bool mayOrderFireAt(const CUnitType* unit, int column, int row);
// The last precondition of fire and strikes: not arriving, beaten, gone or riding a transport.
bool statusAllowsRangedOrder(const CUnitType* unit);
// Whether a bombardment or headquarters unit fights by assault rather than by fire.
bool attacksByAssault(const CUnitType* unit);
bool canSupportAttackOn(const CUnitType* unit, int column, int row);
bool coastalArtilleryCanTarget(const CUnitType* unit, int column, int row);
// The unit's fire at the hex counts in the force's fire sum.
bool contributesFireAt(const CUnitType* unit, int column, int row);

// Largest effective range of the unit's weapons in hexes (no MAXRANGE cap); 0 for units that do
// not fire at range.
int unitMaxFireRange(const CUnitType* unit);
// The same limited by MAXRANGE when that is 0 or more.
int unitFireRange(const CUnitType* unit);
