// The editors' start words.
#include "editor/editor_screen_words.h"

int mapEditorPalette = 0;
