// The supply path traces of one force, which lay down its supply levels on the map.
#include "engine/supply_paths.h"

void traceSupplyPaths(int /*force*/)
{
}
