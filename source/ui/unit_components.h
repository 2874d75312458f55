// Components that show game objects: unit pictures and symbols, equipment pictures and the icons
// of the unit type palette.
#pragma once

#include "model/unit_record.h"
#include "ui/button_components.h"

// Incomplete: drawn by the unit components' own work; until then these keep their sizes and ids
// so that lists and pickers lay out and take clicks.

// The half-size condition picture of a unit (20 x 20).
class SmallUnitViewNewComponent : public BaseButtonComponent {
public:
    SmallUnitViewNewComponent(int alignment, int viewIndex);
    const char* typeName() const override { return "SmallUnitViewNewComponent"; }

    int viewIndex;
    int pictureOffsetX = 0;
};

// The unit's first icon as a tiny symbol (11 x 10).
class TinyUnitSymbolComponent : public BaseComponent {
public:
    explicit TinyUnitSymbolComponent(CUnitType* unit);
    const char* typeName() const override { return "Symbol"; }

    CUnitType* unit;
};

// One equipment picture of "equipment256" (50 x 20).
class EquipmentIconComponent : public BaseButtonComponent {
public:
    EquipmentIconComponent(int id, int iconNumber);
    const char* typeName() const override { return "Icon"; }

    int iconNumber;
    int iconX;
    int iconY;
};

// One icon of the unit type palette (31 x 31).
class IconPaletteButtonComponent : public BaseButtonComponent {
public:
    explicit IconPaletteButtonComponent(int paletteIcon);
    const char* typeName() const override { return "IconPaletteButtonComponent"; }

    int paletteIcon;
};
