// Fire on a unit: the attrition from attack value and hex density, the volleys on every slot,
// the removal of lost items with their books, and the density figures the fire rules share.
#pragma once

#include "model/unit_record.h"

// Fire of `fireKind` (FireKind) with `attack` on the unit. `outsideBattle` (interdiction,
// overruns, air combat) keeps the unit unmarked and its losses out of the lost books; the two
// morale flags go unchanged to the morale check after fire.
void smiteUnit(CUnitType* unit, int attack, int fireKind, bool moraleFlagA, bool outsideBattle, bool moraleFlagB);

// Removes up to `count` items from one slot: damaged (back to the pool) or destroyed, booked in
// the combat inventory and the turn report. `weightedLosses` (may be null) gains 1 per active
// defender item and 2 per other item.
void applyEquipmentLoss(int count, int force, CUnitType* unit, int slot, bool noDamage, bool airfield, bool airLoss,
                        int attritionForLog, int* weightedLosses, bool noRepair, bool outsideBattle);

// The attrition per cent of an attack on a hex of density `density`, before the spread.
int attritionPercent(int density, int attack);

// Density percentage of a hex: active defender items against what the map scale lets a hex
// hold. `unit` (may be null) is counted in addition when it stands elsewhere.
int hexCombatPercent(int column, int row, const CUnitType* unit, int floor, bool subtractCarried, bool applyRate);
// The items a hex holds at 100 per cent for the map scale.
int hexItemCapacity();
// The strength that `items` items bring against a hex when fire comes from `factor` directions.
int densityLimitedStrength(int strength, int items, int factor);
// value / 30 behind a super river or the Suez canal, else value / 10; within 1..100.
int waterBarrierPercent(int column, int row, int value);
