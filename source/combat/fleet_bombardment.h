// Fleet bombardment: ships, coastal guns and aircraft fire at a hex, embarked units turn their
// damage into lost items, and the targets fire back.
#pragma once

#include "combat/battle_resolution.h"
#include "combat/battle_table.h"
#include "model/unit_record.h"

// The bombardment of the battle hex by `force`; answers the air counter-attack's result.
int fleetBombardment(BattleLocation& battle, int force, bool outsideBattle);
// One sea-interdiction aircraft strikes the naval stack of a hex, as a battle of its own: it fires
// its gunnery at up to nine units there, stranded naval air evaporates, embarked units take losses.
void fireAircraftAtNavalStack(CUnitType* aircraft, int column, int row, double rangeFraction, bool outsideBattle);
// Clears the battle's targets and their damage and takes up to 9 units of the hex as targets:
// its land units with `takeLand`, its seaborne units with `mode` 1 (coastal artillery always).
void collectBombardmentTargets(BattleLocation& battle, bool takeLand, int mode);
// The damage counter of one of the battle's targets; null for a unit that is not one.
int* targetDamageOf(BattleLocation& battle, const CUnitType* unit);
// Embarked targets lose items in proportion to the damage they took; answers the items lost.
int resolveSeaborneHits(BattleLocation& battle, bool outsideBattle);
