// Operations of other branches that the fire rules call, held here until their owners land.
#pragma once

#include <cstdint>

#include "combat/retreat.h"
#include "combat/support_fire.h"
#include "model/pending_combat-support.h"
#include "model/unit_record.h"

// The battle table, the battle being fought and the phase's lead units.
#include "combat/battle_resolution.h"
#include "combat/battle_table.h"


// stand-in until supply-air lands.
int areaAntiAircraftFire(int force, int column, int row, int radius);
void airPenetration(CUnitType* unit, int column, int row, int mode, bool outsideBattle);

// stand-in until world-events lands.
int communicationsRoll(const CUnitType* unit);

// stand-in until move-exec lands.
bool checkUnitEntry(CUnitType* unit, int column, int row, int mode);
void resolveHexEntry(CUnitType* unit, int column, int row);
int flankingNeighbourCount(int column, int row, int force);

// nuclearAttrition, chemicalAttrition.
#include "combat/nuclear_effects.h"
// countHexStackOfSide.
#include "model/hex_stack_queries.h"
// canFireOnHex.
#include "model/fire_targets.h"
// stand-in until the equipment services land: accuracy in per cent at the hex.
int equipmentFireAccuracy(int type, int column, int row);
