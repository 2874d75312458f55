// The program state words.
#include "model/program_state.h"

#include "model/unit_table.h"

// Gives the shared state words their start values: entry screen, no computer side, and the null
// unit as selection.
int programState = kStateEntryScreen;
int interactionMode = 0;
int currentSide = 0;
int computerSides = 2;
char playMode = 'n';
bool gameChangedMark = false;
std::uint8_t computerTakeover = 0;
std::uint8_t computerMoveActive = 0;
std::uint8_t computerMoving = 0;
CUnitType* selectedUnit = nullUnit;
