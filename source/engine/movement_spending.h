// Charging the movement points of one step, with the march attrition of land units.
#pragma once

#include "model/unit_record.h"

// Characteristics bits that a charged step touches.
constexpr std::uint32_t kCharMovedThisPhase = 0x4;
constexpr std::uint32_t kCharFiredMark = 0x400;
constexpr std::uint32_t kCharGarrisonMark = 0x800;

// Charges a step of `cost` against `movementLeft` (normally the unit's own) and answers the
// movement left after it. In play only what is left is charged; a step that uses the last point
// sets the fired mark; land classes 1..4 wear down on the march when `withAttrition` is set.
// Outside play nothing is charged and the answer is movementLeft - cost.
int spendMovement(CUnitType* unit, int cost, int movementClass, int movementLeft, bool withAttrition);

// spendMovement for callers that do not need the answer; a class of 0 takes the unit's own.
void spendStepMovement(CUnitType* unit, int cost, int movementClass, int movementLeft, bool withAttrition);
