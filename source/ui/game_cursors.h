// The program's own mouse cursors.
#pragma once

// Loads (again) the game's cursors.
void loadCursors();
void releaseCursors();
// Makes the cursor the game wants at the moment the current one.
void setGameCursor();
