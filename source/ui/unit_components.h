// Components that show units: the cascade of counters of a hex, the pictures of the unit view,
// the tiny unit symbol and the large counter button.
#pragma once

#include "graphics/unit_view_cells.h"
#include "ui/button_components.h"

#include <functional>
#include <vector>

struct CUnitType;

// How a unit stack component draws: `showAll` also the standing guerrillas otherwise hidden,
// `counterFlag` the counters' flag, `largeCounters` the huge counter view in a 70 x 94 component
// (else the large one in 39 x 63), `scaled` with the interface's scale.
struct UnitStackLook {
    bool showAll = false;
    bool counterFlag = false;
    bool largeCounters = false;
    bool scaled = false;
};

// The counters of one hex cascading one pixel right and four down per unit; the counter under
// the mouse becomes the selected one and is drawn on top.
class UnitStackComponent : public BaseComponent {
public:
    static constexpr int kMostCounters = 9;

    UnitStackComponent(CUnitType* unit, UnitStackLook look);
    const char* typeName() const override { return "UnitStackComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    // The units drawn, first collected first: at most nine from the head of the stack unit's hex.
    std::vector<CUnitType*> collectUnits() const;
    // The counter under (x, y) relative to the component becomes the selected one (onSelect is
    // told of a change); true when a counter is under the point.
    bool hoverTest(int x, int y);

    CUnitType* stackUnit = nullptr;
    CUnitType* selectedUnit = nullptr;
    bool showAll = false;
    int lastDrawX = -1;
    int lastDrawY = -1;
    bool counterFlag = false;
    bool largeCounters = false;
    std::function<void(CUnitType*)> onSelect;
};

// The cell of the unit-view sheets that a view index (0 to 24) shows; false outside the table.
bool unitViewCell(int viewIndex, UnitViewCell& cell);

// A 40 x 40 piece of "unitviewNew" stretched over the component.
class UnitViewNewComponent : public BaseButtonComponent {
public:
    // Scaled with the interface, no picture offset.
    UnitViewNewComponent(int alignment, int viewIndex);
    UnitViewNewComponent(int id, int alignment, int viewIndex, int pictureOffsetX, int pictureOffsetY);
    const char* typeName() const override { return "UnitViewNew"; }
    void draw(int parentX, int parentY, int layer) override;

    int viewIndex;
    int pictureOffsetX = 0;
    int pictureOffsetY = 0;
};

// The 20 x 20 piece of the half-size unit view sheet.
class SmallUnitViewNewComponent : public BaseButtonComponent {
public:
    SmallUnitViewNewComponent(int alignment, int viewIndex);
    const char* typeName() const override { return "SmallUnitViewNewComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    int viewIndex;
    int pictureOffsetX = 0;
};

// The 17 x 16 symbol of a unit in play.
class TinyUnitSymbolComponent : public BaseComponent {
public:
    explicit TinyUnitSymbolComponent(const CUnitType* unit);
    const char* typeName() const override { return "Symbol"; }
    void draw(int parentX, int parentY, int layer) override;

    const CUnitType* unit;
};

// The large counter of a unit on the map, highlighted.
class IconButtonComponent : public BaseButtonComponent {
public:
    IconButtonComponent(const CUnitType* unit, bool counterFlag);
    const char* typeName() const override { return "IconButtonComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    const CUnitType* unit;
    bool counterFlag;
    int counterSize = 5;
};
