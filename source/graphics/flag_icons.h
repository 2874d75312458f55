// The forces' flags from the "flags" sheet: normal flags 25 x 15 on a 30 x 20 pitch, small ones
// 12 x 7 on 15 x 10 (in 2d Huge 50 x 30 on 60 x 40, drawn 12 left and 7 up); flag n lies in
// column n / 24 and row n mod 24.
#pragma once

inline constexpr int kFlagCount = 130;

// Draws flag `flag` at (x, y) into the current drawing context; a number outside the sheet's
// 130 flags draws nothing.
void drawFlagIcon(int flag, int x, int y, bool small);
