// What the mouse wheel asks of a scrolling list: one row up or down. The list panels implement it,
// so the dialog routing reaches them without knowing their class.
#pragma once

class ScrollableRows {
public:
    virtual ~ScrollableRows() = default;
    // -1 one row up, +1 one row down.
    virtual void scrollRows(int rows) = 0;
};
