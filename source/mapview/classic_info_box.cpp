// Incomplete: the classic information box is laid out by the force editor's classic screens, the
// only state that asks for it; until they arrive it covers nothing.
#include "mapview/classic_info_box.h"

#include "model/stand_in_calls.h"

LayoutRect classicInfoBoxRect()
{
    noteStandInCall("classicInfoBoxRect");
    return {};
}
