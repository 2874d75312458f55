// Setters of three map display options the editors switch on by themselves: possession display,
// unit visibility and the unit icon kind. Each stores a changed value, marks the menu and redraws.
#pragma once

// 0 invisible, 1 flags, 2 borders.
void setPossessionDisplay(int value);
// 0 invisible, 1 visible.
void setUnitVisibility(int value);
// The counter value set the unit icons show (strength or movement).
void setUnitIconKind(int value);
