// Incomplete: the unit components arrive with the unit and game components; until then they hold
// their place in a row and draw nothing.
#include "ui/unit_components.h"

#include "model/stand_in_calls.h"

SmallUnitViewNewComponent::SmallUnitViewNewComponent(int alignment, int viewIndex)
    : BaseButtonComponent(false, "SmallUnitViewNewComponent"), viewIndex(viewIndex)
{
    noteStandInCall("SmallUnitViewNewComponent");
    setLayout(-1, alignment, -1, -1, 20, 20);
}

TinyUnitSymbolComponent::TinyUnitSymbolComponent(CUnitType* unit) : BaseComponent("Symbol"), unit(unit)
{
    noteStandInCall("TinyUnitSymbolComponent");
    setLayout(-1, 7, -1, -1, 11, 10);
}
