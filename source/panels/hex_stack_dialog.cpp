// Opening the group composition dialog of a hex, and the grid of its large counters.
#include "panels/hex_stack_dialog.h"

#include "graphics/uber_bitmap.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "panels/stack_dialog.h"
#include "ui/dialog_stack.h"

// Opens the stack dialog of a hex and ties stack positions to the cells of its grid.
// shownStackUnits walks the chain from the head of the hex, and stackPositionAt tests the cells of
// that same list, so a position it returns is a valid index as long as the stack stays unchanged.
void openStackDialog(int column, int row)
{
    pushDialog(std::make_shared<StackDialogNew>(column, row));
}

StackCellBox stackCellHitBox(int position)
{
    // Position 4 is column 1, row 1, so its cell starts at 96, 66 and its box runs from 100, 71 to
    // 162, 133.
    const int left = (position % kStackColumns) * kStackCellWidth;
    const int top = (position / kStackColumns) * kStackCellHeight;
    return {left + 4, top + 5, left + 66, top + 67};
}

StackCellOrigin stackCellCounterOrigin(int position)
{
    return {(position % kStackColumns) * kStackCellWidth + 23, (position / kStackColumns) * kStackCellHeight + 19};
}

std::vector<CUnitType*> shownStackUnits(int column, int row)
{
    // Nine steps at most, so a chain that circles or runs on ends here too.
    std::vector<CUnitType*> units;
    if (!isOnMap(column, row))
        return units;
    for (CUnitType* u = unitAt(hexUnitHead[hexIndex(column, row)]);
         isUnitInTable(u) && units.size() < kStackCellsShown; u = getNextUnitInHex(u))
        units.push_back(u);
    return units;
}

int stackPositionAt(int column, int row, int x, int y)
{
    const int count = static_cast<int>(shownStackUnits(column, row).size());
    for (int i = 0; i < count; ++i)
        if (stackCellHitBox(i).contains(x, y))
            return i;
    return -1;
}

bool stackHexIsOwn(int column, int row)
{
    if (!isOnMap(column, row))
        return false;
    const CUnitType* head = unitAt(hexUnitHead[hexIndex(column, row)]);
    return isUnitInTable(head) && unitForce(head) == currentSide;
}

UberBitmap& largeCooperationMarks()
{
    // Built on the first call and shared by all later ones.
    static UberBitmap sheet{"h_combatviewstuff"};
    return sheet;
}
