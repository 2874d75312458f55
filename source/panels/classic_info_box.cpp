// Incomplete: the classic information box arrives with the unit panels; until then it covers nothing.
#include "panels/classic_info_box.h"

#include "model/stand_in_calls.h"

LayoutRect classicInfoBoxRect()
{
    noteStandInCall("classicInfoBoxRect");
    return {};
}
