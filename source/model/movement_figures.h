// Figures of a unit's movement: naval and ground speed, own transport, stacking size, the time
// scale of a turn, entrenchment from digging in, and the move step during a battle.
#pragma once

#include "model/unit_record.h"

int averageNavalSpeed(const CUnitType* unit);
// 0..660: how fast the unit's ground equipment moves, its transport carrying the slow items.
int groundSpeedRating(const CUnitType* unit);
// 0..kMostTransportPercent: the share of the unit that its own transport can carry.
constexpr int kMostTransportPercent = 200;
int transportPercent(const CUnitType* unit);
// The same two for a unit known to hold equipment and not to be static (movement class 2 to 4),
// without asking that again: the allowance asks both of every unit right after its class.
int moverGroundSpeedRating(const CUnitType* unit);
int moverTransportPercent(const CUnitType* unit);
// The largest NUMBER of a unit on the map with equipment; 0 for any other unit.
int largestSlotCount(const CUnitType* unit);
// Stacking size of `count` items of a type.
int equipmentStackSize(int type, int count);
// Speeds to movement points for the turn length and map scale; capped to 1..50 when asked.
int computeTimeScaleFactor(bool capped);
// Raises the entrenchment of the unit's hex by what its diggers achieve in a turn.
void addEntrenchment(const CUnitType* unit);
// How far a unit moving during a battle gets in this combat round (low 8 bits).
int battleMovementStep(const CUnitType* unit, int column, int row, int hexCost, float round, int extraSpent);
