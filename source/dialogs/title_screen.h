// The title screen of the entry state, drawn over the backdrop.
#pragma once

void drawTitleScreen();
