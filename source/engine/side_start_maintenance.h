// Side-start maintenance: disease, the thaw of shallow water, rail and naval repairs, and the
// reset of the forces' transport capacities.
#pragma once

#include "model/unit_record.h"

// Disease: each unit of the force on the map loses items by the force's pestilence level, raised
// by cold, mud, marsh, lack of supply and life aboard ship; the losses go to the force's pools.
void applyPestilence(int force);
// Up to the force's rail repair value of its broken, supplied rail hexes are repaired, the best
// placed first (supply points, rail neighbours, the last repair, railroad repair units nearby).
void repairRailNetwork(int force);
// The bonus of the force's nearest railroad repair unit for a hex: 6 - distance; 0 without one.
int railRepairUnitBonus(int column, int row, int force);
// Damaged ships of the force repair, fast in a supplied port when they did not act this phase.
void repairNavalUnits(int force);
void repairShipAtHex(CUnitType* unit, int force, bool repairPort);
// Each transport capacity: last := current, current := initial minus the load in use (at least 0).
void resetTransportCapacity(int force);
int railLoadInUse(int force);
int seaLoadInUse(int force);
int airLoadInUse(int force);

// Shallow water that is no longer frozen and has no intact bridge: the units that cannot stay
// there retreat, and those still there afterwards are lost.
void thawShallowWater();
void evacuateThawedHex(int column, int row);
bool canStayInThawedHex(const CUnitType* unit, int column, int row);
// Puts back the rail that broken rail remembers, with its bridge; the repair sound on request.
void restoreRailAtHex(int column, int row, bool withSound);
