// The turn engine's global state words.
#include "engine/engine_state.h"

int programState = kStateEntryScreen;
int currentSide = 0;
int computerSides = 2;
char playMode = 'n';
