// The planned-route preview: the hexes of the route the selected unit can reach this turn, and
// its attack target, marked while the player points at a hex.
#pragma once

#include <vector>

// One marked hex of the preview with its step number (1..254).
struct PreviewMark {
    int column;
    int row;
    int step;
};

// The attack target mark of the preview: 1 the unit may attack it, 2 it may plan a bombardment
// there, 255 it holds a target it cannot attack now; column 999 when none.
struct PreviewTarget {
    int column = 999;
    int row = 999;
    int mark = 0;
};

// Marks the route in the step list (mode 0) or the attack target (other modes) for the selected
// unit. Nothing happens while the movement-paths option is off or when the request repeats.
void showMovePathPreview(int fromColumn, int fromRow, int toColumn, int toRow, int mode);
void clearPlannedPath();
bool isPathPreviewShown();
// Selecting a unit forgets the shown preview.
void forgetPathPreview();

// What the map draws: the marked hexes (at most 990) and the target.
const std::vector<PreviewMark>& pathPreviewMarks();
PreviewTarget pathPreviewTarget();
