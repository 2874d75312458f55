// Air and naval interdiction of a unit on one step of its move or at its own hex.
#include "engine/unit_interdiction.h"

bool interdictUnit(CUnitType*, int, int, int, int, int, int, bool, bool, bool)
{
    return false;
}
