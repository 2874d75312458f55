// The units of one hex as a grid of counters, three to a row: hovering names a unit and shows it in
// the unit panels, a click selects it, a drag exchanges two places in the hex's stack; and the
// reordering of a hex stack that the stack dialog shares.
#pragma once

#include "ui/base_component.h"

#include <cstdint>
#include <vector>

struct CUnitType;

// The grid: position i of the stack (0 the top) lies in cell (i mod 3, i div 3).
inline constexpr int kGroupCellWidth = 48;
inline constexpr int kGroupCellHeight = 33;
inline constexpr int kGroupColumns = 3;
inline constexpr int kGroupCompositionWidth = 152;
inline constexpr int kGroupCompositionHeight = 107;

// The hit box of a cell relative to the component, bounds included.
struct GroupCellBox {
    int left;
    int top;
    int right;
    int bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
GroupCellBox groupCellHitBox(int position);
// Where the counter of a position is drawn, relative to the component.
struct GroupCellOrigin {
    int x;
    int y;
};
GroupCellOrigin groupCellCounterOrigin(int position);

// The units of a hex's chain from its head, in stack order. A chain read from a damaged file may
// circle or run on for ever: every unit is taken once and the walk stops at the first repeat.
std::vector<CUnitType*> hexStackUnits(int column, int row);

// Exchanges two positions of a hex's stack and relinks the whole chain, so a stack of more than
// nine units keeps every unit; the new head becomes the selected unit. -1 or a position past the
// end changes nothing. Logged under "General  :" (with every unit's name when `logUnits`).
void reorderHexStack(int column, int row, int from, int to, bool logUnits);

class GroupCompositionComponent : public BaseComponent {
public:
    // The shown unit and whether the viewer knows it are kept for the owner; the grid shows the hex
    // set in hexColumn and hexRow.
    GroupCompositionComponent(BaseDialog* owner, CUnitType* unit, bool known);

    const char* typeName() const override { return "GroupCompositionComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    // The position under (x, y) relative to the component while the hex is own; -1 otherwise.
    int unitAtPointer(int x, int y) const;
    // The hex's first unit belongs to the side to move.
    bool hexIsOwn() const;
    // The unit whose cell holds (x, y), whoever owns the hex; null when none.
    CUnitType* unitAtCell(int x, int y) const;

    bool hover(int x, int y);
    bool drag(int x, int y);
    bool click(int button, int x, int y);

    BaseDialog* owner;  // not owned
    CUnitType* ownerUnit;
    bool ownerKnows;
    int hexColumn = -1;
    int hexRow = -1;
    std::uint8_t draggingCounter = 0;
    int dragFrom = -1;
    int dragTo = -1;
};
