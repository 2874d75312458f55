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

// Movement class 8 or 9 (air, naval air). Until the movement class over the unit's equipment
// is built, a unit counts as air-moving when an icon names an air unit.
bool hasAirMovementClass(const CUnitType* unit);
