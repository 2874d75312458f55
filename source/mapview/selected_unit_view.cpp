// The map view following the selected unit.
#include "mapview/selected_unit_view.h"

#include "engine/formation_navigation.h"
#include "graphics/map_geometry.h"
#include "mapview/map_redraws.h"
#include "model/program_state.h"

bool centerOnSelectedUnit()
{
    const CUnitType* unit = selectedUnit;
    if (!isPresentUnit(unit, true) || isHexWhollyVisible(unit->column, unit->row))
        return false;
    centerMapOnHex(unit->column, unit->row);
    return true;
}

void moveCursorToSelectedUnit()
{
    const CUnitType* unit = selectedUnit;
    if (isPresentUnit(unit, true))
        setCursorHex(unit->column, unit->row, true);
}
