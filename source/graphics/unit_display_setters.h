// The deployment editor's display setters the menus call: hex possession, the unit icon kind and
// the units' visibility.
#pragma once

void setPossessionDisplay(int value);  // 0 invisible, 1 flags, 2 borders
void setUnitIconKind(int value);       // 1 strength, 5 movement
void setUnitVisibility(int value);     // 0 invisible, 1 visible
