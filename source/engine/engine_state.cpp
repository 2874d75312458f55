// The turn engine's global state words.
#include "engine/engine_state.h"

#include "model/unit_table.h"

int programState = kStateEntryScreen;
int currentSide = 0;
int computerSides = 2;
char playMode = 'n';
bool gameChangedMark = false;
CUnitType* selectedUnit = nullUnit;
