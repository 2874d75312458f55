// Unit kinds read from the unit's two icon types (the part the unit table and hex stacks need).
#pragma once

#include "model/unit_record.h"

// Icon type of an icon id: the remainder of signed division by 128.
inline int iconTypeOf(int iconId) { return iconId % 128; }

// Each test is false for a unit that is not valid and true when either icon matches.
bool isAirUnit(const CUnitType* unit);
bool isGroundUnit(const CUnitType* unit);
bool isAttackHelicopterUnit(const CUnitType* unit);
bool isHelicopterUnit(const CUnitType* unit);

bool isCoastalArtilleryUnit(const CUnitType* unit);

// A unit that cannot move under its own power: only Fixed items (with `strict`, also any
// coastal or fixed artillery, and a mix of Fixed and other items is not static).
bool isStaticUnit(const CUnitType* unit, bool strict);

// Movement classes: 0 invalid, 1 very slow, 2 foot, 3 mixed, 4 motorized, 7 naval, 8 air,
// 9 naval air, 10 riverine, 11 railroad, 12 airborne, 13 airmobile, 14 seaborne, 15 invalid.
int getUnitMovementClass(const CUnitType* unit, bool equipmentOnly);
// Movement class 8 or 9.
bool hasAirMovementClass(const CUnitType* unit);
