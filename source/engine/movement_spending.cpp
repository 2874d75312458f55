// Charging the movement points of one step, with the march attrition of land units.
#include "engine/movement_spending.h"

#include <algorithm>

#include "engine/march_attrition.h"
#include "model/program_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// Charges one step's cost to the unit, updates its marks and hands the charged points to march
// attrition; spendStepMovement first fills in a class of 0.
int spendMovement(CUnitType* unit, int cost, int movementClass, int movementLeft, bool withAttrition)
{
    if (!isGameInPlay() || !isUnitInTable(unit))
        return movementLeft - cost;
    // A special cost such as 19999 takes just what is left: with 5 points left, 5 are charged.
    const int charged = std::max(0, std::min(cost, movementLeft));
    unit->movementLeft -= charged;
    // Also true when no points were left and nothing is charged.
    if (charged == movementLeft)
        unit->characteristics |= kCharFiredMark;
    unit->characteristics &= ~kCharGarrisonMark;
    unit->characteristics |= kCharMovedThisPhase;
    if (withAttrition && movementClass >= 1 && movementClass <= 4)
        marchAttrition(unit, charged, movementClass);
    return movementLeft - charged;
}

void spendStepMovement(CUnitType* unit, int cost, int movementClass, int movementLeft, bool withAttrition)
{
    if (movementClass == 0)
        movementClass = getUnitMovementClass(unit, false);
    spendMovement(unit, cost, movementClass, movementLeft, withAttrition);
}
