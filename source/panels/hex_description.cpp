// Incomplete: the full hex description arrives with the unit panels; until then it names the place.
#include "panels/hex_description.h"

#include "model/hex_texts.h"
#include "model/stand_in_calls.h"

std::string hexDescription(int column, int row)
{
    noteStandInCall("hexDescription");
    return getPlaceNameAt(column, row);
}
