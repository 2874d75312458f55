// Effects and animations drawn on the map at a hex.
#pragma once

// An effect such as "explosion1" shown at a hex.
void showHexEffect(const char* name, int column, int row);
// A short named animation with its sound at the hex.
void animateMapEffect(int column, int row, const char* name);
