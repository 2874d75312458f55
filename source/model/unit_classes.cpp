// Unit kinds read from the unit's two icon types.
#include "model/unit_classes.h"

#include "model/unit_table.h"

namespace {

// Calls `test` with the primary icon type and, when present, the secondary one.
template <typename Test>
bool eitherIcon(const CUnitType* unit, Test test)
{
    if (!isValidUnit(unit))
        return false;
    if (test(iconTypeOf(unit->iconId)))
        return true;
    return unit->secondaryIconId != -1 && test(iconTypeOf(unit->secondaryIconId));
}

bool isAirIcon(int type) { return (type >= 40 && type <= 48) || (type >= 66 && type <= 72); }

}  // namespace

bool isAirUnit(const CUnitType* unit)
{
    return eitherIcon(unit, isAirIcon);
}

bool isGroundUnit(const CUnitType* unit)
{
    // Negative icon types count as below 40.
    return eitherIcon(unit, [](int type) { return type < 40 || (type >= 49 && type <= 64) || type >= 78; });
}

bool isAttackHelicopterUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type == 108; });
}

bool isHelicopterUnit(const CUnitType* unit)
{
    return eitherIcon(unit, [](int type) { return type >= 108 && type <= 110; });
}

bool hasAirMovementClass(const CUnitType* unit)
{
    return unitHasEquipment(unit) && !isHelicopterUnit(unit) && isAirUnit(unit);
}
