// Incomplete: the unit components' drawing arrives with their own work; these keep the sizes.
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

EquipmentIconComponent::EquipmentIconComponent(int id, int iconNumber)
    : BaseButtonComponent(false, "Icon"), iconNumber(iconNumber), iconX(iconNumber / 15 * 50), iconY(iconNumber % 15 * 20)
{
    noteStandInCall("EquipmentIconComponent");
    setLayout(id, 7, -1, -1, 50, 20);
}

IconPaletteButtonComponent::IconPaletteButtonComponent(int paletteIcon)
    : BaseButtonComponent(false, "IconPaletteButtonComponent"), paletteIcon(paletteIcon)
{
    noteStandInCall("IconPaletteButtonComponent");
    setLayout(-1, 0, -1, -1, 31, 31);
}
