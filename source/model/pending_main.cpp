// Operations of the path search and move execution that the unit rules call before those land.
#include "model/pending_main.h"

// stand-in until move-exec lands
void placeUnitInHex(CUnitType* unit, int column, int row, bool, bool)
{
    unit->column = column;
    unit->row = row;
}

// stand-in until world-events lands
void findReconstitutionHex(const CUnitType*, int& column, int& row, int, bool)
{
    column = 999;
    row = 999;
}
