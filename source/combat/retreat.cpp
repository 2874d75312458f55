// Retreats after combat and forced retreats.
#include "combat/retreat.h"

bool attemptRetreat(CUnitType*, int, int)
{
    return false;
}
