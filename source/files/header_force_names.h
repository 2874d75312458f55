// The scenario header keeps its own short copy of each force's name (16 characters and a
// terminator), which the scenario lists show without reading the whole game.
#pragma once

// Copies the name of `force` (0 or 1) into its header field, cut at a whole character to 16
// bytes; another force number changes nothing.
void copyForceNameToHeader(int force);
