// The force editor's small pickers over its box: unit colours, icons and size, the force flag and
// the weapons list's categories. Each runs its own message loop until a choice, Enter, Escape or
// an interruption (a command, the window's destruction or a size change, which count as cancels).
#pragma once

#include <string>

#include "graphics/screen_layout.h"
#include "model/unit_record.h"

// How a picker's loop ended: a cell (0..) or one of these.
inline constexpr int kPickerEnter = -2;
inline constexpr int kPickerEscape = -3;
inline constexpr int kPickerInterrupted = -4;

// The colour index 0..109, or -1 when cancelled in any way.
int chooseUnitColor(const std::string& title);
// The unit and the force's empty records take the chosen colour, each keeping its icon type.
void setUnitColors(CUnitType* unit);
// Mode 0 the primary icon (also into the force's empty records), 1 the secondary one (Escape
// removes it).
void chooseUnitIcon(CUnitType* unit, int mode);
// The size symbol, for the unit and the force's empty records.
void chooseUnitSize(CUnitType* unit);
void chooseForceFlag(int force);
// Scrolls the weapons list to a heading.
void jumpToSystemCategory();

// The layout of the open picker's cells (empty when none is open or the cell is outside the
// grid), for the hover texts and tests.
LayoutRect pickerCellRect(int cell);
int pickerCellCount();
