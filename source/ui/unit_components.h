// Components that show units: the condition picture of a list row and the tiny unit symbol.
#pragma once

#include "ui/button_components.h"

struct CUnitType;

// A 20 x 20 piece of the half-size unit view sheet, chosen by `viewIndex`.
class SmallUnitViewNewComponent : public BaseButtonComponent {
public:
    SmallUnitViewNewComponent(int alignment, int viewIndex);
    const char* typeName() const override { return "SmallUnitViewNewComponent"; }

    int viewIndex;
    int pictureOffsetX = 0;
};

// The 17 x 16 cell of a unit's first icon.
class TinyUnitSymbolComponent : public BaseComponent {
public:
    explicit TinyUnitSymbolComponent(CUnitType* unit);
    const char* typeName() const override { return "Symbol"; }

    CUnitType* unit;
};
