// Operations of the reinforcement rules that the unit rules call before those land.
#include "model/pending_main.h"

// stand-in until world-events lands
void findReconstitutionHex(const CUnitType*, int& column, int& row, int, bool)
{
    column = 999;
    row = 999;
}
