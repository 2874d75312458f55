// The dialog that lists the units of one hex.
#pragma once

// Opens the stack dialog of the hex.
void openStackDialog(int column, int row);
