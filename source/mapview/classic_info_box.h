// The classic information box of the force editor, as the windows beside it need to know it.
#pragma once

#include "graphics/screen_layout.h"

// Where the box stands (empty while it is not laid out or the force editor is not shown).
LayoutRect classicInfoBoxRect();
// The force editor says where its box stands (an empty rect when it goes).
void setClassicInfoBoxRect(const LayoutRect& rect);
