// Symbols.
#include "art_families.h"

// Incomplete: the pictures follow; until then the sheet is written transparent.
void drawMapSymbols(ArtSheet&) {}
