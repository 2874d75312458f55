// Small components that structure a dialog or show a state without text: divider lines, framed
// roundels and flags, colour swatches, the cooperation marker, the health pie, the row of
// progress pips, and the component a dialog paints itself.
#pragma once

#include "ui/button_components.h"

#include <functional>

// ---- Dividers: a line in the colour of one pixel of the "boxes" sheet ----

class BaseDividerComponent : public BaseComponent {
public:
    using BaseComponent::BaseComponent;
    const char* typeName() const override { return "BaseComponent"; }

protected:
    // The line over a rectangle of the current drawing.
    static void drawLine(int x, int y, int width, int height);
};

class TitleDividerComponent : public BaseDividerComponent {
public:
    TitleDividerComponent();
    const char* typeName() const override { return "TitleDivider"; }
    void draw(int parentX, int parentY, int layer) override;
};

class SubTitleFixedDividerComponent : public BaseDividerComponent {
public:
    SubTitleFixedDividerComponent();
    const char* typeName() const override { return "SubTitleFixedDivider"; }
    void draw(int parentX, int parentY, int layer) override;
};

class TopFixedDividerComponent : public BaseDividerComponent {
public:
    TopFixedDividerComponent();
    const char* typeName() const override { return "FixedDivider"; }
    void draw(int parentX, int parentY, int layer) override;
};

// Types 1 and 5 are the bottom dividers; any other keeps the plain defaults.
class BottomFixedDividerComponent : public BaseDividerComponent {
public:
    explicit BottomFixedDividerComponent(int type);
    const char* typeName() const override { return "FixedDivider"; }
    void draw(int parentX, int parentY, int layer) override;
};

class VarDividerComponent : public BaseDividerComponent {
public:
    VarDividerComponent();
    const char* typeName() const override { return "VarDivider"; }
    void draw(int parentX, int parentY, int layer) override;
};

// Type 1 a line across the whole dialog, type 7 one down it, 15 pixels in from its edges.
class FullDividerComponent : public BaseDividerComponent {
public:
    explicit FullDividerComponent(int type);
    const char* typeName() const override { return "FullDivider"; }
    void draw(int parentX, int parentY, int layer) override;
};

// ---- Nation marks ----

class RoundelComponent : public BaseButtonComponent {
public:
    RoundelComponent(int flagIndex, int alignment);
    const char* typeName() const override { return "Roundel"; }
    void draw(int parentX, int parentY, int layer) override;

    int flagIndex;
    bool framed = false;
    int roundelSize = 2;
};

class FlagComponent : public BaseButtonComponent {
public:
    FlagComponent(int id, int flagIndex, bool framed, int alignment);
    const char* typeName() const override { return "Flag"; }
    void draw(int parentX, int parentY, int layer) override;

    int flagIndex;
    bool framed;
};

// A 20 x 20 colour square inside a 31 x 31 hit area.
class ColorSwatchComponent : public BaseButtonComponent {
public:
    ColorSwatchComponent(unsigned colour, const char* name);
    const char* typeName() const override { return "ColorSwatchComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    unsigned colour;  // 0xRRGGBB
};

// The mark of how well attackers cooperate: 0 well, 1 limited, 2 poorly.
class CooperationComponent : public BaseComponent {
public:
    CooperationComponent(int alignment, int cooperationLevel);
    const char* typeName() const override { return "Cooperation"; }
    void draw(int parentX, int parentY, int layer) override;

    int cooperationLevel;
};

// The pie of a unit's strength in tenths: up to 9 percent the empty pie, from 150 percent the full one.
int healthPieIndex(int percent);
struct SheetCell {
    int column;
    int row;
    bool operator==(const SheetCell&) const = default;
};
SheetCell healthPieCell(int pieIndex);

class HealthpieComponent : public BaseButtonComponent {
public:
    explicit HealthpieComponent(int percent);
    const char* typeName() const override { return "UnitViewNew"; }
    void draw(int parentX, int parentY, int layer) override;

    int pieIndex;
};

// A row of pips 13 pixels apart: `pipCount` of them with the first `filledPips` filled, one
// highlighted pip in single-pip mode, or, in side mode, the tenths of the turn the side to move
// has already used in its planned attacks (0 to 10) filled out of ten.
class ProgressComponent : public BaseComponent {
public:
    ProgressComponent(int alignment, bool sideMode, bool scaled);
    const char* typeName() const override { return "Progress"; }
    void draw(int parentX, int parentY, int layer) override;

    int singlePip = -1;
    int filledPips = -1;
    int pipCount = -1;
    bool singlePipMode = false;
    bool sideMode;
};
// The pips a progress component shows: how many, and how many of them are filled.
struct PipCounts {
    int shown;
    int filled;
};
PipCounts progressPips(const ProgressComponent& progress);

// A component its dialog paints: the draw function gets the component and the draw origin.
class CustomDrawComponent : public BaseComponent {
public:
    CustomDrawComponent() : BaseComponent("CustomDraw") {}
    const char* typeName() const override { return "CustomDraw"; }
    void draw(int parentX, int parentY, int layer) override;

    std::function<void(CustomDrawComponent*, int originX, int originY)> drawFunction;
    ClickFunction doubleClickFunction;
};
