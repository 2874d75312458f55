// Unit actions the turn engine uses: movement allowance, leaving transport, digging in, rail repair.
#include "model/unit_actions.h"

#include "model/unit_table.h"

int computeUnitMovementAllowance(const CUnitType* unit)
{
    return isUnitInTable(unit) ? unit->fullMovement : 0;
}

void disembarkUnit(CUnitType* unit, bool /*flag*/)
{
    if (isUnitInTable(unit))
        replaceUnitStatus(unit, kStatusMobile);
}

void digInUnit(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    if (unitStatus(unit) == kStatusDefending)
        replaceUnitStatus(unit, kStatusEntrenched);
    else if (unitStatus(unit) == kStatusEntrenched)
        replaceUnitStatus(unit, kStatusFortified);
}

bool tryRepairRail(CUnitType*, bool)
{
    return false;
}
