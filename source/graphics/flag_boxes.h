// Nation flags and roundels in their boxes: the flag of a number from "flags", the roundel from
// "FlagRoundels", each optionally on a plaque in a frame. Numbers outside 0 to 129 draw nothing.
#pragma once

inline constexpr int kFlagCount = 130;

// A 25 x 15 flag at (x, y); framed: on the inner plaque in a style-B frame from (x - 4, y - 4).
void drawFlagBox(int flag, int x, int y, bool framed);
// A roundel in its 50 x 50 box; framed as the flag box, 58 x 58.
void drawRoundelBox(int roundel, int x, int y, bool framed, int sizeKind);
// The roundel alone: size kind 2 the 50-pixel cells, any other the 25-pixel ones.
void drawRoundel(int roundel, int x, int y, int sizeKind);
