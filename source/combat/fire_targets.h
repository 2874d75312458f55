// Ranged fire, bombardment and strike targets: who may fire at which hex, and which enemy stack a
// unit that could fire at several picks.
#pragma once

#include "model/unit_record.h"

// The common preconditions of strikes (bridge, airfield, port).
bool mayOrderStrikeAt(const CUnitType* unit, int column, int row);
// Which unit classes may fire at this kind of hex at all.
bool canFireAtHexKind(const CUnitType* unit, int column, int row);

// Targeting tests. A true answer writes the one-hex path to the target so that the map shows it.
bool canFireOnHex(const CUnitType* unit, int column, int row);
bool canBombardHex(const CUnitType* unit, int column, int row);
bool canAttackPort(const CUnitType* unit, int column, int row);
bool canAttackAirfield(const CUnitType* unit, int column, int row);
bool canAttackBridge(const CUnitType* unit, int column, int row);

// Stacking size of the enemy units the unit can fire on.
int sumEnemyStackSizeInRange(const CUnitType* unit);
// Whether the unit reacts to the seaborne stack at the hex (naval interdiction, frictional naval
// air): at night, outside Advanced Rules off, only ships, coastal guns and night-capable units
// do; then with the chance of the stack's share of the enemy stacking in its range (for aircraft
// and helicopters scaled by the naval attrition divider over half the spotting range), one rnd.
bool choosesFireTarget(const CUnitType* unit, int column, int row);

// The unit's fire of a kind at the hex: direct or through the weather.
int unitFireStrengthAtHex(const CUnitType* unit, int column, int row, int kind);
