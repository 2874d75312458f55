// The main window's input state the shell keeps and the layers below it read.
#include "graphics/window_state.h"

int lastClickButton = 0;
