// Components that show units: unit symbols, counters and the unit view pictures.
#pragma once

#include "ui/button_components.h"

// A 40 x 40 picture of the "unitviewNew" sheet (symbols, condition, transport, the round display).
class UnitViewNewComponent : public BaseButtonComponent {
public:
    // Scaled, no picture offset.
    UnitViewNewComponent(int alignment, int viewIndex);
    UnitViewNewComponent(int id, int alignment, int viewIndex, int pictureOffsetX, int pictureOffsetY);
    const char* typeName() const override { return "UnitViewNew"; }
    void draw(int parentX, int parentY, int layer) override;

    int viewIndex;
    int pictureOffsetX = 0;
    int pictureOffsetY = 0;
};
