// The classic screens of the editors: their panels in the panel column and the force editor's
// text box screen.
#pragma once

// The map editor's classic panel.
void drawClassicMapEditorPanel();
// The classic editor panel the force editor shows when entered from the map editor.
void drawClassicEditorPanel();
// The force editor's own screen in its classic text box.
void openForceEditorScreen();
