// The map editor's margin commands as the window carries them out.
#pragma once

// After the map editor's margin command at an edge (0 top, 1 right, 2 bottom, 3 left; `clip`
// removes cells): when the map changed, the view moves to the middle, the weather zones and the
// cursor follow, what now lies outside the map is checked, and the map is drawn again.
void finishMapShift(int edge, bool clip);
