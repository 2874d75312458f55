// The main window's texts, bound to the title text's slot.
#include "app/window_texts.h"

#include "text/game_text.h"

constinit const TextRef mainWindowClassName{&TITLE_STRING};
constinit const TextRef mainWindowTitle{&TITLE_STRING};
