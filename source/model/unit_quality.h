// A unit's quality, the random checks made against it, and the supply it spends in action.
#pragma once

#include "model/unit_record.h"

// 10..100; 0 for a unit without equipment.
int getUnitQuality(const CUnitType* unit);
// One draw of rnd: success with `chance` percent of the unit's quality (above 100, eased).
bool rollUnitQualityCheck(const CUnitType* unit, int chance);
// Proficiency may rise by one point (one draw of rnd).
void raiseUnitProficiency(CUnitType* unit);
// EMPHASIS: 0 minimize losses, 1 limit losses, 2 ignore losses.
int getUnitLossTolerance(const CUnitType* unit);
// value / 100, plus 1 with a chance of (value % 100) percent (a draw only when that is not 0).
int roundPercentRandomly(int value);

void spendCounterBatterySupply(CUnitType* unit, bool scaled);
void spendAttackSupply(CUnitType* unit, bool scaled);
void spendArtillerySupply(CUnitType* unit, bool scaled);
void spendDefenderSupply(CUnitType* unit);
void spendDefenderMinimalSupply(CUnitType* unit);
void spendBombardmentSupply(CUnitType* unit);
void spendAirSupportSupply(CUnitType* unit);
void spendFurballSupply(CUnitType* unit);
