// Incomplete: selection and orders by click arrive with the map clicks; until then a click on
// the map only records the clicked hex.
#include "graphics/map_clicks.h"

#include "model/stand_in_calls.h"

int handleHexClick(int, int, bool)
{
    return standInAnswer("handleHexClick", 0);
}
