// Putting one unit into tactical reserve.
#include "engine/tactical_reserve.h"

#include "engine/disembarking.h"
#include "model/engineering.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/transport.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

void enterTacticalReserve(CUnitType* unit)
{
    if (!isUnitInTable(unit))
        return;
    if (canDisembark(unit))
        disembarkUnit(unit, true);
    if (isTransportLocked(unit) || !isUnitShownOnMap(unit, true) || !isGroundUnit(unit))
        return;
    if (scenarioVariables.entrenchmentRate != 0) {
        digInUnit(unit);
        return;
    }
    // Announces the change where an attack order is dropped.
    replaceUnitStatus(unit, kStatusTacticalReserve);
}
